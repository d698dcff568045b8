// All sound output: the global volume and the game's sound effects.
//
// What it must do: keep one global volume from 0 (silence) to 1 (full) that
// every sound is played at; play the pop and the chime on request; never fail
// and never block the frame, with or without an audio device.
// Assumes: called from the main thread. Headless runs and machines without
// sound hardware (SDL_AUDIODRIVER unset or naming nothing usable) are normal.
// How it works: the sound device is opened the first time a sound is played,
// not before, so a game that never plays anything never touches SDL audio.
// When the device cannot be opened Audio stays silent for good (it does not
// retry every frame). The clips are synthesised once, at the device's sample
// rate; SDL's callback mixes them with `AudioMixer`, allocating nothing, and
// reads the volume from an atomic, so changing it takes no lock.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/platform/SoundSynth.h"

namespace engine {

// Whether Audio may use the sound device at all.
enum class AudioOutput {
    Device,  // open the system's sound device when a sound first plays
    Silent,  // never open it (headless runs, tests)
};

class Audio {
public:
    explicit Audio(AudioOutput output = AudioOutput::Device);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Sets the global volume, clamped to 0..1; a value that is not a number is ignored.
    void setVolume(float volume);
    // The global volume, 0..1.
    float volume() const { return volume_.load(std::memory_order_relaxed); }
    // Plays `sound` at the global volume (opens the device on first use).
    void play(Sound sound);
    // Whether sound really reaches a device (false until the first play, and when none opened).
    bool hasDevice() const;
    // Times `sound` was asked for, heard or not (for the scene dump and tests).
    std::uint64_t timesPlayed(Sound sound) const { return plays_[static_cast<int>(sound)]; }

private:
    struct Device;
    // Opens the device once; later calls return whether that worked.
    Device* device();

    std::atomic<float> volume_{1.0f};
    AudioOutput output_;
    bool triedDevice_ = false;
    std::unique_ptr<Device> device_;
    std::array<std::uint64_t, kSoundCount> plays_{};
};

}  // namespace engine
