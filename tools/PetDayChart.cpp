/*
 * Records how pets fare through the day and draws it as bars. The sampler puts the energy and
 * satiety of the pets in the room into the shared PetDayHistory, and spaces out the saves. The
 * chart reads that history back for the pet its parent panel currently shows. The two components
 * meet only in the history, so the chart can draw samples taken while it was closed. Its bar
 * objects are made at the first redraw and only moved, resized and switched on or off afterwards.
 */
#include "tools/PetDayChart.h"

#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "tools/PetDayHistory.h"
#include "tools/SelectedPetInfo.h"

namespace pomelu {

namespace {
constexpr float STRIP_GAP = 8;  // between the energy and satiety strips
}

void PetDaySampler::Fields(FieldVisitor& v) {
    v("sampleInterval", sampleInterval);
    v("samplesPerWrite", samplesPerWrite);
}

void PetDaySampler::Update(float dt) {
    timer_ += dt;
    if (!first_ && timer_ < sampleInterval) return;
    // The remainder is carried over, so late frames don't stretch the interval: at 60.4 seconds
    // the timer restarts at 0.4.
    timer_ = first_ ? 0 : timer_ - sampleInterval;
    SampleNow();
}

void PetDaySampler::SampleNow() {
    auto pets = engine().scenes().FindObjectsOfType<PetController2D>();
    if (pets.empty()) return;  // the room is still being built
    // Cleared only once a pet was found; until then Update tries again each frame instead of
    // waiting a whole interval.
    first_ = false;
    PetDayHistory& history = PetDayHistory::Get();
    const DateTime now = engine().clock().Now();
    // The first sample of a run is written at once and isn't counted. With samplesPerWrite at 5,
    // the next write comes with the sixth sample, then the eleventh.
    const bool firstOfRun = unwritten_ == 0 && !wroteOnce_;
    for (auto* pet : pets)
        if (!pet->petId.empty()) history.Sample(pet->petId, now, pet->Energy(), pet->Satiety());
    // A chart sample is worth little on its own: written now and then without the folder sync (a power
    // cut may lose a few minutes of it), and durably when the game pauses or quits.
    if (firstOfRun || ++unwritten_ >= samplesPerWrite) {
        history.Save(FolderSync::No);
        unwritten_ = 0;
        wroteOnce_ = true;
    }
}

void PetDaySampler::WriteIfPending() {
    if (unwritten_ == 0) return;
    PetDayHistory::Get().Save(FolderSync::Yes);
    unwritten_ = 0;
}

void PetDaySampler::OnApplicationPause(bool paused) {
    if (paused) WriteIfPending();
}

void PetDaySampler::OnApplicationQuit() { WriteIfPending(); }

void PetDayChart::Fields(FieldVisitor& v) {
    v("chart", chart);
    v("plot", plot);
    v("hiddenWhileShown", hiddenWhileShown);
    v("energyColor", energyColor);
    v("satietyColor", satietyColor);
    v("awayColor", awayColor);
    v("refreshInterval", refreshInterval);
}

void PetDayChart::Awake() {
    if (auto* b = gameObject()->GetComponent<Button>()) {
        click_ = b->onClick.Connect([this] { SetChartShown(!IsChartShown()); });
    }
}

void PetDayChart::OnDestroy() {
    click_.Disconnect();
}

bool PetDayChart::IsChartShown() const {
    GameObject* g = chart.get();
    return g && g->activeSelf();
}

void PetDayChart::SetChartShown(bool shown) {
    if (GameObject* g = chart.get()) g->SetActive(shown);
    if (GameObject* g = hiddenWhileShown.get()) g->SetActive(!shown);
    if (shown) Redraw();
}

void PetDayChart::Update(float dt) {
    // A hidden chart costs nothing here, and its timer stands still; SetChartShown draws it on
    // opening without waiting for the timer.
    if (!IsChartShown()) return;
    timer_ -= dt;
    if (timer_ > 0) return;
    timer_ = refreshInterval;
    Redraw();
}

void PetDayChart::Build() {
    GameObject* area = plot.get();
    // Runs on each redraw but builds once; a second pass would stack another 48 columns in the
    // plot.
    if (!area || !columns_.empty()) return;
    Scene& scene = *gameObject()->scene();
    auto make = [&](const char* name, Transform* parent, Color color) {
        GameObject* g = scene.CreateObject(name, parent);
        auto* rect = g->AddComponent<RectTransform>();
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->pivot = {0, 0};
        auto* image = g->AddComponent<Image>();
        image->color = color;
        image->raycastTarget = false;
        return image;
    };
    for (int i = 0; i < COLUMNS; ++i) {
        GameObject* col = scene.CreateObject("Column" + std::to_string(i), &area->transform());
        auto* rect = col->AddComponent<RectTransform>();
        // Anchors are fractions of the plot, so columns follow its width: column 12 of 48 starts
        // at 0.25.
        rect->anchorMin = {static_cast<float>(i) / COLUMNS, 0};
        rect->anchorMax = {static_cast<float>(i + 1) / COLUMNS, 1};
        rect->pivot = {0, 0};
        rect->sizeDelta = {0, 0};
        Column c;
        c.away = make("Away", &col->transform(), awayColor);
        c.energy = make("Energy", &col->transform(), energyColor);
        c.satiety = make("Satiety", &col->transform(), satietyColor);
        columns_.push_back(c);
    }
}

void PetDayChart::Redraw() {
    Build();
    GameObject* area = plot.get();
    SelectedPetInfo* panel = gameObject()->GetComponentInParent<SelectedPetInfo>();
    PetController2D* pet = panel ? panel->currentPet() : nullptr;
    // With no plot or no current pet the bars stay as they were last drawn.
    if (!area || !pet || columns_.empty()) return;
    const Vec2 size = area->GetComponent<RectTransform>() ? area->GetComponent<RectTransform>()->Size() : Vec2{0, 0};
    // In a plot 480 wide and 108 high, a column is 10 wide and each strip 50 high.
    const float colW = size.x / COLUMNS, strip = (size.y - STRIP_GAP) / 2;
    auto data = DayChartColumns(PetDayHistory::Get().Samples(pet->petId), engine().clock().Now(), COLUMNS);
    for (size_t i = 0; i < columns_.size(); ++i) {
        // Safe to index because both lists hold COLUMNS entries.
        const DayChartColumn& d = data[i];
        auto place = [&](Image* image, float y, float h, bool shown) {
            image->gameObject()->SetActive(shown);
            auto* r = image->gameObject()->GetComponent<RectTransform>();
            // One unit is left free on either side, which keeps neighbouring bars apart.
            r->anchoredPosition = {1, y};
            r->sizeDelta = {std::max(1.0f, colW - 2), h};
        };
        place(columns_[i].away, 0, size.y, d.away);
        // With strips of 50, energy stands on y 58, and a value of 80 is 40 high. The minimum of 2
        // keeps a value of 0 visible, unlike an away column.
        place(columns_[i].energy, strip + STRIP_GAP, std::max(2.0f, strip * d.energy / 100.0f), !d.away);
        place(columns_[i].satiety, 0, std::max(2.0f, strip * d.satiety / 100.0f), !d.away);
    }
}

int PetDayChart::AwayColumnsShown() const {
    int n = 0;
    for (const auto& c : columns_) n += c.away && c.away->gameObject()->activeSelf();
    return n;
}

}  // namespace pomelu
