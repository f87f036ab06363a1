/*
 * Runs GET checks and maps their outcome to a WebResult. The HTTP callback only posts to the
 * main-thread queue; the finish task there fills in the request and calls done. Requests are held
 * weakly on this side, so their lifetime is up to the caller.
 */
#include "engine/services/ConnectionCheck.h"

#include "engine/core/World.h"

namespace engine {

const char* WebResultName(WebResult result) {
    switch (result) {
    case WebResult::InProgress:
        return "InProgress";
    case WebResult::Success:
        return "Success";
    case WebResult::ConnectionError:
        return "ConnectionError";
    case WebResult::ProtocolError:
        return "ProtocolError";
    case WebResult::DataProcessingError:
        return "DataProcessingError";
    case WebResult::NotSupported:
        return "NotSupported";
    }
    return "";
}

ConnectionCheck::ConnectionCheck(World& world, std::string url, double timeoutSeconds)
    : world_(world), url_(std::move(url)), timeout_(timeoutSeconds) {}

// The token goes first, so results already queued are ignored. A request the caller still holds
// loses its HttpGet here and, if unfinished, stays InProgress.
ConnectionCheck::~ConnectionCheck() {
    alive_.reset();
    for (auto& weak : running_)
        if (auto r = weak.lock()) r->http_.reset();
}

// Keep the returned pointer until done has run: dropping the last one destroys the request, and
// done is then never called.
std::shared_ptr<WebRequest> ConnectionCheck::Send(std::function<void(const WebRequest&)> done) {
    auto request = std::make_shared<WebRequest>();
    std::erase_if(running_, [](const auto& w) { return w.expired(); });
    std::weak_ptr<WebRequest> weak = request;
    std::weak_ptr<int> alive = alive_;
    MainThreadQueue* queue = &world_.MainThread();
    auto finish = [weak, alive, done](WebResult result, int code, std::string error, std::string text) {
        if (!alive.lock()) return;
        auto r = weak.lock();
        // The first result wins; a finished request is not changed again.
        if (!r || r->IsDone()) return;
        r->result_ = result;
        r->code_ = code;
        r->error_ = std::move(error);
        r->text_ = std::move(text);
        if (done) done(*r);
    };
    if (url_.empty()) {
        // Posted rather than called, so this path also reports through the queue like a real
        // answer.
        queue->Post([finish] { finish(WebResult::Success, 0, {}, {}); });
        return request;
    }
    running_.push_back(weak);
    // Captures the queue and finish but not this, and leaves the request's fields alone, as they
    // belong to the main thread.
    request->http_ = std::make_unique<HttpGet>(url_, timeout_, [queue, finish](HttpResponse response) {
        using O = HttpResponse::Outcome;
        if (response.outcome == O::Cancelled) return; // the owner is gone or going
        WebResult result = WebResult::Success;
        switch (response.outcome) {
        case O::Ok:
            // A 204 or 302 is Success, a 404 is ProtocolError with the error text "HTTP/1.1 404".
            result = response.status >= 400 ? WebResult::ProtocolError : WebResult::Success;
            break;
        case O::ConnectionError:
            result = WebResult::ConnectionError;
            break;
        case O::NotSupported:
            result = WebResult::NotSupported;
            break;
        case O::BadResponse:
            result = WebResult::DataProcessingError;
            break;
        case O::Cancelled:
            break;
        }
        std::string error = response.outcome == O::Ok && response.status >= 400
                                ? "HTTP/1.1 " + std::to_string(response.status)
                                : response.error;
        queue->Post([finish, result, code = response.status, error, body = std::move(response.body)] {
            finish(result, code, error, body);
        });
    });
    return request;
}

} // namespace engine
