// The Feedback window sending to a real SMTP server on loopback, opened from
// the settings page of the real main window and driven with real Qt events
// (dialogs_fixture.h).
#include "dialogs_fixture.h"
#include "support/platform_hooks.h"

#include <optional>

using namespace dialogstest;

class FeedbackWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();

  void emptySuggestionAsksForTextAndConnectsNowhere();
  void suggestionArrivesIntactAndClosesTheWindow();
  void failedConnectOrLoginKeepsTheText();
  void refusedMailShowsTheClientsAnswer();
  void secondSuggestionGoesOverAFreshConnection();
  void silentServerEndsWithinTheTimeOut();
  void windowsPaintButTakeNoInputWhileSubmitting();

 private:
  // Opens FeedbackWindow, writes `text` into the box, presses 提交 and
  // answers what the window showed; `stillOpen` tells whether the window was
  // still open after the click and `kept` the box's text then.
  void SubmitThroughWindow(const std::string& text, bool* stillOpen, std::string* kept);
};

void FeedbackWindowTest::initTestCase() {
  OpenProgramWindow();
  // The loopback servers offer STARTTLS with the shared test certificate.
  QVERIFY(!SharedTestCertificate().empty());
  SetSmtpTrustedCertificates(SharedTestCertificate());
}

void FeedbackWindowTest::cleanupTestCase() {
  tk::SetMessageBoxHook(nullptr);
  SetSmtpTrustedCertificates("");
}

void FeedbackWindowTest::init() { gBoxes.clear(); }

void FeedbackWindowTest::cleanup() {
  SetFeedbackMailServerForTests(std::nullopt);
  SetFeedbackMailLimitsForTests(std::nullopt);
  SmtpDisconnect();
  CheckNoWindowOpen();
}

namespace {

LoopbackServerOptions ProgramLogin() {
  LoopbackServerOptions options;
  options.account = kMailAccount;
  options.password = kMailPassword;
  return options;
}

const char* const kSuccess = "提交成功！感谢您的建议，我会根据您的建议做适当的分析或采纳！";

bool BoxIs(const Box& box, const std::string& text, const char* title, int kind) {
  return SameBytes(box.text, text, "message") && SameBytes(box.title, Gbk(title), "title") && box.kind == kind;
}

}  // namespace

void FeedbackWindowTest::SubmitThroughWindow(const std::string& text, bool* stillOpen, std::string* kept) {
  *stillOpen = false;
  WhileOpen("FeedbackWindow", [] { OpenFromSettingsPage("建议按钮"); }, [&] {
    tk::SetText("FeedbackWindow", "意见编辑框", text);
    Click("FeedbackWindow", "提交按钮");
    *stillOpen = tk::WindowExists("FeedbackWindow");
    if (*stillOpen) *kept = tk::GetText("FeedbackWindow", "意见编辑框");
  });
}

void FeedbackWindowTest::emptySuggestionAsksForTextAndConnectsNowhere() {
  LoopbackMailServer server(ProgramLogin());
  QVERIFY(server.Started());
  SetFeedbackMailServerForTests(MailServer{"127.0.0.1", server.Port()});
  bool stillOpen = false;
  std::string kept = "?";
  SubmitThroughWindow("", &stillOpen, &kept);
  QVERIFY(stillOpen);
  QCOMPARE(kept, std::string());
  QCOMPARE(gBoxes.size(), size_t{1});
  QVERIFY(BoxIs(gBoxes[0], Gbk("请输入您的意见！"), "温馨提示", tk::kInformationIcon));
  QCoreApplication::processEvents();
  QVERIFY2(server.Events().empty(), "no connection for an empty box");
}

void FeedbackWindowTest::suggestionArrivesIntactAndClosesTheWindow() {
  LoopbackMailServer server(ProgramLogin());
  QVERIFY(server.Started());
  SetFeedbackMailServerForTests(MailServer{"127.0.0.1", server.Port()});
  const std::string text = Gbk("建议：\r\n1. 增加历史记录；\r\n.\r\n2. 支持“复制结果”。\r\n  end");

  // Typed by hand at the end of the written text: a line break and a line
  // holding a single ".".
  bool stillOpen = true;
  WhileOpen("FeedbackWindow", [] { OpenFromSettingsPage("建议按钮"); }, [&] {
    tk::SetText("FeedbackWindow", "意见编辑框", text);
    auto* box = qobject_cast<QPlainTextEdit*>(Control("FeedbackWindow", "意见编辑框"));
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClicks(box, QStringLiteral("."));
    Click("FeedbackWindow", "提交按钮");
    stillOpen = tk::WindowExists("FeedbackWindow");
  });
  QVERIFY(!stillOpen);
  QCOMPARE(gBoxes.size(), size_t{1});
  QVERIFY(BoxIs(gBoxes[0], Gbk(kSuccess), "温馨提示", tk::kInformationIcon));
  QCOMPARE(server.MailCount(), 1);
  QVERIFY(SameBytes(server.MailFile(1, "subject"), Gbk("青禾计算器_用户建议"), "subject"));
  QVERIFY(SameBytes(server.MailFile(1, "body"), text + "\r\n.", "body"));
  const std::string info = server.MailFile(1, "info");
  QVERIFY2(info.find(std::string("to=") + kAuthorMailbox + "\n") != std::string::npos, info.c_str());
  QVERIFY2(info.find(std::string("from=") + kMailSender + "\n") != std::string::npos, info.c_str());
  QVERIFY2(info.find("charset=gbk\n") != std::string::npos, info.c_str());
}

void FeedbackWindowTest::failedConnectOrLoginKeepsTheText() {
  LoopbackServerOptions otherPassword = ProgramLogin();
  otherPassword.password = "not-the-program's";
  LoopbackMailServer refusing(otherPassword);
  QVERIFY(refusing.Started());
  // A server without STARTTLS would get the password in clear: no login.
  LoopbackServerOptions plainOptions = ProgramLogin();
  plainOptions.startTls = false;
  LoopbackMailServer plain(plainOptions);
  QVERIFY(plain.Started());
  const std::vector<int> ports = {ClosedPort(), refusing.Port(), plain.Port()};
  // Refused at once, not by running into a time-out: with limits of an hour
  // a time-out would hold the test until its own time runs out.
  SetFeedbackMailLimitsForTests(SmtpLimits{std::chrono::hours(1), std::chrono::hours(1), std::chrono::hours(1)});
  const std::string text = Gbk("网络不通时的意见\r\n第二行");
  for (int port : ports) {
    gBoxes.clear();
    SetFeedbackMailServerForTests(MailServer{"127.0.0.1", port});
    bool stillOpen = false;
    std::string kept;
    SubmitThroughWindow(text, &stillOpen, &kept);
    QVERIFY(stillOpen);
    QVERIFY(SameBytes(kept, text, "kept text"));
    QCOMPARE(gBoxes.size(), size_t{1});
    QVERIFY(BoxIs(gBoxes[0], Gbk("提交失败，请检查网络！"), "错误提示", tk::kErrorIcon));
  }
  bool refusedLogin = false;
  for (const auto& line : refusing.Events()) refusedLogin |= line.find(" fail ") != std::string::npos;
  QVERIFY(refusedLogin);
  QCOMPARE(refusing.MailCount(), 0);
  for (const std::string& verb : plain.Commands()) QVERIFY2(verb == "EHLO" || verb == "QUIT", verb.c_str());
  QVERIFY(plain.Events().size() >= 1);
}

void FeedbackWindowTest::refusedMailShowsTheClientsAnswer() {
  LoopbackServerOptions options = ProgramLogin();
  options.refuseRecipient = true;
  LoopbackMailServer server(options);
  QVERIFY(server.Started());
  SetFeedbackMailServerForTests(MailServer{"127.0.0.1", server.Port()});
  const std::string text = Gbk("收件人被拒绝的意见");
  bool stillOpen = false;
  std::string kept;
  SubmitThroughWindow(text, &stillOpen, &kept);
  QVERIFY(stillOpen);
  QVERIFY(SameBytes(kept, text, "kept text"));
  QCOMPARE(gBoxes.size(), size_t{1});
  const Box& box = gBoxes[0];
  QVERIFY(SameBytes(box.title, Gbk("错误提示"), "title"));
  QCOMPARE(box.kind, tk::kErrorIcon);
  QVERIFY(SameBytes(box.text, Gbk("邮件发送失败：邮件服务器拒绝了收件人地址（550）"), "message"));
  QCOMPARE(server.MailCount(), 0);
}

void FeedbackWindowTest::secondSuggestionGoesOverAFreshConnection() {
  LoopbackMailServer server(ProgramLogin());
  QVERIFY(server.Started());
  SetFeedbackMailServerForTests(MailServer{"127.0.0.1", server.Port()});
  const std::string texts[] = {Gbk("第一条意见"), Gbk("第二条意见\r\n两行")};
  for (const std::string& text : texts) {
    bool stillOpen = true;
    std::string kept;
    SubmitThroughWindow(text, &stillOpen, &kept);
    QVERIFY(!stillOpen);
  }
  QCOMPARE(gBoxes.size(), size_t{2});
  QVERIFY(BoxIs(gBoxes[1], Gbk(kSuccess), "温馨提示", tk::kInformationIcon));
  QCOMPARE(server.MailCount(), 2);
  QVERIFY(SameBytes(server.MailFile(1, "body"), texts[0], "first body"));
  QVERIFY(SameBytes(server.MailFile(2, "body"), texts[1], "second body"));
  std::vector<std::string> connects;
  for (const auto& line : server.Events())
    if (line.rfind("connect ", 0) == 0) connects.push_back(line.substr(8));
  QCOMPARE(connects.size(), size_t{2});
  QVERIFY(connects[0] != connects[1]);
  QVERIFY(server.WaitForEvent("mail " + connects[0] + " 1 tls=1"));
  QVERIFY(server.WaitForEvent("mail " + connects[1] + " 2 tls=1"));
  QVERIFY2(server.WaitForEvent("close " + connects[0]), "the first connection ends at the second connect");
}

void FeedbackWindowTest::silentServerEndsWithinTheTimeOut() {
  SilentListener silent;
  QVERIFY(silent.Port() > 0);
  SetFeedbackMailServerForTests(MailServer{"127.0.0.1", silent.Port()});
  const std::string text = Gbk("没有回应的服务器");
  bool stillOpen = false;
  std::string kept;
  const auto start = std::chrono::steady_clock::now();
  SubmitThroughWindow(text, &stillOpen, &kept);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  QVERIFY(elapsed >= kSmtpLimits.connectSilence - std::chrono::milliseconds(100));  // the program's own limit
  QVERIFY(stillOpen);
  QVERIFY(SameBytes(kept, text, "kept text"));
  QCOMPARE(gBoxes.size(), size_t{1});
  QVERIFY(BoxIs(gBoxes[0], Gbk("提交失败，请检查网络！"), "错误提示", tk::kErrorIcon));
}

// A server that never answers MAIL, under limits of an hour: the submission
// waits beside the windows until the test ends the server, after a timer has
// fired six times. Meanwhile the wait cursor shows, 提交 is disabled, and
// neither closing nor Esc nor a click ends the window; then the client's
// text is shown and the window is as it was.
void FeedbackWindowTest::windowsPaintButTakeNoInputWhileSubmitting() {
  LoopbackServerOptions options = ProgramLogin();
  options.silentAfter = "MAIL";
  std::optional<LoopbackMailServer> server(std::in_place, options);
  QVERIFY(server->Started());
  SetFeedbackMailServerForTests(MailServer{"127.0.0.1", server->Port()});
  SetFeedbackMailLimitsForTests(SmtpLimits{std::chrono::hours(1), std::chrono::hours(1), std::chrono::hours(1)});
  const std::string text = Gbk("等待中的意见");
  int ticks = 0, waitCursor = 0, submitDisabled = 0, stillOpenAfterClosing = 0;
  bool stillOpen = false, enabledAfter = false;
  std::string kept;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] {
    if (!tk::WindowExists("FeedbackWindow") || !server) return;
    ++ticks;
    waitCursor += QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    submitDisabled += !tk::IsEnabled("FeedbackWindow", "提交按钮");
    if (ticks == 3) tk::WindowWidget("FeedbackWindow")->close();      // the close box
    if (ticks == 4) PressKey("FeedbackWindow", Qt::Key_Escape);       // Esc closes the window otherwise
    if (ticks == 5) Click("FeedbackWindow", "关闭按钮");
    stillOpenAfterClosing += ticks >= 3 && tk::WindowExists("FeedbackWindow");
    if (ticks == 6) server.reset();  // the connection drops: the send ends
  });
  WhileOpen("FeedbackWindow", [] { OpenFromSettingsPage("建议按钮"); }, [&] {
    tk::SetText("FeedbackWindow", "意见编辑框", text);
    timer.start(50);
    Click("FeedbackWindow", "提交按钮");
    timer.stop();
    stillOpen = tk::WindowExists("FeedbackWindow");
    if (stillOpen) {
      kept = tk::GetText("FeedbackWindow", "意见编辑框");
      enabledAfter = tk::IsEnabled("FeedbackWindow", "提交按钮");
    }
  });
  QCOMPARE(ticks, 6);
  QCOMPARE(waitCursor, ticks);
  QCOMPARE(submitDisabled, ticks);
  QCOMPARE(stillOpenAfterClosing, ticks - 2);
  QVERIFY(stillOpen);
  QVERIFY(enabledAfter);
  QVERIFY(QApplication::overrideCursor() == nullptr);
  QVERIFY(SameBytes(kept, text, "kept text"));
  QCOMPARE(gBoxes.size(), size_t{1});
  QVERIFY(BoxIs(gBoxes[0], Gbk("邮件发送失败：与邮件服务器的连接中断"), "错误提示", tk::kErrorIcon));
}

int main(int argc, char** argv) {
  FeedbackWindowTest test;
  return RunWindowTests(test, argc, argv);
}

#include "feedback_window_test.moc"
