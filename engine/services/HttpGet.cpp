#include "engine/services/HttpGet.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <limits>
#include <mutex>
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

// Most starts never fetch anything, and libcurl pulls in dozens of libraries (TLS, name lookup,
// compression) that cost a start their loading and relocation: it is opened on the first request
// or just before it (PrepareInBackground).
// The calls go through these pointers only; the header gives the types.
struct Curl {
    CURLcode (*globalInit)(long flags);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL* easy);
    CURLcode (*easySetopt)(CURL* easy, CURLoption option, ...);
    CURLcode (*easyGetinfo)(CURL* easy, CURLINFO info, ...);
    const char* (*easyStrerror)(CURLcode code);
    CURLM* (*multiInit)();
    CURLMcode (*multiCleanup)(CURLM* multi);
    CURLMcode (*multiAddHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*multiRemoveHandle)(CURLM* multi, CURL* easy);
    CURLMcode (*multiPerform)(CURLM* multi, int* running);
    CURLMcode (*multiPoll)(CURLM* multi, curl_waitfd* extra, unsigned count, int timeoutMs, int* ready);
    CURLMcode (*multiWakeup)(CURLM* multi);
    CURLMsg* (*multiInfoRead)(CURLM* multi, int* left);
};

template <class F> bool Bind(void* lib, const char* name, F& fn) {
    fn = reinterpret_cast<F>(::dlsym(lib, name));
    return fn != nullptr;
}

// The library, opened and initialised once for the whole run (curl_global_init is not safe to
// race with itself or with the first handle), or null with the reason in `why`.
const Curl* LoadCurl(std::string* why = nullptr) {
    struct Loaded {
        Curl calls{};
        bool ok = false;
        std::string error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        // The ABI's soname: the development package's libcurl.so points at it.
        void* lib = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* e = ::dlerror();
            l.error = e ? e : "libcurl.so.4 cannot be opened";
            return l;
        }
        Curl& c = l.calls;
        const bool bound =
            Bind(lib, "curl_global_init", c.globalInit) && Bind(lib, "curl_easy_init", c.easyInit) &&
            Bind(lib, "curl_easy_cleanup", c.easyCleanup) && Bind(lib, "curl_easy_setopt", c.easySetopt) &&
            Bind(lib, "curl_easy_getinfo", c.easyGetinfo) && Bind(lib, "curl_easy_strerror", c.easyStrerror) &&
            Bind(lib, "curl_multi_init", c.multiInit) && Bind(lib, "curl_multi_cleanup", c.multiCleanup) &&
            Bind(lib, "curl_multi_add_handle", c.multiAddHandle) &&
            Bind(lib, "curl_multi_remove_handle", c.multiRemoveHandle) &&
            Bind(lib, "curl_multi_perform", c.multiPerform) && Bind(lib, "curl_multi_poll", c.multiPoll) &&
            Bind(lib, "curl_multi_wakeup", c.multiWakeup) && Bind(lib, "curl_multi_info_read", c.multiInfoRead);
        if (!bound)
            l.error = "libcurl.so.4 lacks a function the game calls";
        else if (c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            l.error = "libcurl could not be initialised";
        else
            l.ok = true; // the library stays open for the rest of the run
        return l;
    }();
    if (!loaded.ok && why) *why = loaded.error;
    return loaded.ok ? &loaded.calls : nullptr;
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

void HttpGet::PrepareInBackground() {
    // Joined at exit, so the process never ends in the middle of opening the library.
    static struct Preload {
        std::once_flag once;
        std::thread thread;
        ~Preload() {
            if (thread.joinable()) thread.join();
        }
    } preload;
    std::call_once(preload.once, [] { preload.thread = std::thread([] { LoadCurl(); }); });
}

HttpGet::HttpGet(std::string url, double timeoutSeconds, Done done) {
    if (const Curl* curl = LoadCurl()) multi_ = curl->multiInit();
    thread_ = std::thread(&HttpGet::Run, this, std::move(url), timeoutSeconds, std::move(done));
}

HttpGet::~HttpGet() {
    Cancel();
    if (thread_.joinable()) thread_.join();
    if (multi_) LoadCurl()->multiCleanup(multi_);
}

void HttpGet::Cancel() {
    if (cancelled_.exchange(true)) return;
    if (multi_) LoadCurl()->multiWakeup(multi_);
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
    std::string why;
    const Curl* curl = LoadCurl(&why);
    if (!curl) return Fail(O::ConnectionError, "cannot start the HTTP client: " + why);
    if (!multi_) return Fail(O::ConnectionError, "cannot start the HTTP client");
    const Curl& c = *curl;
    CURL* easy = c.easyInit();
    if (!easy) return Fail(O::ConnectionError, "cannot start the HTTP client");

    std::string body;
    bool headersComplete = false;
    char error[CURL_ERROR_SIZE] = "";
    c.easySetopt(easy, CURLOPT_URL, url.c_str());
    c.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    c.easySetopt(easy, CURLOPT_HTTPGET, 1L);
    c.easySetopt(easy, CURLOPT_USERAGENT, "Aquarium");
    c.easySetopt(easy, CURLOPT_PROXY, "");          // connect directly, whatever the environment says
    c.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 0L); // a redirect is the answer
    c.easySetopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    c.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    c.easySetopt(easy, CURLOPT_NOSIGNAL, 1L); // no SIGALRM on worker threads
    c.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Append);
    c.easySetopt(easy, CURLOPT_WRITEDATA, &body);
    c.easySetopt(easy, CURLOPT_HEADERFUNCTION, &SeeHeader);
    c.easySetopt(easy, CURLOPT_HEADERDATA, &headersComplete);
    c.easySetopt(easy, CURLOPT_ERRORBUFFER, error);

    CURLcode code = CURLE_OK;
    bool finished = false;
    if (c.multiAddHandle(multi_, easy) == CURLM_OK) {
        int running = 1;
        while (!cancelled_) {
            if (c.multiPerform(multi_, &running) != CURLM_OK || running == 0) break;
            // Cancel wakes this; curl shortens the wait to its own timers.
            if (c.multiPoll(multi_, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
        }
        int left = 0;
        while (CURLMsg* msg = c.multiInfoRead(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE || msg->easy_handle != easy) continue;
            code = msg->data.result;
            finished = true;
        }
        c.multiRemoveHandle(multi_, easy);
    }
    long status = 0;
    c.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    c.easyCleanup(easy);

    if (!finished) return Fail(O::ConnectionError, cancelled_ ? "cancelled" : "the HTTP client failed");
    HttpResponse r;
    r.outcome = OutcomeOf(code, status);
    if (r.outcome != O::Ok) return Fail(r.outcome, error[0] ? error : c.easyStrerror(code));
    if (!headersComplete) return Fail(O::BadResponse, "the answer's headers were cut short");
    r.status = static_cast<int>(status);
    r.body = std::move(body);
    return r;
}

} // namespace engine
