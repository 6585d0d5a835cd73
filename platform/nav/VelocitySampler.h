#pragma once

#include <DetourObstacleAvoidance.h>

namespace pomelu {

// Velocity-obstacle sampling for the crowd: Detour's adaptive pattern with the same answers as
// dtObstacleAvoidanceQuery::sampleVelocityAdaptive, bit for bit (same float operations in the same
// order for every value that reaches the result). It is cheaper because what does not depend on the
// sampled velocity is worked out once per query instead of once per sample, a sample's nearest hit is
// looked for before its side bias (a sample that cannot win is dropped sooner), and everything is
// inlined. The tests play both against each other on random scenes.
class VelocitySampler {
public:
    static constexpr int kMaxCircles = 6;   // what the crowd gives the library's query
    static constexpr int kMaxSegments = 8;

    void reset() { ncircles_ = nsegments_ = 0; }
    // Obstacles past the limits are ignored, as the library does.
    void addCircle(const float* pos, float rad, const float* vel, const float* dvel);
    void addSegment(const float* p, const float* q);

    // The chosen velocity goes to nvel; returns the number of samples taken.
    int sampleVelocityAdaptive(const float* pos, float rad, float vmax, const float* vel, const float* dvel, float* nvel,
                               const dtObstacleAvoidanceParams* params);

private:
    struct Circle {
        float p[3], vel[3], dvel[3], rad;
        float dp[3], np[3];  // side selection
        float sx, sz, c;     // offset from the agent, and its squared length less the squared radii
    };
    struct Segment {
        float p[3], q[3];
        bool touch;               // the agent stands on it
        float vx, vz, wx, wz;     // q - p and agent - p
        float vw;                 // their cross product
    };

    void prepare(const float* pos, float rad, const float* dvel);
    // vpen and vcpen: the penalties for straying from the desired and the current velocity.
    float processSample(const float* vcand, const float* vel, float vpen, float vcpen, float minPenalty) const;
    static constexpr int kMaxPattern = DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1;

    dtObstacleAvoidanceParams params_{};
    float invHorizTime_ = 0;
    float invVmax_ = 0;
    Circle circles_[kMaxCircles];
    Segment segments_[kMaxSegments];
    int ncircles_ = 0;
    int nsegments_ = 0;
};

}  // namespace pomelu
