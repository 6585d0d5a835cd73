#pragma once
// A furniture piece the FurnitureSpawner creates from a save record and registers by identifier.
#include <string>

#include "furniture/FurnitureType.h"
#include "furniture/SaveRecord.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace pomelu {

class ISpawnableFurniture {
public:
    virtual ~ISpawnableFurniture() = default;

    // Identifier of the piece in the world; key of the spawner's registry.
    virtual std::string FurnitureId() const = 0;
    virtual void SetFurnitureId(const std::string& id) = 0;
    // Kind of the piece.
    virtual pomelu::FurnitureType SpawnableFurnitureType() const = 0;
    // Display name (same value as the selectable name).
    virtual std::string FurnitureName() const = 0;
    virtual void SetFurnitureName(const std::string& name) = 0;
    // World position of the scene object.
    virtual Vec3 Position() const { return SceneObject()->transform().position(); }
    virtual void SetPosition(const Vec3& position) { SceneObject()->transform().SetPosition(position); }
    // The scene object carrying the piece.
    virtual GameObject* SceneObject() const = 0;
    // Applies `record` when it is this piece's own record type; any other record is ignored.
    virtual void InitializeFromSaveData(const SaveRecord& record) = 0;
    // A new record of the piece's own type filled from its live state.
    virtual SaveRecord GetSaveData() = 0;
    // Gives the piece an identifier by its own rule (bowls, speakers, TVs only when they have none).
    virtual void GenerateFurnitureId() = 0;
};

}  // namespace pomelu
