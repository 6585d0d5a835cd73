/*
 * Turns a pending absence report into a card, at most once for the absence last noted. Update
 * waits until start-up is over, takes the report from the ledger and passes it to Offer, which
 * filters it, composes the texts, shows the card and stores the report's key in the settings.
 * Opening also registers the card with UIManager, so a back action reaches the same Close as a
 * tap.
 */
#include "ui/WelcomeBackCard.h"

#include "core/GameState.h"
#include "furniture/FoodController.h"
#include "persistence/PlayerSettings.h"
#include "pets/AwayLedger.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/WelcomeBackStory.h"

namespace pomelu {

namespace {
void SetTextOf(const Ref<GameObject>& ref, const std::string& text) {
    if (auto* t = ComponentOf<Text>(ref)) t->SetText(text);
}
}  // namespace

void WelcomeBackCard::Fields(FieldVisitor& v) {
    v("dim", dim);
    v("card", card);
    v("awayText", awayText);
    v("petsText", petsText);
    v("nowText", nowText);
    v("adviceText", adviceText);
}

void WelcomeBackCard::Awake() {
    int i = 0;
    // The index moves on only for an object that has a Button, so the connections fill the array
    // from the front and never pass its two places.
    for (const Ref<GameObject>* ref : {&dim, &card})
        if (auto* b = ComponentOf<Button>(*ref)) clicks_[i++] = b->onClick.Connect([this] { Close(); });
    if (GameObject* g = dim.get()) g->SetActive(false);
    if (GameObject* g = card.get()) g->SetActive(false);
}

void WelcomeBackCard::OnDestroy() {
    for (auto& h : clicks_)
        h.Disconnect();
    // The manager may be gone before the card; then the Ref gives null and there is nothing to
    // remove.
    if (auto* ui = dynamic_cast<UIManager*>(backOwner_.get())) ui->RemoveBackTarget(backId_);
}

bool WelcomeBackCard::IsOpen() const {
    GameObject* g = card.get();
    return g && g->activeSelf();
}

void WelcomeBackCard::Update(float) {
    // The room's start-up charges the pets before the room is uncovered; a return from the background
    // charges them in the frame of the resume.
    if (GameState::IsInitializing()) return;
    // Reached only after start-up, so a report that arrives earlier stays in the ledger until the
    // room is ready.
    AwayLedger* ledger = engine().FindService<AwayLedger>();
    if (!ledger || !ledger->HasPending()) return;
    if (auto report = ledger->Take()) Offer(*report);
}

bool WelcomeBackCard::Offer(const AwayReport& report) {
    if (!ShouldWelcomeBack(report)) return false;
    PlayerSettings& settings = PlayerSettings::Get();
    const std::string key = report.Key();
    Json told = settings.Value(SETTINGS_KEY);
    // A missing or malformed record counts as not told. Only the latest key is stored, so this
    // compares with the last absence shown.
    if (told.is_object() && told.value("toldFor", std::string()) == key) return false;

    bool anyBowlEmpty = false;
    for (auto* bowl : engine().scenes().FindObjectsOfType<FoodController>()) anyBowlEmpty = anyBowlEmpty || bowl->IsEmpty();
    WelcomeBackStory story = ComposeWelcomeBack(report, anyBowlEmpty);
    std::string pets;
    // The line break goes before each line but the first, so two lines give one break and no empty
    // line at the end.
    for (const auto& line : story.petLines) pets += (pets.empty() ? "" : "\n") + line;
    SetTextOf(awayText, story.away);
    SetTextOf(petsText, pets);
    SetTextOf(nowText, story.now);
    SetTextOf(adviceText, story.advice);
    if (GameObject* g = dim.get()) g->SetActive(true);
    if (GameObject* g = card.get()) g->SetActive(true);
    RegisterBack();

    // Starts from the stored object so that other entries in it survive; only toldFor is replaced.
    Json record = told.is_object() ? told : Json::object();
    record["toldFor"] = key;
    settings.SetValue(SETTINGS_KEY, record);
    engine().log().Info("[WelcomeBackCard] 欢迎回来: " + story.away + "；" + story.advice);
    return true;
}

void WelcomeBackCard::Close() {
    if (GameObject* g = dim.get()) g->SetActive(false);
    if (GameObject* g = card.get()) g->SetActive(false);
}

void WelcomeBackCard::RegisterBack() {
    // Registers once for as long as that manager lives. Without a manager nothing is stored, and
    // the next card shown tries again.
    if (backOwner_.get()) return;
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    backOwner_ = Ref<Component>(ui);
    backId_ = ui->AddBackTarget(this, [this] { return IsOpen(); }, [this] { Close(); });
}

}  // namespace pomelu
