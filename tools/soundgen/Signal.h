#pragma once

#include <cstdint>
#include <vector>

namespace SoundGen {

class Noise;

constexpr int SAMPLE_RATE = 44100;

// One harmonic of a note: frequency ratio to the fundamental, level, and how much faster it dies away.
struct Partial {
    double ratio;
    double amplitude;
    double extraDecay = 0.0; // per second, on top of the note's decay
};

// A tone of summed partials under a raised-cosine attack, an exponential decay and a raised-cosine release
// that ends it at silence. The pitch glides from frequency to endFrequency when one is given.
struct Note {
    double start;
    double duration;
    double frequency;
    double amplitude = 1.0;
    std::vector<Partial> partials = {{1.0, 1.0}};
    double attack = 0.005;
    double decay = 0.0; // per second
    double release = 0.02;
    double endFrequency = 0.0;
};

// Band-limited noise (between lowCut and highCut Hz) that starts at full level and decays.
struct NoiseBurst {
    double start;
    double duration;
    double amplitude;
    double decay; // per second
    double lowCut;
    double highCut;
};

// A plucked string: a noise-filled delay line fed back through an averaging low-pass (Karplus-Strong).
struct Pluck {
    double start;
    double duration;
    double frequency;
    double amplitude;
    double damping;    // loop gain per period, just below 1
    double brightness; // cut-off of the excitation, Hz: lower is softer
};

// A mono mix at SAMPLE_RATE; parts that run past its end are cut.
class Signal {
public:
    explicit Signal(double seconds);

    void Add(const Note& note);
    void Add(const NoiseBurst& burst, Noise& noise);
    void Add(const Pluck& pluck, Noise& noise);
    void LowPass(double cutoff);

    // Raised-cosine fades at both ends, then scaled so the loudest sample is peak of full scale.
    std::vector<int16_t> ToPcm16(double fadeIn, double fadeOut, double peak) const;

private:
    // Adds part to the mix from start seconds on.
    void Mix(const std::vector<double>& part, double start);

    std::vector<double> _samples;
};

} // namespace SoundGen
