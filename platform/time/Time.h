#pragma once
// Frame time and the game clock (seconds since start), advanced once per frame by the engine.
#include <cstdint>

namespace pomelu {

class Time {
public:
    float deltaTime() const { return deltaTime_; }           // game time of this frame
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }                     // game clock: seconds since start
    double unscaledTime() const { return unscaledTime_; }     // real seconds since start
    int64_t frameCount() const { return frameCount_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }

    // Called by the engine at the start of a frame.
    void BeginFrame(float realDt) {
        unscaledDeltaTime_ = realDt;
        deltaTime_ = realDt * timeScale_;
        unscaledTime_ += realDt;
        time_ += deltaTime_;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
    double time_ = 0, unscaledTime_ = 0;
    int64_t frameCount_ = 0;
};

}  // namespace pomelu
