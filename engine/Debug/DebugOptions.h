#pragma once

#include "engine/Debug/DebugView.h"

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Engine {

// The developer's tunables, actions and read-only views, listed by category and label for the debug panel.
// The registry holds only functions, so it works the same with or without a panel on screen (headless runs,
// tests).
class DebugOptions {
public:
    template <typename T>
    struct Tunable {
        std::function<T()> get;
        std::function<void(T)> set;
    };
    struct Action {
        std::function<void()> run;
    };
    // Read-only: the panel shows what build returns.
    struct View {
        std::function<DebugView()> build;
    };
    using Control = std::variant<Tunable<int>, Tunable<float>, Tunable<bool>, Action, View>;

    struct Option {
        std::string category;
        std::string label;
        Control control;
    };

    // Each adds an entry, or replaces the one with the same category and label in its place. Throws
    // std::invalid_argument for an empty function.
    static void AddInt(std::string category, std::string label, std::function<int()> get,
                       std::function<void(int)> set);
    static void AddFloat(std::string category, std::string label, std::function<float()> get,
                         std::function<void(float)> set);
    static void AddBool(std::string category, std::string label, std::function<bool()> get,
                        std::function<void(bool)> set);
    static void AddAction(std::string category, std::string label, std::function<void()> run);
    static void AddView(std::string category, std::string label, std::function<DebugView()> build);

    // In the order of first registration.
    static const std::vector<Option>& Options();
    // Categories in the order their first entry came.
    static std::vector<std::string> Categories();
    // Null when there is no such entry; valid until the next Add or Reset.
    static const Option* Find(std::string_view category, std::string_view label);
    // Runs the action; false when there is no action by that name. The action's exceptions pass through.
    static bool Invoke(std::string_view category, std::string_view label);

    // The panel's "current stage" line; empty without a source.
    static void SetStatusSource(std::function<std::string()> source);
    static std::string Status();

    // Nothing registered, no status source.
    static void Reset();

private:
    static void Add(Option option);
};

} // namespace Engine
