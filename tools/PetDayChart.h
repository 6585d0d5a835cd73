#pragma once
// A pet's day as a picture, in the pet panel: the last 24 hours of energy (top) and satiety (bottom)
// in half-hour columns, the times the game was away shaded. PetDaySampler takes the samples.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"
#include "platform/core/Math.h"

namespace pomelu {

class Image;

// Samples every pet in the room once a game minute into the day history (settings.json).
class PetDaySampler : public Component {
public:
    POMELU_COMPONENT(PetDaySampler)
    float sampleInterval = 60;  // game seconds
    int samplesPerWrite = 5;    // the ring is written every this many samples, and at pause and quit

    void Fields(FieldVisitor& v) override;
    void Update(float dt) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void SampleNow();

private:
    void WriteIfPending();

    float timer_ = 0;
    bool first_ = true;
    int unwritten_ = 0;  // samples taken since the ring was last written
    bool wroteOnce_ = false;
};

class PetDayChart : public Component {
public:
    POMELU_COMPONENT(PetDayChart)
    static constexpr int COLUMNS = 48;

    // Settings.
    Ref<GameObject> chart;             // shown and hidden by the button this component sits on
    Ref<GameObject> plot;              // the columns are made inside it
    Ref<GameObject> hiddenWhileShown;  // what the chart takes the place of
    Color energyColor = Color::Bytes(115, 168, 230);
    Color satietyColor = Color::Bytes(247, 168, 92);
    Color awayColor = Color::Bytes(120, 100, 90, 46);
    float refreshInterval = 2;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void Update(float dt) override;
    bool IsChartShown() const;
    void SetChartShown(bool shown);
    // Draws the selected pet's last day now.
    void Redraw();
    int AwayColumnsShown() const;

private:
    void Build();
    struct Column {
        Image* away = nullptr;
        Image* energy = nullptr;
        Image* satiety = nullptr;
    };
    std::vector<Column> columns_;
    float timer_ = 0;
    ScopedConnection click_;
};

}  // namespace pomelu
