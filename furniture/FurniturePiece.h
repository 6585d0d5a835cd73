#pragma once
// What every furniture piece shares: its kind, identifier and display name, the selection flag, and
// the save-record plumbing (the registry's reader, applying a record of its own type).
//
//     class TVController : public FurniturePieceOf<TVSaveData> {
//         TVController() : FurniturePieceOf(FurnitureType::TV, "电视机") {}
//         void Awake() override { FurniturePieceOf::Awake(); ... }   // registers the reader
//         TVSaveData CurrentRecord() override;                        // live state as a record
//         void ApplyRecord(const TVSaveData& record) override;
//     };
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "furniture/FurnitureType.h"
#include "furniture/ISelectableFurniture.h"
#include "furniture/ISpawnableFurniture.h"
#include "persistence/FurnitureSaveSource.h"
#include "platform/core/Component.h"

namespace pomelu {

class FurniturePiece : public Component, public ISelectableFurniture, public ISpawnableFurniture {
public:
    FurniturePiece(pomelu::FurnitureType kind, std::string defaultName)
        : furnitureName_(std::move(defaultName)), kind_(kind) {}

    // ISelectableFurniture. The kind is one value, kind_: the contracts read it as text here and as the
    // enumeration in SpawnableFurnitureType.
    std::string FurnitureType() const final { return FurnitureTypeName(kind_); }
    std::string FurnitureName() const final { return furnitureName_; }
    bool IsSelected() const final { return isSelected_; }
    void SetIsSelected(bool selected) final { isSelected_ = selected; }
    GameObject* SceneObject() const final { return gameObject(); }
    void OnSelected() override { isSelected_ = true; }
    void OnDeselected() override { isSelected_ = false; }
    std::shared_ptr<const Sprite> GetIcon() const override { return nullptr; }

    // ISpawnableFurniture
    std::string FurnitureId() const final { return furnitureId_; }
    void SetFurnitureId(const std::string& id) final { furnitureId_ = id; }
    pomelu::FurnitureType SpawnableFurnitureType() const final { return kind_; }
    void SetFurnitureName(const std::string& name) final { furnitureName_ = name; }

protected:
    // The sprite of that name from the library; none for an empty or unknown name.
    std::shared_ptr<const Sprite> SpriteNamed(const std::string& name) const;
    // A copy of the effect template at the spawn point's position, unrotated, as its child; none for an
    // empty template or no spawn point.
    GameObject* SpawnEffect(const std::string& prefab, GameObject* spawnPoint);

    std::string furnitureId_;
    std::string furnitureName_;
    bool isSelected_ = false;

private:
    pomelu::FurnitureType kind_;
};

// A piece whose save record is a `Record`.
template <class Record>
class FurniturePieceOf : public FurniturePiece {
public:
    using FurniturePiece::FurniturePiece;

    // Registers the registry's reader of this piece; a piece's own Awake calls this first.
    void Awake() override {
        saveSource_ = FurnitureSaveSources::Get().AddSource<Record>(this, [this] { return CurrentRecord(); });
    }

    // The live state as a record.
    virtual Record CurrentRecord() = 0;
    // Applies a record of the piece's own type.
    virtual void ApplyRecord(const Record& record) = 0;

    void InitializeFromSaveData(const SaveRecord& record) final {
        if (const auto* own = record.template As<Record>()) ApplyRecord(*own);
        else OnForeignRecord(record);
    }
    SaveRecord GetSaveData() final { return CurrentRecord(); }

protected:
    // A record of another type (or none) was handed in; ignored unless a piece says otherwise.
    virtual void OnForeignRecord(const SaveRecord&) {}

private:
    FurnitureSaveRegistration saveSource_;  // lets the registry's sync read this piece
};

}  // namespace pomelu
