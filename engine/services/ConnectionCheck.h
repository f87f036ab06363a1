#pragma once
#include "engine/services/HttpGet.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class World;

/// How a web request ended. Only ConnectionError means "no connection": a server or
/// protocol error proves the network works.
enum class WebResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError, NotSupported };

const char* WebResultName(WebResult result);

/// A GET in flight; its state changes only on the main thread.
class WebRequest {
public:
    bool IsDone() const { return result_ != WebResult::InProgress; }
    WebResult Result() const { return result_; }
    /// HTTP status, 0 when no answer came.
    int ResponseCode() const { return code_; }
    const std::string& Error() const { return error_; }
    const std::string& Text() const { return text_; }

private:
    friend class ConnectionCheck;
    WebResult result_ = WebResult::InProgress;
    int code_ = 0;
    std::string error_;
    std::string text_;
    std::unique_ptr<HttpGet> http_;
};

/// Checks the connection with a GET of the URL from the settings, on a worker thread;
/// the result arrives on the main thread. With no URL set the answer is "connected".
class ConnectionCheck {
public:
    ConnectionCheck(World& world, std::string url, double timeoutSeconds = 10.0);
    /// Cancels requests still running and waits for their threads.
    ~ConnectionCheck();
    ConnectionCheck(const ConnectionCheck&) = delete;
    ConnectionCheck& operator=(const ConnectionCheck&) = delete;

    /// Starts a check; `done` (optional) runs on the main thread when it ends.
    std::shared_ptr<WebRequest> Send(std::function<void(const WebRequest&)> done = {});

    static bool IsConnectionError(WebResult result) { return result == WebResult::ConnectionError; }

private:
    World& world_;
    std::string url_;
    double timeout_;
    std::vector<std::weak_ptr<WebRequest>> running_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace engine
