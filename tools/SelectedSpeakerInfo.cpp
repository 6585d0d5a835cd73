/*
 * Follows speaker selection events and acts as a remote control for the speaker held in
 * currentSpeaker_. Each button handler changes the speaker first, then reports the change to the
 * data registry, and finally redraws from the speaker's new state. The panel keeps no playback
 * state of its own. shown_ marks a panel opened by a selection, which lets Update close it once if
 * the speaker disappears.
 */
#include "tools/SelectedSpeakerInfo.h"

#include "furniture/SelectionEvents.h"
#include "furniture/SpeakerController.h"
#include "persistence/GameDataManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tools/UIRefs.h"

namespace pomelu {

void SelectedSpeakerInfo::Fields(FieldVisitor& v) {
    PopFields(v);
    v("speakerNameText", speakerNameText);
    v("currentTrackText", currentTrackText);
    v("speakerImage", speakerImage);
    v("playPauseButton", playPauseButton);
    v("previousButton", previousButton);
    v("nextButton", nextButton);
    v("playPauseIcon", playPauseIcon);
    v("playIcon", playIcon);
    v("pauseIcon", pauseIcon);
}

void SelectedSpeakerInfo::Awake() { PreparePop(); }

void SelectedSpeakerInfo::Start() {
    listeners_.push_back(EventManager::Instance().Listen<CustomEventType::SpeakerSelected>(this, [this](SpeakerController* s) {
        // Stored even when null: the panel isn't popped in then, and if it was open, Update finds
        // no speaker and closes it.
        currentSpeaker_ = Ref<SpeakerController>(s);
        if (s) {
            shown_ = true;
            ShowPop();
        }
    }));
    listeners_.push_back(EventManager::Instance().Listen<CustomEventType::SpeakerUnselected>(this, [this](SpeakerController* s) {
        // Only the current speaker's deselection closes the panel. If B is selected before A's
        // deselection arrives, the late event is ignored and B stays shown.
        if (s && s == currentSpeaker_.get()) {
            shown_ = false;
            HidePop();
        }
    }));
    ListenToOtherSelections(true);
    Bind(playPauseButton, [this] { OnPlayPauseClicked(); });
    Bind(previousButton, [this] { OnPreviousClicked(); });
    Bind(nextButton, [this] { OnNextClicked(); });
}

void SelectedSpeakerInfo::Update(float) {
    // Runs once per vanished speaker, since shown_ is cleared together with the closing.
    if (shown_ && !currentSpeaker_.get()) {
        shown_ = false;
        HidePop();
    }
    if (!currentSpeaker_.get()) shown_ = false;
}

void SelectedSpeakerInfo::Refresh() {
    SpeakerController* speaker = currentSpeaker_.get();
    if (!speaker) return;
    if (auto* t = ComponentOf<Text>(speakerNameText)) t->SetText(speaker->FurnitureName());
    if (auto* t = ComponentOf<Text>(currentTrackText)) t->SetText(speaker->GetCurrentTrackName());
    if (auto* image = ComponentOf<Image>(speakerImage)) {
        image->SetSprite(speaker->speakerIcon);
        // Without an icon the image is made fully transparent, so no blank rectangle appears. With
        // one, white at full alpha draws the sprite in its own colours.
        image->color = speaker->speakerIcon.empty() ? Color{0, 0, 0, 0} : Color{1, 1, 1, 1};
        image->preserveAspect = true;
    }
    UpdatePlayPauseIcon();
}

void SelectedSpeakerInfo::UpdatePlayPauseIcon() {
    SpeakerController* speaker = currentSpeaker_.get();
    // The icon shows what a press will do: pause while playing, play while paused.
    if (auto* icon = ComponentOf<Image>(playPauseIcon); icon && speaker)
        icon->SetSprite(speaker->IsPlaying() ? pauseIcon : playIcon);
}

// The player's choice of music is worth a write at once.
void SelectedSpeakerInfo::WriteSpeaker() {
    // Uses the registry only if one already exists; otherwise the change stays on the speaker
    // alone.
    if (auto* registry = GameDataManager::FindExisting()) registry->OnFurnitureDataChanged();
}

void SelectedSpeakerInfo::OnPlayPauseClicked() {
    SpeakerController* speaker = currentSpeaker_.get();
    if (!speaker) return;
    speaker->TogglePlayPause();
    WriteSpeaker();
    // Toggling leaves name and track as they were, so the icon alone is redrawn. The previous and
    // next buttons need the full Refresh for the new track name.
    UpdatePlayPauseIcon();
    engine().log().Info(std::string("[SelectedSpeakerInfo] 播放/暂停: ") + (speaker->IsPlaying() ? "播放" : "暂停"));
}

void SelectedSpeakerInfo::OnPreviousClicked() {
    SpeakerController* speaker = currentSpeaker_.get();
    if (!speaker) return;
    speaker->PreviousTrack();
    WriteSpeaker();
    Refresh();
    engine().log().Info("[SelectedSpeakerInfo] 上一首: " + speaker->GetCurrentTrackName());
}

void SelectedSpeakerInfo::OnNextClicked() {
    SpeakerController* speaker = currentSpeaker_.get();
    // With no speaker held, as after its removal, the click does nothing.
    if (!speaker) return;
    speaker->NextTrack();
    WriteSpeaker();
    Refresh();
    engine().log().Info("[SelectedSpeakerInfo] 下一首: " + speaker->GetCurrentTrackName());
}

}  // namespace pomelu
