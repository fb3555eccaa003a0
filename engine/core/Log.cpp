/*
 * Sends each message to one program-wide sink, or to stderr when none is set. Info, Warning and
 * Error all pass through Write. LogCapture installs its own sink for its lifetime and then puts
 * the previous one back, so nested captures must end in the reverse order of their creation.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
bool& InfoOn() {
    static bool enabled = false;
    return enabled;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}
}  // namespace

void Log::Info(std::string_view message, std::string_view context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, std::string_view context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, std::string_view context) {
    Write(LogLevel::Error, message, context);
}

void Log::Write(LogLevel level, std::string_view message, std::string_view context) {
    // The sink comes before the info switch, so it receives info messages even when they are
    // disabled for stderr. The entry owns copies of both texts and may outlive the caller's views.
    if (CurrentSink()) {
        CurrentSink()(LogEntry{level, std::string(message), std::string(context)});
        return;
    }
    if (level == LogLevel::Info && !InfoOn())
        return;
    if (context.empty()) {
        // The explicit length is needed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(message.size()), message.data());
    } else {
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), int(context.size()),
                     context.data(), int(message.size()), message.data());
    }
}

Log::Sink Log::SetSink(Sink sink) {
    Sink previous = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return previous;
}

void Log::SetInfoEnabled(bool enabled) {
    InfoOn() = enabled;
}

bool Log::InfoEnabled() {
    return InfoOn();
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay in place while installed.
    // Captured messages reach neither stderr nor the earlier sink.
    m_previous = Log::SetSink([this](const LogEntry& e) { m_entries.push_back(e); });
}
LogCapture::~LogCapture() {
    Log::SetSink(std::move(m_previous));
}

// A case-sensitive substring search of message and context; empty text matches any entry of that
// level.
bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const LogEntry& e : m_entries) {
        if (e.level == level && (e.message.find(text) != std::string::npos ||
                                 e.context.find(text) != std::string::npos))
            return true;
    }
    return false;
}
bool LogCapture::Contains(std::string_view text) const {
    return Contains(text, LogLevel::Info) || Contains(text, LogLevel::Warning) ||
           Contains(text, LogLevel::Error);
}
int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const LogEntry& e : m_entries)
        n += e.level == level;
    return n;
}

}  // namespace engine
