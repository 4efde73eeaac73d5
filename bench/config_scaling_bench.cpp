// config.ini from the file to the catalogue: read, format check, settings
// and unit catalogue, for files of 1 000 to 100 000 unit lines, and for a file
// whose type name repeats between other types, so that the blocks of the
// repeated name overlap.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_system.h"
#include "config/config_text.h"
#include "core/gbk.h"
#include "core/text.h"
#include "units/catalogue.h"

namespace fs = std::filesystem;

namespace {

const std::string kHead = Gbk(";//配置开始___\r\n【高级配置】\r\n约等到的位置为2\r\nπ取值11位小数\r\n【单位配置】\r\n");
const std::string kEnd = Gbk(";//配置结束___");

std::string TypeLine(const std::string& name) { return Gbk("    类型=") + name + "\r\n"; }
std::string UnitLine(int type, int unit) {
  return Gbk("        名称=单位") + std::to_string(type) + "_" + std::to_string(unit) +
         Gbk("‖倍率=") + std::to_string(unit + 1) + ".5\r\n";
}

// `unitLines` units, ten to a type.
std::string PlainConfig(int unitLines) {
  std::string text = kHead;
  for (int i = 0; i < unitLines; ++i) {
    if (i % 10 == 0) text += TypeLine(Gbk("类型") + std::to_string(i / 10));
    text += UnitLine(i / 10, i % 10);
  }
  return text + kEnd;
}

// A, X1, A, X2, ...: every later block of A runs from the first header of A.
std::string OverlappingConfig(std::size_t bytes) {
  std::string text = kHead;
  for (int i = 0; text.size() < bytes; ++i) {
    text += TypeLine("A");
    for (int u = 0; u < 3; ++u) text += UnitLine(i, u);
    std::string other = "X";
    other += std::to_string(i);
    text += TypeLine(other);
    text += UnitLine(i, 9);
  }
  return text + kEnd;
}

// What the start-up does with config.ini, from the file on.
void LoadAndParse(benchmark::State& state, const std::string& text) {
  std::string pattern = (fs::temp_directory_path() / "qh-bench-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const std::string path = (dir / "config.ini").string();
  std::ofstream(path, std::ios::binary) << text;
  std::size_t types = 0;
  for (auto _ : state) {
    const std::string configText = ReadConfigText(path);
    if (!ConfigFormatIsValid(configText)) state.SkipWithError("the file is refused");
    benchmark::DoNotOptimize(ReadConfigSettings(configText));
    const UnitCatalogue catalogue = ParseUnitCatalogue(configText);
    types = catalogue.typeNames.size();
    benchmark::DoNotOptimize(catalogue);
  }
  state.counters["types"] = static_cast<double>(types);
  state.counters["bytes"] = static_cast<double>(text.size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  fs::remove_all(dir);
}

void UnitLines(benchmark::State& state) {
  LoadAndParse(state, PlainConfig(static_cast<int>(state.range(0))));
}
BENCHMARK(UnitLines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void OverlappingBlocks(benchmark::State& state) {
  LoadAndParse(state, OverlappingConfig(static_cast<std::size_t>(state.range(0))));
}
BENCHMARK(OverlappingBlocks)->Arg(368 << 10)->Arg(1300 << 10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
