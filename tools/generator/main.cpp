/*
 * Command-line front end that reads the options and the knobs file, generates the stages of one
 * level and saves them. The report is printed before the completeness check, so a failed run still
 * shows why its seeds were rejected. Stages are saved only when as many were found as the knobs
 * ask for. The exit code is 0 on success, 1 on a failed run and 2 on wrong usage.
 */
#include "FairBotMeter.h"
#include "GeneratorKnobs.h"
#include "StageGenerator.h"

#include "Modules/Utility/LevelSystem/LevelHelper.h"
#include "engine/Storage/Application.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Modules::Utility::LevelSystem::LevelHelper;

// An empty knobs path means that --knobs was not given, which Parse refuses.
struct Options {
    std::filesystem::path knobs;
    // The project folder written into; none for the game's own source folder.
    std::optional<std::filesystem::path> out;
    bool intoProject = false;
    uint64_t seed = 1;
    int level = 1;
};

// The whole text has to be a number that fits T: "12x", an empty text and a value out of range
// fail, and so does "-1" for an unsigned T. `value` may already be changed when this returns
// false, so callers must drop it then.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Returns nothing for any argument it cannot use, and the caller then prints the usage. An option
// given twice keeps its last value.
std::optional<Options> Parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--into-project") {
            options.intoProject = true;
            continue;
        }
        // Every option other than --into-project takes a value, so one standing last on the line
        // is an error.
        if (i + 1 == argc)
            return std::nullopt;
        const std::string_view value = argv[++i];
        if (argument == "--knobs")
            options.knobs = value;
        else if (argument == "--out")
            options.out = value;
        else if (!((argument == "--seed" && ParseNumber(value, options.seed)) ||
                   (argument == "--level" && ParseNumber(value, options.level) && options.level >= 1)))
            return std::nullopt;
    }
    // Writing into the source tree is never the fallback of a forgotten --out.
    if (options.knobs.empty() || options.out.has_value() == options.intoProject)
        return std::nullopt;
    // Reached only when exactly one target was chosen: the comparison above is true, and refuses,
    // both when --out and --into-project are given and when neither is.
    return options;
}

int Usage() {
    std::cerr
        << "usage: generator --knobs FILE (--out DIR | --into-project) [--seed S] [--level L]\n"
           "  --out DIR        project folder to write into: DIR/GamePlay/Resources/MainLevels/Levels/\n"
           "  --into-project   write into the game's own source levels instead\n"
           "  --seed S         first seed step (default 1)\n"
           "  --level L        level number of the stages written (default 1)\n";
    return 2;
}

// An unreadable file throws here and malformed JSON throws from the parser; main's catch turns
// both into an error message and exit code 1.
Generator::GeneratorKnobs ReadKnobs(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("Cannot read the knobs file " + path.string());
    return Generator::GeneratorKnobs::FromJson(nlohmann::ordered_json::parse(in));
}

void Report(const Generator::GenerationResult& result) {
    for (const Generator::GenerationAttempt& attempt : result.attempts) {
        std::cout << "stage " << attempt.stage << ", seed " << attempt.seed << ": ";
        if (attempt.rejection.empty())
            std::cout << "kept\n";
        else
            std::cout << "rejected, " << attempt.rejection << '\n';
    }
    // The kept stages are in stage order from the first without gaps, because generation stops at
    // the first failure; so the index plus one is the stage number.
    for (size_t stage = 0; stage < result.stages.size(); ++stage) {
        const Generator::GeneratedStage& generated = result.stages[stage];
        std::cout << "stage " << stage + 1 << ": seed " << generated.seed << ", winnable for "
                  << (generated.measure.everyDraw ? "all " : "a sample of ") << generated.measure.drawsChecked
                  << " draws, tray need " << generated.measure.trayNeed << " of 7, win rate "
                  << (generated.winRate ? std::to_string(*generated.winRate) : std::string("not measured"))
                  << '\n';
    }
}

} // namespace

// generator: lays out, deals and checks the stages of one level from a knobs file and a seed, reports every
// seed step it tried with the player-like bot's win rate, and writes the kept stages through the game's level
// writer.
int main(int argc, char** argv) {
    const std::optional<Options> options = Parse(argc, argv);
    if (!options)
        return Usage();
    try {
        const Generator::GeneratorKnobs knobs = ReadKnobs(options->knobs);
        // The generator holds only a pointer to the meter, so the meter has to be declared before
        // it and outlive it.
        const Generator::FairBotMeter meter;
        const Generator::GenerationResult result =
            Generator::StageGenerator(knobs, &meter).Generate(options->level, options->seed);
        Report(result);
        // All or nothing: with 3 stages asked for and 2 found, stage 3 is the one that failed, no
        // file is written and the exit code is 1.
        if (static_cast<int>(result.stages.size()) < knobs.stages) {
            std::cerr << "generator: stage " << result.stages.size() + 1 << " found no seed step in "
                      << knobs.attempts << " attempts; nothing written\n";
            return 1;
        }
        // Has to come before the first save for --out to decide where the files go; with
        // --into-project the project path is left as it is.
        if (options->out)
            Engine::Application::SetProjectPath(*options->out);
        for (size_t stage = 0; stage < result.stages.size(); ++stage) {
            // Stage numbers start at 1 while the vector starts at 0.
            const int stageIndex = static_cast<int>(stage) + 1;
            LevelHelper::SaveLevelData(options->level, stageIndex, result.stages[stage].record);
            std::cout << "wrote " << LevelHelper::GetStageFilePath(options->level, stageIndex).string()
                      << '\n';
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "generator: " << error.what() << '\n';
        return 1;
    }
}
