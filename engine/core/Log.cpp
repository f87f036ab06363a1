/*
 * Sends log lines to stderr, a file and the registered listeners from one process-wide state.
 * Log::Write redacts the text, prints under the mutex, then calls the listeners with the mutex
 * released. LogCapture is such a listener, registered for as long as it lives.
 */
#include "engine/core/Log.h"

#include "engine/core/LogRedact.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    LogLevel minimum = LogLevel::Info;
    bool toStderr = true;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};

LogState& State() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::SetFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // A file that can't be opened leaves null, which turns file output off.
    s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
void Log::SetStderr(bool enabled) {
    State().toStderr = enabled;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}

void Log::Write(LogLevel level, std::string_view raw) {
    const std::string redacted = RedactSecrets(raw);
    // Only a view, so redacted must stay alive until the listeners have run.
    const std::string_view message = redacted;
    auto& s = State();
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr && level >= s.minimum)
            std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
        // The file keeps debug lines too: it is where a bug report's detail comes from.
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
            // Flushing each line keeps the file complete up to a crash.
            std::fflush(s.file);
        }
        // Copied so that they can run without the lock: the mutex isn't recursive, and a listener
        // that logs or removes itself would deadlock.
        for (auto& [id, l] : s.listeners)
            listeners.push_back(l);
    }
    for (auto& l : listeners)
        l(level, message);
}

LogCapture::LogCapture() {
    id_ = Log::AddListener([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}

LogCapture::~LogCapture() {
    // The listener captured this, so it must be gone before lines_ is destroyed.
    Log::RemoveListener(id_);
}

bool LogCapture::Contains(std::string_view text) const {
    for (auto& l : lines_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace engine
