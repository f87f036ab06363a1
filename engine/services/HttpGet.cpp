#include "engine/services/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>

namespace engine {
namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

HttpResponse Fail(HttpResponse::Outcome outcome, std::string error) {
    HttpResponse r;
    r.outcome = outcome;
    r.error = std::move(error);
    return r;
}

// curl_global_init is not safe to race with itself or with the first handle, so every
// request comes through here before touching curl.
bool CurlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

std::size_t Append(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// curl takes a status line cut off by the server closing as a whole answer; only the blank
// line after the headers says they all came.
std::size_t SeeHeader(char* data, std::size_t size, std::size_t count, void* complete) {
    std::string_view line(data, size * count);
    *static_cast<bool*>(complete) = line == "\r\n" || line == "\n";
    return size * count;
}

HttpResponse::Outcome OutcomeOf(CURLcode code, long status) {
    using O = HttpResponse::Outcome;
    switch (code) {
    case CURLE_OK:
        return O::Ok;
    case CURLE_UNSUPPORTED_PROTOCOL: // the scheme was checked already: an answer without a status line
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return O::BadResponse;
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        // After a status line the network worked: the body itself was cut short or malformed.
        return status > 0 ? O::BadResponse : O::ConnectionError;
    default:
        return O::ConnectionError;
    }
}

} // namespace

bool HttpGet::ParseUrl(const std::string& url, Url& out) {
    std::size_t sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    out.scheme = Lower(url.substr(0, sep));
    std::string rest = url.substr(sep + 3);
    std::size_t slash = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, slash);
    out.path = slash == std::string::npos ? "/" : rest.substr(slash);
    if (out.path[0] != '/') out.path = "/" + out.path;
    if (auto hash = out.path.find('#'); hash != std::string::npos) out.path.resize(hash);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority = authority.substr(at + 1);
    out.port = out.scheme == "https" ? "443" : "80";
    if (!authority.empty() && authority.front() == '[') { // IPv6 literal
        std::size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        out.host = authority.substr(1, close - 1);
        std::string after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        if (!after.empty()) out.port = after.substr(1);
    } else if (std::size_t colon = authority.rfind(':'); colon != std::string::npos) {
        out.host = authority.substr(0, colon);
        out.port = authority.substr(colon + 1);
    } else {
        out.host = authority;
    }
    return !out.host.empty() && !out.port.empty() &&
           std::all_of(out.port.begin(), out.port.end(), [](unsigned char c) { return std::isdigit(c); });
}

HttpGet::HttpGet(std::string url, double timeoutSeconds, Done done) {
    if (CurlReady()) multi_ = curl_multi_init();
    thread_ = std::thread(&HttpGet::Run, this, std::move(url), timeoutSeconds, std::move(done));
}

HttpGet::~HttpGet() {
    Cancel();
    if (thread_.joinable()) thread_.join();
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpGet::Cancel() {
    if (cancelled_.exchange(true)) return;
    if (multi_) curl_multi_wakeup(multi_);
}

void HttpGet::Run(std::string url, double timeoutSeconds, Done done) {
    HttpResponse r = Fetch(url, timeoutSeconds);
    if (cancelled_ && r.outcome != HttpResponse::Outcome::Ok) r = Fail(HttpResponse::Outcome::Cancelled, "cancelled");
    if (done) done(std::move(r));
}

HttpResponse HttpGet::Fetch(const std::string& url, double timeoutSeconds) {
    using O = HttpResponse::Outcome;
    Url u;
    if (!ParseUrl(url, u)) return Fail(O::ConnectionError, "malformed URL");
    if (u.scheme != "http" && u.scheme != "https") return Fail(O::NotSupported, u.scheme + " is not supported");
    // curl reads 0 as "no limit"; here no time left means the request is already late.
    if (!(timeoutSeconds * 1000.0 >= 1.0)) return Fail(O::ConnectionError, "no time left for the request");
    const auto timeoutMs =
        static_cast<long>(std::min(timeoutSeconds * 1000.0, double(std::numeric_limits<int>::max())));
    if (!multi_) return Fail(O::ConnectionError, "cannot start the HTTP client");
    CURL* easy = curl_easy_init();
    if (!easy) return Fail(O::ConnectionError, "cannot start the HTTP client");

    std::string body;
    bool headersComplete = false;
    char error[CURL_ERROR_SIZE] = "";
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Aquarium");
    curl_easy_setopt(easy, CURLOPT_PROXY, "");          // connect directly, whatever the environment says
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // a redirect is the answer
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L); // no SIGALRM on worker threads
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &SeeHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &headersComplete);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);

    CURLcode code = CURLE_OK;
    bool finished = false;
    if (curl_multi_add_handle(multi_, easy) == CURLM_OK) {
        int running = 1;
        while (!cancelled_) {
            if (curl_multi_perform(multi_, &running) != CURLM_OK || running == 0) break;
            // Cancel wakes this; curl shortens the wait to its own timers.
            if (curl_multi_poll(multi_, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE || msg->easy_handle != easy) continue;
            code = msg->data.result;
            finished = true;
        }
        curl_multi_remove_handle(multi_, easy);
    }
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(easy);

    if (!finished) return Fail(O::ConnectionError, cancelled_ ? "cancelled" : "the HTTP client failed");
    HttpResponse r;
    r.outcome = OutcomeOf(code, status);
    if (r.outcome != O::Ok) return Fail(r.outcome, error[0] ? error : curl_easy_strerror(code));
    if (!headersComplete) return Fail(O::BadResponse, "the answer's headers were cut short");
    r.status = static_cast<int>(status);
    r.body = std::move(body);
    return r;
}

} // namespace engine
