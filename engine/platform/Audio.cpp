#include "engine/platform/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

#include "engine/platform/AudioMixer.h"

namespace engine {

// The open SDL device, the clips at its rate and the mixer its callback runs.
struct Audio::Device {
    SDL_AudioDeviceID id = 0;
    const std::atomic<float>* volume = nullptr;
    std::array<std::vector<float>, kSoundCount> clips;
    AudioMixer mixer;

    ~Device() {
        if (id) SDL_CloseAudioDevice(id);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    // Runs on SDL's audio thread: mono float samples, no allocation.
    static void fill(void* self, Uint8* stream, int bytes) {
        auto* d = static_cast<Device*>(self);
        std::span<float> out(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float));
        d->mixer.mix(out, d->volume->load(std::memory_order_relaxed));
    }
};

Audio::Audio(AudioOutput output) : output_(output) {}

Audio::~Audio() = default;

void Audio::setVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_.store(std::clamp(volume, 0.0f, 1.0f), std::memory_order_relaxed);
}

void Audio::play(Sound sound) {
    ++plays_[static_cast<int>(sound)];
    Device* d = device();
    if (!d) return;
    SDL_LockAudioDevice(d->id);
    d->mixer.start(d->clips[static_cast<int>(sound)]);
    SDL_UnlockAudioDevice(d->id);
}

bool Audio::hasDevice() const {
    return device_ != nullptr;
}

Audio::Device* Audio::device() {
    if (triedDevice_ || output_ == AudioOutput::Silent) return device_.get();
    triedDevice_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "audio: no sound driver (%s); playing silently\n", SDL_GetError());
        return nullptr;
    }
    auto d = std::make_unique<Device>();  // from here on its destructor balances the init
    d->volume = &volume_;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a pop follows the tap without a noticeable delay
    want.callback = &Device::fill;
    want.userdata = d.get();
    SDL_AudioSpec got{};
    // No changes allowed: SDL converts our mono floats to whatever the hardware wants.
    d->id = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (d->id == 0) {
        std::fprintf(stderr, "audio: no sound device (%s); playing silently\n", SDL_GetError());
        return nullptr;
    }
    for (int s = 0; s < kSoundCount; ++s) d->clips[s] = SoundSynth::make(static_cast<Sound>(s), got.freq);
    SDL_PauseAudioDevice(d->id, 0);
    device_ = std::move(d);
    return device_.get();
}

}  // namespace engine
