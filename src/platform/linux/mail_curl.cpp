#include "platform/mail/mail.h"

#include <curl/curl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

#include "core/gbk.h"
#include "platform/linux/curl_library.h"
#include "platform/mail/mail_message.h"
#include "platform/mail/mail_rules.h"

namespace {

// The one kept connection lives in the connection cache of gTransfers:
// SmtpConnect leaves it there after its NOOP and SmtpSend's transfer on the
// same handle picks it up again.
CURLM* gTransfers = nullptr;
CURL* gHandle = nullptr;
// The longest wait for the server's answer to QUIT when a connection ends.
constexpr long kGoodbyeSeconds = 2;
// libcurl counts a piece of the message as sent only when all of it is in the
// socket (over TLS a piece goes out as whole records), and its low-speed
// check also runs while it waits for the server's answer after the last
// piece. So the message is handed over in small pieces, and our socket's
// send buffer is kept small (the system doubles it to 8 KB): the progress
// libcurl sees then follows what really leaves, and a link slow but above the
// limit is not taken for a stalled one.
constexpr size_t kMessagePieceBytes = 1024;
constexpr int kSendBufferBytes = 4096;

// What the server refused: the first 4xx or 5xx answer of a transfer and the
// command it answered.
enum class Step { kOther, kSender, kRecipient, kMessage };
struct Refusal {
  bool seen = false;
  Step step = Step::kOther;
  std::string code;  // the three digits of the answer
};
Refusal gRefusal;
Step gLastStep = Step::kOther;  // the step of the last command sent

// Whether the client waits for the server now, and since when: from the
// last thing either side said. While the message itself goes out the
// client waits for nothing (the low-speed limit watches that part).
using Clock = std::chrono::steady_clock;
struct Waiting {
  bool waiting = true;
  bool messageHandedOver = false;  // the last piece of the message has gone to libcurl
  Clock::time_point since = Clock::now();
  void Start() {
    waiting = true;
    since = Clock::now();
  }
};
Waiting gWaiting;

size_t DiscardOutput(char*, size_t size, size_t count, void*) { return size * count; }

bool StartsWith(const char* data, size_t size, std::string_view word) {
  if (size < word.size()) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = data[i] >= 'a' && data[i] <= 'z' ? static_cast<char>(data[i] - 'a' + 'A') : data[i];
    if (c != word[i]) return false;
  }
  return true;
}

int KeepServerReply(CURL*, curl_infotype type, char* data, size_t size, void*) {
  switch (type) {
    case CURLINFO_HEADER_OUT:
    case CURLINFO_SSL_DATA_OUT:  // the handshake: the server's part is next
      gWaiting.Start();
      break;
    case CURLINFO_SSL_DATA_IN:  // the server is heard; whether more is due stays as it was
      gWaiting.since = Clock::now();
      break;
    case CURLINFO_HEADER_IN:
      // "250-..." says more lines follow; "250 ..." is the last line.
      gWaiting.Start();
      gWaiting.waiting = !(size >= 4 && data[3] == ' ');
      break;
    case CURLINFO_DATA_OUT:
      if (!gWaiting.messageHandedOver) gWaiting.waiting = false;
      break;
    default:
      break;
  }
  if (type == CURLINFO_HEADER_OUT) {
    gLastStep = StartsWith(data, size, "MAIL FROM") ? Step::kSender
                : StartsWith(data, size, "RCPT TO")  ? Step::kRecipient
                : StartsWith(data, size, "DATA")     ? Step::kMessage
                                                     : Step::kOther;
  } else if (type == CURLINFO_DATA_OUT) {
    gLastStep = Step::kMessage;  // the answer after the body is about the message
  } else if (type == CURLINFO_HEADER_IN && !gRefusal.seen && size >= 3 && (data[0] == '4' || data[0] == '5')) {
    // Keep the first refusal: after it the client says QUIT and the
    // server's goodbye would hide the reason.
    gRefusal.seen = true;
    gRefusal.step = gLastStep;
    gRefusal.code.assign(data, 3);
  }
  return 0;
}

// The socket of the connection, so that a transfer that runs out of time
// can be cut off at once (Perform).
curl_socket_t gSocket = CURL_SOCKET_BAD;

int LimitSendBuffer(void*, curl_socket_t socket, curlsocktype purpose) {
  if (purpose == CURLSOCKTYPE_IPCXN) {
    setsockopt(socket, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
    gSocket = socket;
  }
  return CURL_SOCKOPT_OK;
}

int CloseSocket(void*, curl_socket_t socket) {
  if (socket == gSocket) gSocket = CURL_SOCKET_BAD;
  return close(socket);
}

struct Upload {
  const std::string* text;
  size_t sent;
};

size_t ReadMessage(char* buffer, size_t size, size_t count, void* user) {
  auto* upload = static_cast<Upload*>(user);
  const size_t room = std::min(size * count, kMessagePieceBytes);
  const size_t left = upload->text->size() - upload->sent;
  const size_t n = left < room ? left : room;
  std::memcpy(buffer, upload->text->data() + upload->sent, n);
  upload->sent += n;
  if (n == 0) {  // all handed over: the answer to the message is next
    gWaiting.messageHandedOver = true;
    gWaiting.Start();
  }
  return n;
}

// What the user reads when a send fails: what failed, in the program's own
// words, and the server's answer code where the server refused.
std::string FailureText(CURLcode code) {
  if (gRefusal.seen) {
    switch (gRefusal.step) {
      case Step::kSender: return MailFailureText(MailFailure::kSenderRefused, gRefusal.code);
      case Step::kRecipient: return MailFailureText(MailFailure::kRecipientRefused, gRefusal.code);
      case Step::kMessage: return MailFailureText(MailFailure::kMessageRefused, gRefusal.code);
      case Step::kOther: return MailFailureText(MailFailure::kRequestRefused, gRefusal.code);
    }
  }
  if (code == CURLE_OPERATION_TIMEDOUT) return MailFailureText(MailFailure::kServerQuiet);
  if (code == CURLE_SSL_CONNECT_ERROR || code == CURLE_PEER_FAILED_VERIFICATION || code == CURLE_USE_SSL_FAILED ||
      code == CURLE_SSL_CACERT_BADFILE) {
    return MailFailureText(MailFailure::kNoSecureLink);
  }
  if (code == CURLE_OUT_OF_MEMORY) return MailFailureText(MailFailure::kOutOfMemory);
  return MailFailureText(MailFailure::kConnectionLost);
}

long MillisecondsLeft(const SmtpLimits& limits) {
  if (limits.deadline == Clock::time_point::max()) return 24L * 3600 * 1000;
  // Rounded up: a limit is never cut short by the rounding.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(limits.deadline - Clock::now()).count();
  return left > 0 ? static_cast<long>(left) : 0;
}

// The limits of one transfer: what libcurl watches itself, and the server's
// silence and the deadline, which Perform watches.
void SetLimits(CURL* handle, const SmtpLimits& limits, std::chrono::milliseconds silence) {
  const long left = std::max(1L, MillisecondsLeft(limits));
  Curl()->easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, left);
  Curl()->easy_setopt(handle, CURLOPT_TIMEOUT_MS, left);
  Curl()->easy_setopt(handle, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(silence.count() / 1000 + 1));
  Curl()->easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime.count()));
}

// Runs one transfer of `handle` to its end, its time-outs, `silence` of the
// server while the client waits for it, or the deadline.
CURLcode Perform(CURL* handle, const SmtpLimits& limits, std::chrono::milliseconds silence) {
  if (MillisecondsLeft(limits) == 0) return CURLE_OPERATION_TIMEDOUT;
  if (Curl()->multi_add_handle(gTransfers, handle) != CURLM_OK) return CURLE_FAILED_INIT;
  int running = 1;
  CURLMcode state = CURLM_OK;
  bool timedOut = false;
  gWaiting = Waiting();  // for the connection, or for the first answer
  while (state == CURLM_OK) {
    state = Curl()->multi_perform(gTransfers, &running);
    if (state != CURLM_OK || running == 0) break;
    const auto now = Clock::now();
    if ((gWaiting.waiting && now - gWaiting.since > silence) || now >= limits.deadline) {
      timedOut = true;
      break;
    }
    state = Curl()->multi_poll(gTransfers, nullptr, 0, 20, nullptr);
  }
  // Ending a transfer half-way ends its connection, and libcurl would say
  // QUIT and wait for the answer of a server that has stopped answering:
  // the connection is cut off first, so the limit holds.
  if (timedOut && gSocket != CURL_SOCKET_BAD) shutdown(gSocket, SHUT_RDWR);
  CURLcode result = timedOut ? CURLE_OPERATION_TIMEDOUT : state == CURLM_OK ? CURLE_OK : CURLE_RECV_ERROR;
  int left = 0;
  while (CURLMsg* message = Curl()->multi_info_read(gTransfers, &left)) {
    if (!timedOut && message->msg == CURLMSG_DONE && message->easy_handle == handle) result = message->data.result;
  }
  Curl()->multi_remove_handle(gTransfers, handle);
  return result;
}

}  // namespace

std::string& SmtpTrustedCertificatesStandIn() {
  static std::string pemPath;
  return pemPath;
}

void RemoveStaleMailFiles() {}  // libcurl takes the message from memory

void SmtpDisconnect() {
  if (gHandle != nullptr) {
    // libcurl says QUIT when the connection cache closes, and waits for the
    // answer with the limits of the handle added last, not with the limits
    // of the transfers: without this a server gone quiet would hold the
    // program for two minutes here.
    Curl()->easy_setopt(gHandle, CURLOPT_SERVER_RESPONSE_TIMEOUT, kGoodbyeSeconds);
    if (Curl()->multi_add_handle(gTransfers, gHandle) == CURLM_OK) Curl()->multi_remove_handle(gTransfers, gHandle);
    Curl()->easy_cleanup(gHandle);
    gHandle = nullptr;
  }
  if (gTransfers != nullptr) {
    Curl()->multi_cleanup(gTransfers);  // ends the connection
    gTransfers = nullptr;
  }
}

bool SmtpConnect(const std::string& host, int port, const std::string& account,
                 const std::string& password, const SmtpLimits& limits) {
  SmtpDisconnect();
  if (!IsHostName(host) || port < 1 || port > 65535 || Curl() == nullptr) return false;
  gTransfers = Curl()->multi_init();
  gHandle = Curl()->easy_init();
  if (gTransfers == nullptr || gHandle == nullptr) {
    SmtpDisconnect();
    return false;
  }
  CURL* handle = gHandle;
  // Registered after libcurl (and with it the TLS library) has set up its own
  // exit handlers, so ours runs first and still finds the TLS layer alive.
  static const bool closesAtExit = (std::atexit(SmtpDisconnect), true);
  (void)closesAtExit;

  const std::string hostPart = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  const std::string url = "smtp://" + hostPart + ":" + std::to_string(port);
  Curl()->easy_setopt(handle, CURLOPT_URL, url.c_str());
  Curl()->easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "smtp");
  Curl()->easy_setopt(handle, CURLOPT_USERNAME, account.c_str());
  Curl()->easy_setopt(handle, CURLOPT_PASSWORD, password.c_str());
  // The account and password go out only inside TLS: without STARTTLS, or
  // with a certificate that is not valid for the host, the connect fails
  // before AUTH. A man in the middle who strips STARTTLS gets nothing.
  Curl()->easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
  Curl()->easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  Curl()->easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!SmtpTrustedCertificatesStandIn().empty())
    Curl()->easy_setopt(handle, CURLOPT_CAINFO, SmtpTrustedCertificatesStandIn().c_str());
  SetLimits(handle, limits, limits.connectSilence);
  Curl()->easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, kSmtpLowSpeedBytesPerSecond);
  Curl()->easy_setopt(handle, CURLOPT_SOCKOPTFUNCTION, LimitSendBuffer);
  Curl()->easy_setopt(handle, CURLOPT_CLOSESOCKETFUNCTION, CloseSocket);
  Curl()->easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  Curl()->easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardOutput);
  Curl()->easy_setopt(handle, CURLOPT_DEBUGFUNCTION, KeepServerReply);
  Curl()->easy_setopt(handle, CURLOPT_VERBOSE, 1L);  // feeds KeepServerReply, prints nothing
  // Without recipients the transfer is a single command: greeting, EHLO,
  // STARTTLS, AUTH, then NOOP, and the logged-in connection stays cached.
  Curl()->easy_setopt(handle, CURLOPT_CUSTOMREQUEST, "NOOP");

  gRefusal = Refusal();
  gLastStep = Step::kOther;
  if (Perform(handle, limits, limits.connectSilence) != CURLE_OK) {
    SmtpDisconnect();
    return false;
  }
  Curl()->easy_setopt(handle, CURLOPT_CUSTOMREQUEST, nullptr);
  return true;
}

std::string SmtpSend(const std::string& subject, const std::string& body,
                     const std::string& recipient, const std::string& sender, const SmtpLimits& limits) {
  const std::string refusal = SendRefusal(recipient, sender, gHandle != nullptr);
  if (!refusal.empty()) return refusal;

  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
  const std::string message = BuildMailMessage(subject, body, recipient, sender,
                                               static_cast<std::int64_t>(seconds), MessageIdToken());
  Upload upload{&message, 0};
  const std::string from = "<" + sender + ">";
  curl_slist* recipients = Curl()->slist_append(nullptr, ("<" + recipient + ">").c_str());
  if (recipients == nullptr) return MailFailureText(MailFailure::kOutOfMemory);

  Curl()->easy_setopt(gHandle, CURLOPT_MAIL_FROM, from.c_str());
  Curl()->easy_setopt(gHandle, CURLOPT_MAIL_RCPT, recipients);
  Curl()->easy_setopt(gHandle, CURLOPT_UPLOAD, 1L);
  Curl()->easy_setopt(gHandle, CURLOPT_READFUNCTION, ReadMessage);
  Curl()->easy_setopt(gHandle, CURLOPT_READDATA, &upload);
  Curl()->easy_setopt(gHandle, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size()));
  gRefusal = Refusal();
  gLastStep = Step::kOther;
  SetLimits(gHandle, limits, limits.answerWait);
  const CURLcode code = Perform(gHandle, limits, limits.answerWait);
  std::string answer = code == CURLE_OK ? std::string() : FailureText(code);

  // Nothing of this mail may outlive the call inside the handle.
  Curl()->easy_setopt(gHandle, CURLOPT_MAIL_RCPT, nullptr);
  Curl()->easy_setopt(gHandle, CURLOPT_MAIL_FROM, nullptr);
  Curl()->easy_setopt(gHandle, CURLOPT_READDATA, nullptr);
  Curl()->easy_setopt(gHandle, CURLOPT_UPLOAD, 0L);
  Curl()->slist_free_all(recipients);
  return answer;
}
