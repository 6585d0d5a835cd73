/*
 * Holds one tool use as state: the tool index, the in-use flag, the placed toy with its watch
 * flag, and the running ending. StartToolUse sets it up, and Update turns each accepted press into
 * a raycast that leads to InteractWithPet or TryPlaceObject. Success clears isUsingTool_ but keeps
 * currentToolIndex_, because the instruction and ending methods still find the tool through
 * GetCurrentTool. The use then finishes in an ending coroutine, started by a flow call or by
 * WatchPlacedToy, or at once for tools that need no pet. EndUse drops the index, so text that
 * needs the tool must be set before it runs.
 */
#include "tools/ToolInteractionManager.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/SharedInstance.h"
#include "furniture/CatTeaserController.h"
#include "furniture/FoodController.h"
#include "furniture/RoomInput.h"
#include "furniture/ToyMouseController.h"
#include "persistence/PlayerManager.h"
#include "pets/HeartMessageManager.h"
#include "pets/PetController2D.h"
#include "pets/PetManager.h"
#include "pets/PetMessageManager.h"
#include "pets/PetSpawner.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMeshService.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "tools/ToolUsePanelController.h"
#include "ui/ToastManager.h"
#include "ui/UIManager.h"

namespace pomelu {

namespace {
// Continues after the inserted text, so a replacement that contains the token is not scanned
// again: "a" to "aa" turns "a" into "aa" and stops. An empty token returns early because find
// would match it at every position and the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) s.replace(pos, from.size(), to);
}

// Half the diagonal of the scaled box, the radius of the circle around it: size 3 by 4 at scale 1
// gives 2.5. Squaring makes the sign of a mirrored scale irrelevant.
float BoxRadius(Vec2 size, Vec2 scale) {
    float w = size.x * scale.x, h = size.y * scale.y;
    return 0.5f * std::sqrt(w * w + h * h);
}

// Falls back as a whole when the key is missing or not an object, and per axis otherwise: {"x": 2}
// with fallback {1, 1} gives {2, 1}.
Vec2 JsonVec2(const Json& j, const char* key, Vec2 fallback) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return fallback;
    return {it->value("x", fallback.x), it->value("y", fallback.y)};
}

// Walks the template tree depth first and raises best, which the whole recursion shares by
// reference. Each collider is measured with the scale of the object that carries it.
void CollectRadius(const Json& obj, bool root, float& best) {
    if (!obj.is_object()) return;
    // An inactive child is left out together with its whole subtree, since the return comes before
    // its children are visited. The root's own active flag is ignored.
    if (!root && !obj.value("active", true)) return;
    Vec2 scale = JsonVec2(obj, "scale", {1, 1});
    if (auto comps = obj.find("components"); comps != obj.end() && comps->is_array()) {
        for (const Json& c : *comps) {
            if (!c.is_object() || !c.value("enabled", true)) continue;
            std::string type = c.value("type", std::string());
            float r = 0;
            if (type == "CircleCollider2D") r = c.value("radius", 0.5f) * std::max(scale.x, scale.y);
            else if (type == "BoxCollider2D") r = BoxRadius(JsonVec2(c, "size", {1, 1}), scale);
            else if (type == "CapsuleCollider2D") {
                // A capsule counts as half its longer scaled side: the default 0.5 by 1 at scale 1
                // gives 0.5.
                Vec2 size = JsonVec2(c, "size", {0.5f, 1.0f});
                r = 0.5f * std::max(size.x * scale.x, size.y * scale.y);
            }
            // Components that are not one of the three collider types leave r at 0 and so change
            // nothing.
            best = std::max(best, r);
        }
    }
    if (auto kids = obj.find("children"); kids != obj.end() && kids->is_array())
        for (const Json& k : *kids) CollectRadius(k, false, best);
}
}  // namespace

// Works on the template data, so the needed space is known before anything is instantiated. A root
// circle of radius 0.5 at scale 2 and a child box of 3 by 4 at scale 1 give 1 and 2.5, so the
// result is 2.5.
float TemplateColliderRadius(const Json& tmpl) {
    float best = 0;
    CollectRadius(tmpl, true, best);
    return best;
}

ToolInteractionManager* ToolInteractionManager::Instance() {
    if (auto* m = ServiceOf<ToolInteractionManager>()) return m;
    Engine::Get().log().Warning("场景中未找到ToolInteractionManager实例！请确保场景中有ToolInteractionManager组件。");
    return nullptr;
}

void ToolInteractionManager::Fields(FieldVisitor& v) {
    v("toolUsePanel", toolUsePanel);
    v("cannotInteractMessage", cannotInteractMessage);
    v("sleepingInteractionMessage", sleepingInteractionMessage);
    v("eatingInteractionMessage", eatingInteractionMessage);
    v("pattingInteractionMessage", pattingInteractionMessage);
    v("attractedInteractionMessage", attractedInteractionMessage);
    v("catTeaserInteractionMessage", catTeaserInteractionMessage);
    v("cannotPlaceObjectMessage", cannotPlaceObjectMessage);
    v("catTeaserExistsMessage", catTeaserExistsMessage);
    v("otherFailureMessage", otherFailureMessage);
    v("endingPhaseDuration", endingPhaseDuration);
    v("interactionCooldown", interactionCooldown);
    v("toyNoticeRadius", toyNoticeRadius);
    v("noPetInRangeMessage", noPetInRangeMessage);
    v("noFreePetMessage", noFreePetMessage);
}

// When JoinServices refuses this instance, the tap filter is not installed either, so the filter
// keeps answering for whichever manager set it.
void ToolInteractionManager::Awake() {
    if (!JoinServices(this)) return;
    // Taps on the room belong to the tool while one is in use (pet and furniture selection step
    // aside), including the tap that ended the use this frame: one tap goes to one thing.
    Ref<ToolInteractionManager> self(this);
    // OnDestroy does not take this function out of the filter, so it holds a Ref and tests it
    // before use instead of capturing this. Without a manager it answers false and room taps
    // select as usual.
    engine().Service<RoomInputFilter>().isUsingTool = [self] {
        auto* m = self.get();
        return m && (m->IsUsingTool() || m->TookTapThisFrame());
    };
}

void ToolInteractionManager::OnDestroy() { LeaveServices(this); }

// Looks the tool up anew on each call. Null means no wallet or no use under way (index -1), so
// callers must test it. It still returns the tool after isUsingTool_ has been cleared, until
// EndUse resets the index.
ToolInfo* ToolInteractionManager::GetCurrentTool() const {
    PlayerManager* wallet = PlayerManager::Instance();
    if (!wallet || currentToolIndex_ < 0) return nullptr;
    return wallet->GetTool(currentToolIndex_);
}

std::vector<std::shared_ptr<ToolInfo>> ToolInteractionManager::GetTools() const {
    PlayerManager* wallet = PlayerManager::Instance();
    if (!wallet) {
        engine().log().Error("ToolInteractionManager: PlayerManager.Instance为空！");
        return {};
    }
    return wallet->GetTools();
}

// The scene search is used both when no panel object is assigned and when the assigned one has no
// controller. The result can still be null.
ToolUsePanelController* ToolInteractionManager::Panel() const {
    if (GameObject* g = toolUsePanel.get())
        if (auto* p = g->GetComponent<ToolUsePanelController>()) return p;
    return engine().scenes().FindObjectOfType<ToolUsePanelController>(true);
}

// The wallet and the index range 0 to count - 1 are checked before any state changes, so a
// rejected call leaves a use already in progress as it was.
void ToolInteractionManager::StartToolUse(int toolIndex) {
    auto& log = engine().log();
    PlayerManager* wallet = PlayerManager::Instance();
    if (!wallet) {
        log.Error("ToolInteractionManager: PlayerManager.Instance为空！");
        return;
    }
    if (toolIndex < 0 || toolIndex >= wallet->GetToolCount()) {
        log.Error(fmt::format("工具索引无效: {0}", toolIndex));
        return;
    }
    ending_.Stop();  // a new use replaces an ending still running
    currentToolIndex_ = toolIndex;
    isUsingTool_ = true;
    placedToy_ = {};
    watchingToy_ = false;
    ToolInfo* tool = wallet->GetTool(toolIndex);
    if (ToolUsePanelController* panel = Panel()) {
        // currentToolIndex_ must already be set here, because ReplaceTextSymbols looks up the tool
        // itself to fill in {ToolName}.
        panel->SetInstructionText(ReplaceTextSymbols(tool ? tool->useInstruction : "", nullptr, tool ? tool->heartReward : 0));
        // Showing the panel also brings back the cancel button, which the previous use hid once
        // its toy was placed or its pet had accepted.
        panel->ShowPanel(true);
    } else {
        log.Error("ToolInteractionManager: 未设置工具使用面板(ToolUsePanel)！");
    }
    if (UIManager* ui = UIManager::Instance()) ui->EnterToolUseMode();
    else log.Warning("ToolInteractionManager: UIManager.Instance为空");
}

// The toy is watched before the isUsingTool_ test, because placing a toy clears that flag. With
// the order reversed, a placed toy would not be noticed going away.
void ToolInteractionManager::Update(float) {
    WatchPlacedToy();
    if (!isUsingTool_) return;
    Input& input = engine().Service<Input>();
    // While there are touches only the first one counts, and only in the frame it begins; the
    // mouse is asked only when there are none. A held finger therefore gives one tap.
    bool pressed = input.touchCount() > 0 ? input.GetTouch(0).phase == TouchPhase::Began : input.GetMouseDown();
    if (!pressed) return;
    UIManager* ui = UIManager::Instance();
    if (ui && ui->IsPointerOverUI()) return;
    // Recorded before the tap is handled, because handling may clear isUsingTool_. After that only
    // the matching frame number keeps the room filter answering true. Taps over the UI have
    // returned above and are not claimed.
    tapFrame_ = engine().frameCount();
    TryInteractWithPet();
}

bool ToolInteractionManager::TookTapThisFrame() const { return tapFrame_ == engine().frameCount(); }

void ToolInteractionManager::TryInteractWithPet() {
    Input& input = engine().Service<Input>();
    TryInteractAt(input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition());
}

// The tool type decides the route. A placeable tool ignores what the ray hit and always goes on to
// the placement checks, even for a tap on a pet; a direct tool acts only on a pet.
void ToolInteractionManager::TryInteractAt(Vec2 screenPoint) {
    Camera* camera = Camera::Main(engine());
    if (!camera) return;
    Ray ray = camera->ScreenPointToRay(screenPoint);
    Vec3 world = camera->ScreenToWorld({screenPoint.x, screenPoint.y, 0});
    auto hit = engine().Service<PhysicsWorld>().Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y});
    ToolInfo* tool = GetCurrentTool();
    // The pet is searched for upwards from the collider, so a collider on a child object of the
    // pet counts too. A direct tool that hits something else falls through, and the placement
    // branch below does not apply to it.
    if (hit && hit->collider && tool && tool->toolType == ToolType::DirectInteraction) {
        if (auto* pet = hit->collider->gameObject()->GetComponentInParent<PetController2D>()) {
            InteractWithPet(pet);
            return;
        }
    }
    if (tool && tool->toolType == ToolType::PlaceableObject) TryPlaceObject({world.x, world.y, 0});
}

bool ToolInteractionManager::CooldownPassed() {
    float now = static_cast<float>(engine().time().time());
    if (now - lastInteractionTime_ < interactionCooldown) return false;
    lastInteractionTime_ = now;
    return true;
}

// The pet decides through the returned code: 0 accepts, and the other codes pick a refusal bubble.
// After a refusal isUsingTool_ stays true, so the player can try another pet. No hearts are added
// here; RewardedEnding does that.
void ToolInteractionManager::InteractWithPet(PetController2D* pet) {
    ToolInfo* tool = GetCurrentTool();
    if (!pet || !tool) return;
    if (!CooldownPassed()) return;
    int code = pet->TryToyInteraction(tool->heartReward);
    // Refusal texts are filled with a reward of 0, so a {HeartReward} in one of them would read 0.
    auto bubble = [&](const std::string& message, PetNeedType type) {
        ShowPetMessage(pet, ReplaceTextSymbols(message, pet, 0), type);
    };
    switch (code) {
        case 0: {
            std::string name = tool->toolName;
            pet->StartToyInteraction(name);
            // Must run while the index is set, since it compares the name with the current tool.
            // Clearing isUsingTool_ afterwards stops further taps, but the tool stays known for
            // the ending.
            UpdateToInteractedInstructionText(name, pet);
            isUsingTool_ = false;
            break;
        }
        case 1: bubble(cannotInteractMessage, PetNeedType::Indifferent); break;
        case 2: bubble(sleepingInteractionMessage, PetNeedType::None); break;
        case 3: bubble(eatingInteractionMessage, PetNeedType::None); break;
        case 4: bubble(pattingInteractionMessage, PetNeedType::None); break;
        case 5: bubble(attractedInteractionMessage, PetNeedType::None); break;
        case 6: bubble(catTeaserInteractionMessage, PetNeedType::None); break;
        // This text is a constant without placeholders, so it skips the replacement done by
        // bubble.
        case 7: ShowPetMessage(pet, PLAYING_MOUSE_MESSAGE, PetNeedType::None); break;
        default: bubble(otherFailureMessage, PetNeedType::Indifferent); break;
    }
}

// Without a navigation service or a mesh every point counts as floor, so such a scene still allows
// placing.
bool ToolInteractionManager::OnFloor(Vec3 position) const {
    auto* nav = engine().FindService<NavMeshService>();
    if (!nav || !nav->HasNavMesh()) return true;
    return nav->SamplePosition({position.x, position.y}, 0.6f).has_value();
}

// The cooldown comes first, so a quick second tap neither repeats the checks nor raises another
// toast. Each successful branch returns; a spot that fails its check reaches the shared message at
// the end, and the tool stays in use for another tap.
void ToolInteractionManager::TryPlaceObject(Vec3 position) {
    ToolInfo* tool = GetCurrentTool();
    if (!tool) return;
    if (!CooldownPassed()) return;
    float radius = GetToolDetectionRadius();
    // A toy belongs on the floor: a tap on the wall or outside the room places nothing.
    bool onFloor = OnFloor(position);
    // An existing cat teaser is tested before the position, so its own message appears even when
    // the tapped spot would be refused as well.
    if (tool->toolName == CatTeaserController::TOOL_NAME) {
        if (CatTeaserController::HasActiveCatTeaser()) {
            ShowGeneralMessage(catTeaserExistsMessage);
            return;
        }
        if (onFloor && CatTeaserController::CanPlaceAt(position, radius)) {
            PlaceObject(position);
            return;
        }
    } else if (tool->toolName == ToyMouseController::TOOL_NAME) {
        // The toy mouse needs only floor: the overlap test used for other tools is not applied, so
        // it can be set down right beside a pet or furniture.
        if (onFloor) {
            PlaceObject(position);
            return;
        }
    } else if (onFloor && CanPlaceObjectAt(position, radius)) {
        PlaceObject(position);
        return;
    }
    ShowGeneralMessage(ReplaceToolNameInMessage(cannotPlaceObjectMessage));
}

// One blocking collider within the circle is enough to refuse. Food is recognised by its component
// on the collider's own object, whatever its layer. Without a physics service nothing can block,
// so the answer is true.
bool ToolInteractionManager::CanPlaceObjectAt(Vec3 position, float checkRadius) const {
    auto* physics = engine().FindService<PhysicsWorld>();
    if (!physics) return true;
    for (Collider2D* c : physics->OverlapCircle({position.x, position.y}, checkRadius)) {
        GameObject* g = c->gameObject();
        if (g->layer() == "Pet" || g->layer() == "Scene" || g->GetComponent<FoodController>()) return false;
    }
    return true;
}

// Falls back to a radius of 1 with an error when the template is missing or has no usable
// collider, so the placement checks still get a positive radius.
float ToolInteractionManager::GetToolDetectionRadius() const {
    auto& log = engine().log();
    ToolInfo* tool = GetCurrentTool();
    const Json* tmpl = tool && !tool->toolPrefab.empty() ? engine().Service<Resources>().Find(tool->toolPrefab) : nullptr;
    if (!tmpl) {
        log.Error("ToolInteractionManager: 当前工具没有可用的预制体，检测半径使用 1");
        return 1;
    }
    float r = TemplateColliderRadius(*tmpl);
    if (!(r > 0)) {
        log.Error(fmt::format("ToolInteractionManager: 工具 {0} 的预制体没有可用的2D碰撞体，检测半径使用 1", tool->toolName));
        return 1;
    }
    return r;
}

// Uses the same shape formulas as CollectRadius, but on a live collider and its local scale;
// change both together. A shape outside the three known ones takes half the diagonal of its bounds
// without further scaling, so bounds of 6 by 8 give 5. Null gives 0.
float ToolInteractionManager::GetColliderRadius(const Collider2D* collider) {
    if (!collider) return 0;
    Vec3 s3 = collider->gameObject()->transform().localScale();
    Vec2 scale{s3.x, s3.y};
    if (auto* c = dynamic_cast<const CircleCollider2D*>(collider)) return c->radius() * std::max(scale.x, scale.y);
    if (auto* b = dynamic_cast<const BoxCollider2D*>(collider)) return BoxRadius(b->size(), scale);
    if (auto* k = dynamic_cast<const CapsuleCollider2D*>(collider))
        return 0.5f * std::max(k->size().x * scale.x, k->size().y * scale.y);
    Rect b = collider->bounds();
    return 0.5f * std::sqrt(b.w * b.w + b.h * b.h);
}

// Chooses how a placed tool is paid and ended. For true, PlaceObject pays nothing and leaves the
// end to the ending phases; for false, it pays and returns to the toolkit at once. A new toy that
// waits for a pet has to be named here.
bool ToolInteractionManager::IsInteractionBasedTool(const std::string& toolName) {
    return toolName == CatTeaserController::TOOL_NAME || toolName == ToyMouseController::TOOL_NAME;
}

// Nothing is paid or changed until the object exists. If the template is missing or creation
// fails, the player gets a toast and the use goes on, with isUsingTool_ still true.
void ToolInteractionManager::PlaceObject(Vec3 position) {
    auto& log = engine().log();
    ToolInfo* tool = GetCurrentTool();
    if (!tool || tool->toolPrefab.empty() || !engine().Service<Resources>().Find(tool->toolPrefab)) {
        log.Error(fmt::format("ToolInteractionManager: 工具 {0} 没有可用的预制体", tool ? tool->toolName : "工具"));
        ShowGeneralMessage((tool ? tool->toolName : std::string("工具")) + "创建失败，请联系开发者");
        return;
    }
    GameObject* obj = Instantiate(engine(), tool->toolPrefab, nullptr, position);
    if (!obj) {
        ShowGeneralMessage(tool->toolName + "创建失败，请联系开发者");
        return;
    }
    // WatchPlacedToy asks this component whether the teaser is going away, so it is added when the
    // prefab comes without it.
    if (tool->toolName == CatTeaserController::TOOL_NAME && !obj->GetComponent<CatTeaserController>())
        obj->AddComponent<CatTeaserController>();
    bool interactionBased = IsInteractionBasedTool(tool->toolName);
    // Tools that need a pet are left out here because RewardedEnding pays them; paying in both
    // places would give the hearts twice.
    if (PlayerManager* wallet = PlayerManager::Instance(); wallet && !interactionBased)
        wallet->AddHeartCurrency(tool->heartReward);
    if (ToolUsePanelController* panel = Panel()) {
        if (!tool->placedInstruction.empty())
            panel->SetInstructionText(ReplaceTextSymbols(tool->placedInstruction, nullptr, tool->heartReward));
        panel->HideCancelButton();
    }
    isUsingTool_ = false;
    if (interactionBased) {
        // The toy is remembered and watched before the hint. The hint only informs: the toy stays
        // in place even when no pet is near.
        placedToy_ = Ref<GameObject>(obj);
        watchingToy_ = true;
        HintWhenNoPetInRange(position);
    } else {
        ReturnToToolkit();  // nothing else ends such a tool's use
    }
}

// Compares distances in the plane, without z. At equal distance the pet met first stays, because
// the test is strict. With no free pet it returns null and writes a distance of 0, so callers must
// test the pointer before trusting the distance.
PetController2D* ToolInteractionManager::NearestFreePet(Vec3 position, float* distance) const {
    PetController2D* best = nullptr;
    float bestDistance = 0;
    if (PetSpawner* spawner = PetSpawner::Instance())
        for (auto& [id, pet] : spawner->GetAllSpawnedPets()) {
            if (!pet || pet->IsSleeping() || pet->IsEating() || pet->IsPatting() || pet->IsAttracted() ||
                pet->IsCatTeasering() || pet->IsPlayingMouse() || pet->IsBored())
                continue;
            float d = Vec2::Distance(pet->transform().position().xy(), position.xy());
            if (!best || d < bestDistance) best = pet, bestDistance = d;
        }
    if (distance) *distance = bestDistance;
    return best;
}

// Stays silent when a free pet is within toyNoticeRadius, the limit included. With a radius of 5
// and the nearest free pet at 7.2, the toast says 8 and that pet gets selected.
void ToolInteractionManager::HintWhenNoPetInRange(Vec3 position) {
    float distance = 0;
    PetController2D* nearest = NearestFreePet(position, &distance);
    if (nearest && distance <= toyNoticeRadius) return;
    if (!nearest) {
        ShowGeneralMessage(noFreePetMessage);
        return;
    }
    std::string text = noPetInRangeMessage;
    ReplaceAll(text, "{PetName}", nearest->PetDisplayName());
    // Rounded up so that the number shown is not below the real distance: 5.1 reads 6 rather than
    // 5, which would look like being in range.
    ReplaceAll(text, "{Distance}", fmt::format("{:.0f}", std::ceil(distance)));
    ShowGeneralMessage(ReplaceToolNameInMessage(text));
    // Show the player where that pet is: selecting it glides the view onto it.
    if (PetManager* pets = PetManager::Instance()) pets->SelectPet(nearest);
}

// Does nothing while an ending runs, so a toy that vanishes during the rewarded ending does not
// start a second one.
void ToolInteractionManager::WatchPlacedToy() {
    if (!watchingToy_ || ending_.IsRunning()) return;
    ToolInfo* tool = GetCurrentTool();
    if (!tool) {
        watchingToy_ = false;
        return;
    }
    GameObject* obj = placedToy_.get();
    // A toy counts as gone when its object no longer exists or when its controller reports that it
    // is leaving, which can be before the object disappears.
    bool gone = !obj;
    if (obj) {
        if (auto* t = obj->GetComponent<CatTeaserController>()) gone = t->IsGoingAway();
        else if (auto* m = obj->GetComponent<ToyMouseController>()) gone = m->IsGoingAway();
    }
    // A toy that went away after an interrupted play: no one asks for an ending, so end it here.
    if (gone) StartNoInteractionEndingPhase(tool->toolName);
}

// The name check drops a call from a toy that does not belong to the current tool. An empty
// instruction leaves the present text standing.
void ToolInteractionManager::UpdateToInteractingInstructionText(const std::string& toolName, PetController2D* pet) {
    ToolInfo* tool = GetCurrentTool();
    if (!tool || tool->toolName != toolName) return;
    ToolUsePanelController* panel = Panel();
    if (!panel || tool->interactingInstruction.empty()) return;
    panel->SetInstructionText(ReplaceTextSymbols(tool->interactingInstruction, pet, tool->heartReward));
}

// Unlike the interacting variant, this also hides the cancel button, and does so even when the
// tool has no interacted text.
void ToolInteractionManager::UpdateToInteractedInstructionText(const std::string& toolName, PetController2D* pet) {
    ToolInfo* tool = GetCurrentTool();
    if (!tool || tool->toolName != toolName) return;
    ToolUsePanelController* panel = Panel();
    if (!panel) return;
    if (!tool->interactedInstruction.empty())
        panel->SetInstructionText(ReplaceTextSymbols(tool->interactedInstruction, pet, tool->heartReward));
    panel->HideCancelButton();
}

void ToolInteractionManager::RestoreOriginalInstructionText(const std::string& toolName) {
    ToolInfo* tool = GetCurrentTool();
    if (!tool || tool->toolName != toolName) return;
    ToolUsePanelController* panel = Panel();
    if (panel && !tool->useInstruction.empty()) panel->SetInstructionText(ReplaceTextSymbols(tool->useInstruction, nullptr, tool->heartReward));
}

// A call that does not match the current tool pays nothing and goes straight back to the toolkit.
// For a matching tool, watching stops before the coroutine starts, so the toy's departure cannot
// also ask for an unrewarded ending.
void ToolInteractionManager::StartInteractionEndingPhase(const std::string& toolName, PetController2D* pet) {
    ToolInfo* tool = GetCurrentTool();
    if (!tool || tool->toolName != toolName || ending_.IsRunning()) {
        // An ending already running keeps its course: the hearts are paid once.
        if (ending_.IsRunning() && tool && tool->toolName == toolName) return;
        engine().log().Warning("StartInteractionEndingPhase: 当前工具不匹配 '" + toolName + "'");
        ReturnToToolkit();
        return;
    }
    watchingToy_ = false;
    ending_ = StartCoroutine(RewardedEnding(toolName, Ref<PetController2D>(pet)));
}

// Pays before the wait, so an ending stopped during the wait by a new use has already given its
// hearts. The parameters are taken by value because a coroutine can outlive its caller's
// arguments. The raw pet pointer is used only before the co_await; code added after it must read
// petRef again.
Coroutine ToolInteractionManager::RewardedEnding(std::string toolName, Ref<PetController2D> petRef) {
    ToolInfo* tool = GetCurrentTool();
    int amount = tool ? tool->heartReward : 0;
    std::string ending = tool ? tool->endingInstruction : "";
    PetController2D* pet = petRef.get();
    if (amount > 0) {
        if (PlayerManager* wallet = PlayerManager::Instance()) {
            wallet->AddHeartCurrency(amount);
            if (auto* hearts = engine().scenes().FindObjectOfType<HeartMessageManager>(); hearts && pet)
                hearts->ShowHeartGainMessage(pet, amount);
        }
    }
    if (ToolUsePanelController* panel = Panel(); panel && !ending.empty())
        panel->SetInstructionText(ReplaceTextSymbols(ending, pet, amount));
    co_await Seconds(endingPhaseDuration);
    ReturnToToolkit();
}

// Here a wrong tool name is handled before the running ending is looked at. With the right tool, a
// running ending is left alone, so a rewarded one is not replaced by this one.
void ToolInteractionManager::StartNoInteractionEndingPhase(const std::string& toolName) {
    ToolInfo* tool = GetCurrentTool();
    if (!tool || tool->toolName != toolName) {
        engine().log().Warning("StartNoInteractionEndingPhase: 当前工具不匹配 '" + toolName + "'");
        ReturnToToolkit();
        return;
    }
    if (ending_.IsRunning()) return;
    watchingToy_ = false;
    ending_ = StartCoroutine(NoInteractionEnding(toolName));
}

// Differs from the rewarded ending in paying nothing and naming no pet: a {PetName} in this text
// would stay as written, and {HeartReward} reads 0.
Coroutine ToolInteractionManager::NoInteractionEnding(std::string toolName) {
    ToolInfo* tool = GetCurrentTool();
    if (ToolUsePanelController* panel = Panel(); panel && tool && !tool->noInteractionInstruction.empty())
        panel->SetInstructionText(ReplaceTextSymbols(tool->noInteractionInstruction, nullptr, 0));
    co_await Seconds(endingPhaseDuration);
    ReturnToToolkit();
}

// The reset shared by both ways out. It does not stop ending_, because ReturnToToolkit calls it
// from inside the ending coroutine itself; callers that interrupt an ending stop it first.
void ToolInteractionManager::EndUse() {
    isUsingTool_ = false;
    currentToolIndex_ = -1;
    watchingToy_ = false;
    placedToy_ = {};
    if (ToolUsePanelController* panel = Panel()) panel->HidePanel(true);
}

void ToolInteractionManager::ReturnToToolkit() {
    EndUse();
    if (UIManager* ui = UIManager::Instance()) {
        ui->ExitToolUseMode();
        ui->OpenToolkit();
    }
}

// The ending is stopped first, since one left waiting would later call ReturnToToolkit and open
// the toolkit again. Unlike that method, cancelling closes the toolkit.
void ToolInteractionManager::CancelToolUse() {
    ending_.Stop();
    EndUse();
    if (UIManager* ui = UIManager::Instance()) {
        ui->CloseToolkit();
        ui->ExitToolUseMode();
    }
}

// Works on a copy. Without a pet or a current tool the matching placeholder stays in the text,
// while {HeartReward} is always filled: "{ToolName} +{HeartReward}" with a tool named Ball and 5
// hearts becomes "Ball +5".
std::string ToolInteractionManager::ReplaceTextSymbols(const std::string& text, PetController2D* pet, int heartReward) const {
    std::string out = text;
    if (pet) ReplaceAll(out, "{PetName}", pet->PetDisplayName());
    if (ToolInfo* tool = GetCurrentTool()) ReplaceAll(out, "{ToolName}", tool->toolName);
    ReplaceAll(out, "{HeartReward}", std::to_string(heartReward));
    return out;
}

// For general messages: {ToolName} is replaced even without a current tool, by a generic word, and
// other placeholders are left alone.
std::string ToolInteractionManager::ReplaceToolNameInMessage(const std::string& message) const {
    std::string out = message;
    ToolInfo* tool = GetCurrentTool();
    ReplaceAll(out, "{ToolName}", tool ? tool->toolName : std::string("工具"));
    return out;
}

// The message manager is searched for in the scene on each call. Without one the message is
// dropped with a warning, and the interaction itself goes on.
void ToolInteractionManager::ShowPetMessage(PetController2D* pet, const std::string& message, PetNeedType bubbleType) {
    if (auto* m = engine().scenes().FindObjectOfType<PetMessageManager>()) m->ShowPetMessage(pet, message, bubbleType);
    else engine().log().Warning("未找到PetMessageManager！请在场景中添加PetMessageManager组件以显示宠物消息。");
}

void ToolInteractionManager::ShowPetMessage(PetController2D* pet, const std::string& message) {
    if (auto* m = engine().scenes().FindObjectOfType<PetMessageManager>()) m->ShowPetMessage(pet, message);
    else engine().log().Warning("未找到PetMessageManager！请在场景中添加PetMessageManager组件以显示宠物消息。");
}

void ToolInteractionManager::ShowGeneralMessage(const std::string& message) {
    if (ToastManager* toasts = ToastManager::Instance()) toasts->ShowToast(message, toasts->toastDuration);
    else engine().log().Warning("ToastManager未找到，无法显示Toast提示。");
}

}  // namespace pomelu
