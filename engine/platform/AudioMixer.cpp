/*
 * Keeps playback as a clip and a read position per voice. start() hands a clip to the voice
 * freeVoice() picks, and each mix() adds the next samples of the busy voices and moves their
 * positions on until the clips run out.
 */
#include "engine/platform/AudioMixer.h"

#include <algorithm>

namespace engine {

void AudioMixer::start(std::span<const float> clip) {
    // An empty clip is never busy, yet with all voices taken it would cut off a playing one.
    if (clip.empty()) return;
    freeVoice() = Voice{clip, 0};
}

void AudioMixer::mix(std::span<float> out, float volume) {
    std::fill(out.begin(), out.end(), 0.0f);
    if (volume <= 0) {
        // Silent, but time still passes for the clips that play.
        for (Voice& v : voices_) v.position = std::min(v.clip.size(), v.position + out.size());
        return;
    }
    for (Voice& v : voices_) {
        if (!v.busy()) continue;
        const std::size_t n = std::min(out.size(), v.clip.size() - v.position);
        const float* src = v.clip.data() + v.position;
        for (std::size_t i = 0; i < n; ++i) out[i] += src[i];
        v.position += n;
    }
    // Clamped only after summing, so voices can cancel first: 0.9 + 0.8 - 0.5 at volume 0.5 gives
    // 0.6.
    for (float& s : out) s = std::clamp(s * volume, -1.0f, 1.0f);
}

std::size_t AudioMixer::playing() const {
    return static_cast<std::size_t>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.busy(); }));
}

void AudioMixer::stopAll() {
    voices_.fill(Voice{});
}

// An idle voice, or else the one that has played the longest.
AudioMixer::Voice& AudioMixer::freeVoice() {
    for (Voice& v : voices_)
        if (!v.busy()) return v;
    return *std::max_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.position < b.position; });
}

}  // namespace engine
