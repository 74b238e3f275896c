/*
 * Keeps a bounded in-memory history of events for each platform. Add files an event under its
 * platform and returns an id from one counter shared by all platforms; SetStatus later finds the
 * entry by that id alone. Everything lives in the one state behind Journal(), which has no lock,
 * and a platform comes into being the first time an event or a queue source names it.
 */
#include "AnalyticsJournal.h"

#include "engine/Core/Time.h"

#include <algorithm>

namespace Modules::Analytics::Core {
namespace {

struct PlatformJournal {
    std::string name;
    std::deque<JournalEntry> entries;
    std::function<size_t()> queueLengthSource;
};

struct JournalState {
    // A deque, so a platform's entries stay where Entries() pointed while other platforms join.
    std::deque<PlatformJournal> platforms;
    // Starts at 1, so 0, the default id of a JournalEntry, never names a kept event.
    uint64_t nextId = 1;
};

JournalState& Journal() {
    // Built on first use, so a caller that runs during static initialization still finds it
    // constructed.
    static JournalState state;
    return state;
}

PlatformJournal* Find(std::string_view platform) {
    auto& platforms = Journal().platforms;
    const auto found = std::find_if(platforms.begin(), platforms.end(),
                                    [&](const PlatformJournal& journal) { return journal.name == platform; });
    return found == platforms.end() ? nullptr : &*found;
}

PlatformJournal& FindOrAdd(std::string_view platform) {
    if (PlatformJournal* journal = Find(platform))
        return *journal;
    return Journal().platforms.emplace_back(PlatformJournal{std::string(platform), {}, {}});
}

// Ids only grow, so every platform's entries are sorted by id.
JournalEntry* FindEntry(std::deque<JournalEntry>& entries, uint64_t id) {
    // The shared counter leaves gaps within one platform: in a list holding ids 3 and 7, a search
    // for 5 lands on 7, and the equality check below turns that into null.
    const auto found =
        std::lower_bound(entries.begin(), entries.end(), id,
                         [](const JournalEntry& entry, uint64_t wanted) { return entry.id < wanted; });
    return found != entries.end() && found->id == id ? &*found : nullptr;
}

} // namespace

const char* ToString(JournalStatus status) {
    switch (status) {
    case JournalStatus::Pending:
        return "pending";
    case JournalStatus::Sent:
        return "sent";
    case JournalStatus::Refused:
        return "refused";
    }
    // Reached only by a value outside the enumerators.
    return "unknown";
}

uint64_t AnalyticsJournal::Add(std::string_view platform, std::string name,
                               std::vector<JournalParameter> parameters, JournalStatus status) {
    std::deque<JournalEntry>& entries = FindOrAdd(platform).entries;
    const uint64_t id = Journal().nextId++;
    entries.push_back(
        {id, std::move(name), std::move(parameters), Engine::Time::UnscaledTimeExact(), status, {}});
    // Trimmed after the push, so the 201st event drops the first and the list is never longer than
    // CAPACITY between calls.
    if (entries.size() > CAPACITY)
        entries.pop_front();
    return id;
}

void AnalyticsJournal::SetStatus(uint64_t id, JournalStatus status, std::string note) {
    // The id does not tell its platform, so each list is searched; ids are unique, and the first
    // match ends it.
    for (PlatformJournal& journal : Journal().platforms) {
        if (JournalEntry* entry = FindEntry(journal.entries, id)) {
            entry->status = status;
            // Replaced even by the empty default, so a note from an earlier status does not
            // linger.
            entry->note = std::move(note);
            return;
        }
    }
}

void AnalyticsJournal::SetQueueLengthSource(std::string_view platform, std::function<size_t()> source) {
    FindOrAdd(platform).queueLengthSource = std::move(source);
}

std::vector<std::string> AnalyticsJournal::Platforms() {
    std::vector<std::string> names;
    for (const PlatformJournal& journal : Journal().platforms)
        names.push_back(journal.name);
    return names;
}

const std::deque<JournalEntry>& AnalyticsJournal::Entries(std::string_view platform) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::deque<JournalEntry> none;
    const PlatformJournal* journal = Find(platform);
    return journal ? journal->entries : none;
}

std::optional<size_t> AnalyticsJournal::QueueLength(std::string_view platform) {
    const PlatformJournal* journal = Find(platform);
    // Nothing, rather than zero, tells a platform without a source from one whose queue is empty.
    if (!journal || !journal->queueLengthSource)
        return std::nullopt;
    // A copy, so a source that sets the sources again cannot pull itself away mid-call.
    const std::function<size_t()> source = journal->queueLengthSource;
    return source();
}

void AnalyticsJournal::Reset() {
    // Numbering starts again at 1, so ids handed out before a reset must not be used after it.
    Journal() = {};
}

} // namespace Modules::Analytics::Core
