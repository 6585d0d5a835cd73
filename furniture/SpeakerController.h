#pragma once
// The speaker: plays its playlist one track after another, pauses and resumes where it stopped,
// skips both ways, and shows a sound-wave effect while playing. Selectable and spawnable.
#include <memory>
#include <string>
#include <vector>

#include "furniture/ISelectableFurniture.h"
#include "furniture/ISpawnableFurniture.h"
#include "persistence/FurnitureSaveSource.h"
#include "platform/core/Component.h"

namespace pomelu {

class AudioSource;
struct SpeakerSaveData;

class SpeakerController : public Component, public ISelectableFurniture, public ISpawnableFurniture {
public:
    POMELU_COMPONENT(SpeakerController)

    // Settings.
    std::string speakerName = "音响";
    std::string speakerIcon;                 // sprite name
    std::string configId = "Speaker_Basic";
    std::string saveDataId;
    std::vector<std::string> musicTracks;   // clip resource paths ("Audio/Track_Meadow"); "" holds no track
    std::string soundWaveEffectPrefab;      // template path; "" shows nothing
    Ref<GameObject> effectSpawnPoint;       // none: the speaker itself
    std::string furnitureId;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void TogglePlayPause();
    void PlayMusic();
    void PauseMusic();
    void StopMusic();
    void NextTrack();
    void PreviousTrack();
    // The track's name, "未知曲目" for an empty entry, "无曲目" without a valid track.
    std::string GetCurrentTrackName() const;
    bool IsPlaying() const { return isPlaying_; }
    int CurrentTrackIndex() const { return currentTrackIndex_; }
    int TotalTracks() const { return static_cast<int>(musicTracks.size()); }
    bool HasSoundWaveEffect() const { return currentSoundWaveEffect_.get() != nullptr; }
    float pausedTime() const { return pausedTime_; }
    AudioSource* audioSource() const { return audioSource_; }
    SpeakerSaveData GetSpeakerSaveData() const;
    void LoadFromSaveData(const SpeakerSaveData& record);

    // ISelectableFurniture
    std::string FurnitureType() const override { return "Speaker"; }
    std::string FurnitureName() const override { return speakerName; }
    bool IsSelected() const override { return isSelected_; }
    void SetIsSelected(bool s) override { isSelected_ = s; }
    GameObject* SceneObject() const override { return gameObject(); }
    void OnSelected() override { isSelected_ = true; }
    void OnDeselected() override { isSelected_ = false; }
    std::shared_ptr<const Sprite> GetIcon() const override;

    // ISpawnableFurniture
    std::string FurnitureId() const override { return furnitureId; }
    void SetFurnitureId(const std::string& id) override { furnitureId = id; }
    pomelu::FurnitureType SpawnableFurnitureType() const override { return pomelu::FurnitureType::Speaker; }
    void SetFurnitureName(const std::string& n) override { speakerName = n; }
    void InitializeFromSaveData(const SaveRecord& record) override;
    SaveRecord GetSaveData() override;
    void GenerateFurnitureId() override;

private:
    void CreateSoundWaveEffect();
    void DestroySoundWaveEffect();
    Coroutine PlayAfterOneFrame();

    AudioSource* audioSource_ = nullptr;
    bool isPlaying_ = false;
    int currentTrackIndex_ = 0;
    float pausedTime_ = 0;
    bool wasPlayingLastFrame_ = false;
    Ref<GameObject> currentSoundWaveEffect_;
    bool isSelected_ = false;
    FurnitureSaveRegistration saveSource_;  // lets the registry's sync read this piece
};

}  // namespace pomelu
