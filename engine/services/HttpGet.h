#pragma once
#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace engine {

struct HttpResponse {
    enum class Outcome {
        Ok,              ///< the server answered (any status)
        ConnectionError, ///< name lookup, connect, TLS, send or receive failed, or timed out
        NotSupported,    ///< a scheme other than http and https
        BadResponse,     ///< the answer was not HTTP, or its body was broken
        Cancelled,
    };
    Outcome outcome = Outcome::ConnectionError;
    int status = 0;
    std::string body;
    std::string error;
};

/// One HTTP(S) GET on its own thread; redirects are not followed. `done` runs once, on that
/// thread. Destroying the request cancels it and waits for the thread.
class HttpGet {
public:
    using Done = std::function<void(HttpResponse)>;

    /// `timeoutSeconds` bounds the whole request: lookup, connect, TLS and the answer.
    HttpGet(std::string url, double timeoutSeconds, Done done);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    /// Stops waiting; `done` gets Cancelled unless it already ran.
    void Cancel();

    /// Starts opening the HTTP library on a helper thread and returns at once, so a request
    /// made soon after need not wait for it. Requests work without it.
    static void PrepareInBackground();

    struct Url {
        std::string scheme, host, port, path;
    };
    /// Splits "scheme://host[:port][/path]"; false when malformed.
    static bool ParseUrl(const std::string& url, Url& out);

private:
    void Run(std::string url, double timeoutSeconds, Done done);
    HttpResponse Fetch(const std::string& url, double timeoutSeconds);

    void* multi_ = nullptr; // the transfer's CURLM, woken by Cancel from other threads
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};

} // namespace engine
