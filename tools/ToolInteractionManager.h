#pragma once
// Runs one tool use from start to end: enters tool-use mode from the toolkit, handles taps in the room
// (patting a pet, placing a toy on a free spot of the floor), refuses busy or bored pets with a bubble,
// keeps the tool-use panel's instruction up to date, pays the tool's hearts once in the rewarded
// ending, and two seconds after an ending goes back to the toolkit.
#include <memory>
#include <string>
#include <vector>

#include "core/SharedInstance.h"
#include "furniture/ToolUseFlow.h"
#include "persistence/ToolInfo.h"
#include "pets/PetNeedType.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/data/Json.h"

namespace pomelu {

class Collider2D;
class PetController2D;
class ToolUsePanelController;

class ToolInteractionManager : public Component, public IToolUseFlow {
public:
    POMELU_COMPONENT(ToolInteractionManager)
    POMELU_SERVICE(FindOnly, SceneTakeOver)
    static constexpr const char* PLAYING_MOUSE_MESSAGE = "我正在和玩具老鼠玩耍，请稍后再来~";

    // Settings.
    Ref<GameObject> toolUsePanel;  // object of the tool-use panel; else found in the scene
    std::string cannotInteractMessage = "{PetName} 对玩具感到厌倦，需要休息一下";
    std::string sleepingInteractionMessage = "{PetName} 正在睡觉呢，别打扰ta的美梦~";
    std::string eatingInteractionMessage = "{PetName} 正在专心吃饭，现在可不想玩玩具";
    std::string pattingInteractionMessage = "{PetName} 正在被摸摸呢，请等ta享受完再来";
    std::string attractedInteractionMessage = "{PetName} 被逗猫棒吸引了，无法进行其他互动";
    std::string catTeaserInteractionMessage = "{PetName} 正在玩逗猫棒呢，请等ta玩完再来";
    std::string cannotPlaceObjectMessage = "无法放置{ToolName}，请选择空旷处";
    std::string catTeaserExistsMessage = "已经有一个逗猫棒在使用中，请等它消失后再试";
    std::string otherFailureMessage = "{PetName} 现在无法进行玩具互动";
    float endingPhaseDuration = 2.0f;
    float interactionCooldown = 0.3f;
    // A toy placed with no free pet this close gets a toast naming the nearest one, which the view
    // then shows (the pets notice toys within this radius).
    float toyNoticeRadius = 5.0f;
    std::string noPetInRangeMessage = "附近没有空闲的宠物，离{ToolName}最近的{PetName}在{Distance}米外，镜头带你去找它";
    std::string noFreePetMessage = "现在没有空闲的宠物：它们在睡觉、吃饭、玩耍或玩累了";

    // The registered manager, else the one in the scene (registered then), else none with a warning.
    static ToolInteractionManager* Instance();

    ToolInfo* CurrentTool() const { return GetCurrentTool(); }
    ToolInfo* GetCurrentTool() const;
    int CurrentToolIndex() const { return currentToolIndex_; }
    bool IsUsingTool() const { return isUsingTool_; }
    // Whether this frame's tap was handled as tool use (it then selects nothing in the room).
    bool TookTapThisFrame() const;
    // An ending sequence is running.
    bool IsInEndingPhase() const { return ending_.IsRunning(); }
    // The tool list of the wallet (empty, with an error, without one).
    std::vector<std::shared_ptr<ToolInfo>> GetTools() const;

    void StartToolUse(int toolIndex);
    // One tap in tool-use mode at the primary pointer.
    void TryInteractWithPet();
    // The same for a screen point (the tap handler passes the pointer).
    void TryInteractAt(Vec2 screenPoint);
    void InteractWithPet(PetController2D* pet);
    void TryPlaceObject(Vec3 position);
    void PlaceObject(Vec3 position);
    bool CanPlaceObjectAt(Vec3 position, float checkRadius) const;
    float GetToolDetectionRadius() const;
    static float GetColliderRadius(const Collider2D* collider);
    static bool IsInteractionBasedTool(const std::string& toolName);

    void UpdateToInteractingInstructionText(const std::string& toolName, PetController2D* pet) override;
    void UpdateToInteractedInstructionText(const std::string& toolName, PetController2D* pet);
    void RestoreOriginalInstructionText(const std::string& toolName);
    void StartInteractionEndingPhase(const std::string& toolName, PetController2D* pet) override;
    void StartNoInteractionEndingPhase(const std::string& toolName) override;
    void CancelToolUse();
    void ReturnToToolkit();

    std::string ReplaceTextSymbols(const std::string& text, PetController2D* pet, int heartReward) const;
    std::string ReplaceToolNameInMessage(const std::string& message) const;
    void ShowPetMessage(PetController2D* pet, const std::string& message, PetNeedType bubbleType);
    void ShowPetMessage(PetController2D* pet, const std::string& message);
    void ShowGeneralMessage(const std::string& message);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Update(float dt) override;
    void OnDestroy() override;

    // The nearest pet that could notice a toy (awake, not busy, not bored), with its distance.
    PetController2D* NearestFreePet(Vec3 position, float* distance = nullptr) const;

private:
    void HintWhenNoPetInRange(Vec3 position);
    ToolUsePanelController* Panel() const;
    bool OnFloor(Vec3 position) const;
    bool CooldownPassed();
    void EndUse();
    Coroutine RewardedEnding(std::string toolName, Ref<PetController2D> pet);
    Coroutine NoInteractionEnding(std::string toolName);
    void WatchPlacedToy();

    int currentToolIndex_ = -1;
    bool isUsingTool_ = false;
    int64_t tapFrame_ = -1;  // frame of the last tap handled as tool use
    float lastInteractionTime_ = 0;
    CoroutineHandle ending_;
    // The toy placed by this use; when it goes away and no ending came, the use ends without reward.
    Ref<GameObject> placedToy_;
    bool watchingToy_ = false;
};

// The largest collider radius of a template's enabled colliders (its root and active children),
// or 0 when it has none.
float TemplateColliderRadius(const Json& tmpl);

}  // namespace pomelu
