/*
 * Gives each delivery state a short readable label.
 */
#include "sdk/Delivery/ClientStatus.h"

namespace Sdk {

const char* ToString(ClientStatus::State state) {
    switch (state) {
    case ClientStatus::State::Off:
        return "off";
    case ClientStatus::State::Idle:
        return "idle";
    case ClientStatus::State::Sending:
        return "sending";
    case ClientStatus::State::WaitingToRetry:
        return "waiting to retry";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

} // namespace Sdk
