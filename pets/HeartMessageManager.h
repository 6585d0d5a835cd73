#pragma once
// "+N" pop-ups next to pets when the player earns hearts: each pops in, floats up and fades while
// following its pet; any number can be on screen.
#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/SharedInstance.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/data/Json.h"

namespace pomelu {

class CanvasGroup;
class PetController2D;
class RectTransform;

class HeartMessageManager : public Component {
public:
    POMELU_COMPONENT(HeartMessageManager)
    POMELU_SERVICE(FindOnly, SceneTakeOver)
    static constexpr const char* DEFAULT_TEMPLATE = "UI/HeartMessage";

    // Settings.
    std::string heartMessagePrefab;  // template path; "" loads DEFAULT_TEMPLATE
    Ref<GameObject> targetCanvas;    // none: the first canvas found
    Vec2 offsetFromPet{100, 50};
    float displayDuration = 1.5f;
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.8f;
    float moveUpDistance = 80.0f;
    float scalePopDuration = 0.15f;
    float maxScaleEffect = 1.3f;

    struct HeartMessageInstance {
        Ref<GameObject> messageObject;
        Ref<PetController2D> pet;
        Ref<RectTransform> rectTransform;
        Ref<CanvasGroup> canvasGroup;
        Vec2 originalPosition;  // base position on the canvas
        bool isDestroyed = false;
    };

    // The registered manager, else the first one in the scene; none logs an error.
    static HeartMessageManager* Instance();

    // Shows "+amount" next to the pet.
    void ShowHeartGainMessage(PetController2D* pet, int heartAmount);
    // data = {pet, amount}; anything else does nothing.
    void ShowHeartGainMessageForPet(const std::vector<std::any>& data);

    const std::vector<std::shared_ptr<HeartMessageInstance>>& activeMessages() const { return activeMessages_; }
    // The pet's position on the target canvas plus offsetFromPet (canvas units from its centre).
    Vec2 CanvasPositionFor(const PetController2D& pet) const;
    // The position moved just enough that the pop-up, at its largest and highest, stays on screen.
    Vec2 KeptOnScreen(Vec2 position, const RectTransform& rect) const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void LateUpdate(float dt) override;

private:
    void PlayPopUp(const std::shared_ptr<HeartMessageInstance>& record);

    std::optional<Json> template_;
    std::vector<std::shared_ptr<HeartMessageInstance>> activeMessages_;
};

}  // namespace pomelu
