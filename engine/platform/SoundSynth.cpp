/*
 * Computes each clip sample by sample from its arguments alone, so equal arguments give equal
 * sounds. `pop` writes one sine directly, while `chime` starts from silence and lets `addBell` mix
 * three notes into it. Both finish with `fadeEdges`, which must come last because it scales
 * whatever is already in the clip.
 */
#include "engine/platform/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Fades the first and last few milliseconds so the clip starts and ends at zero.
void fadeEdges(std::vector<float>& clip, int sampleRate) {
    // Half the clip is the limit, so the two fades do not overlap. At 48000 Hz the edge is 97
    // samples, about 2 ms.
    const std::size_t edge = std::min<std::size_t>(clip.size() / 2, static_cast<std::size_t>(sampleRate / 500) + 1);
    for (std::size_t i = 0; i < edge; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(edge);
        clip[i] *= g;
        clip[clip.size() - 1 - i] *= g;
    }
}

// Adds one bell note starting at `start` seconds: a sine plus a weaker octave, decaying.
void addBell(std::vector<float>& clip, int sampleRate, double start, double frequency, double gain) {
    const std::size_t first = static_cast<std::size_t>(start * sampleRate);
    for (std::size_t i = first; i < clip.size(); ++i) {
        const double t = static_cast<double>(i - first) / sampleRate;
        // A 5 ms rise from zero, needed because later notes start mid-clip, where `fadeEdges` does
        // not reach.
        const double attack = std::min(1.0, t / 0.005);
        const double envelope = attack * std::exp(-t * 3.5);
        // The octave has its own extra decay, so a note is brightest when struck and mellows as it
        // rings.
        const double tone = std::sin(kTau * frequency * t) + 0.3 * std::sin(kTau * 2 * frequency * t) * std::exp(-t * 6);
        clip[i] += static_cast<float>(gain * envelope * tone);
    }
}

}  // namespace

std::vector<float> SoundSynth::make(Sound sound, int sampleRate) {
    return sound == Sound::Pop ? pop(sampleRate) : chime(sampleRate);
}

std::vector<float> SoundSynth::pop(int sampleRate) {
    // Zero and negative rates are raised as well, which keeps the divisions below valid and the
    // clip non-empty.
    sampleRate = std::max(sampleRate, 1000);
    std::vector<float> clip(static_cast<std::size_t>(0.07 * sampleRate));
    double phase = 0;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double frequency = 320 + 580 * std::exp(-t * 60);  // 900 Hz falling to ~320 Hz
        // The pitch changes with each sample, so the phase is summed step by step; multiplying the
        // current frequency by `t` would bend the sweep.
        phase += kTau * frequency / sampleRate;
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t * 55);
        clip[i] = static_cast<float>(0.35 * envelope * std::sin(phase));
    }
    fadeEdges(clip, sampleRate);
    return clip;
}

std::vector<float> SoundSynth::chime(int sampleRate) {
    sampleRate = std::max(sampleRate, 1000);
    std::vector<float> clip(static_cast<std::size_t>(1.4 * sampleRate));
    const double notes[] = {1046.5, 1318.5, 1568.0};  // C6, E6, G6
    // A note peaks below 0.16 * 1.3 = 0.208, so three together stay under 0.63 and cannot clip.
    for (int n = 0; n < 3; ++n) addBell(clip, sampleRate, 0.11 * n, notes[n], 0.16);
    fadeEdges(clip, sampleRate);
    return clip;
}

}  // namespace engine
