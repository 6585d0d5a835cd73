#pragma once

#include <DetourObstacleAvoidance.h>

namespace pomelu {

// Velocity-obstacle sampling for the crowd: Detour's adaptive pattern with the same answers as
// dtObstacleAvoidanceQuery::sampleVelocityAdaptive, bit for bit (same float operations in the same
// order for every value that reaches the result). It is cheaper because what does not depend on the
// sampled velocity is worked out once per query instead of once per sample, and what does not depend
// on the best sample so far (distance penalties, nearest hits) is worked out for a whole round of
// samples at once, without branches, four or more lanes at a time; only a sample that may win gets its
// side bias. The tests play both against each other on random scenes.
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

    // Eight lanes at a time where the processor can (same answers); tests turn it off to check the rest.
    static bool wideLanes;

private:
    struct Circle {
        float p[3], vel[3], dvel[3], rad;
        float dp[3], np[3];  // side selection
        float sx, sz, c;     // offset from the agent, and its squared length less the squared radii
    };
    struct Segment {
        float p[3], q[3];
        bool touch;            // the agent stands on it
        float vx, vz, wx, wz;  // q - p and agent - p
        float vw;              // their cross product
    };
    static constexpr int kMaxPattern = DT_MAX_PATTERN_DIVS * DT_MAX_PATTERN_RINGS + 1;

    void prepare(const float* pos, float rad, const float* dvel);
    static void CircleHits(const Circle& cir, const float* vel, const float* cx, const float* cz, int n, float* tmin);
    static void SegmentHits(const Segment& seg, const float* cx, const float* cz, int n, float* tmin);
    static void TouchHits(const Segment& seg, const float* cx, const float* cz, int n, float* tmin);
    void Contenders(const float* vpen, const float* vcpen, const float* tmin, int from, int nc, int lanes,
                    float minPenalty, unsigned char* open) const;
    float Penalty(const float* vcand, const float* vel, float vpen, float vcpen, float tmin) const;
    int Sample(const float* pos, float rad, float vmax, const float* vel, const float* dvel, float* nvel,
               const dtObstacleAvoidanceParams* params);
    int SampleWide(const float* pos, float rad, float vmax, const float* vel, const float* dvel, float* nvel,
                   const dtObstacleAvoidanceParams* params);

    dtObstacleAvoidanceParams params_{};
    float invHorizTime_ = 0;
    float invVmax_ = 0;
    Circle circles_[kMaxCircles];
    Segment segments_[kMaxSegments];
    int ncircles_ = 0;
    int nsegments_ = 0;
};

}  // namespace pomelu
