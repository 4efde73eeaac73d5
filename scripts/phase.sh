# Sourced by the test scripts: `phase NAME COMMAND...` runs the command and
# prints a line "phase NAME: SECONDS s" when it has succeeded; phase_table
# prints every phase so far (the table docs/testing.md keeps).
qh_phases=()
phase() {
  local name=$1 start=$SECONDS
  shift
  "$@"
  local took=$((SECONDS - start))
  echo "phase $name: $took s"
  qh_phases+=("$name $took")
}
phase_table() {
  local row total=0
  echo "| phase | seconds |"
  echo "|---|---|"
  for row in "${qh_phases[@]}"; do
    echo "| ${row% *} | ${row##* } |"
    total=$((total + ${row##* }))
  done
  echo "| total | $total |"
}
