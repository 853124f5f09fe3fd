#include "engine/core/log.h"

#include <atomic>
#include <cstdio>
#include <iterator>

#include "engine/core/engine_context.h"

namespace engine {
namespace {

// The in-memory capture is bounded so a long run that never reads it cannot
// grow without limit.
constexpr std::size_t kMaxCapturedLines = 10000;

// Standard error belongs to the process; the lines kept for reading belong
// to the world that logged them (the defaults' while no world exists).
std::atomic<LogLevel> g_echoLevel{LogLevel::Warning};

struct CapturedLines final : ContextPart {
    explicit CapturedLines(const CapturedLines*) {}
    std::deque<LogLine> lines;
};

std::deque<LogLine>& Lines() { return EngineContext::Current().Part<CapturedLines>().lines; }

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
    if (level >= g_echoLevel.load(std::memory_order_relaxed)) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    std::deque<LogLine>& captured = Lines();
    if (captured.size() >= kMaxCapturedLines) {
        captured.pop_front();
    }
    captured.push_back(LogLine{level, std::string(text)});
}

void Log::SetEchoLevel(LogLevel level) { g_echoLevel = level; }

std::vector<LogLine> Log::TakeCaptured() {
    std::deque<LogLine>& captured = Lines();
    std::vector<LogLine> lines(std::make_move_iterator(captured.begin()),
                               std::make_move_iterator(captured.end()));
    captured.clear();
    return lines;
}

const std::deque<LogLine>& Log::Captured() { return Lines(); }

void Log::ClearCaptured() { Lines().clear(); }

LogCapture::LogCapture() : previousEcho_(g_echoLevel.load()) {
    Log::ClearCaptured();
    // Above every level: nothing is echoed while a test captures.
    g_echoLevel = static_cast<LogLevel>(3);
}

LogCapture::~LogCapture() {
    g_echoLevel = previousEcho_;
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
