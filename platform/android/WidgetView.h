#pragma once
// What a home-screen widget shows, read from the record the game sent, and how it is drawn to a picture.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/time/DateTime.h"

namespace pomelu {

struct WidgetView {
    bool hasPet = false;  // the record named a pet that the game found
    std::string petId, petName, prefabName, introduction;
    int energy = 0, satiety = 0, ageInDays = 0;
    bool isBored = false;
    std::string lastUpdateTime;
    std::string animation = "sit";  // "sit", "run" or "laydown"
    // The record's forecast (empty or 0 in records without one).
    std::string snapshotTime, hungryAt, tiredAt;
    int satietyDrainInterval = 0, satietyDrainValue = 0, energyDrainInterval = 0, energyDrainValue = 0;
    // What the pet feels as of the moment drawn (AsOf): "hungry", "sleepy" or "".
    std::string mood;

    // The pet as it is at `now`: the needs drained from the snapshot as the game charges time away, the
    // mood from the forecast (hungry first), and asleep ("laydown") when sleepy. A record without a
    // forecast, or a `now` before its snapshot, keeps its needs.
    WidgetView AsOf(DateTime now) const;

    // Reads the widget record (missing keys keep their defaults). Throws nlohmann::json errors on
    // values of the wrong type.
    static WidgetView FromRecord(const nlohmann::json& record);
};

// Draws a widget view as a PNG picture.
class WidgetPainter {
public:
    virtual ~WidgetPainter() = default;
    // False with the reason in `error` when the picture could not be written.
    virtual bool Paint(const WidgetView& view, const std::string& pngPath, std::string* error) = 0;
};

}  // namespace pomelu
