/*
 * Gathers key-to-text values from the settings and, when a source is named, lays those of a file
 * or a URL over them. Fetch starts the work, and both kinds of source reach Finish through
 * Deliver, while Tick calls Finish directly when a fetch takes too long. The fetching_ flag and
 * the fetch number let one ending count for each fetch and drop a late one. Finish passes the
 * values on only after a success, then answers the waiting callers.
 */
#include "engine/services/LocalRemoteConfig.h"

#include "engine/assets/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine {
namespace {

bool IsUrl(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

} // namespace

LocalRemoteConfig::LocalRemoteConfig(World& world, Settings settings)
    : RemoteConfig(world), settings_(std::move(settings)) {
    tick_ = world.AddHook(Stage::Input, 0, [this] { Tick(GetWorld().Clock().unscaledDeltaTime); });
    // The HTTP library is opened only when values come from a server; meanwhile the world starts.
    if (IsUrl(settings_.source)) HttpGet::PrepareInBackground();
}

LocalRemoteConfig::~LocalRemoteConfig() {
    // Cancels the request and joins its thread while the members and the base that its callback
    // uses are still whole.
    http_.reset();
}

void LocalRemoteConfig::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    Deliver([done = std::move(done)] {
        if (done) done(DependencyStatus::Available);
    });
}

// Keys already in `out` are overwritten, and a null leaves the earlier value alone: speed 3 and
// mode "a" overlaid by speed 4 and a null mode give "4" and "a".
void LocalRemoteConfig::AddValues(const nlohmann::json& object, std::map<std::string, std::string>& out) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string())
            out[it.key()] = v.get<std::string>();
        else if (v.is_number_float())
            out[it.key()] = fmt::format("{}", v.get<double>());
        else if (!v.is_null())
            out[it.key()] = v.dump();
    }
}

bool LocalRemoteConfig::ParseValues(const std::string& text, std::map<std::string, std::string>& out,
                                    std::string& error) {
    // Depth-limited: a nested value is dumped back to text, which recurses.
    std::optional<nlohmann::json> j = ParseJsonSafe<nlohmann::json>(text, "remote values");
    if (!j || !j->is_object()) {
        error = "remote values are not a JSON object";
        return false;
    }
    AddValues(*j, out);
    return true;
}

void LocalRemoteConfig::Fetch(std::function<void(FetchResult)> done) {
    // Callers that arrive during a fetch wait for its result instead of starting another.
    waiting_.push_back(std::move(done));
    if (fetching_) return;
    fetching_ = true;
    elapsed_ = 0.0;
    const unsigned fetch = ++fetch_;
    std::map<std::string, std::string> values;
    AddValues(settings_.bundled, values);
    const std::string& source = settings_.source;

    if (IsUrl(source)) {
        http_ = std::make_unique<HttpGet>(
            source, settings_.fetchTimeoutSeconds, [this, fetch, values](HttpResponse r) mutable {
                // A cancelled request reports nothing: Tick finishes a timed-out fetch itself, and
                // a request being destroyed has nobody to answer.
                if (r.outcome == HttpResponse::Outcome::Cancelled) return;
                // Any other status fails the fetch, redirects included, since HttpGet does not
                // follow them: a 301 ends as "server answered 301".
                bool ok = r.outcome == HttpResponse::Outcome::Ok && r.status == 200;
                std::string error = ok ? std::string()
                                    : r.outcome == HttpResponse::Outcome::Ok
                                        ? fmt::format("server answered {}", r.status)
                                        : r.error;
                if (ok) ok = ParseValues(r.body, values, error);
                Deliver([this, fetch, ok, error, values] { Finish(fetch, ok, error, values); });
            });
        return;
    }
    bool ok = true;
    std::string error;
    if (!source.empty()) {
        std::ifstream in(source, std::ios::binary);
        std::stringstream text;
        if (in) text << in.rdbuf();
        if (!in) {
            ok = false;
            error = "remote values file cannot be read";
        } else {
            ok = ParseValues(text.str(), values, error);
        }
    }
    Deliver([this, fetch, ok, error, values] { Finish(fetch, ok, error, values); });
}

void LocalRemoteConfig::Tick(float dt) {
    if (!fetching_) return;
    elapsed_ += dt;
    if (elapsed_ < settings_.fetchTimeoutSeconds) return;
    if (http_) http_->Cancel();
    Finish(fetch_, false, "fetch timed out", {});
}

void LocalRemoteConfig::Finish(unsigned fetch, bool success, std::string error,
                               std::map<std::string, std::string> values) {
    // The number matters once a new fetch has begun: a late answer to fetch 1 finds fetching_ true
    // again, but 1 is not 2.
    if (!fetching_ || fetch != fetch_) return; // timed out before the answer came
    fetching_ = false;
    if (success)
        SetFetched(std::move(values));
    else
        Log::Warningf("Remote values not fetched: {}", error);
    // Moved out first, with fetching_ already false, so a callback may call Fetch again: its entry
    // goes to the emptied list, not the one being walked here.
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& done : waiting)
        if (done) done(FetchResult{success, error});
}

} // namespace engine
