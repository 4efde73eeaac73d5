/*
 * Each setter assigns its argument through the matching accessor, which returns a reference the
 * program's code reads, so passing std::nullopt clears that setting.
 */
#include "support/platform_hooks.h"

#include <utility>

#include "platform/file_system.h"

void SetProgramDirectoryOverride(std::optional<std::string> directory) {
  ProgramDirectoryStandIn() = std::move(directory);
}

void SetSmtpTrustedCertificates(const std::string& pemPath) { SmtpTrustedCertificatesStandIn() = pemPath; }

void SetFeedbackMailServerForTests(std::optional<MailServer> server) {
  FeedbackMailServerStandIn() = std::move(server);
}

void SetFeedbackMailLimitsForTests(std::optional<SmtpLimits> limits) { FeedbackMailLimitsStandIn() = limits; }
