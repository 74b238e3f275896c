/*
 * Gives a test the engine's log output as data: Install swaps a shared capture in as handler, and
 * the test then reads its lines or counts them by type.
 */
#pragma once

#include "engine/Core/Log.h"

#include <memory>
#include <string>
#include <vector>

// Installs itself as the engine's log handler and keeps every line it receives.
class LogCapture final : public Engine::ILogHandler {
public:
    struct Line {
        Engine::LogType type;
        std::string message;
    };

    static std::shared_ptr<LogCapture> Install() {
        auto capture = std::make_shared<LogCapture>();
        Engine::Logger::SetHandler(capture);
        return capture;
    }

    // Copies the text, because a string_view does not own what it points to.
    void LogFormat(Engine::LogType type, std::string_view message) override {
        lines.push_back({type, std::string(message)});
    }
    // Keeps what() only, counted under LogType::Exception.
    void LogException(const std::exception& exception) override {
        lines.push_back({Engine::LogType::Exception, exception.what()});
    }

    size_t Count(Engine::LogType type) const {
        size_t count = 0;
        for (const auto& line : lines)
            count += line.type == type ? 1 : 0;
        return count;
    }

    std::vector<Line> lines;
};
