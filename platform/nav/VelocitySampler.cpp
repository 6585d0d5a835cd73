#include "platform/nav/VelocitySampler.h"

#include <DetourCommon.h>
#include <DetourMath.h>

#include <cfloat>
#include <cstdint>
#include <cstring>

// Every expression below keeps the library's operand order: float results must match it exactly.

// The sampling loops are inlined into each compilation of Sample (see sampleVelocityAdaptive).
#define POMELU_LANES inline __attribute__((always_inline))
// Loops over whole groups of eight lanes: vectorised eight wide and no wider, so that no group is
// left to a scalar remainder.
#if defined(__clang__)
#define POMELU_EIGHT_AT_A_TIME _Pragma("clang loop vectorize_width(8) interleave_count(1)")
#else
#define POMELU_EIGHT_AT_A_TIME
#endif
#if defined(__x86_64__) && (defined(__clang__) || defined(__GNUC__))
#define POMELU_WIDE_LANES 1
#else
#define POMELU_WIDE_LANES 0
#endif

namespace pomelu {

bool VelocitySampler::wideLanes = true;

namespace {

constexpr float kPi = 3.14159265f;

void Normalize2D(float* v) {
    float d = dtMathSqrtf(v[0] * v[0] + v[2] * v[2]);
    if (d == 0) return;
    d = 1.0f / d;
    v[0] *= d;
    v[2] *= d;
}

void Rotate2D(float* dest, const float* v, float ang) {
    float c = cosf(ang);
    float s = sinf(ang);
    dest[0] = v[0] * c - v[2] * s;
    dest[2] = v[0] * s + v[2] * c;
    dest[1] = v[1];
}

}  // namespace

void VelocitySampler::addCircle(const float* pos, float rad, const float* vel, const float* dvel) {
    if (ncircles_ >= kMaxCircles) return;
    Circle& c = circles_[ncircles_++];
    dtVcopy(c.p, pos);
    c.rad = rad;
    dtVcopy(c.vel, vel);
    dtVcopy(c.dvel, dvel);
}

void VelocitySampler::addSegment(const float* p, const float* q) {
    if (nsegments_ >= kMaxSegments) return;
    Segment& s = segments_[nsegments_++];
    dtVcopy(s.p, p);
    dtVcopy(s.q, q);
}

void VelocitySampler::prepare(const float* pos, float rad, const float* dvel) {
    for (int i = 0; i < ncircles_; ++i) {
        Circle& cir = circles_[i];
        const float orig[3] = {0, 0, 0};
        float dv[3];
        dtVsub(cir.dp, cir.p, pos);
        dtVnormalize(cir.dp);
        dtVsub(dv, cir.dvel, dvel);
        const float a = dtTriArea2D(orig, cir.dp, dv);
        if (a < 0.01f) {
            cir.np[0] = -cir.dp[2];
            cir.np[2] = cir.dp[0];
        } else {
            cir.np[0] = cir.dp[2];
            cir.np[2] = -cir.dp[0];
        }
        // The sweep's terms that do not depend on the sample.
        cir.sx = cir.p[0] - pos[0];
        cir.sz = cir.p[2] - pos[2];
        const float r = rad + cir.rad;
        cir.c = (cir.sx * cir.sx + cir.sz * cir.sz) - r * r;
    }
    for (int i = 0; i < nsegments_; ++i) {
        Segment& seg = segments_[i];
        float t;
        seg.touch = dtDistancePtSegSqr2D(pos, seg.p, seg.q, t) < dtSqr(0.01f);
        seg.vx = seg.q[0] - seg.p[0];
        seg.vz = seg.q[2] - seg.p[2];
        seg.wx = pos[0] - seg.p[0];
        seg.wz = pos[2] - seg.p[2];
        seg.vw = seg.vz * seg.wx - seg.vx * seg.wz;
    }
}

// Lowers tmin[i] to the time at which sample i would hit the neighbour, for n samples at once. Each
// lane does what the library does for one sample, its early outs turned into a mask: not moving against
// the neighbour, or no contact, is no hit.
POMELU_LANES void VelocitySampler::CircleHits(const Circle& cir, const float* vel, const float* cx, const float* cz, int n,
                                 float* tmin) {
    for (int i = 0; i < n; ++i) {
        // The relative velocity: 2 * vcand - vel - the neighbour's (reciprocal steps).
        const float vx = (cx[i] * 2.0f - vel[0]) - cir.vel[0];
        const float vz = (cz[i] * 2.0f - vel[2]) - cir.vel[2];
        const float a = vx * vx + vz * vz;
        const float b = vx * cir.sx + vz * cir.sz;
        const float d = b * b - a * cir.c;
        const float ia = 1.0f / a;
        const float rd = dtMathSqrtf(d);
        float htmin = (b - rd) * ia;
        const float htmax = (b + rd) * ia;
        htmin = htmin < 0.0f && htmax > 0.0f ? -htmin * 0.5f : htmin;  // overlapping: avoid more
        const bool hit = !(a < 0.0001f) & !(d < 0.0f) & (htmin >= 0.0f);
        tmin[i] = (hit & (htmin < tmin[i])) ? htmin : tmin[i];
    }
}

// The same for a wall, whose time counts twice (walls are avoided less).
POMELU_LANES void VelocitySampler::SegmentHits(const Segment& seg, const float* cx, const float* cz, int n, float* tmin) {
    for (int i = 0; i < n; ++i) {
        const float d = cz[i] * seg.vx - cx[i] * seg.vz;
        const float id = 1.0f / d;
        const float t = seg.vw * id;
        const float s = (cz[i] * seg.wx - cx[i] * seg.wz) * id;
        const bool hit = !(dtMathFabsf(d) < 1e-6f) & !(t < 0) & !(t > 1) & !(s < 0) & !(s > 1);
        const float htmin = t * 2.0f;
        tmin[i] = (hit & (htmin < tmin[i])) ? htmin : tmin[i];
    }
}

// A wall the agent stands on: moving away from it is free, moving into it is an immediate hit.
POMELU_LANES void VelocitySampler::TouchHits(const Segment& seg, const float* cx, const float* cz, int n, float* tmin) {
    for (int i = 0; i < n; ++i) {
        const bool hit = !(-seg.vz * cx[i] + seg.vx * cz[i] < 0.0f);
        tmin[i] = (hit & (0.0f < tmin[i])) ? 0.0f : tmin[i];
    }
}

// Which of the samples from `from` on are still in the running against the best penalty so far: a
// sample loses when even a hit at the horizon would cost too much, or when it hits sooner than the
// time that would make it lose. Computed from the start of from's group of eight (the samples before
// `from` are behind the caller's scan); the padding past nc never is in the running.
POMELU_LANES void VelocitySampler::Contenders(const float* vpen, const float* vcpen, const float* tmin, int from, int nc,
                                              int lanes, float minPenalty, unsigned char* open) const {
    const float weightToi = params_.weightToi, horizTime = params_.horizTime;
    POMELU_EIGHT_AT_A_TIME
    for (int i = from & ~7; i < lanes; ++i) {
        const float threshold = (weightToi / (minPenalty - vpen[i] - vcpen[i]) - 0.1f) * horizTime;
        open[i] = !(threshold - horizTime > -FLT_EPSILON) & !(tmin[i] < threshold);
    }
    for (int i = 0; i < 16; ++i) open[nc + i] = 0;  // the padding, and past it for the caller's scan
}

// The side bias against the neighbours and the whole penalty of a sample whose nearest hit is tmin.
float VelocitySampler::Penalty(const float* vcand, const float* vel, float vpen, float vcpen, float tmin) const {
    const float bx = vcand[0] * 2.0f - vel[0];
    const float bz = vcand[2] * 2.0f - vel[2];
    float side = 0;
    for (int i = 0; i < ncircles_; ++i) {
        const Circle& cir = circles_[i];
        const float vx = bx - cir.vel[0];
        const float vz = bz - cir.vel[2];
        side += dtClamp(dtMin((cir.dp[0] * vx + cir.dp[2] * vz) * 0.5f + 0.5f, (cir.np[0] * vx + cir.np[2] * vz) * 2.0f), 0.0f,
                        1.0f);
    }
    if (ncircles_) side /= ncircles_;
    const float spen = params_.weightSide * side;
    const float tpen = params_.weightToi * (1.0f / (0.1f + tmin * invHorizTime_));
    return vpen + vcpen + spen + tpen;
}

// Compiled twice on x86-64: for the baseline vector unit and, used where the processor has it, for AVX2
// (eight lanes). The answers are the same: every lane does the same IEEE operations either way.
#if POMELU_WIDE_LANES
namespace {
bool UseWideLanes() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && VelocitySampler::wideLanes;
}
}  // namespace

__attribute__((target("avx2"))) int VelocitySampler::SampleWide(const float* pos, float rad, float vmax, const float* vel,
                                                               const float* dvel, float* nvel,
                                                               const dtObstacleAvoidanceParams* params) {
    return Sample(pos, rad, vmax, vel, dvel, nvel, params);
}
#endif

int VelocitySampler::sampleVelocityAdaptive(const float* pos, float rad, float vmax, const float* vel, const float* dvel,
                                            float* nvel, const dtObstacleAvoidanceParams* params) {
#if POMELU_WIDE_LANES
    if (UseWideLanes()) return SampleWide(pos, rad, vmax, vel, dvel, nvel, params);
#endif
    return Sample(pos, rad, vmax, vel, dvel, nvel, params);
}

POMELU_LANES int VelocitySampler::Sample(const float* pos, float rad, float vmax, const float* vel, const float* dvel,
                                         float* nvel, const dtObstacleAvoidanceParams* params) {
    prepare(pos, rad, dvel);
    params_ = *params;
    invHorizTime_ = 1.0f / params_.horizTime;
    invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;

    dtVset(nvel, 0, 0, 0);

    // The sampling pattern, turned to the desired velocity, as x and z columns.
    const int nd = dtClamp((int)params_.adaptiveDivs, 1, DT_MAX_PATTERN_DIVS);
    const int nr = dtClamp((int)params_.adaptiveRings, 1, DT_MAX_PATTERN_RINGS);
    const int depth = (int)params_.adaptiveDepth;
    const float da = (1.0f / nd) * kPi * 2;
    const float ca = cosf(da);
    const float sa = sinf(da);

    float ddir[6];
    dtVcopy(ddir, dvel);
    Normalize2D(ddir);
    Rotate2D(ddir + 3, ddir, da * 0.5f);

    float px[kMaxPattern + 8], pz[kMaxPattern + 8];
    int npat = 0;
    px[npat] = 0;
    pz[npat] = 0;
    npat++;
    for (int j = 0; j < nr; ++j) {
        const float r = (float)(nr - j) / (float)nr;
        px[npat] = ddir[(j % 2) * 3] * r;
        pz[npat] = ddir[(j % 2) * 3 + 2] * r;
        int last1 = npat, last2 = npat;
        npat++;
        for (int i = 1; i < nd - 1; i += 2) {
            px[npat] = px[last1] * ca + pz[last1] * sa;  // clockwise
            pz[npat] = -px[last1] * sa + pz[last1] * ca;
            px[npat + 1] = px[last2] * ca - pz[last2] * sa;  // counter-clockwise
            pz[npat + 1] = px[last2] * sa + pz[last2] * ca;
            last1 = npat;
            last2 = npat + 1;
            npat += 2;
        }
        if ((nd & 1) == 0) {
            // The library writes one slot past the count here and samples the slot it skipped; that one
            // is zero here (the next ring's first direction overwrites the written one).
            px[npat + 1] = px[last2] * ca - pz[last2] * sa;
            pz[npat + 1] = px[last2] * sa + pz[last2] * ca;
            px[npat] = pz[npat] = 0;
            npat++;
        }
    }

    // Loops run over whole groups of eight lanes; the lanes past the pattern are padding.
    const int npatLanes = (npat + 7) & ~7;
    for (int i = 0; i < 8; ++i) px[npat + i] = pz[npat + i] = 0;

    // Each round samples the pattern around the best velocity so far, at half the last round's size.
    float cr = vmax * (1.0f - params_.velBias);
    float res[3];
    dtVset(res, dvel[0] * params_.velBias, 0, dvel[2] * params_.velBias);
    int ns = 0;
    const float reach = dtSqr(vmax + 0.001f);
    for (int k = 0; k < depth; ++k) {
        // The candidates within reach, in pattern order: all of them are placed, and the few out of
        // reach are then squeezed out.
        float cx[kMaxPattern + 8], cz[kMaxPattern + 8];
        int out = 0;
        POMELU_EIGHT_AT_A_TIME
        for (int i = 0; i < npatLanes; ++i) {
            const float x = res[0] + px[i] * cr;
            const float z = res[2] + pz[i] * cr;
            cx[i] = x;
            cz[i] = z;
            out += dtSqr(x) + dtSqr(z) > reach ? 1 : 0;
        }
        for (int i = npat; i < npatLanes; ++i) out -= dtSqr(cx[i]) + dtSqr(cz[i]) > reach ? 1 : 0;
        int nc = npat;
        if (out) {
            nc = 0;
            for (int i = 0; i < npat; ++i) {
                if (dtSqr(cx[i]) + dtSqr(cz[i]) > reach) continue;
                cx[nc] = cx[i];
                cz[nc] = cz[i];
                nc++;
            }
        }
        // A round is short, so its samples are scored together where the answer does not depend on the
        // best so far: their penalties for straying from the desired and the current velocity, and
        // their nearest hits. Lanes past nc (up to a multiple of eight) are padding, never chosen.
        const int lanes = (nc + 7) & ~7;
        for (int i = 0; i < 8; ++i) cx[nc + i] = cz[nc + i] = 0;
        float vpen[kMaxPattern + 8], vcpen[kMaxPattern + 8], tmin[kMaxPattern + 8];
        for (int i = 0; i < lanes; ++i) {
            const float dx = dvel[0] - cx[i], dz = dvel[2] - cz[i];
            const float cxv = vel[0] - cx[i], czv = vel[2] - cz[i];
            vpen[i] = params_.weightDesVel * (dtMathSqrtf(dx * dx + dz * dz) * invVmax_);
            vcpen[i] = params_.weightCurVel * (dtMathSqrtf(cxv * cxv + czv * czv) * invVmax_);
            tmin[i] = params_.horizTime;
        }
        for (int j = 0; j < ncircles_; ++j) CircleHits(circles_[j], vel, cx, cz, lanes, tmin);
        for (int j = 0; j < nsegments_; ++j) {
            if (segments_[j].touch) TouchHits(segments_[j], cx, cz, lanes, tmin);
            else SegmentHits(segments_[j], cx, cz, lanes, tmin);
        }

        // Then in the library's order, among the samples still in the running: they are found for the
        // whole round at once, and again for the ones left whenever the best changes (rarely).
        unsigned char open[kMaxPattern + 16];
        float minPenalty = FLT_MAX;
        Contenders(vpen, vcpen, tmin, 0, nc, lanes, minPenalty, open);
        float bvel[3];
        dtVset(bvel, 0, 0, 0);
        for (int i = 0; i < nc; ++i) {
            uint64_t next8;
            std::memcpy(&next8, open + i, sizeof next8);
            if (next8 == 0) {
                i += 7;
                continue;
            }
            i += __builtin_ctzll(next8) / 8;
            const float vcand[3] = {cx[i], 0, cz[i]};
            const float penalty = Penalty(vcand, vel, vpen[i], vcpen[i], tmin[i]);
            if (penalty < minPenalty) {
                minPenalty = penalty;
                dtVcopy(bvel, vcand);
                Contenders(vpen, vcpen, tmin, i + 1, nc, lanes, minPenalty, open);
            }
        }
        ns += nc;
        dtVcopy(res, bvel);
        cr *= 0.5f;
    }
    dtVcopy(nvel, res);
    return ns;
}

}  // namespace pomelu
