/*
 * Gives tests a real HTTP peer on loopback, and a port number where nothing listens. The
 * constructor binds to port 0 so that the system picks a free port, reads that port back for Url,
 * and then starts the thread that runs Serve. Serve handles one connection at a time: it reads the
 * headers, records and counts the request, then either sends the fixed reply and closes or keeps
 * the socket open.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace engine::test {

/// A one-thread HTTP server on 127.0.0.1 for tests: answers every request with `reply`
/// (raw bytes, status line included), or holds the connection without answering.
class LocalHttpServer {
public:
    explicit LocalHttpServer(std::string reply, bool answer = true) : reply_(std::move(reply)), answer_(answer) {
        listen_ = socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listen_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        // From here the system queues connections, so a client may connect as soon as the
        // constructor returns, even before the thread reaches accept.
        listen(listen_, 8);
        socklen_t len = sizeof addr;
        getsockname(listen_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer() {
        stop_ = true;
        // Joining first means that no other thread still uses held_ or listen_ when they are
        // closed below. An idle server notices the flag within about 20 ms.
        thread_.join();
        for (int fd : held_)
            close(fd);
        close(listen_);
    }

    static std::string Reply(int status, const std::string& body, const std::string& reason = "OK") {
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Request lines received ("GET /path HTTP/1.1").
    int Requests() const { return requests_; }
    // No lock guards this string, so read it once the request is known to have arrived and while
    // no further one can.
    const std::string& LastRequest() const { return lastRequest_; }

private:
    void Serve() {
        while (!stop_) {
            pollfd p{listen_, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0) continue;
            int fd = accept(listen_, nullptr, nullptr);
            if (fd < 0) continue;
            std::string request;
            char buf[1024];
            while (request.find("\r\n\r\n") == std::string::npos) {
                pollfd c{fd, POLLIN, 0};
                // A client that stays silent for a second or hangs up ends the read, and is still
                // counted as a request.
                if (poll(&c, 1, 1000) <= 0) break;
                ssize_t n = recv(fd, buf, sizeof buf, 0);
                if (n <= 0) break;
                request.append(buf, static_cast<std::size_t>(n));
            }
            // Stored before the count goes up, so a test that sees the new count can read the
            // line. Without a line end, find gives npos and all the text is kept.
            lastRequest_ = request.substr(0, request.find("\r\n"));
            ++requests_;
            if (!answer_) {
                // Closing here would show the client an end of file; holding the socket leaves it
                // waiting.
                held_.push_back(fd);
                continue;
            }
            // MSG_NOSIGNAL keeps a client that has already gone from ending the test process with
            // SIGPIPE.
            send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            close(fd);
        }
    }

    std::string reply_;
    bool answer_;
    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::string lastRequest_;
    std::vector<int> held_;
    std::thread thread_;
};

/// A port on 127.0.0.1 with nothing listening (bound, then closed).
inline int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

} // namespace engine::test
