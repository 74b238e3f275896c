#include "engine/Platform/RelocationTables.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstring>
#include <numeric>

namespace Engine {
namespace {

// What is given back is only ever read: it reads back as it was, and the libraries it relocated go on
// working, since the loader has no more use for it.
TEST(RelocationTablesTest, PagesGivenBackReadBackUnchanged) {
    const std::vector<std::span<const std::byte>> pages = RelocationTables::Pages();
    // The C++ runtime's table alone spans whole pages.
    ASSERT_FALSE(pages.empty());
    std::vector<std::vector<std::byte>> before;
    for (const std::span<const std::byte> table : pages)
        before.emplace_back(table.begin(), table.end());
    const size_t expected =
        std::accumulate(pages.begin(), pages.end(), size_t{0},
                        [](size_t sum, std::span<const std::byte> table) { return sum + table.size(); });
    EXPECT_EQ(RelocationTables::Release(), expected);
    for (size_t i = 0; i < pages.size(); ++i)
        EXPECT_EQ(std::memcmp(pages[i].data(), before[i].data(), before[i].size()), 0) << "table " << i;
    EXPECT_STRNE(sqlite3_libversion(), "");
}

} // namespace
} // namespace Engine
