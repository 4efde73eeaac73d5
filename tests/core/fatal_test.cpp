/*
 * Tests the fatal-error path. FatalErrorText builds a header, then an error-code line only when
 * the code is nonzero, then a message line only when the message is non-empty, each followed by CR
 * LF. FatalError passes that text to the installed reporter and exits with -1. At reads a 1-based
 * element and takes the same exit when the index falls outside 1 to the count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/fatal.h"
#include "../common/exit_code.h"
#include "core/gbk.h"

namespace {

TEST(FatalError, TextNamesCodeAndMessage) {
  EXPECT_EQ(FatalErrorText(Gbk("不能整除于零"), 0), Gbk("运行时出错!\r\n\r\n错误信息：不能整除于零\r\n"));
  EXPECT_EQ(FatalErrorText(Gbk("数组成员引用下标必须大于等于1"), 4),
            Gbk("运行时出错!\r\n\r\n错误代码：4\r\n\r\n错误信息：数组成员引用下标必须大于等于1\r\n"));
  EXPECT_EQ(FatalErrorText("", 0), Gbk("运行时出错!\r\n\r\n"));
  EXPECT_EQ(FatalErrorText("", -7), Gbk("运行时出错!\r\n\r\n错误代码：-7\r\n\r\n"));
}

TEST(FatalErrorDeathTest, ReportsThenExitsWithMinusOne) {
  // The default reporter writes the text (as UTF-8) to standard error.
  EXPECT_EXIT(FatalError(Gbk("不能求余数于零")), ExitedWithMinusOne(), "错误信息：不能求余数于零");
}

// Writes the received text's size to standard error, where EXPECT_EXIT matches it; for message "x"
// with code 0 the text is 28 bytes.
void ReportToStdoutMarker(const std::string& text) {
  std::fprintf(stderr, "reported %zu bytes\n", text.size());
}

// The reporter is installed inside the death-test statement, so it takes effect only in the child
// process.
TEST(FatalErrorDeathTest, TheInstalledReporterReceivesTheText) {
  EXPECT_EXIT(
      {
        SetFatalErrorReporter(&ReportToStdoutMarker);
        FatalError("x", 0);
      },
      ExitedWithMinusOne(), "reported 28 bytes");
}

TEST(ArrayAccessDeathTest, IndexOutsideOneToCountEndsTheProgram) {
  std::vector<int> list{10, 20, 30};
  EXPECT_EQ(At(list, 1), 10);
  EXPECT_EQ(At(list, 3), 30);
  // Index 0 and an index past the end report different codes, 4 and 1.
  EXPECT_EXIT(At(list, 0), ExitedWithMinusOne(), "错误代码：4");
  EXPECT_EXIT(At(list, 4), ExitedWithMinusOne(), "错误代码：1");
  std::vector<int> empty;
  EXPECT_EXIT(At(empty, 1), ExitedWithMinusOne(), "下标超出定义范围");
}

}  // namespace
