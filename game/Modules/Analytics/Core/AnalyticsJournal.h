#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Modules::Analytics::Core {

// What became of an event a platform took: waiting for its service, taken by it, or refused.
enum class JournalStatus { Pending, Sent, Refused };

const char* ToString(JournalStatus status);

// One parameter as the platform passes it on: its name, the kind it was given as and its text.
struct JournalParameter {
    std::string name;
    std::string kind;
    std::string value;
    bool operator==(const JournalParameter&) const = default;
};

struct JournalEntry {
    uint64_t id = 0;
    std::string name;
    std::vector<JournalParameter> parameters;
    // Real time since start, in seconds, when the platform took it.
    double time = 0.0;
    JournalStatus status = JournalStatus::Pending;
    // Why it was refused; empty otherwise.
    std::string note;
};

// The last events of every platform with what became of them, for the event inspector: a game maker
// watches a session's analytics without a network. Main thread only.
class AnalyticsJournal {
public:
    static constexpr size_t CAPACITY = 200;

    // Keeps the event under its platform (the oldest falls out past CAPACITY); the id names it later.
    static uint64_t Add(std::string_view platform, std::string name, std::vector<JournalParameter> parameters,
                        JournalStatus status = JournalStatus::Pending);
    // Changes what became of a kept event; an id that fell out or was never given does nothing.
    static void SetStatus(uint64_t id, JournalStatus status, std::string note = {});
    // How the inspector asks a platform for the length of its queue.
    static void SetQueueLengthSource(std::string_view platform, std::function<size_t()> source);

    // Platforms in the order they first added an event or a queue source.
    static std::vector<std::string> Platforms();
    // Oldest first; empty for an unknown platform.
    static const std::deque<JournalEntry>& Entries(std::string_view platform);
    static std::optional<size_t> QueueLength(std::string_view platform);

    static void Reset();
};

} // namespace Modules::Analytics::Core
