/*
 * Holds one process-wide list of named debug entries plus a status function, and runs them on
 * request. The typed functions wrap their callbacks in a Control and go through Add, which rejects
 * empty functions and overwrites an entry with the same names. Lookups scan the list from the
 * front, comparing category and label exactly. Invoke and Status call a copy of the stored
 * function, so a callback may change the registry while it runs.
 */
#include "engine/Debug/DebugOptions.h"

#include <algorithm>
#include <stdexcept>

namespace Engine {
namespace {

struct OptionRegistry {
    std::vector<DebugOptions::Option> options;
    std::function<std::string()> statusSource;
};

OptionRegistry& State() {
    // Built on the first call, so entries can be registered even during the static initialisation
    // of other files.
    static OptionRegistry registry;
    return registry;
}

std::vector<DebugOptions::Option>::iterator FindOption(std::string_view category, std::string_view label) {
    auto& options = State().options;
    return std::find_if(options.begin(), options.end(), [&](const DebugOptions::Option& option) {
        return option.category == category && option.label == label;
    });
}

bool IsComplete(const DebugOptions::Control& control) {
    return std::visit(
        [](const auto& entry) {
            // The kinds are told apart by member name: Action has run, View has build, and what
            // remains is a Tunable, which needs both get and set.
            if constexpr (requires { entry.run; })
                return static_cast<bool>(entry.run);
            else if constexpr (requires { entry.build; })
                return static_cast<bool>(entry.build);
            else
                return entry.get && entry.set;
        },
        control);
}

} // namespace

void DebugOptions::Add(Option option) {
    // Checked before the list is touched, so a throw leaves the registry as it was.
    if (!IsComplete(option.control))
        throw std::invalid_argument("debug option \"" + option.label + "\" needs its functions");
    // Overwriting keeps the entry's position: registering A, B and then A again leaves the order
    // A, B.
    const auto found = FindOption(option.category, option.label);
    if (found != State().options.end())
        *found = std::move(option);
    else
        State().options.push_back(std::move(option));
}

void DebugOptions::AddInt(std::string category, std::string label, std::function<int()> get,
                          std::function<void(int)> set) {
    Add({std::move(category), std::move(label), Tunable<int>{std::move(get), std::move(set)}});
}

void DebugOptions::AddFloat(std::string category, std::string label, std::function<float()> get,
                            std::function<void(float)> set) {
    Add({std::move(category), std::move(label), Tunable<float>{std::move(get), std::move(set)}});
}

void DebugOptions::AddBool(std::string category, std::string label, std::function<bool()> get,
                           std::function<void(bool)> set) {
    Add({std::move(category), std::move(label), Tunable<bool>{std::move(get), std::move(set)}});
}

void DebugOptions::AddAction(std::string category, std::string label, std::function<void()> run) {
    Add({std::move(category), std::move(label), Action{std::move(run)}});
}

void DebugOptions::AddView(std::string category, std::string label, std::function<DebugView()> build) {
    Add({std::move(category), std::move(label), View{std::move(build)}});
}

const std::vector<DebugOptions::Option>& DebugOptions::Options() {
    return State().options;
}

std::vector<std::string> DebugOptions::Categories() {
    std::vector<std::string> categories;
    for (const Option& option : State().options)
        if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
            categories.push_back(option.category);
    return categories;
}

const DebugOptions::Option* DebugOptions::Find(std::string_view category, std::string_view label) {
    const auto found = FindOption(category, label);
    return found == State().options.end() ? nullptr : &*found;
}

bool DebugOptions::Invoke(std::string_view category, std::string_view label) {
    const Option* option = Find(category, label);
    // Null for a missing entry and also for one of another kind, so naming a tunable or a view
    // returns false.
    const Action* action = option ? std::get_if<Action>(&option->control) : nullptr;
    if (!action)
        return false;
    // A copy, so an action that registers options again cannot pull its own function away mid-call.
    const std::function<void()> run = action->run;
    run();
    return true;
}

void DebugOptions::SetStatusSource(std::function<std::string()> source) {
    State().statusSource = std::move(source);
}

std::string DebugOptions::Status() {
    // A copy for the same reason as in Invoke.
    const std::function<std::string()> source = State().statusSource;
    return source ? source() : std::string();
}

void DebugOptions::Reset() {
    // Assigning a fresh registry also destroys the stored functions and whatever they captured by
    // value.
    State() = {};
}

} // namespace Engine
