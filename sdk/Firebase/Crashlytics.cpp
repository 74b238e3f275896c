/*
 * Writes one non-fatal record for a caught exception; typeid on the polymorphic reference yields
 * the thrown object's own type, not std::exception, if the reference is to the original.
 */
#include "sdk/Firebase/Crashlytics.h"

#include "engine/Core/Guard.h"
#include "engine/Core/TypeName.h"
#include "sdk/ServiceRecorder.h"

#include <typeinfo>

namespace Sdk::Firebase {

void Crashlytics::RecordException(const std::exception& exception) {
    Engine::Guarded([&] {
        ServiceRecorder(SERVICE_NAME)
            .Append({{"call", "record_exception"},
                     {"fatal", false},
                     {"type", Engine::TypeName(typeid(exception))},
                     {"message", exception.what()}});
    });
}

} // namespace Sdk::Firebase
