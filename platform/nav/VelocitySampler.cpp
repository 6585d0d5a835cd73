#include "platform/nav/VelocitySampler.h"

#include <DetourCommon.h>
#include <DetourMath.h>

#include <cfloat>

// Every expression below keeps the library's operand order: float results must match it exactly.

namespace pomelu {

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

// The penalty of one sampled velocity, or minPenalty when it cannot be below it. The nearest hit is
// found first and its search stops as soon as the sample is known to lose: which obstacle is looked at
// first then does not matter, and the side bias is only needed for a sample that may win.
float VelocitySampler::processSample(const float* vcand, const float* vel, float vpen, float vcpen, float minPenalty) const {
    const float minPen = minPenalty - vpen - vcpen;
    const float tThreshold = (params_.weightToi / minPen - 0.1f) * params_.horizTime;
    if (tThreshold - params_.horizTime > -FLT_EPSILON) return minPenalty;

    float tmin = params_.horizTime;
    // The relative velocity against each neighbour is 2 * vcand - vel - its velocity (reciprocal steps).
    const float bx = vcand[0] * 2.0f - vel[0];
    const float bz = vcand[2] * 2.0f - vel[2];
    for (int i = 0; i < ncircles_; ++i) {
        const Circle& cir = circles_[i];
        const float vx = bx - cir.vel[0];
        const float vz = bz - cir.vel[2];
        float a = vx * vx + vz * vz;
        if (a < 0.0001f) continue;  // not moving against it
        const float b = vx * cir.sx + vz * cir.sz;
        const float d = b * b - a * cir.c;
        if (d < 0.0f) continue;  // no contact
        a = 1.0f / a;
        const float rd = dtMathSqrtf(d);
        float htmin = (b - rd) * a;
        const float htmax = (b + rd) * a;
        if (htmin < 0.0f && htmax > 0.0f) htmin = -htmin * 0.5f;  // overlapping: avoid more
        if (htmin >= 0.0f && htmin < tmin) {
            tmin = htmin;
            if (tmin < tThreshold) return minPenalty;
        }
    }
    for (int i = 0; i < nsegments_; ++i) {
        const Segment& seg = segments_[i];
        float htmin;
        if (seg.touch) {
            // Standing on the wall: moving away is free, moving into it is an immediate hit.
            if (-seg.vz * vcand[0] + seg.vx * vcand[2] < 0.0f) continue;
            htmin = 0.0f;
        } else {
            float d = vcand[2] * seg.vx - vcand[0] * seg.vz;
            if (dtMathFabsf(d) < 1e-6f) continue;
            d = 1.0f / d;
            const float t = seg.vw * d;
            if (t < 0 || t > 1) continue;
            const float s = (vcand[2] * seg.wx - vcand[0] * seg.wz) * d;
            if (s < 0 || s > 1) continue;
            htmin = t;
        }
        htmin *= 2.0f;  // avoid walls less
        if (htmin < tmin) {
            tmin = htmin;
            if (tmin < tThreshold) return minPenalty;
        }
    }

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

int VelocitySampler::sampleVelocityAdaptive(const float* pos, float rad, float vmax, const float* vel, const float* dvel,
                                            float* nvel, const dtObstacleAvoidanceParams* params) {
    prepare(pos, rad, dvel);
    params_ = *params;
    invHorizTime_ = 1.0f / params_.horizTime;
    invVmax_ = vmax > 0 ? 1.0f / vmax : FLT_MAX;

    dtVset(nvel, 0, 0, 0);

    // The sampling pattern, turned to the desired velocity.
    // Zeroed: with an even number of directions the library's pattern skips a slot it then samples.
    float pat[kMaxPattern * 2] = {};
    int npat = 0;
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

    pat[npat * 2 + 0] = 0;
    pat[npat * 2 + 1] = 0;
    npat++;
    for (int j = 0; j < nr; ++j) {
        const float r = (float)(nr - j) / (float)nr;
        pat[npat * 2 + 0] = ddir[(j % 2) * 3] * r;
        pat[npat * 2 + 1] = ddir[(j % 2) * 3 + 2] * r;
        float* last1 = pat + npat * 2;
        float* last2 = last1;
        npat++;
        for (int i = 1; i < nd - 1; i += 2) {
            pat[npat * 2 + 0] = last1[0] * ca + last1[1] * sa;  // clockwise
            pat[npat * 2 + 1] = -last1[0] * sa + last1[1] * ca;
            pat[npat * 2 + 2] = last2[0] * ca - last2[1] * sa;  // counter-clockwise
            pat[npat * 2 + 3] = last2[0] * sa + last2[1] * ca;
            last1 = pat + npat * 2;
            last2 = last1 + 2;
            npat += 2;
        }
        if ((nd & 1) == 0) {
            pat[npat * 2 + 2] = last2[0] * ca - last2[1] * sa;
            pat[npat * 2 + 3] = last2[0] * sa + last2[1] * ca;
            npat++;
        }
    }

    // Each round samples the pattern around the best velocity so far, at half the last round's size.
    float cr = vmax * (1.0f - params_.velBias);
    float res[3];
    dtVset(res, dvel[0] * params_.velBias, 0, dvel[2] * params_.velBias);
    int ns = 0;
    const float reach = dtSqr(vmax + 0.001f);
    for (int k = 0; k < depth; ++k) {
        // The candidates within reach, in pattern order.
        float cx[kMaxPattern], cz[kMaxPattern];
        int nc = 0;
        for (int i = 0; i < npat; ++i) {
            const float x = res[0] + pat[i * 2 + 0] * cr;
            const float z = res[2] + pat[i * 2 + 1] * cr;
            if (dtSqr(x) + dtSqr(z) > reach) continue;
            cx[nc] = x;
            cz[nc] = z;
            nc++;
        }
        // Their penalties for straying from the desired and the current velocity, all at once.
        float vpen[kMaxPattern], vcpen[kMaxPattern];
        for (int i = 0; i < nc; ++i) {
            const float dx = dvel[0] - cx[i], dz = dvel[2] - cz[i];
            const float cxv = vel[0] - cx[i], czv = vel[2] - cz[i];
            vpen[i] = params_.weightDesVel * (dtMathSqrtf(dx * dx + dz * dz) * invVmax_);
            vcpen[i] = params_.weightCurVel * (dtMathSqrtf(cxv * cxv + czv * czv) * invVmax_);
        }
        float minPenalty = FLT_MAX;
        float bvel[3];
        dtVset(bvel, 0, 0, 0);
        for (int i = 0; i < nc; ++i) {
            const float vcand[3] = {cx[i], 0, cz[i]};
            const float penalty = processSample(vcand, vel, vpen[i], vcpen[i], minPenalty);
            if (penalty < minPenalty) {
                minPenalty = penalty;
                dtVcopy(bvel, vcand);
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
