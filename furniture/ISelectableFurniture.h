#pragma once
// A furniture piece the player can tap to select (food bowl, plant, speaker, TV).
// The FurnitureManager owns the one selection and calls these hooks.
#include <memory>
#include <string>

#include "furniture/FurnitureType.h"

namespace pomelu {

class GameObject;
struct Sprite;

class ISelectableFurniture {
public:
    virtual ~ISelectableFurniture() = default;

    // The kind as text: "Food", "Plant", "Speaker" or "TV" (exact case); the manager dispatches on it.
    // Note: inside an implementing class this member hides the enum; write pomelu::FurnitureType there.
    virtual std::string FurnitureType() const = 0;
    // Display name of the piece.
    virtual std::string FurnitureName() const = 0;
    // Whether the piece is selected.
    virtual bool IsSelected() const = 0;
    // Set to true by the manager when the piece becomes the selection.
    virtual void SetIsSelected(bool selected) = 0;
    // The scene object carrying the piece.
    virtual GameObject* SceneObject() const = 0;
    // Runs after the piece became the selection (visual feedback, panels).
    virtual void OnSelected() = 0;
    // Runs when the piece loses the selection; must reset IsSelected to false itself.
    virtual void OnDeselected() = 0;
    // Picture the information panels show for the piece (may be none).
    virtual std::shared_ptr<const Sprite> GetIcon() const = 0;
};

}  // namespace pomelu
