#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang in build-fuzz and runs them
# all at once for SECONDS (default 60):   scripts/fuzz.sh [SECONDS] [TARGET...]
# Targets: fuzz_config, fuzz_number, fuzz_calculator (default: all three).
# The corpus of each target grows in build-fuzz/corpus/ from run to run; a
# finding is saved in build-fuzz/findings/ and makes the script fail.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_config fuzz_number fuzz_calculator)

out="$root/build-fuzz"
cmake -S "$root/fuzz" -B "$out" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$out" -j2 >/dev/null

# Seeds: the shipped config.ini, the factor texts in it and a few number
# texts, and readable key sequences ("12+3=": see fuzz_calculator.cpp).
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds/fuzz_config" "$seeds/fuzz_number" "$seeds/fuzz_calculator" "$out/findings"
cp "$out/bin/config.ini" "$seeds/fuzz_config/shipped.ini"
# Overlapping unit blocks: type A again and again between other types, so
# every block of A runs from the first A over all the others.
/usr/bin/python3 - "$out/bin/config.ini" "$seeds/fuzz_config/overlapping.ini" <<'PY'
import sys
shipped = open(sys.argv[1], "rb").read()
end = ";//配置结束___".encode("gbk")
head = shipped[:shipped.rindex(end)]
blocks = []
for pair in range(600):
    lines = ["    类型=A"] + [f"        名称=a{pair}_{u}‖倍率={u + 1}" for u in range(3)]
    lines += [f"    类型=X{pair}", f"        名称=x{pair}‖倍率=7", ""]
    blocks.append("\r\n".join(lines).encode("gbk"))
open(sys.argv[2], "wb").write(head + b"".join(blocks) + end)
PY
n=0
while IFS= read -r factor; do
  n=$((n + 1))
  printf '%s' "$factor" >"$seeds/fuzz_number/factor-$n"
done < <(grep -o '倍率=[^[:space:]]*' "$root/src/config/config.ini.in" | sed 's/^倍率=//' | sort -u)
for text in 0 -0 1.5E-2 2d2 1e400 1.#INF -1.#IND 12345678901234 9999999999999.5 0.00001 ' 42' 2147483648; do
  n=$((n + 1))
  printf '%s' "$text" >"$seeds/fuzz_number/text-$n"
done
n=0
for keys in $'\00212+3=' $'\0137^2~' $'\0131/0=' $'\0137%0=' $'\013p*2=s' $'\01399999999999999*9999999=' \
            $'\0132r8=' $'\013-5^.5=' $'\377\377p~' $'\177\177p~1=' $'\013Kaa\001K\010\001' \
            $'\01312*V\00412.5=V\002-3' $'\013=V\003 7 '; do
  n=$((n + 1))
  printf '\002%s' "$keys" >"$seeds/fuzz_calculator/keys-$n"
done

# Every target at once, each replaying its corpus and the seeds first and
# then exploring for the rest of its time.
pids=()
for target in "${targets[@]}"; do
  case $target in
    # Catalogues up to 2 MB: the length grows from the seeds at once, not by
    # libFuzzer's slow steps from small inputs.
    fuzz_config) max_len=$((2 * 1024 * 1024)) ;;
    fuzz_number) max_len=64 ;;
    *) max_len=512 ;;
  esac
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$out/$target" -max_total_time="$seconds" -max_len="$max_len" -len_control=0 -timeout=30 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$out/findings/$target-" "$corpus" "$seeds/$target" \
      >"$out/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  log="$out/$target.log"
  corpus="$out/corpus/$target"
  if wait "${pids[$i]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "$target: clean, $runs inputs in $seconds s (corpus $(ls "$corpus" | wc -l) files)"
  else
    echo "$target: FOUND A FAULT; input saved in $out/findings/, log $log" >&2
    tail -40 "$log" >&2
    status=1
  fi
done
exit $status
