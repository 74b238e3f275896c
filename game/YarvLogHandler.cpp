/*
 * Init puts this handler in front of the logger's current one, which it keeps in a static, and the
 * two log methods pass on to that one, exceptions after analytics has been told.
 */
#include "YarvLogHandler.h"

#include "Modules/Analytics/Core/Analytics.h"

#include <string>

void YarvLogHandler::Init() {
    // A second install would make this handler its own previous one and loop.
    if (!std::dynamic_pointer_cast<YarvLogHandler>(Engine::Logger::GetHandler())) {
        // Must be read before SetHandler, which replaces the handler that GetHandler returns.
        previousLogHandler = Engine::Logger::GetHandler();
        Engine::Logger::SetHandler(std::make_shared<YarvLogHandler>());
    }
    Engine::Logger::SetFilter(Engine::LogType::Error);
}

void YarvLogHandler::LogFormat(Engine::LogType type, std::string_view message) {
    if (previousLogHandler)
        previousLogHandler->LogFormat(type, message);
}

void YarvLogHandler::LogException(const std::exception& exception) {
    // Reports the failure as plain text, not as another exception, so analytics is not asked
    // again.
    const auto logFailure = [](std::string_view what) {
        Engine::LogError("Exception caught while logging exception (to avoid infinite loop):\n " +
                         std::string(what));
    };
    try {
        Modules::Analytics::Core::Analytics::OnExceptionCaught(exception);
        if (previousLogHandler)
            previousLogHandler->LogException(exception);
    } catch (const std::exception& failure) {
        logFailure(failure.what());
    } catch (...) {
        logFailure("unknown exception");
    }
}
