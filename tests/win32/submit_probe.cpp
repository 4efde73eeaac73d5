// A submission through the Windows mail transport in a process of its own,
// for a test to end half-way: connects to 127.0.0.1:<port> with the
// program's account and password, trusting the certificate <pem>, and sends
// one suggestion with the program's limits.
//   submit_probe.exe <port> <pem>
#include <cstdlib>
#include <string>

#include "platform/mail/mail.h"
#include "dialogs/feedback_mail.h"
#include "support/platform_hooks.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  SetSmtpTrustedCertificates(argv[2]);
  const SmtpLimits limits = kSmtpLimits.Starting();
  if (!SmtpConnect("127.0.0.1", std::atoi(argv[1]), kMailAccount, kMailPassword, limits)) return 3;
  return SmtpSend("probe", "probe", kAuthorMailbox, kMailSender, limits).empty() ? 0 : 4;
}
