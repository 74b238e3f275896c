#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

// How a row reads at a glance; the panel gives each its colour.
enum class DebugTone { Plain, Waiting, Done, Failed };

struct DebugViewRow {
    // Names the row from frame to frame, so an opened row stays open while others come and go.
    uint64_t id = 0;
    // One text per column; cells past the last column are not shown.
    std::vector<std::string> cells;
    DebugTone tone = DebugTone::Plain;
    // Shown under the first cell when the row is opened; a row without one does not open.
    std::string detail;
};

struct DebugViewSection {
    std::string title;
    // One line beside the title, such as a count.
    std::string summary;
    std::vector<std::string> columns;
    // Top to bottom.
    std::vector<DebugViewRow> rows;
};

// A read-only table model, built afresh for every frame the panel shows it.
struct DebugView {
    std::vector<DebugViewSection> sections;
};

} // namespace Engine
