#pragma once
// Local wall clock. Game code asks the engine's clock, never the system directly, so tests can set "now".
#include <functional>
#include <optional>

#include "platform/time/DateTime.h"

namespace pomelu {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime Now() const = 0;
    // Hold stops the reading until Release, which carries on from where it stood. A scripted trip to the
    // background holds it, so the trip lasts exactly its seconds however long the pause handlers take.
    virtual void Hold() {}
    virtual void Release() {}
};

// The machine's local time, shifted by a fixed offset (the --clock-offset flag).
class SystemWallClock final : public WallClock {
public:
    explicit SystemWallClock(double offsetSeconds = 0) : offsetSeconds_(offsetSeconds) {}
    DateTime Now() const override;
    void AddOffset(double seconds);
    double Offset() const { return offsetSeconds_; }
    void Hold() override;
    void Release() override;
private:
    DateTime Shifted() const;  // the machine's time plus the offset
    double offsetSeconds_;
    std::optional<DateTime> held_;
};

// A headless run's clock: it starts at a given moment and then moves only with the run's own frames
// (`elapsed`, the engine's unscaled seconds), never with the machine's time. A seeded or replayed run
// so reads the same date-times at the same frames however fast or loaded the machine is.
class SteppedWallClock final : public WallClock {
public:
    SteppedWallClock(DateTime start, std::function<double()> elapsed) : start_(start), elapsed_(std::move(elapsed)) {}
    DateTime Now() const override { return held_ ? *held_ : Reading(); }
    void AddOffset(double seconds);
    void Hold() override;
    void Release() override;
    // The whole second `t` falls in: where a headless run starts, so a recording's start (a stamp of
    // whole seconds) gives its replay exactly the same clock.
    static DateTime WholeSecond(DateTime t);
private:
    DateTime Reading() const { return start_.AddSeconds(elapsed_() + offsetSeconds_); }
    DateTime start_;
    std::function<double()> elapsed_;
    double offsetSeconds_ = 0;
    std::optional<DateTime> held_;
};

// A clock that only moves when told to.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime start = *DateTime::FromParts(2026, 1, 1, 12, 0, 0)) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }
private:
    DateTime now_;
};

}  // namespace pomelu
