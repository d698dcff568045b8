// Frame time, the fixed step and the time scale.
//
// The App advances it once per frame. Delayed calls and stepwise routines
// use scaled time; during a fixed step, deltaTime() is the fixed step.
#pragma once
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kFixedStep = 0.02;

    // Seconds since the previous frame, scaled by the time scale.
    float deltaTime() const { return inFixedStep_ ? static_cast<float>(kFixedStep) : static_cast<float>(delta_); }
    // Seconds of the fixed step (0.02).
    float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    // Scaled seconds since the App started.
    double time() const { return time_; }
    // Frames completed since the App started; the first frame is frame 1.
    std::uint64_t frameCount() const { return frame_; }
    float timeScale() const { return scale_; }
    void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }

    // Starts a frame that lasted `unscaledSeconds`; returns how many fixed steps are due.
    int beginFrame(double unscaledSeconds);
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }

private:
    double delta_ = 0;
    double time_ = 0;
    double fixedAccumulator_ = 0;
    std::uint64_t frame_ = 0;
    float scale_ = 1;
    bool inFixedStep_ = false;
};

}  // namespace engine
