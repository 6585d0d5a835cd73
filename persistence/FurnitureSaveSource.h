#pragma once
// How live furniture hands its save record to the runtime registry, without the save code knowing the
// furniture classes. Each piece registers a reader for its kind when it is created and keeps the
// returned registration as a member, so it is dropped with the piece:
//
//     class FoodController : public Component {
//         FurnitureSaveRegistration saveSource_;
//         void Awake() override {
//             saveSource_ = FurnitureSaveSources::Get().AddFood(this, [this] { return GetSaveData(); });
//         }
//         FoodSaveData GetSaveData() const;
//     };
//
// The registry's sync and food check read the records of every registered piece whose owner is alive
// and active, in registration order; a kind with no such piece counts as "not loaded" and its saved
// list is left alone. Food bowls and plants also call GameDataManager's OnFoodDataChanged /
// OnPlantDataChanged themselves when their state changes outside of loading, and the speaker and TV
// panels call OnFurnitureDataChanged when the player switches them: each writes the save at once.
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "persistence/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace pomelu {

class FurnitureSaveSources;

// One registered reader; removes it when destroyed or reset. Move-only.
class FurnitureSaveRegistration {
public:
    FurnitureSaveRegistration() = default;
    ~FurnitureSaveRegistration() { Reset(); }
    FurnitureSaveRegistration(FurnitureSaveRegistration&& o) noexcept : token_(std::move(o.token_)) {}
    FurnitureSaveRegistration& operator=(FurnitureSaveRegistration&& o) noexcept {
        if (this != &o) {
            Reset();
            token_ = std::move(o.token_);
        }
        return *this;
    }
    FurnitureSaveRegistration(const FurnitureSaveRegistration&) = delete;
    FurnitureSaveRegistration& operator=(const FurnitureSaveRegistration&) = delete;

    void Reset() {
        if (token_) *token_ = false;
        token_.reset();
    }
    bool active() const { return token_ && *token_; }

private:
    friend class FurnitureSaveSources;
    explicit FurnitureSaveRegistration(std::shared_ptr<bool> token) : token_(std::move(token)) {}
    std::shared_ptr<bool> token_;  // false once the registration ended
};

// Engine service: the readers of the live furniture, by kind.
class FurnitureSaveSources {
public:
    static FurnitureSaveSources& Get();

    [[nodiscard]] FurnitureSaveRegistration AddFood(Component* owner, std::function<FoodSaveData()> read);
    [[nodiscard]] FurnitureSaveRegistration AddPlant(Component* owner, std::function<PlantSaveData()> read);
    [[nodiscard]] FurnitureSaveRegistration AddSpeaker(Component* owner, std::function<SpeakerSaveData()> read);
    [[nodiscard]] FurnitureSaveRegistration AddTV(Component* owner, std::function<TVSaveData()> read);
    // The reader of record type R (one of the four above).
    template <class R>
    [[nodiscard]] FurnitureSaveRegistration AddSource(Component* owner, std::function<R()> read) {
        if constexpr (std::is_same_v<R, FoodSaveData>) return AddFood(owner, std::move(read));
        else if constexpr (std::is_same_v<R, PlantSaveData>) return AddPlant(owner, std::move(read));
        else if constexpr (std::is_same_v<R, SpeakerSaveData>) return AddSpeaker(owner, std::move(read));
        else {
            static_assert(std::is_same_v<R, TVSaveData>, "no furniture record of this type");
            return AddTV(owner, std::move(read));
        }
    }

    // Saved records that could not be spawned (empty or unknown configId, a broken template): written
    // back untouched next to the live pieces' records, so a sync never drops them. Room start-up
    // clears them before it spawns the save.
    void ClearUnspawned();
    void KeepUnspawned(const FoodSaveData& r) { unspawnedFoods_.push_back(r); }
    void KeepUnspawned(const PlantSaveData& r) { unspawnedPlants_.push_back(r); }
    void KeepUnspawned(const SpeakerSaveData& r) { unspawnedSpeakers_.push_back(r); }
    void KeepUnspawned(const TVSaveData& r) { unspawnedTVs_.push_back(r); }
    // Live records followed by the unspawned ones; empty when no piece of the kind is live.
    std::vector<FoodSaveData> FoodRecords() { return WithUnspawned(Foods(), unspawnedFoods_); }
    std::vector<PlantSaveData> PlantRecords() { return WithUnspawned(Plants(), unspawnedPlants_); }
    std::vector<SpeakerSaveData> SpeakerRecords() { return WithUnspawned(Speakers(), unspawnedSpeakers_); }
    std::vector<TVSaveData> TVRecords() { return WithUnspawned(TVs(), unspawnedTVs_); }

    // Current records of the live pieces of a kind, in registration order.
    std::vector<FoodSaveData> Foods() { return Read(foods_); }
    std::vector<PlantSaveData> Plants() { return Read(plants_); }
    std::vector<SpeakerSaveData> Speakers() { return Read(speakers_); }
    std::vector<TVSaveData> TVs() { return Read(tvs_); }

private:
    template <class R>
    struct Entry {
        Ref<Component> owner;
        std::shared_ptr<bool> token;
        std::function<R()> read;
        bool Live() const {
            Component* c = owner.get();
            return *token && c && c->gameObject() && c->gameObject()->activeInHierarchy();
        }
    };

    template <class R>
    FurnitureSaveRegistration Add(std::vector<Entry<R>>& list, Component* owner, std::function<R()> read) {
        auto token = std::make_shared<bool>(owner && read);
        if (*token) list.push_back(Entry<R>{Ref<Component>(owner), token, std::move(read)});
        return FurnitureSaveRegistration(token);
    }

    template <class R>
    std::vector<R> Read(std::vector<Entry<R>>& list) {
        std::erase_if(list, [](const Entry<R>& e) { return !*e.token || !e.owner.get(); });
        std::vector<R> out;
        auto snapshot = list;  // a reader may register or drop pieces
        for (auto& e : snapshot)
            if (e.Live()) out.push_back(e.read());
        return out;
    }

    template <class R>
    static std::vector<R> WithUnspawned(std::vector<R> live, const std::vector<R>& kept) {
        if (!live.empty()) live.insert(live.end(), kept.begin(), kept.end());
        return live;
    }

    std::vector<FoodSaveData> unspawnedFoods_;
    std::vector<PlantSaveData> unspawnedPlants_;
    std::vector<SpeakerSaveData> unspawnedSpeakers_;
    std::vector<TVSaveData> unspawnedTVs_;
    std::vector<Entry<FoodSaveData>> foods_;
    std::vector<Entry<PlantSaveData>> plants_;
    std::vector<Entry<SpeakerSaveData>> speakers_;
    std::vector<Entry<TVSaveData>> tvs_;
};

}  // namespace pomelu
