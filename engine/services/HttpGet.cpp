#include "engine/services/HttpGet.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <fcntl.h>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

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

// "Transfer-Encoding: chunked" bodies; false when malformed.
bool Dechunk(const std::string& in, std::string& out) {
    std::size_t pos = 0;
    out.clear();
    while (true) {
        std::size_t eol = in.find("\r\n", pos);
        if (eol == std::string::npos) return false;
        std::size_t size = 0;
        try {
            size = std::stoul(in.substr(pos, eol - pos), nullptr, 16);
        } catch (...) {
            return false;
        }
        pos = eol + 2;
        if (size == 0) return true;
        if (pos + size > in.size()) return false;
        out.append(in, pos, size);
        pos += size + 2;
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
    cancelFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    thread_ = std::thread(&HttpGet::Run, this, std::move(url), timeoutSeconds, std::move(done));
}

HttpGet::~HttpGet() {
    Cancel();
    if (thread_.joinable()) thread_.join();
    if (cancelFd_ >= 0) close(cancelFd_);
}

void HttpGet::Cancel() {
    if (cancelled_.exchange(true)) return;
    if (cancelFd_ >= 0) {
        std::uint64_t one = 1;
        [[maybe_unused]] auto n = write(cancelFd_, &one, sizeof one);
    }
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
    if (u.scheme != "http") return Fail(O::NotSupported, u.scheme + " is not supported");
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(0.0, timeoutSeconds)));

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (int rc = getaddrinfo(u.host.c_str(), u.port.c_str(), &hints, &found); rc != 0)
        return Fail(O::ConnectionError, std::string("cannot resolve host: ") + gai_strerror(rc));

    // Waits for `events` on fd, the cancel signal or the deadline; 1 ready, 0 timeout, -1 cancelled.
    auto wait = [&](int fd, short events) {
        while (true) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return 0;
            pollfd fds[2] = {{fd, events, 0}, {cancelFd_, POLLIN, 0}};
            int n = poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000)));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || fds[1].revents) return -1;
            if (n > 0) return 1;
        }
    };

    int fd = -1;
    std::string lastError = "connection failed";
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) != 0) {
            int w = errno == EINPROGRESS ? wait(fd, POLLOUT) : 2;
            int err = 0;
            socklen_t len = sizeof err;
            if (w == 1) getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (w != 1 || err != 0) {
                lastError = w == 0    ? "connection timed out"
                            : w == -1 ? "cancelled"
                                      : std::string("cannot connect: ") + std::strerror(err ? err : errno);
                close(fd);
                fd = -1;
                if (w <= 0) break;
            }
        }
    }
    freeaddrinfo(found);
    if (fd < 0) return Fail(O::ConnectionError, lastError);

    std::string request = "GET " + u.path + " HTTP/1.1\r\nHost: " + u.host + "\r\nUser-Agent: Aquarium\r\n" +
                          "Accept: */*\r\nConnection: close\r\n\r\n";
    std::size_t sent = 0;
    while (sent < request.size()) {
        if (wait(fd, POLLOUT) != 1) {
            close(fd);
            return Fail(O::ConnectionError, "send timed out");
        }
        ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n <= 0) {
            close(fd);
            return Fail(O::ConnectionError, std::string("send failed: ") + std::strerror(errno));
        }
        sent += static_cast<std::size_t>(n);
    }

    std::string data;
    std::size_t headerEnd = std::string::npos;
    long long contentLength = -1;
    bool chunked = false;
    char buffer[8192];
    while (true) {
        if (headerEnd != std::string::npos && contentLength >= 0 &&
            data.size() >= headerEnd + 4 + static_cast<std::size_t>(contentLength))
            break;
        int w = wait(fd, POLLIN);
        if (w != 1) {
            close(fd);
            return Fail(O::ConnectionError, w == 0 ? "no answer in time" : "cancelled");
        }
        ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
        if (n < 0) {
            close(fd);
            return Fail(O::ConnectionError, std::string("receive failed: ") + std::strerror(errno));
        }
        if (n == 0) break;
        data.append(buffer, static_cast<std::size_t>(n));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::string head = Lower(data.substr(0, headerEnd));
            if (auto p = head.find("\r\ncontent-length:"); p != std::string::npos)
                contentLength = std::atoll(head.c_str() + p + 17);
            chunked = head.find("\r\ntransfer-encoding: chunked") != std::string::npos;
            if (chunked) contentLength = -1;
        }
    }
    close(fd);
    if (data.empty()) return Fail(O::ConnectionError, "connection closed without an answer");
    HttpResponse r;
    int major = 0, minor = 0;
    if (headerEnd == std::string::npos || std::sscanf(data.c_str(), "HTTP/%d.%d %d", &major, &minor, &r.status) != 3)
        return Fail(O::BadResponse, "not an HTTP answer");
    std::string body = data.substr(headerEnd + 4);
    if (chunked && !Dechunk(body, r.body)) return Fail(O::BadResponse, "malformed chunked body");
    if (!chunked) r.body = contentLength >= 0 ? body.substr(0, static_cast<std::size_t>(contentLength)) : body;
    r.outcome = O::Ok;
    return r;
}

} // namespace engine
