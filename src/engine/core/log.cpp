#include "engine/core/log.h"

#include <cstdio>
#include <iterator>

namespace engine {
namespace {

// The in-memory capture is bounded so a long run that never reads it cannot
// grow without limit.
constexpr std::size_t kMaxCapturedLines = 10000;

struct LogState {
    LogLevel echoLevel = LogLevel::Warning;
    std::deque<LogLine> captured;
};

LogState& State() {
    static LogState state;
    return state;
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
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    if (level >= state.echoLevel) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    if (state.captured.size() >= kMaxCapturedLines) {
        state.captured.pop_front();
    }
    state.captured.push_back(LogLine{level, std::string(text)});
}

void Log::SetEchoLevel(LogLevel level) { State().echoLevel = level; }

std::vector<LogLine> Log::TakeCaptured() {
    std::deque<LogLine>& captured = State().captured;
    std::vector<LogLine> lines(std::make_move_iterator(captured.begin()),
                               std::make_move_iterator(captured.end()));
    captured.clear();
    return lines;
}

const std::deque<LogLine>& Log::Captured() { return State().captured; }

void Log::ClearCaptured() { State().captured.clear(); }

LogCapture::LogCapture() : previousEcho_(State().echoLevel) {
    Log::ClearCaptured();
    // Above every level: nothing is echoed while a test captures.
    State().echoLevel = static_cast<LogLevel>(3);
}

LogCapture::~LogCapture() {
    State().echoLevel = previousEcho_;
    Log::ClearCaptured();
}

bool LogCapture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

std::size_t LogCapture::Count(std::string_view fragment) const {
    std::size_t count = 0;
    for (const LogLine& line : Log::Captured()) {
        if (line.text.find(fragment) != std::string::npos) ++count;
    }
    return count;
}

}  // namespace engine
