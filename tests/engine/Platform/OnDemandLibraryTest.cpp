/*
 * Checks that a library loaded at run time fills its function slots as a whole or leaves them
 * alone. A table of cases covers a missing file, a missing function and a second file used in
 * place of a missing first; each one calls Load and then calls through the slots to see what they
 * hold.
 */
#include "engine/Platform/OnDemandLibrary.h"

#include <gmock/gmock.h>

#include <span>

namespace Engine {
namespace {

using ::testing::HasSubstr;
using Maths = double (*)(double);

// Marks a slot as untouched: at 0 the real functions give 1 and 0, so -1 can only come from here.
double Unloaded(double) {
    return -1.0;
}

// The C library's maths, loaded as the window's libraries are; a slot keeps what it held until Load fills
// every slot.
TEST(OnDemandLibraryTest, LoadFillsEverySlotOrNoneAndSaysWhy) {
    OnDemandLibrary::Slot cosine = nullptr;
    OnDemandLibrary::Slot sine = nullptr;
    const OnDemandLibrary::Function both[] = {{"cos", &cosine}, {"sin", &sine}};
    // The function that exists comes first, so a loader that wrote each slot as it found it would
    // already have changed cosine before failing.
    const OnDemandLibrary::Function oneMissing[] = {{"cos", &cosine}, {"waterbloom_no_such_function", &sine}};
    const char* const missingFile[] = {"libwaterbloom-no-such-library.so.0"};
    const char* const maths[] = {"libwaterbloom-no-such-library.so.0", "libm.so.6"};
    const struct {
        const char* name;
        std::span<const char* const> files;
        std::span<const OnDemandLibrary::Function> functions;
        const char* problem;
    } cases[] = {
        {"no such file", missingFile, both,
         "cannot load the maths library: libwaterbloom-no-such-library.so.0"},
        {"a function missing", maths, oneMissing, "the maths library lacks waterbloom_no_such_function"},
        {"the second file found", maths, both, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share both slots, so each starts with the marker back in them.
        cosine = sine = reinterpret_cast<OnDemandLibrary::Slot>(&Unloaded);
        OnDemandLibrary library("maths", c.files, c.functions);
        if (c.problem) {
            EXPECT_THAT([&] { library.Load(); },
                        ::testing::ThrowsMessage<std::runtime_error>(HasSubstr(c.problem)));
            EXPECT_FALSE(library.IsLoaded());
            EXPECT_EQ(reinterpret_cast<Maths>(cosine)(0.0), -1.0);
            continue;
        }
        library.Load();
        // A repeated Load must neither throw nor disturb the filled slots.
        library.Load();
        EXPECT_TRUE(library.IsLoaded());
        EXPECT_EQ(reinterpret_cast<Maths>(cosine)(0.0), 1.0);
        EXPECT_EQ(reinterpret_cast<Maths>(sine)(0.0), 0.0);
    }
}

} // namespace
} // namespace Engine
