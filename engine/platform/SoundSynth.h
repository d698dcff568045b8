// The game's two sound effects, made by the engine from sine waves.
//
// What it must do: produce short mono clips in 32-bit float samples (-1..1)
// at a given sample rate: a soft pop for a painted block and a gentle chime
// for a finished art. They are quiet enough that many pops at once stay soft.
// How it works: the pop is a sine that falls quickly in pitch under a fast
// decay; the chime is a rising major arpeggio of bell-like notes (a sine and
// a weaker octave) that ring out together. Every clip starts and ends at zero
// so it never clicks.
#pragma once
#include <vector>

namespace engine {

enum class Sound { Pop, Chime };
inline constexpr int kSoundCount = 2;

class SoundSynth {
public:
    // The clip of `sound` at `sampleRate` samples per second.
    static std::vector<float> make(Sound sound, int sampleRate);
    // About 70 ms: a falling sine, quick attack, fast decay.
    static std::vector<float> pop(int sampleRate);
    // About 1.4 s: three bell notes a little apart, ringing out.
    static std::vector<float> chime(int sampleRate);
};

}  // namespace engine
