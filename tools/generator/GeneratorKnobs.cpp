/*
 * Reads the generator's settings from JSON and refuses sets that no layout could meet. FromJson
 * checks the names first, then overwrites the defaults with the members present, and calls
 * Validate last, because many limits tie several knobs together and need the finished set. Require
 * turns each failed check into an exception, so the first one found is the one reported.
 */
#include "GeneratorKnobs.h"

#include "LayoutBuilder.h"

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Generator {
namespace {

using nlohmann::ordered_json;

void Require(bool condition, const std::string& message) {
    if (!condition)
        throw std::invalid_argument(message);
}

void ReadInt(const ordered_json& json, std::string_view name, int& field) {
    const auto it = json.find(name);
    if (it == json.end())
        return;
    // The JSON library keeps 3 and 3.0 apart, so a whole number written with a decimal point is
    // refused too.
    Require(it->is_number_integer(), std::string("Knob ") + std::string(name) + " must be an integer");
    field = it->get<int>();
}

void ReadRange(const ordered_json& json, std::string_view name, Range& field) {
    const auto it = json.find(name);
    if (it == json.end())
        return;
    // Only the shape is checked here; the order of low and high is left to Validate.
    Require(it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number(),
            std::string("Knob ") + std::string(name) + " must be [low, high]");
    field = {(*it)[0].get<double>(), (*it)[1].get<double>()};
}

} // namespace

GeneratorKnobs GeneratorKnobs::FromJson(const ordered_json& json) {
    Require(json.is_object(), "Knobs must be a JSON object");
    // A new knob needs an entry here and a read below: without the entry it is refused, without
    // the read it is accepted and ignored. "comment" is accepted that way on purpose of this list
    // and has no field.
    static constexpr std::array<std::string_view, 15> known{
        "colours", "flowers",  "closedBuds",  "crates",    "junctions",
        "depth",   "tunnels",  "tunnelQueue", "crossings", "randomColours",
        "stages",  "trayNeed", "winRate",     "attempts",  "comment"};
    for (const auto& [name, value] : json.items()) {
        bool isKnown = false;
        for (const std::string_view knob : known)
            isKnown = isKnown || knob == name;
        Require(isKnown, "Unknown knob " + name);
    }
    GeneratorKnobs knobs;
    ReadInt(json, "colours", knobs.colours);
    ReadInt(json, "flowers", knobs.flowers);
    ReadInt(json, "closedBuds", knobs.closedBuds);
    ReadInt(json, "crates", knobs.crates);
    ReadInt(json, "junctions", knobs.junctions);
    ReadInt(json, "depth", knobs.depth);
    ReadInt(json, "tunnels", knobs.tunnels);
    ReadInt(json, "tunnelQueue", knobs.tunnelQueue);
    ReadInt(json, "crossings", knobs.crossings);
    ReadInt(json, "randomColours", knobs.randomColours);
    ReadInt(json, "stages", knobs.stages);
    ReadRange(json, "trayNeed", knobs.trayNeed);
    ReadRange(json, "winRate", knobs.winRate);
    ReadInt(json, "attempts", knobs.attempts);
    knobs.Validate();
    return knobs;
}

void GeneratorKnobs::Validate() const {
    Require(colours >= 1 && colours <= 12, "Knob colours must be 1 to 12");
    Require(flowers >= 0 && tunnels >= 0 && junctions >= 0 && crossings >= 0,
            "Knobs flowers, tunnels, junctions and crossings cannot be negative");
    Require(depth >= 1 && depth <= 5, "Knob depth must be 1 to 5");
    // Without tunnels the queue length is multiplied by 0 in ItemCount, so its value does not
    // matter.
    Require(tunnels == 0 || tunnelQueue >= 1, "Knob tunnelQueue must be at least 1");
    Require(ItemCount() % 3 == 0, "Flowers and queued flowers together must come in whole threes");
    // The defaults just pass: 9 flowers make 3 triples for 3 colours.
    Require(ItemCount() / 3 >= colours, "Too few flowers for every colour to come three times");
    Require(closedBuds >= 0 && closedBuds <= flowers, "Knob closedBuds must be 0 to flowers");
    // A tunnel can stand in the first row, so 4 flowers that are all closed still pass with 1
    // tunnel: 4 - 4 + 1 = 1.
    Require(flowers - closedBuds + tunnels >= 1, "Nothing could be tapped at the start");
    constexpr int ROW = LayoutBuilder::ROW_CAPACITY;
    Require(flowers - closedBuds <= ROW, "More open flowers than the start's row holds");
    // Flowers, tunnels and junctions each take one place in a row, however long a tunnel's queue
    // is.
    Require(flowers + tunnels + junctions <= ROW * depth, "More nodes than the rows hold");
    // Tunnels may stand in the start's row or below it.
    Require(closedBuds + tunnels + junctions >= depth - 1,
            "Too few nodes below the start's row to fill the rows");
    // With depth 1 the only row hangs from the start, so everything in it is open at once.
    Require(depth > 1 || (closedBuds == 0 && junctions == 0),
            "Closed buds and junctions need depth 2 or more");
    // LayoutBuilder keeps junctions out of both the first and the last row, which at depth 2
    // leaves no row for them.
    Require(junctions == 0 || depth >= 3, "A junction needs a row above and a row below it");
    Require(crates >= 0 && crates <= flowers, "Knob crates must be 0 to flowers");
    Require(randomColours >= 0 && randomColours <= ItemCount(),
            "Knob randomColours must be 0 to every flower");
    Require(stages >= 1 && stages <= 3, "Knob stages must be 1 to 3");
    Require(attempts >= 1, "Knob attempts must be at least 1");
    // Equal ends pass, and then only that exact figure is in the range.
    Require(trayNeed.low <= trayNeed.high && winRate.low <= winRate.high, "A knob range runs low to high");
}

} // namespace Generator
