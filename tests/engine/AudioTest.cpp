// Audio: the global volume, the mixer the device runs, and life without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/platform/AudioMixer.h"
#include "engine/platform/SoundSynth.h"

using engine::Audio;
using engine::AudioMixer;
using engine::AudioOutput;
using engine::Sound;

namespace {

// Sets SDL_AUDIODRIVER for one test and restores it afterwards.
class AudioDriver {
public:
    // SDL reads the variable when its audio starts, so create this before anything plays.
    explicit AudioDriver(const char* name) {
        // The old value is copied, since setenv() may invalidate the pointer getenv() returned; an
        // empty old_ means the variable was not set and must be unset again.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        ::setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~AudioDriver() {
        if (old_) ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> old_;
};

// Largest absolute sample, so swings below zero count too; an empty buffer gives 0.
float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::abs(s));
    return p;
}

}  // namespace

TEST(Audio, VolumeIsClampedToZeroToOne) {
    struct Case { float set; float expected; };
    const float inf = std::numeric_limits<float>::infinity();
    for (const Case c : {Case{0.25f, 0.25f}, Case{-0.5f, 0.0f}, Case{3.0f, 1.0f}, Case{inf, 1.0f}, Case{-inf, 0.0f}}) {
        Audio audio(AudioOutput::Silent);
        audio.setVolume(c.set);
        EXPECT_EQ(audio.volume(), c.expected) << c.set;
    }
    Audio audio(AudioOutput::Silent);
    audio.setVolume(0.5f);
    // Ordered comparisons with NaN are false, so plain clamping could let it through; the earlier
    // 0.5 shows that the call is ignored.
    audio.setVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(audio.volume(), 0.5f) << "not-a-number leaves the volume alone";
}

TEST(Audio, PlaysSilentlyWhenNoSoundDriverExists) {
    AudioDriver driver("no-such-driver");
    Audio audio;
    EXPECT_FALSE(audio.hasDevice());
    audio.play(Sound::Pop);
    audio.play(Sound::Pop);
    audio.play(Sound::Chime);
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(audio.timesPlayed(Sound::Pop), 2u);
    EXPECT_EQ(audio.timesPlayed(Sound::Chime), 1u);
}

TEST(Audio, SilentOutputNeverOpensTheDevice) {
    // A driver that could open is chosen on purpose, so that a missing device points to the Silent
    // output.
    AudioDriver driver("dummy");
    Audio audio(AudioOutput::Silent);
    audio.play(Sound::Chime);
    EXPECT_FALSE(audio.hasDevice());
}

TEST(Audio, OpensTheDeviceOnFirstPlayAndClosesItCleanly) {
    AudioDriver driver("dummy");
    Audio audio;
    EXPECT_FALSE(audio.hasDevice()) << "nothing is opened before a sound plays";
    audio.play(Sound::Pop);
    if (!audio.hasDevice()) GTEST_SKIP() << "this SDL build has no dummy audio driver";
    audio.setVolume(0.0f);
    audio.play(Sound::Chime);
}

TEST(AudioMixer, OutputFollowsTheVolume) {
    const std::vector<float> clip(64, 0.4f);
    std::vector<float> full(64), half(64), silent(64);
    AudioMixer a, b, c;
    // Three mixers with one clip each, because mix() moves a clip's position on and a shared mixer
    // would have played it out after the first call.
    a.start(clip);
    b.start(clip);
    c.start(clip);
    a.mix(full, 1.0f);
    b.mix(half, 0.5f);
    c.mix(silent, 0.0f);
    EXPECT_FLOAT_EQ(full[10], 0.4f);
    EXPECT_FLOAT_EQ(half[10], 0.2f);
    EXPECT_EQ(peak(silent), 0.0f);
    EXPECT_EQ(c.playing(), 0u) << "a muted clip still plays out its time";
}

TEST(AudioMixer, ClipsAddUpStayWithinRangeAndEndOnTime) {
    const std::vector<float> loud(10, 0.7f);
    AudioMixer mixer;
    mixer.start(loud);
    mixer.start(loud);
    // Prefilled with 5 so that samples the mixer fails to overwrite show up; the clips cover 0 to
    // 9, leaving 10 to 15 for silence.
    std::vector<float> out(16, 5.0f);
    mixer.mix(out, 1.0f);
    EXPECT_EQ(out[0], 1.0f) << "0.7 + 0.7 is kept within range";
    EXPECT_EQ(out[12], 0.0f) << "the rest of the buffer after the clips end is silence";
    EXPECT_EQ(mixer.playing(), 0u);
}

TEST(AudioMixer, ANewClipTakesTheOldestVoiceWhenAllAreBusy) {
    const std::vector<float> clip(100, 0.01f);
    AudioMixer mixer;
    mixer.start(clip);
    std::vector<float> out(50);
    mixer.mix(out, 1.0f);  // the first clip is now half way through
    for (std::size_t i = 1; i < AudioMixer::kVoices; ++i) mixer.start(clip);
    mixer.start(clip);     // takes the first clip's voice
    EXPECT_EQ(mixer.playing(), AudioMixer::kVoices);
    // The first clip had reached sample 50 and the others stand at 0. With its voice restarted,
    // this mix brings each voice to 50 and the next to 100. Had another voice been taken instead,
    // the first clip would end here and the last mix would add up only kVoices - 1 clips.
    mixer.mix(out, 1.0f);
    mixer.mix(out, 1.0f);  // only a clip that started over is still playing now
    EXPECT_NEAR(out[0], 0.01f * AudioMixer::kVoices, 1e-5f);
    EXPECT_EQ(mixer.playing(), 0u);
}

TEST(SoundSynth, EffectsAreAudibleWithinRangeAndStartAndEndSilent) {
    struct Case { Sound sound; double minSeconds; double maxSeconds; };
    for (const Case c : {Case{Sound::Pop, 0.03, 0.15}, Case{Sound::Chime, 0.5, 2.0}}) {
        for (int rate : {22050, 44100, 48000}) {
            // The bounds are in seconds, so the length has to scale with the rate: a Pop of at
            // least 0.03 s is 1323 samples at 44100.
            const auto clip = engine::SoundSynth::make(c.sound, rate);
            const double seconds = static_cast<double>(clip.size()) / rate;
            EXPECT_GE(seconds, c.minSeconds);
            EXPECT_LE(seconds, c.maxSeconds);
            EXPECT_GT(peak(clip), 0.1f);
            EXPECT_LE(peak(clip), 0.6f) << "soft enough that a few at once do not clip";
            // Clips that begin and end at about zero join the surrounding silence without a click.
            EXPECT_EQ(clip.front(), 0.0f);
            EXPECT_LT(std::abs(clip.back()), 1e-4f);
        }
    }
}
