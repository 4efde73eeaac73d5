// The unit catalogue's memory on a file whose blocks overlap, measured as the
// peak resident memory of a child process (POSIX only).
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/gbk.h"
#include "units/catalogue.h"

namespace {

// "A, X0, A, X1, A, X2 ...": every block of A runs from the first A to the
// next X, so the blocks overlap, and their units together grow with the
// square of the file. The catalogue must grow with the file itself.
std::string OverlappingBlocks(std::size_t atLeastBytes, std::size_t& pairs) {
  std::string config = Gbk(";//配置开始___\r\n【高级配置】\r\n【单位配置】\r\n");
  const std::string typeMarker = Gbk("    类型="), nameMarker = Gbk("        名称="),
                    factorMarker = Gbk("‖倍率=");
  for (pairs = 0; config.size() < atLeastBytes; ++pairs) {
    const std::string i = std::to_string(pairs);
    config += typeMarker + "A\r\n";
    for (int u = 0; u < 3; ++u)
      config += nameMarker + "a" + i + "_" + std::to_string(u) + factorMarker + std::to_string(u + 1) + "\r\n";
    config += typeMarker + "X" + i + "\r\n" + nameMarker + "x" + i + factorMarker + "7\r\n";
  }
  return config + Gbk(";//配置结束___");
}

// Runs `work` in a child process and gives how far it raised the child's
// peak resident memory, in KiB; -1 when the child failed.
template <typename Work>
long PeakMemoryGrowthKiB(Work work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const bool right = work();
    getrusage(RUSAGE_SELF, &after);
    const long growth = right ? after.ru_maxrss - before.ru_maxrss : -1;
    const ssize_t written = write(pipeEnds[1], &growth, sizeof growth);
    _exit(written == sizeof growth ? 0 : 1);
  }
  close(pipeEnds[1]);
  long growth = -1;
  if (read(pipeEnds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? growth : -1;
}

TEST(UnitCatalogue, OverlappingBlocksTakeMemoryInProportionToTheFile) {
  for (const std::size_t size : {368u * 1024u, 1300u * 1024u}) {
    std::size_t pairs = 0;
    const std::string config = OverlappingBlocks(size, pairs);
    const long kib = PeakMemoryGrowthKiB([&] {
      const UnitCatalogue catalogue = ParseUnitCatalogue(config);
      if (catalogue.typeNames.size() != 2 * pairs || catalogue.tables.size() != 2 * pairs) return false;
      // The last A reaches from the first A to the last X: every A unit and
      // every X unit before it. The last X has its own unit only.
      const UnitTable lastA = UnitTableAt(catalogue.tables, 2 * pairs - 2);
      const UnitTable lastX = UnitTableAt(catalogue.tables, 2 * pairs - 1);
      const UnitTable firstA = UnitTableAt(catalogue.tables, 0);
      return lastA.unitNames.size() == 4 * pairs - 1 && lastA.factors.size() == 4 * pairs - 1 &&
             lastA.unitNames.back() == "a" + std::to_string(pairs - 1) + "_2" &&
             lastX.unitNames == TextList{"x" + std::to_string(pairs - 1)} && firstA.unitNames.size() == 3;
    });
    std::printf("[ figures  ] %zu bytes, %zu types: peak memory grew by %.1f MiB\n", config.size(), 2 * pairs,
                static_cast<double>(kib) / 1024);
    ASSERT_GE(kib, 0) << "the child found a wrong catalogue or failed, " << config.size() << " bytes";
    EXPECT_LT(kib, 100 * 1024) << config.size() << " bytes";
  }
}

}  // namespace
