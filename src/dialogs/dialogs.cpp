/*
 * Wires the three buttons of MainWindow's settings page to open the About, Help and Feedback
 * windows modally, and binds each window's handlers once its layout is built. SubmitFeedback reads
 * the opinion box and takes the mail server and limits, an optional override first, else the
 * program's constants. It then connects and sends in the background while the submit button is
 * disabled. A failed connection, a non-empty server answer or success each ends in its own message
 * box, and only success closes the window.
 */
#include "dialogs/dialogs.h"

#include <string>

#include "core/gbk.h"
#include "core/main_window_name.h"
#include "core/text.h"
#include "toolkit/toolkit.h"
#include "dialogs/feedback_mail.h"
#include "dialogs/dialog_names.h"
#include "platform/mail/mail.h"

namespace {

void CloseAboutWindow() { tk::CloseWindow(kAboutWindow); }
void CloseHelpWindow() { tk::CloseWindow(kHelpWindow); }
void CloseFeedbackWindow() { tk::CloseWindow(kFeedbackWindow); }

void WriteToAuthor() { tk::OpenUrl(std::string("mailto:") + kAuthorMailbox); }

}  // namespace

// A function-local static, so every caller shares one object; it stays empty until something
// assigns it.
std::optional<MailServer>& FeedbackMailServerStandIn() {
  static std::optional<MailServer> server;
  return server;
}

MailServer FeedbackMailServer() {
  // Both calls return the same object, so the check and the copy see one value.
  if (FeedbackMailServerStandIn()) return *FeedbackMailServerStandIn();
  return {kMailServerHost, kMailServerPort};
}

std::optional<SmtpLimits>& FeedbackMailLimitsStandIn() {
  static std::optional<SmtpLimits> limits;
  return limits;
}

SmtpLimits FeedbackMailLimits() { return FeedbackMailLimitsStandIn().value_or(kSmtpLimits); }

void BindWindowButtons() {
  tk::OnClick(kMainWindow, kAboutButton, OpenAboutWindow);
  tk::OnClick(kMainWindow, kHelpButton, OpenHelpWindow);
  tk::OnClick(kMainWindow, kFeedbackButton, OpenFeedbackWindow);
}

void OpenAboutWindow() {
  tk::OpenModal(AboutWindowLayout(), [] {
    tk::OnClick(kAboutWindow, kMailLink, WriteToAuthor);
    tk::OnClick(kAboutWindow, kCloseButton, CloseAboutWindow);
  });
}

void OpenHelpWindow() {
  tk::OpenModal(HelpWindowLayout(), [] { tk::OnClick(kHelpWindow, kCloseButton, CloseHelpWindow); });
}

void OpenFeedbackWindow() {
  tk::OpenModal(FeedbackWindowLayout(), [] {
    tk::OnClick(kFeedbackWindow, kContactButton, ContactAuthor);
    tk::OnClick(kFeedbackWindow, kSubmitButton, SubmitFeedback);
    tk::OnClick(kFeedbackWindow, kCloseButton, CloseFeedbackWindow);
  });
}

void ContactAuthor() { tk::OpenUrl(kContactLink); }

void SubmitFeedback() {
  if (CompareText(tk::GetText(kFeedbackWindow, kOpinionBox), "") == 0) {
    tk::MessageBox(Gbk("请输入您的意见！"), tk::kInformationIcon, Gbk("温馨提示"));
    return;
  }
  // Connecting and sending wait for the network, up to FeedbackMailLimits'
  // whole time: they run beside the windows, which keep painting and take
  // no input meanwhile, so nothing can change the text or close the window
  // under them.
  const MailServer server = FeedbackMailServer();
  // Fixed before the background run, so connecting and sending get this one copy.
  const SmtpLimits limits = FeedbackMailLimits().Starting();
  const std::string subject = Gbk(kMailSubject);
  const std::string body = tk::GetText(kFeedbackWindow, kOpinionBox);
  bool connected = false;
  std::string answer;
  // Re-enabled right after the background run, whatever its outcome, so each message box below
  // finds the button enabled again.
  tk::SetEnabled(kFeedbackWindow, kSubmitButton, false);
  tk::RunInBackground([&] {
    connected = SmtpConnect(server.host, server.port, kMailAccount, kMailPassword, limits);
    // Without a connection answer stays empty, so connected must be checked before answer.
    if (connected) answer = SmtpSend(subject, body, kAuthorMailbox, kMailSender, limits);
  });
  tk::SetEnabled(kFeedbackWindow, kSubmitButton, true);
  if (!connected) {
    tk::MessageBox(Gbk("提交失败，请检查网络！"), tk::kErrorIcon, Gbk("错误提示"));
    return;
  }
  // SmtpSend's non-empty answer is shown as the error text itself; only an empty one counts as
  // sent.
  if (CompareText(answer, "") != 0) {
    tk::MessageBox(answer, tk::kErrorIcon, Gbk("错误提示"));
    return;
  }
  tk::MessageBox(Gbk("提交成功！感谢您的建议，我会根据您的建议做适当的分析或采纳！"), tk::kInformationIcon,
                 Gbk("温馨提示"));
  tk::CloseWindow(kFeedbackWindow);
}
