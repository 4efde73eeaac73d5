// A suggestion mailed from the Feedback window through the Windows mail
// transport, the system's curl.exe (in the test prefix a stand-in for Debian's
// curl), to a real SMTP server on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

#include "core/gbk.h"
#include "ui/program_fixture.h"
#include "win32_handles.h"
#include "wine_mail_server.h"
#include "dialogs/feedback_mail.h"
#include "platform/mail/mail.h"
#include "support/platform_hooks.h"

using ui::Click;

namespace {

class FeedbackMailTest : public ui::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_FALSE(winemail::TestCertificate().empty()) << "openssl made no certificate";
    SetSmtpTrustedCertificates(winemail::TestCertificate());
  }
  void TearDown() override {
    SetFeedbackMailServerForTests(std::nullopt);
    SetFeedbackMailLimitsForTests(std::nullopt);
    SetSmtpTrustedCertificates("");
    SmtpDisconnect();
    ProgramTest::TearDown();
  }

  // Opens the Feedback window from the settings page, types `text` and
  // clicks 提交; whether the window is still open afterwards.
  bool Submit(int port, const std::string& text) {
    SetFeedbackMailServerForTests(MailServer{"127.0.0.1", port});
    bool stillOpen = true;
    ui::ClickTab(ui::kMain, 3);
    ui::ClickIntoModal(ui::kMain, "建议按钮", "FeedbackWindow", [&] {
      ui::Type("FeedbackWindow", "意见编辑框", text);
      Click("FeedbackWindow", "提交按钮");
      stillOpen = tk::WindowExists("FeedbackWindow");
      if (stillOpen) PostMessageW(tk::WindowHandle("FeedbackWindow"), WM_CLOSE, 0, 0);
    });
    return stillOpen;
  }
};

winemail::Options ProgramLogin() {
  winemail::Options options;
  options.account = kMailAccount;
  options.password = kMailPassword;
  return options;
}

std::wstring SystemCurl() {
  wchar_t system[MAX_PATH];
  GetSystemDirectoryW(system, MAX_PATH);
  return std::wstring(system) + L"\\curl.exe";
}

// curl.exe taken away for the life of the object. Only a plain file is
// moved: for a link Wine would move the file it leads to.
class WithoutCurl {
 public:
  WithoutCurl()
      : moved_(!(GetFileAttributesW(SystemCurl().c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) &&
               IsPlainFile() && MoveFileW(SystemCurl().c_str(), (SystemCurl() + L".away").c_str()) != 0) {}
  ~WithoutCurl() {
    if (moved_) MoveFileW((SystemCurl() + L".away").c_str(), SystemCurl().c_str());
  }
  bool Moved() const { return moved_; }

 private:
  // Wine shows a link as the file it leads to; a link made by the test
  // script leads out of the prefix, into /usr/bin.
  static bool IsPlainFile() {
    HANDLE file = CreateFileW(SystemCurl().c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    wchar_t path[MAX_PATH] = {};
    const DWORD n = GetFinalPathNameByHandleW(file, path, MAX_PATH, FILE_NAME_NORMALIZED);
    CloseHandle(file);
    const std::wstring final(path, n < MAX_PATH ? n : 0);
    return final.size() >= 8 && _wcsicmp(final.substr(final.size() - 8).c_str(), L"curl.exe") == 0;
  }

  bool moved_;
};

// One test for the three cases: the last takes curl.exe away, which no other
// mail test may see.
TEST_F(FeedbackMailTest, ArrivesOverStartTlsNeverLogsInInClearAndNeedsCurl) {
  ASSERT_NE(GetFileAttributesW(SystemCurl().c_str()), INVALID_FILE_ATTRIBUTES) << "no curl.exe in system32";
  {
    SCOPED_TRACE("a suggestion arrives");
    winemail::Server server(ProgramLogin());
    ASSERT_GT(server.Port(), 0);
    EXPECT_FALSE(Submit(server.Port(), "建议：\r1. 增加历史记录；\r2. 支持“复制结果”。"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Gbk("提交成功！感谢您的建议，我会根据您的建议做适当的分析或采纳！"))
        << Utf8FromGbk(boxes[0].text);
    EXPECT_EQ(boxes[0].title, Gbk("温馨提示"));
    ASSERT_EQ(server.MailCount(), 1);
    EXPECT_EQ(server.MailFile(1, "subject"), Gbk("青禾计算器_用户建议"));
    EXPECT_EQ(server.MailFile(1, "body"), Gbk("建议：\r\n1. 增加历史记录；\r\n2. 支持“复制结果”。"));
    const std::string info = server.MailFile(1, "info");
    EXPECT_NE(info.find(std::string("to=") + kAuthorMailbox + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find(std::string("from=") + kMailSender + "\n"), std::string::npos) << info;
    EXPECT_NE(info.find("tls=1\n"), std::string::npos) << info;
  }
  const std::string text = "网络不通时的意见";
  {
    SCOPED_TRACE("a server without STARTTLS");
    boxes.clear();
    winemail::Options plain = ProgramLogin();
    plain.startTls = false;
    winemail::Server server(plain);
    ASSERT_GT(server.Port(), 0);
    EXPECT_TRUE(Submit(server.Port(), text));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Gbk("提交失败，请检查网络！"));
    EXPECT_EQ(boxes[0].title, Gbk("错误提示"));
    const std::vector<std::string> commands = server.Commands();
    EXPECT_FALSE(commands.empty()) << "curl never reached the server";
    for (const std::string& verb : commands) EXPECT_TRUE(verb == "EHLO" || verb == "QUIT") << verb;
    EXPECT_EQ(server.MailCount(), 0);
  }
  {
    SCOPED_TRACE("no curl.exe");
    boxes.clear();
    winemail::Server server(ProgramLogin());
    ASSERT_GT(server.Port(), 0);
    WithoutCurl away;
    ASSERT_TRUE(away.Moved()) << "curl.exe of the prefix must be a copy of curl, not a link";
    EXPECT_TRUE(Submit(server.Port(), text));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Gbk("提交失败，请检查网络！"));
    EXPECT_TRUE(server.Commands().empty());
    EXPECT_EQ(server.MailCount(), 0);
  }
}

// What a timer saw while a submission ran; at its sixth tick it ends the
// server, which ends the submission.
struct Watch {
  int ticks = 0, submitDisabled = 0, waitCursor = 0, openAfterClosing = 0;
  std::optional<winemail::Server>* server = nullptr;
};
Watch gWatch;

void CALLBACK WatchSubmission(HWND, UINT, UINT_PTR, DWORD) {
  if (!tk::WindowExists("FeedbackWindow") || !*gWatch.server) return;
  const HWND window = tk::WindowHandle("FeedbackWindow");
  ++gWatch.ticks;
  gWatch.submitDisabled += !tk::IsEnabled("FeedbackWindow", "提交按钮");
  SendMessageW(window, WM_SETCURSOR, reinterpret_cast<WPARAM>(window), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  gWatch.waitCursor += GetCursor() == LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_WAIT));
  // The close box, Esc and a click on 关闭 as the system queues them.
  if (gWatch.ticks == 2) PostMessageW(window, WM_CLOSE, 0, 0);
  if (gWatch.ticks == 3) {
    const HWND box = tk::ControlHandle("FeedbackWindow", "意见编辑框");
    PostMessageW(box, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageW(box, WM_KEYUP, VK_ESCAPE, 0xC0000001);
  }
  if (gWatch.ticks == 4) {
    const HWND close = tk::ControlHandle("FeedbackWindow", "关闭按钮");
    PostMessageW(close, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    PostMessageW(close, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  }
  gWatch.openAfterClosing += gWatch.ticks >= 3 && tk::WindowExists("FeedbackWindow");
  if (gWatch.ticks == 6) gWatch.server->reset();
}

// A server that never answers MAIL, under limits of an hour: the submission
// waits beside the windows until the timer ends the server. Meanwhile the
// window keeps its messages going, shows the wait cursor, has 提交 disabled
// and cannot be closed; then it is as it was, with the client's answer.
TEST_F(FeedbackMailTest, TheWindowLivesButTakesNoInputWhileSubmitting) {
  winemail::Options options = ProgramLogin();
  options.silentAfter = "MAIL";
  std::optional<winemail::Server> server(std::in_place, options);
  ASSERT_GT(server->Port(), 0);
  SetFeedbackMailLimitsForTests(SmtpLimits{std::chrono::hours(1), std::chrono::hours(1), std::chrono::hours(1)});
  SetFeedbackMailServerForTests(MailServer{"127.0.0.1", server->Port()});
  gWatch = Watch();
  gWatch.server = &server;
  bool stillOpen = false, enabledAfter = false;
  std::string kept;
  ui::ClickTab(ui::kMain, 3);
  ui::ClickIntoModal(ui::kMain, "建议按钮", "FeedbackWindow", [&] {
    ui::Type("FeedbackWindow", "意见编辑框", "安静的服务器");
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, WatchSubmission);
    Click("FeedbackWindow", "提交按钮");
    KillTimer(nullptr, timer);
    stillOpen = tk::WindowExists("FeedbackWindow");
    if (stillOpen) {
      kept = tk::GetText("FeedbackWindow", "意见编辑框");
      enabledAfter = tk::IsEnabled("FeedbackWindow", "提交按钮");
      PostMessageW(tk::WindowHandle("FeedbackWindow"), WM_CLOSE, 0, 0);
    }
  });
  EXPECT_EQ(gWatch.ticks, 6);
  EXPECT_EQ(gWatch.submitDisabled, gWatch.ticks);
  EXPECT_EQ(gWatch.waitCursor, gWatch.ticks);
  EXPECT_EQ(gWatch.openAfterClosing, gWatch.ticks - 2);
  EXPECT_TRUE(stillOpen);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(kept, Gbk("安静的服务器"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Gbk("邮件发送失败：与邮件服务器的连接中断")) << Utf8FromGbk(boxes[0].text);
  EXPECT_EQ(boxes[0].title, Gbk("错误提示"));
}

// Quiet servers under shortened limits: the limit ends the submission with
// the client's answer, or the connect's failure.
TEST_F(FeedbackMailTest, QuietServerEndsTheSubmissionAtItsLimit) {
  const struct {
    const char* silentAfter;
    SmtpLimits limits;
    const char* message;
  } rows[] = {
      {"MAIL", {std::chrono::hours(1), std::chrono::milliseconds(1500), std::chrono::hours(1)},
       "邮件发送失败：邮件服务器长时间没有响应"},
      {"NOOP", {std::chrono::milliseconds(1500), std::chrono::hours(1), std::chrono::hours(1)},
       "提交失败，请检查网络！"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.silentAfter);
    boxes.clear();
    winemail::Options options = ProgramLogin();
    options.silentAfter = row.silentAfter;
    winemail::Server server(options);
    ASSERT_GT(server.Port(), 0);
    // The quiet answer never comes, so only the shortened limit ends the
    // wait; the others are an hour.
    SetFeedbackMailLimitsForTests(row.limits);
    EXPECT_TRUE(Submit(server.Port(), "安静的服务器"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, Gbk(row.message)) << Utf8FromGbk(boxes[0].text);
    EXPECT_EQ(boxes[0].title, Gbk("错误提示"));
  }
}

}  // namespace
