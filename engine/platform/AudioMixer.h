// Mixes the sound effects that are playing into an output buffer.
//
// What it must do: start a clip, and fill a buffer with the sum of every clip
// playing, scaled by the global volume and kept within -1..1; all of it
// without allocating, because `mix` runs on the audio device's thread.
// Assumes: the clips outlive the mixer (the Audio owns both); the caller
// serialises `start` and `mix` (the Audio locks the device around `start`).
// How it works: a fixed array of voices, each a clip and a read position. When
// every voice is busy the one furthest through its clip makes way.
#pragma once
#include <array>
#include <cstddef>
#include <span>

namespace engine {

class AudioMixer {
public:
    static constexpr std::size_t kVoices = 16;

    // Starts playing `clip` from its beginning.
    void start(std::span<const float> clip);
    // Overwrites `out` with the playing clips at `volume` and advances them.
    void mix(std::span<float> out, float volume);
    // Clips still playing.
    std::size_t playing() const;
    // Stops every clip.
    void stopAll();

private:
    struct Voice {
        std::span<const float> clip;
        std::size_t position = 0;
        bool busy() const { return position < clip.size(); }
    };
    Voice& freeVoice();

    std::array<Voice, kVoices> voices_{};
};

}  // namespace engine
