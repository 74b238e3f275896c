/*
 * Builds seven short clips from tones, noise bursts and a plucked string, and saves them as WAV
 * files. Each clip function fills its own Signal with parts placed in seconds, low-passes the mix
 * where a duller sound is wanted, and ends in Finish, which fades it and sets its level. Render
 * gathers the results under their names, and Write encodes and stores them one by one.
 */
#include "SoundSet.h"

#include "Noise.h"
#include "Signal.h"
#include "WavWriter.h"
#include "engine/Storage/Application.h"

#include <fstream>
#include <stdexcept>

namespace SoundGen {
namespace {

// Loudest sample at -1 dBFS: loud, never at full scale.
constexpr double PEAK = 0.891;
// At 44100 samples a second the fades span about 88 and 529 samples, enough to keep the clip's
// edges from clicking.
constexpr double FADE_IN = 0.002;
constexpr double FADE_OUT = 0.012;

// Equal-tempered note frequencies, Hz.
constexpr double C5 = 523.25, E5 = 659.26, G5 = 783.99, C6 = 1046.50;
constexpr double G4 = 392.00, FSHARP4 = 369.99, F4 = 349.23, E4 = 329.63, DSHARP4 = 311.13;
constexpr double D5 = 587.33, B5 = 987.77, E6 = 1318.51;

// Scaling to PEAK comes after mixing, so amplitudes within a clip only weigh its parts against
// each other; doubling them all would not make it louder.
std::vector<int16_t> Finish(const Signal& signal) {
    return signal.ToPcm16(FADE_IN, FADE_OUT, PEAK);
}

// A short high blip with a tick of noise on its front.
std::vector<int16_t> Button() {
    Signal signal(0.08);
    // Designated initialisers must follow the field order of Note, and a field left out keeps its
    // default, here amplitude 1.0. A partial's decay adds to the note's, so these three die away
    // at 55, 95 and 135 per second.
    signal.Add(Note{.start = 0.0,
                    .duration = 0.07,
                    .frequency = 1500.0,
                    .partials = {{1.0, 1.0}, {2.0, 0.3, 40.0}, {3.0, 0.1, 80.0}},
                    .attack = 0.002,
                    .decay = 55.0,
                    .release = 0.015,
                    .endFrequency = 1150.0});
    Noise noise(0xB077u);
    signal.Add(NoiseBurst{.start = 0.0,
                          .duration = 0.012,
                          .amplitude = 0.6,
                          .decay = 350.0,
                          .lowCut = 2000.0,
                          .highCut = 7000.0},
               noise);
    return Finish(signal);
}

// A bright, brass-like harmonic series; the upper partials fade first.
std::vector<Partial> Brass() {
    // With the 4.0 decay of the steps in LevelSuccess, the fundamental falls to about 0.33 of its
    // level in 0.28 s, the sixth partial (9.0 per second) to about 0.08.
    return {{1.0, 1.0},      {2.0, 0.55, 1.0}, {3.0, 0.35, 2.0},
            {4.0, 0.2, 3.0}, {5.0, 0.12, 4.0}, {6.0, 0.06, 5.0}};
}

// C5 E5 G5 rising into a held C6 over a G5.
std::vector<int16_t> LevelSuccess() {
    Signal signal(1.2);
    const double steps[] = {C5, E5, G5};
    // The steps start at 0, 0.11 and 0.22 s but last 0.28 s, so each still rings when the next
    // begins.
    for (int i = 0; i < 3; ++i)
        signal.Add(Note{.start = 0.11 * i,
                        .duration = 0.28,
                        .frequency = steps[i],
                        .amplitude = 0.8,
                        .partials = Brass(),
                        .attack = 0.01,
                        .decay = 4.0,
                        .release = 0.08});
    // Follows the last step at 3 * 0.11 s and ends at 0.33 + 0.87 = 1.2 s, the signal's full
    // length; a longer note would be cut before its release is through.
    signal.Add(Note{.start = 0.33,
                    .duration = 0.87,
                    .frequency = C6,
                    .partials = Brass(),
                    .attack = 0.012,
                    .decay = 2.2,
                    .release = 0.3});
    signal.Add(Note{.start = 0.33,
                    .duration = 0.87,
                    .frequency = G5,
                    .amplitude = 0.45,
                    .partials = Brass(),
                    .attack = 0.012,
                    .decay = 2.6,
                    .release = 0.3});
    return Finish(signal);
}

// G4 F#4 F4 falling in soft, rounded tones, the last sinking from E4 to D#4.
std::vector<int16_t> LevelFail() {
    const std::vector<Partial> soft = {{1.0, 1.0}, {2.0, 0.4, 2.0}, {3.0, 0.22, 4.0}, {4.0, 0.08, 6.0}};
    Signal signal(1.32);
    const double steps[] = {G4, FSHARP4, F4};
    // Tones start 0.24 s apart and last 0.26 s, so the next one's attack overlaps the end of the
    // release and leaves no gap.
    for (int i = 0; i < 3; ++i)
        signal.Add(Note{.start = 0.24 * i,
                        .duration = 0.26,
                        .frequency = steps[i],
                        .amplitude = 0.85,
                        .partials = soft,
                        .attack = 0.02,
                        .decay = 2.0,
                        .release = 0.07});
    signal.Add(Note{.start = 0.72,
                    .duration = 0.6,
                    .frequency = E4,
                    .partials = soft,
                    .attack = 0.02,
                    .decay = 1.8,
                    .release = 0.25,
                    .endFrequency = DSHARP4});
    // Filters the mix as it stands, so it has to follow the last Add; a tone added later would
    // keep its upper partials.
    signal.LowPass(2500.0);
    return Finish(signal);
}

// A soft, muffled string pluck on D5 with a touch of pure tone for body.
std::vector<int16_t> FlowerTap() {
    Signal signal(0.35);
    Noise noise(0xF10Eu);
    // Damping applies once per period: 0.35 s at 587.33 Hz is about 206 periods, and 0.992 to that
    // power leaves roughly 0.19, before the loop's own low-pass takes its share.
    signal.Add(Pluck{.start = 0.0,
                     .duration = 0.35,
                     .frequency = D5,
                     .amplitude = 1.0,
                     .damping = 0.992,
                     .brightness = 1500.0},
               noise);
    signal.Add(Note{.start = 0.0,
                    .duration = 0.3,
                    .frequency = D5,
                    .amplitude = 0.15,
                    .attack = 0.004,
                    .decay = 12.0,
                    .release = 0.05});
    signal.LowPass(2000.0);
    return Finish(signal);
}

// Bell partials (inharmonic, the upper ones short-lived) struck on B5 and then E6.
std::vector<int16_t> Match() {
    const std::vector<Partial> bell = {
        {1.0, 1.0}, {2.0, 0.5, 2.0}, {2.76, 0.35, 4.0}, {5.4, 0.2, 8.0}, {8.93, 0.08, 12.0}};
    Signal signal(0.9);
    signal.Add(Note{.start = 0.0,
                    .duration = 0.5,
                    .frequency = B5,
                    .amplitude = 0.6,
                    .partials = bell,
                    .attack = 0.003,
                    .decay = 6.0,
                    .release = 0.1});
    // Struck while the first note still rings. Its highest partial, 8.93 * 1318.51 or about 11774
    // Hz, stays below the 22050 Hz that the sample rate can carry.
    signal.Add(Note{.start = 0.07,
                    .duration = 0.83,
                    .frequency = E6,
                    .partials = bell,
                    .attack = 0.003,
                    .decay = 4.0,
                    .release = 0.25});
    return Finish(signal);
}

// A noise crack with the low knocks of a wooden box and a few splinters after it.
std::vector<int16_t> BoxBreak() {
    Signal signal(0.45);
    Noise noise(0xB0C5u);
    signal.Add(NoiseBurst{.start = 0.0,
                          .duration = 0.06,
                          .amplitude = 1.0,
                          .decay = 70.0,
                          .lowCut = 500.0,
                          .highCut = 3500.0},
               noise);
    const struct {
        double start;
        double amplitude;
    } splinters[] = {{0.045, 0.5}, {0.09, 0.35}, {0.16, 0.2}};
    for (const auto& splinter : splinters)
        signal.Add(NoiseBurst{.start = splinter.start,
                              .duration = 0.025,
                              .amplitude = splinter.amplitude,
                              .decay = 120.0,
                              .lowCut = 900.0,
                              .highCut = 5000.0},
                   noise);
    const struct {
        double frequency;
        double amplitude;
        double decay;
    } knocks[] = {{190.0, 0.5, 25.0}, {410.0, 0.35, 35.0}, {780.0, 0.25, 50.0}, {1350.0, 0.15, 70.0}};
    // Higher knocks are quieter and die faster, 70 per second at 1350 Hz against 25 at 190 Hz, so
    // the low end outlasts the crack.
    for (const auto& knock : knocks)
        signal.Add(Note{.start = 0.0,
                        .duration = 0.4,
                        .frequency = knock.frequency,
                        .amplitude = knock.amplitude,
                        .attack = 0.001,
                        .decay = knock.decay,
                        .release = 0.05});
    return Finish(signal);
}

// A low saw-like buzz on A2, muffled by a low-pass.
std::vector<int16_t> Wrong() {
    std::vector<Partial> saw;
    // A sawtooth's harmonics have level 1/n: 1, 0.5, 0.33 and so on down to 0.083. Writing 1.0
    // forces floating-point division; 1 / n would be 0 from the second on.
    for (int n = 1; n <= 12; ++n)
        saw.push_back({static_cast<double>(n), 1.0 / n});
    Signal signal(0.36);
    signal.Add(Note{.start = 0.0,
                    .duration = 0.36,
                    .frequency = 115.0,
                    .partials = saw,
                    .attack = 0.01,
                    .decay = 1.5,
                    .release = 0.07,
                    .endFrequency = 105.0});
    signal.LowPass(700.0);
    return Finish(signal);
}

} // namespace

// Write uses these names as file names, so renaming an entry renames its clip on disk.
std::vector<Sound> SoundSet::Render() {
    return {{"Button", Button()},       {"LevelSuccess", LevelSuccess()},
            {"LevelFail", LevelFail()}, {"FlowerTap", FlowerTap()},
            {"Match", Match()},         {"BoxBreak", BoxBreak()},
            {"Wrong", Wrong()}};
}

// All clips are rendered before the first file is opened, so an exception during synthesis leaves
// existing clips as they were.
std::vector<std::filesystem::path> SoundSet::Write(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    std::vector<std::filesystem::path> files;
    for (const Sound& sound : Render()) {
        const std::vector<std::byte> wav = WavWriter::EncodeMono16(sound.samples, SAMPLE_RATE);
        const std::filesystem::path file = folder / (sound.name + ".wav");
        // Replaces an earlier clip of the same name; binary mode prevents newline translation,
        // which would corrupt the samples on Windows.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
        // Throwing ends the loop: files from earlier rounds stay on disk and later ones are not
        // written.
        if (!out)
            throw std::runtime_error("cannot write " + file.string());
        files.push_back(file);
    }
    return files;
}

std::filesystem::path SoundSet::ProjectFolder() {
    return Engine::Application::ProjectPath() / "Resources" / "Audio" / "Clips";
}

} // namespace SoundGen
