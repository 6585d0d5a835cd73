/*
 * Reads the local date and time, shifted by an offset in seconds, and can freeze that reading.
 * Hold stores the current reading, Now returns the stored one while there is one, and Release
 * turns the time that passed meanwhile into a change of the offset. Both clocks keep the same two
 * pieces of state: the offset and the held reading.
 */
#include "platform/time/WallClock.h"

#include <chrono>
#include <ctime>

namespace pomelu {

DateTime SystemWallClock::Now() const { return held_ ? *held_ : Shifted(); }

DateTime SystemWallClock::Shifted() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto micros = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    auto base = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                    local.tm_min, local.tm_sec);
    return base->AddSeconds(micros / 1e6 + offsetSeconds_);
}

void SystemWallClock::AddOffset(double seconds) {
    offsetSeconds_ += seconds;
    // The held reading moves too: Release works the new offset out from it, so the change would be
    // lost otherwise.
    if (held_) held_ = held_->AddSeconds(seconds);
}

void SystemWallClock::Hold() {
    if (!held_) held_ = Shifted();
}

void SystemWallClock::Release() {
    if (!held_) return;
    // The time that passed while held is left out, so the reading goes on from the held one.
    offsetSeconds_ += DateTime::SecondsBetween(Shifted(), *held_);
    held_.reset();
}

void SteppedWallClock::AddOffset(double seconds) {
    offsetSeconds_ += seconds;
    if (held_) held_ = held_->AddSeconds(seconds);
}

void SteppedWallClock::Hold() {
    if (!held_) held_ = Reading();
}

void SteppedWallClock::Release() {
    if (!held_) return;
    offsetSeconds_ += DateTime::SecondsBetween(Reading(), *held_);
    held_.reset();
}

DateTime SteppedWallClock::WholeSecond(DateTime t) {
    constexpr int64_t second = 1000000;
    // 12,345,678 microseconds become 12,000,000; the remainder of 345,678 is cut off.
    return DateTime::FromMicros(t.Micros() - t.Micros() % second);
}

}  // namespace pomelu
