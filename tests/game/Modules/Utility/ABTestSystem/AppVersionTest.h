#pragma once

#include "ABResourceFolder.h"
#include "support/GameTest.h"

#include <string>

// Game tests whose only resource is the "version" text holding APP_VERSION.
class AppVersionTest : public GameTest {
protected:
    static constexpr int APP_VERSION = 42;

    AppVersionTest() { resources.Write("version.txt", std::to_string(APP_VERSION)); }

    ABResourceFolder resources;
};
