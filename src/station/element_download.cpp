#include "station/element_download.h"

#include <curl/curl.h>

#include <memory>

namespace ky {
namespace {

// How long one wait for network activity lasts before the progress callback
// is asked again: short enough that Esc acts at once.
constexpr int kPollMs = 40;

struct Transfer {
  std::string body;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
};

// Keeps the body, and stops the transfer once it grows past the limit (a
// server that sends no length, or a compressed body that unpacks large).
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (bytes > transfer.maxBytes - transfer.body.size()) {
    transfer.tooLarge = true;
    return 0;
  }
  transfer.body.append(data, bytes);
  return bytes;
}

bool curlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The easy handle leaves the multi one before either is cleaned up, also
// when the progress callback throws (a quit request from the window).
class Attached {
 public:
  Attached(CURLM* multi, CURL* easy) : multi_(multi), easy_(easy) { curl_multi_add_handle(multi_, easy_); }
  ~Attached() { curl_multi_remove_handle(multi_, easy_); }
  Attached(const Attached&) = delete;
  Attached& operator=(const Attached&) = delete;

 private:
  CURLM* multi_;
  CURL* easy_;
};

std::string failureText(CURLcode code, long httpStatus) {
  switch (code) {
    case CURLE_HTTP_RETURNED_ERROR:
      return "HTTP " + std::to_string(httpStatus);
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
      return "certificate not trusted";
    case CURLE_SSL_CONNECT_ERROR:
      return "secure connection failed";
    case CURLE_FILESIZE_EXCEEDED:
      return "too large";
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "host not found";
    case CURLE_COULDNT_CONNECT:
      return "cannot connect";
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
      return "transfer cut short";
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return "address not supported";
    case CURLE_FILE_COULDNT_READ_FILE:
      return "file not found";
    case CURLE_OUT_OF_MEMORY:
      return "out of memory";
    default:
      return curl_easy_strerror(code);
  }
}

void setOptions(CURL* easy, const std::string& url, const DownloadLimits& limits, Transfer& transfer) {
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A server must not send the program to a local file.
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, limits.connectTimeoutS);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerS);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits.lowSpeedTimeS);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT, limits.transferTimeoutS);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "ky_pz");
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!limits.certificateAuthorityFile.empty())
    curl_easy_setopt(easy, CURLOPT_CAINFO, limits.certificateAuthorityFile.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, keepBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
}

DownloadProgress progressOf(CURL* easy) {
  DownloadProgress progress;
  curl_off_t received = 0;
  if (curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &received) == CURLE_OK && received > 0)
    progress.receivedBytes = static_cast<std::uint64_t>(received);
  curl_off_t total = -1;
  if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total) == CURLE_OK && total >= 0)
    progress.totalBytes = static_cast<std::uint64_t>(total);
  return progress;
}

}  // namespace

DownloadResult downloadText(const std::string& url, const DownloadLimits& limits,
                            const DownloadProgressFn& progress) {
  if (!curlReady()) return {{}, "network library not ready"};
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
  if (!easy || !multi) return {{}, "network library not ready"};

  Transfer transfer;
  transfer.maxBytes = limits.maxBytes;
  setOptions(easy.get(), url, limits, transfer);
  const Attached attached(multi.get(), easy.get());

  // The multi interface waits in short slices, so the caller can redraw,
  // read Esc and cancel between them even while nothing arrives.
  int running = 1;
  bool cancelled = false;
  for (;;) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (progress && !progress(progressOf(easy.get()))) {
      cancelled = true;
      break;
    }
    if (running == 0) break;
    curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
  }

  if (cancelled) return {{}, "cancelled"};
  CURLcode code = CURLE_FAILED_INIT;
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
    if (message->msg == CURLMSG_DONE) code = message->data.result;
  long httpStatus = 0;
  curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &httpStatus);

  if (transfer.tooLarge) return {{}, "too large"};
  if (code != CURLE_OK) return {{}, failureText(code, httpStatus)};
  return {std::move(transfer.body), {}};
}

}  // namespace ky
