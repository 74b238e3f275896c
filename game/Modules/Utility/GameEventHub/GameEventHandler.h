#pragma once

#include "Modules/Utility/Parameters/ParameterMap.h"
#include "engine/Core/Object.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace Modules::Utility::GameEventHub {

// A gather or distribute handler with identity, as a delegate has: the owning object (none for a free or
// static function) plus the function. Handlers made alike compare equal, so the owner can rebuild the one
// it registered and pass it to Unregister; no token needs keeping.
class GameEventHandler {
public:
    using Parameters = Modules::Utility::Parameters::ParameterMap;

    // A free or static function.
    template <auto Function>
    requires std::is_invocable_v<decltype(Function), Parameters&>
    static GameEventHandler Static() {
        return GameEventHandler({}, &FunctionKey<Function>,
                                [](Parameters& parameters) { Function(parameters); });
    }

    // A member function of a scene object, which unregisters it before it is destroyed. A destroyed owner
    // is skipped rather than called: the call would reach freed memory.
    template <auto Method, std::derived_from<Engine::Object> Owner>
    requires std::is_invocable_v<decltype(Method), Owner&, Parameters&>
    static GameEventHandler Member(Owner& owner) {
        return GameEventHandler(owner.GetId(), &FunctionKey<Method>,
                                [ref = Engine::Ref<Owner>(owner)](Parameters& parameters) {
                                    if (Owner* alive = ref.Get())
                                        std::invoke(Method, *alive, parameters);
                                });
    }

    void operator()(Parameters& parameters) const { _invoke(parameters); }

    bool operator==(const GameEventHandler& other) const {
        return _owner == other._owner && _function == other._function;
    }

private:
    // One distinct object per function, so its address names the function without casting it.
    struct FunctionTag {};
    template <auto Function>
    static inline FunctionTag FunctionKey{};

    GameEventHandler(Engine::ObjectId owner, const FunctionTag* function,
                     std::function<void(Parameters&)> invoke)
        : _owner(owner), _function(function), _invoke(std::move(invoke)) {}

    Engine::ObjectId _owner;
    const FunctionTag* _function;
    std::function<void(Parameters&)> _invoke;
};

} // namespace Modules::Utility::GameEventHub
