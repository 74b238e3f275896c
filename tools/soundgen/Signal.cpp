/*
 * Synthesises sounds by adding parts into one sample buffer of fixed length. Notes, noise bursts
 * and plucks are each rendered into a buffer of their own, shaped there, and mixed in at their
 * start time; a low-pass can then run over the whole mix, and the conversion to 16-bit works on a
 * copy. Bursts and plucks advance the noise generator they are given, so the order of those calls
 * changes the samples.
 */
#include "Signal.h"

#include "Noise.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundGen {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Partials above this would fold back as audible aliases.
constexpr double HIGHEST_PARTIAL = 0.45 * SAMPLE_RATE;

// Negative times count as 0; others round to the nearest sample.
size_t ToSamples(double seconds) {
    return static_cast<size_t>(std::lround(std::max(seconds, 0.0) * SAMPLE_RATE));
}

// Rises from 0 to 1 as a raised cosine over length; 1 from then on.
double Ramp(double position, double length) {
    // Testing the length first makes a zero length return 1 and keeps the division below from
    // seeing 0.
    if (position >= length)
        return 1.0;
    return position <= 0.0 ? 0.0 : 0.5 - 0.5 * std::cos(std::numbers::pi * position / length);
}

// Two one-pole low-pass stages: 12 dB per octave above the cut-off.
class LowPassFilter {
public:
    // The coefficient is the share of the remaining distance to the input covered per sample; a
    // higher cut-off brings it closer to 1, so the output follows faster.
    explicit LowPassFilter(double cutoff) : _coefficient(1.0 - std::exp(-TWO_PI * cutoff / SAMPLE_RATE)) {}
    double operator()(double input) {
        _first += _coefficient * (input - _first);
        return _second += _coefficient * (_first - _second);
    }

private:
    double _coefficient;
    double _first = 0.0;
    double _second = 0.0;
};

} // namespace

Signal::Signal(double seconds) : _samples(ToSamples(seconds)) {}

void Signal::Add(const Note& note) {
    std::vector<double> part(ToSamples(note.duration));
    // An end frequency of 0 or less means no glide. A glide from 440 to 880 passes 440 * 2^0.5,
    // about 622, at half time.
    const double endFrequency = note.endFrequency > 0.0 ? note.endFrequency : note.frequency;
    // Each partial accumulates its own phase, because the frequency can change with every sample
    // and computing the sine from time alone would bend the pitch of a glide.
    std::vector<double> phases(note.partials.size(), 0.0);
    for (size_t i = 0; i < part.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        // A glide in equal steps of pitch, as the ear hears it.
        const double frequency =
            note.frequency * std::pow(endFrequency / note.frequency, t / std::max(note.duration, 1e-9));
        // Attack and release multiply, so they may overlap in a short note without a jump.
        const double envelope = note.amplitude * Ramp(t, note.attack) *
                                Ramp(note.duration - t, note.release) * std::exp(-note.decay * t);
        double sum = 0.0;
        for (size_t p = 0; p < note.partials.size(); ++p) {
            const Partial& partial = note.partials[p];
            const double partialFrequency = frequency * partial.ratio;
            if (partialFrequency < HIGHEST_PARTIAL)
                sum += partial.amplitude * std::exp(-partial.extraDecay * t) * std::sin(phases[p]);
            // Advances even while the partial is muted, so one that glides back below the limit
            // resumes in step.
            phases[p] = std::fmod(phases[p] + TWO_PI * partialFrequency / SAMPLE_RATE, TWO_PI);
        }
        part[i] = envelope * sum;
    }
    Mix(part, note.start);
}

void Signal::Add(const NoiseBurst& burst, Noise& noise) {
    std::vector<double> part(ToSamples(burst.duration));
    LowPassFilter belowHigh(burst.highCut);
    LowPassFilter belowLow(burst.lowCut);
    for (size_t i = 0; i < part.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        const double white = noise.Next();
        // Subtracting the lower low-pass from the higher leaves the band between the cuts; both
        // filters must be fed the same white sample.
        const double band = belowHigh(white) - belowLow(white);
        // Halving the duration caps the release of short bursts: one of 4 ms fades over its last 2
        // ms, not 5.
        part[i] = burst.amplitude * band * std::exp(-burst.decay * t) * Ramp(t, 0.0005) *
                  Ramp(burst.duration - t, std::min(0.005, burst.duration / 2.0));
    }
    Mix(part, burst.start);
}

void Signal::Add(const Pluck& pluck, Noise& noise) {
    // The line holds one period, so its length sets the pitch; at least two samples give the
    // averaging below a neighbour.
    std::vector<double> line(std::max<size_t>(2, ToSamples(1.0 / pluck.frequency)));
    LowPassFilter soften(pluck.brightness);
    for (double& sample : line)
        sample = soften(noise.Next());
    // A string at rest has no offset; without this the pluck would start with a thump.
    double mean = 0.0;
    for (const double sample : line)
        mean += sample / static_cast<double>(line.size());
    for (double& sample : line)
        sample -= mean;

    std::vector<double> part(ToSamples(pluck.duration));
    for (size_t i = 0; i < part.size(); ++i) {
        const size_t at = i % line.size();
        const double t = static_cast<double>(i) / SAMPLE_RATE;
        part[i] = pluck.amplitude * line[at] * Ramp(pluck.duration - t, 0.03);
        // Overwritten only after being played, so the next pass hears the average with its
        // neighbour. Repeated averaging dulls high frequencies first, and damping below 1 makes
        // the whole tone die away.
        line[at] = pluck.damping * 0.5 * (line[at] + line[(at + 1) % line.size()]);
    }
    Mix(part, pluck.start);
}

void Signal::LowPass(double cutoff) {
    LowPassFilter filter(cutoff);
    for (double& sample : _samples)
        sample = filter(sample);
}

std::vector<int16_t> Signal::ToPcm16(double fadeIn, double fadeOut, double peak) const {
    std::vector<double> shaped = _samples;
    const double fadeInSamples = fadeIn * SAMPLE_RATE;
    const double fadeOutSamples = fadeOut * SAMPLE_RATE;
    double loudest = 0.0;
    for (size_t i = 0; i < shaped.size(); ++i) {
        const double fromEnd = static_cast<double>(shaped.size() - 1 - i);
        shaped[i] *= Ramp(static_cast<double>(i), fadeInSamples) * Ramp(fromEnd, fadeOutSamples);
        // Measured after the fades, so a loud sample that they quieten does not hold the level
        // down.
        loudest = std::max(loudest, std::abs(shaped[i]));
    }
    // The loudest sample lands on peak * 32767, so peak must not exceed 1 or values leave the
    // 16-bit range. Silence gets scale 0 instead of a division by zero.
    const double scale = loudest > 0.0 ? peak * 32767.0 / loudest : 0.0;
    std::vector<int16_t> pcm(shaped.size());
    std::transform(shaped.begin(), shaped.end(), pcm.begin(),
                   [scale](double sample) { return static_cast<int16_t>(std::lround(sample * scale)); });
    return pcm;
}

void Signal::Mix(const std::vector<double>& part, double start) {
    // The signal never grows: whatever runs past its end is cut off, and a negative start mixes
    // from sample 0.
    const size_t offset = ToSamples(start);
    for (size_t i = 0; i < part.size() && offset + i < _samples.size(); ++i)
        _samples[offset + i] += part[i];
}

} // namespace SoundGen
