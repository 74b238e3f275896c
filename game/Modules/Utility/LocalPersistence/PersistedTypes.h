#pragma once

namespace Modules::Utility::LocalPersistence {

// This module stores nothing of its own; every other module keeps a holder of the same name.
struct PersistedTypes {};

} // namespace Modules::Utility::LocalPersistence
