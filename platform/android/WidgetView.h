#pragma once
// What a home-screen widget shows, read from the record the game sent, and how it is drawn to a picture.
#include <string>

#include <nlohmann/json.hpp>

namespace pomelu {

struct WidgetView {
    bool hasPet = false;  // the record named a pet that the game found
    std::string petId, petName, prefabName, introduction;
    int energy = 0, satiety = 0, ageInDays = 0;
    bool isBored = false;
    std::string lastUpdateTime;
    std::string animation = "sit";  // "sit", "run" or "laydown"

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
