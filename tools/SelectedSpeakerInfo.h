#pragma once
// The selected speaker's panel: name, picture, current track, play/pause, previous and next. Pops in
// on SpeakerSelected, away on SpeakerUnselected for its speaker or when another kind is selected.
#include <string>

#include "platform/core/Object.h"
#include "tools/PopInfoPanel.h"
#include "ui/PanelContracts.h"

namespace pomelu {

class SpeakerController;

class SelectedSpeakerInfo : public PopInfoPanel, public ISelectedSpeakerInfoPanel {
public:
    POMELU_COMPONENT(SelectedSpeakerInfo)

    // Settings.
    Ref<GameObject> speakerNameText, currentTrackText, speakerImage, playPauseButton, previousButton, nextButton,
        playPauseIcon;
    std::string playIcon, pauseIcon;  // sprite names

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;

    SpeakerController* currentSpeaker() const { return currentSpeaker_.get(); }
    void OnPlayPauseClicked();
    void OnPreviousClicked();
    void OnNextClicked();

protected:
    bool HasCurrent() const override { return currentSpeaker_.get() != nullptr; }
    void ClearCurrent() override { currentSpeaker_ = {}; }
    void Refresh() override;

private:
    void WriteSpeaker();
    void UpdatePlayPauseIcon();
    Ref<SpeakerController> currentSpeaker_;
    bool shown_ = false;
};

}  // namespace pomelu
