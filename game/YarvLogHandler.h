#pragma once

#include "engine/Core/Log.h"

#include <exception>
#include <memory>
#include <string_view>

// Sits in front of the engine's log output: only errors and exceptions get through, and every logged
// exception is also reported to analytics. Messages reach the previous handler unchanged.
class YarvLogHandler final : public Engine::ILogHandler {
public:
    // Start-up hook: installs the handler and sets the logger's filter to errors.
    static void Init();

    void LogFormat(Engine::LogType type, std::string_view message) override;
    // A failure while reporting is logged as one error line instead, so logging cannot loop.
    void LogException(const std::exception& exception) override;

    // Forgets the previous handler; the engine's reset restores the logger itself.
    static void Reset() { previousLogHandler.reset(); }

private:
    static inline std::shared_ptr<Engine::ILogHandler> previousLogHandler;
};
