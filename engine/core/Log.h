#pragma once
// The engine's debug log: info, warning and error lines with an optional context (the name of
// the object or file they concern). Every line the game writes for a person at the terminal goes
// through here, so a platform can route the levels where it likes (a sink). Standard error gets
// warnings and errors only unless info lines are turned on (--verbose). Tests capture it with
// LogCapture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Severity of a log line.
enum class LogLevel { Info, Warning, Error };

/// One line of the log as a sink receives it.
struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;  ///< name of the object, file or field the line is about; may be empty
};

/// Static entry points of the debug log. Lines go to standard error unless a capture is active.
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    /// Writes an informational line.
    static void Info(std::string_view message, std::string_view context = {});
    /// Writes a warning: something is off but the game goes on as designed.
    static void Warning(std::string_view message, std::string_view context = {});
    /// Writes an error: content or a call was wrong and a fallback was taken.
    static void Error(std::string_view message, std::string_view context = {});
    /// Writes a line at the given level.
    static void Write(LogLevel level, std::string_view message, std::string_view context = {});

    /// Replaces the sink (nullptr restores standard error); returns the previous one.
    static Sink SetSink(Sink sink);
    /// When false (the default), info lines are dropped on standard error: a game started from a
    /// terminal says nothing unless something is wrong. A sink receives every line regardless.
    static void SetInfoEnabled(bool enabled);
    static bool InfoEnabled();
};

/// Collects every log line written while it lives (for tests). Nested captures stack.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line captured so far.
    const std::vector<LogEntry>& Entries() const { return m_entries; }
    /// True when some captured line at the level contains the text.
    bool Contains(std::string_view text, LogLevel level) const;
    /// True when some captured line at any level contains the text.
    bool Contains(std::string_view text) const;
    /// Number of captured lines at the level.
    int Count(LogLevel level) const;
    /// Forgets the captured lines.
    void Clear() { m_entries.clear(); }

private:
    std::vector<LogEntry> m_entries;
    Log::Sink m_previous;
};

}  // namespace engine
