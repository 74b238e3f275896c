#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// Ordered so that a filter lets through every type at or below it; exceptions always pass.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// Receives every message the logger lets through.
class ILogHandler {
public:
    virtual ~ILogHandler() = default;
    virtual void LogFormat(LogType type, std::string_view message) = 0;
    virtual void LogException(const std::exception& exception) = 0;
};

// Writes "[type] message" lines to stderr.
class StderrLogHandler final : public ILogHandler {
public:
    void LogFormat(LogType type, std::string_view message) override;
    void LogException(const std::exception& exception) override;
};

// The engine's one logger: a replaceable handler behind a log-type filter.
class Logger {
public:
    static std::shared_ptr<ILogHandler> GetHandler();
    static void SetHandler(std::shared_ptr<ILogHandler> handler);
    static LogType GetFilter();
    static void SetFilter(LogType filter);
    static bool IsLogTypeAllowed(LogType type);
    // Back to the stderr handler with every type allowed.
    static void Reset();
};

const char* ToString(LogType type);

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);
void LogException(const std::exception& exception);
// Logs whatever is in flight inside a catch block, std::exception or not.
void LogCurrentException();

} // namespace Engine
