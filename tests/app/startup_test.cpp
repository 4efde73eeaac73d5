// The process set-up RunProgram does before the main window, each check in a
// child process of its own.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "../common/exit_code.h"
#include "app/app.h"
#include "common/program_state.h"
#include "core/fatal.h"
#include "core/gbk.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "units/converter_page.h"

namespace {

// Gives InitialiseProgram a one-entry argument list naming the test, ended by a null pointer as
// argv is; static storage keeps the strings alive after this returns.
void Initialise() {
  static int argc = 1;
  static char name[] = "app_startup_tests";
  static char* argv[] = {name, nullptr};
  InitialiseProgram(argc, argv, qhtest::TestProgram());
}

// Writes each message box to stderr with its title and text turned from GBK to UTF-8, brackets
// marking where each starts and ends, so the death test's pattern can match it.
void PrintBox(const tk::MessageBoxRecord& box) {
  std::fprintf(stderr, "box %d [%s] [%s]\n", box.kind, Utf8FromGbk(box.title).c_str(), Utf8FromGbk(box.text).c_str());
}

// The expected pattern escapes the brackets, which are regex metacharacters, and asks only that
// the text start with 运行时出错! after a box of kind 16 titled 错误.
TEST(StartUpDeathTest, FatalErrorShowsTheErrorBoxThenEndsWithMinusOne) {
  EXPECT_EXIT(
      {
        Initialise();
        tk::SetMessageBoxHook(&PrintBox);
        FatalError(Gbk("不能整除于零"));
      },
      ExitedWithMinusOne(), "box 16 \\[错误\\] \\[运行时出错!");
}

// Rounding is set downward and an inexact flag raised before Initialise; after it, 1/0 and 0/0
// must give inf and NaN, rounding must be to nearest, and 1/10 must round up. The volatile
// operands keep these divisions at run time.
TEST(StartUpDeathTest, FloatingPointEnvironmentIsReset) {
  EXPECT_EXIT(
      {
        std::fesetround(FE_DOWNWARD);
        std::feraiseexcept(FE_INEXACT);
        Initialise();
        volatile double zero = 0.0;
        const double inf = 1.0 / zero;
        const double nan = zero / zero;
        const bool nearest = std::fegetround() == FE_TONEAREST;
        // 1/10 rounded to nearest is up; rounded down it would end in 9.
        volatile double ten = 10.0;
        const bool tenth = 1.0 / ten == 0x1.999999999999ap-4;
        std::fprintf(stderr, "%s %s %s %s\n", std::isinf(inf) ? "inf" : "-", std::isnan(nan) ? "nan" : "-",
                     nearest ? "nearest" : "-", tenth ? "tenth" : "-");
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "inf nan nearest tenth");
}

// EndProgram must run the exit routine, which releases the filled settings text, type names,
// catalogue and chosen unit names; the catalogue's count adds its tables and its text, so all four
// print 0.
TEST(StartUpDeathTest, EndProgramReleasesTheSettingsTextAndTheCatalogue) {
  EXPECT_EXIT(
      {
        Initialise();
        qhtest::TestProgram().settings.ConfigText = "[config]";
        qhtest::TestProgram().converter.UnitTypeNames = {Gbk("长度")};
        qhtest::TestProgram().converter.UnitTables = ParseUnitCatalogue(Gbk("    类型=长度\r\n        名称=米‖倍率=1\r\n;//配置结束___")).tables;
        qhtest::TestProgram().converter.ChosenUnitTable.unitNames = {Gbk("米")};
        tk::SetExitRoutine([] {
          ReleaseAtExit(qhtest::TestProgram());
          std::fprintf(stderr, "released: %zu %zu %zu %zu\n", qhtest::TestProgram().settings.ConfigText.size(), qhtest::TestProgram().converter.UnitTypeNames.size(),
                       qhtest::TestProgram().converter.UnitTables.size() + qhtest::TestProgram().converter.UnitTables.text.size(), qhtest::TestProgram().converter.ChosenUnitTable.unitNames.size());
        });
        tk::EndProgram(0);
      },
      ::testing::ExitedWithCode(0), "released: 0 0 0 0");
}

// CreateCatalogueArrays empties the type names and tables even when they already hold entries,
// here "x" and a parsed one-type catalogue.
TEST(StartUp, CatalogueStartsEmpty) {
  qhtest::TestProgram().converter.UnitTypeNames = {"x"};
  qhtest::TestProgram().converter.UnitTables = ParseUnitCatalogue(Gbk("    类型=长度\r\n;//配置结束___")).tables;
  CreateCatalogueArrays(qhtest::TestProgram().converter);
  EXPECT_TRUE(qhtest::TestProgram().converter.UnitTypeNames.empty());
  EXPECT_TRUE(qhtest::TestProgram().converter.UnitTables.empty());
}

}  // namespace
