/*
 * Sends messages to one process-wide handler that can be swapped at run time. Plain messages pass
 * the type filter in Write first, while exceptions go to the handler directly, whatever the
 * filter. With a null handler set, both are dropped silently.
 */
#include "engine/Core/Log.h"

#include <cstdio>
#include <stdexcept>

namespace Engine {
namespace {

struct LoggerState {
    std::shared_ptr<ILogHandler> handler = std::make_shared<StderrLogHandler>();
    // The highest value, so every type passes by default.
    LogType filter = LogType::Exception;
};

LoggerState& LoggerSetup() {
    // Built on first use, so code that logs during static initialisation finds it ready.
    static LoggerState state;
    return state;
}

void Write(LogType type, std::string_view message) {
    if (!Logger::IsLogTypeAllowed(type))
        return;
    // Copy so a handler that replaces itself while logging stays alive for this call.
    auto handler = LoggerSetup().handler;
    if (handler)
        handler->LogFormat(type, message);
}

} // namespace

const char* ToString(LogType type) {
    switch (type) {
    case LogType::Error:
        return "Error";
    case LogType::Assert:
        return "Assert";
    case LogType::Warning:
        return "Warning";
    case LogType::Log:
        return "Log";
    case LogType::Exception:
        return "Exception";
    }
    return "Unknown";
}

void StderrLogHandler::LogFormat(LogType type, std::string_view message) {
    // A string_view need not end in a null character, so the precision bounds what is read.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(type), static_cast<int>(message.size()), message.data());
}

void StderrLogHandler::LogException(const std::exception& exception) {
    std::fprintf(stderr, "[Exception] %s\n", exception.what());
}

std::shared_ptr<ILogHandler> Logger::GetHandler() {
    return LoggerSetup().handler;
}
void Logger::SetHandler(std::shared_ptr<ILogHandler> handler) {
    LoggerSetup().handler = std::move(handler);
}
LogType Logger::GetFilter() {
    return LoggerSetup().filter;
}
void Logger::SetFilter(LogType filter) {
    LoggerSetup().filter = filter;
}

bool Logger::IsLogTypeAllowed(LogType type) {
    // With the filter at Warning (2), Error (0), Assert (1) and Warning pass and Log (3) is held
    // back.
    return type == LogType::Exception || static_cast<int>(type) <= static_cast<int>(LoggerSetup().filter);
}

void Logger::Reset() {
    LoggerSetup() = LoggerState{};
}

void Log(std::string_view message) {
    Write(LogType::Log, message);
}
void LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void LogError(std::string_view message) {
    Write(LogType::Error, message);
}

void LogException(const std::exception& exception) {
    // A copy, as in Write, keeps the handler alive if it replaces itself during the call.
    auto handler = LoggerSetup().handler;
    if (handler)
        handler->LogException(exception);
}

void LogCurrentException() {
    try {
        // Rethrows the exception being handled to learn its type; with none in flight this would
        // end the program through std::terminate.
        throw;
    } catch (const std::exception& exception) {
        LogException(exception);
    } catch (...) {
        LogException(std::runtime_error("unknown exception"));
    }
}

} // namespace Engine
