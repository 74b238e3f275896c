#pragma once

// A stage file's text: start 301 in the middle, flowers 1 to 6 of two colours round it, each joined to it,
// so every flower is open from the start.
constexpr const char* RING_STAGE = R"({"custom_level_properties": {"Nodes": [
    {"Type": 3, "Id": 301, "Position": {"X": 0.0, "Y": 5.0, "Z": 0.0}, "Rotation": {"X": 0.0, "Y": 0.0, "Z": 0.0}},
    {"Type": 0, "Id": 1, "Position": {"X": -2.08, "Y": 6.2, "Z": 0.0}, "Rotation": {"X": 0.0, "Y": 0.0, "Z": 0.0},
     "Data": {"Color": 1}},
    {"Type": 0, "Id": 2, "Position": {"X": -2.08, "Y": 3.8, "Z": 0.0}, "Rotation": {"X": 0.0, "Y": 0.0, "Z": 0.0},
     "Data": {"Color": 2}},
    {"Type": 0, "Id": 3, "Position": {"X": 0.0, "Y": 2.6, "Z": 0.0}, "Rotation": {"X": 0.0, "Y": 0.0, "Z": 0.0},
     "Data": {"Color": 1}},
    {"Type": 0, "Id": 4, "Position": {"X": 2.08, "Y": 3.8, "Z": 0.0}, "Rotation": {"X": 0.0, "Y": 0.0, "Z": 0.0},
     "Data": {"Color": 2}},
    {"Type": 0, "Id": 5, "Position": {"X": 2.08, "Y": 6.2, "Z": 0.0}, "Rotation": {"X": 0.0, "Y": 0.0, "Z": 0.0},
     "Data": {"Color": 1}},
    {"Type": 0, "Id": 6, "Position": {"X": 0.0, "Y": 7.4, "Z": 0.0}, "Rotation": {"X": 0.0, "Y": 0.0, "Z": 0.0},
     "Data": {"Color": 2}}],
  "Connections": [{"Id1": 301, "Id2": 1}, {"Id1": 301, "Id2": 2}, {"Id1": 301, "Id2": 3},
                  {"Id1": 301, "Id2": 4}, {"Id1": 301, "Id2": 5}, {"Id1": 301, "Id2": 6}]}})";
