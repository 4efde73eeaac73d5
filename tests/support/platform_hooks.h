#pragma once
// Hooks for the test suites that point the program at a test's own folder,
// mail server, certificates and mail limits (through the stand-ins the
// program's headers name). The program has none of this.
#include <optional>
#include <string>

#include "dialogs/feedback_mail.h"
#include "platform/mail/mail.h"

// From now on ProgramDirectory() answers `directory`; std::nullopt restores
// the real one.
void SetProgramDirectoryOverride(std::optional<std::string> directory);
// Trust the certificates of this PEM file instead of the system's store (""
// restores the system's store).
void SetSmtpTrustedCertificates(const std::string& pemPath);
// Send suggestions to this server instead (std::nullopt restores the
// program's own).
void SetFeedbackMailServerForTests(std::optional<MailServer> server);
// Submit with these limits instead (std::nullopt restores the program's own).
void SetFeedbackMailLimitsForTests(std::optional<SmtpLimits> limits);
