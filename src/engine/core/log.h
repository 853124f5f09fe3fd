#pragma once
// The engine's debug log. Every line carries its subsystem as a prefix
// ("IO: ...", "[ADS] ..."); tests capture lines instead of printing them.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines at or above this level reach standard error (default: Warning).
    static void SetEchoLevel(LogLevel level);

    // Every line is also kept in memory until taken, so the script driver and
    // tests can read what the game logged.
    static std::vector<LogLine> TakeCaptured();
    static const std::deque<LogLine>& Captured();
    static void ClearCaptured();
};

// Captures log lines for the lifetime of a test and silences the echo.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::deque<LogLine>& Lines() const { return Log::Captured(); }
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view fragment) const;

  private:
    LogLevel previousEcho_;
};

}  // namespace engine
