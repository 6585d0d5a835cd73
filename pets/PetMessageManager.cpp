/*
 * Shows one pet message at a time on a shared panel, which slides and fades in, stays for a while,
 * then slides and fades out, with a matching emotion bubble on the pet. ShowPetMessage finds the
 * panel if needed, cuts off a message still on screen, fills in the content and starts PlayShow,
 * whose sequence ends by calling PlayHide. isShowing_, currentPet_ and currentBubbleType_ stay set
 * until the fade-out completes, so a message arriving in between knows what to clean up.
 */
#include "pets/PetMessageManager.h"

#include "core/SharedInstance.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Sprite.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace pomelu {

namespace {
// The first component of type T among the object's children (depth first), hidden ones included.
template <class T> T* FirstInChildren(GameObject& obj) {
    // The search begins at the children, so a T on obj itself, such as a background Image on the
    // panel, is not picked.
    for (auto* child : obj.transform().children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(true)) return t;
    return nullptr;
}
bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
}  // namespace

PetMessageManager* PetMessageManager::Instance() {
    if (auto* m = ServiceOf<PetMessageManager>()) return m;
    GameLog().Error("场景中未找到PetMessageManager实例！");
    return nullptr;
}

void PetMessageManager::Fields(FieldVisitor& v) {
    v("petMessageObject", petMessageObject);
    v("petAvatarImage", petAvatarImage);
    v("messageText", messageText);
    v("messageDuration", messageDuration);
    v("fadeInDuration", fadeInDuration);
    v("fadeOutDuration", fadeOutDuration);
    v("slideUpDistance", slideUpDistance);
}

void PetMessageManager::Awake() { JoinServices(this); }

void PetMessageManager::Start() { StartCoroutine(InitializeAfterStart()); }

void PetMessageManager::OnDestroy() {
    StopAnimations();
    LeaveServices(this);
}

PetController2D* PetMessageManager::currentPet() const { return currentPet_.get(); }

// The lookup happens at the end of the frame after the one Start ran in. If there is no panel by
// then, setup is left to the first ShowPetMessage.
Coroutine PetMessageManager::InitializeAfterStart() {
    co_await EndOfFrame();
    co_await NextFrame();
    co_await EndOfFrame();
    LookUpPanel();
    if (petMessageObject.get()) Initialize();
}

void PetMessageManager::LookUpPanel() {
    if (petMessageObject.get()) return;
    auto* canvas = engine().scenes().FindObjectOfType<Canvas>();
    if (!canvas) return;
    if (Transform* t = canvas->transform().Find("PetMessage")) petMessageObject = Ref<GameObject>(t->gameObject());
}

// Image and text references that are already set are kept; just the missing ones are searched for.
// A panel without an image or text still counts as initialized, and ShowPetMessage checks for the
// text itself.
bool PetMessageManager::Initialize() {
    GameObject* panel = petMessageObject.get();
    if (!panel) return false;
    if (!petAvatarImage.get()) {
        if (auto* img = FirstInChildren<Image>(*panel)) petAvatarImage = Ref<GameObject>(img->gameObject());
        else engine().log().Warning("PetMessageManager: 未找到宠物头像Image组件");
    }
    if (!messageText.get()) {
        if (auto* text = FirstInChildren<Text>(*panel)) messageText = Ref<GameObject>(text->gameObject());
        else engine().log().Warning("PetMessageManager: 未找到消息Text组件");
    }
    auto* group = panel->GetComponent<CanvasGroup>();
    if (!group) group = panel->AddComponent<CanvasGroup>();
    canvasGroup_ = Ref<CanvasGroup>(group);
    auto* rect = panel->GetComponent<RectTransform>();
    if (!rect) rect = panel->AddComponent<RectTransform>();
    rect_ = Ref<RectTransform>(rect);
    // This is the rest point of both slides. With y at 100 and slideUpDistance 50, a message rises
    // from 50 to 100 and later leaves towards 150.
    originalPosition_ = rect->anchoredPosition;
    initialized_ = true;
    HideImmediately();
    return true;
}

// The first match wins: a text with both 休息 and 开心 gives Indifferent. A text with none of the four
// words gets no bubble.
PetNeedType PetMessageManager::BubbleTypeFor(const std::string& message) {
    if (Contains(message, "厌倦") || Contains(message, "休息")) return PetNeedType::Indifferent;
    if (Contains(message, "开心") || Contains(message, "爱心货币")) return PetNeedType::Happy;
    return PetNeedType::None;
}

void PetMessageManager::ShowPetMessage(PetController2D* pet, const std::string& message) {
    ShowPetMessage(pet, message, BubbleTypeFor(message));
}

void PetMessageManager::ShowPetMessage(PetController2D* pet, const std::string& message, PetNeedType bubbleType) {
    // A rejected call returns before touching any state, so a message already on screen carries
    // on.
    if (message.empty() || !pet) {
        engine().log().Warning("ShowPetMessage: 消息为空或宠物为空");
        return;
    }
    // A lambda rather than a stored pointer, because the setup below may fill messageText and the
    // text then has to be fetched again.
    auto textOf = [this]() -> Text* {
        GameObject* g = messageText.get();
        return g ? g->GetComponent<Text>() : nullptr;
    };
    if (!petMessageObject.get() || !textOf() || !initialized_) {
        LookUpPanel();
        // initialized_ stays true once set. When the old panel is gone along with its text, the
        // second branch is what binds the newly found panel's group, rectangle and rest position.
        if (petMessageObject.get() && !initialized_) Initialize();
        else if (petMessageObject.get() && !textOf()) Initialize();
    }
    Text* text = textOf();
    if (!petMessageObject.get() || !text || !rect_.get()) {
        engine().log().Warning("PetMessageManager: PetMessage对象或组件未找到，可能当前场景不支持宠物消息显示。");
        return;
    }

    // Must run before currentPet_ and currentBubbleType_ are overwritten, or the old pet would
    // keep its bubble. It also covers a message that is fading out: its hide sequence, left
    // running, would switch the panel off under the new text.
    if (isShowing_) {
        StopAnimations();
        HideBubbleOfCurrentPet();
    }
    currentPet_ = Ref<PetController2D>(pet);
    currentBubbleType_ = bubbleType;
    if (bubbleType != PetNeedType::None) pet->ShowEmotionBubble(bubbleType);

    if (GameObject* avatarObj = petAvatarImage.get())
        if (auto* avatar = avatarObj->GetComponent<Image>())
            if (auto picture = pet->PetProfileImage()) avatar->SetSprite(picture->name);

    text->SetText(message);
    petMessageObject.get()->SetActive(true);
    PlayShow();
}

void PetMessageManager::HideMessage() {
    if (!isShowing_) return;
    StopAnimations();
    PlayHide();
}

// OnDestroy calls this too, when the engine or the tween service may no longer exist, so both are
// checked before Tweens() is used.
void PetMessageManager::StopAnimations() {
    Engine* e = Engine::Current();
    if (!e || !e->FindService<TweenManager>()) return;
    auto& tweens = Tweens();
    tweens.Kill(SHOW_SEQUENCE_ID);
    tweens.Kill(HIDE_SEQUENCE_ID);
    if (GameObject* panel = petMessageObject.get()) tweens.KillLinked(panel);
}

void PetMessageManager::HideBubbleOfCurrentPet() {
    if (currentBubbleType_ == PetNeedType::None) return;
    if (PetController2D* pet = currentPet_.get()) pet->HideEmotionBubble(currentBubbleType_);
}

void PetMessageManager::PlayShow() {
    CanvasGroup* group = canvasGroup_.get();
    RectTransform* rect = rect_.get();
    if (!group || !rect) return;
    isShowing_ = true;
    // Each show starts fully transparent and below the rest point, wherever an interrupted
    // animation left the panel.
    group->SetAlpha(0);
    rect->anchoredPosition = originalPosition_ - Vec2{0, slideUpDistance};
    // The tween callbacks hold Refs and test them on each call, since the objects can be destroyed
    // while a sequence is still running.
    Ref<CanvasGroup> g(group);
    Ref<RectTransform> r(rect);
    Ref<PetMessageManager> self(this);
    auto fade = To([g] { return g.get() ? g.get()->alpha() : 0.0f; },
                   [g](float a) { if (auto* p = g.get()) p->SetAlpha(a); }, 1.0f, fadeInDuration);
    auto slide = To([r] { return r.get() ? r.get()->anchoredPosition : Vec2{}; },
                    [r](Vec2 p) { if (auto* rt = r.get()) rt->anchoredPosition = p; }, originalPosition_, fadeInDuration);
    slide.SetEase(Ease::OutBack);
    // The slide runs alongside the fade and messageDuration starts after both: with a fade-in of
    // 0.5 and a duration of 3, PlayHide is called at 3.5 seconds.
    NewSequence()
        .Append(fade)
        .Join(slide)
        .AppendInterval(messageDuration)
        .AppendCallback([self] { if (auto* m = self.get()) m->PlayHide(); })
        .SetId(SHOW_SEQUENCE_ID)
        .SetLink(petMessageObject.get());
}

void PetMessageManager::PlayHide() {
    // The bubble goes as the fade-out begins, and before the checks below, so the pet loses it
    // even if the panel's components are gone.
    HideBubbleOfCurrentPet();
    CanvasGroup* group = canvasGroup_.get();
    RectTransform* rect = rect_.get();
    if (!group || !rect) return;
    Ref<CanvasGroup> g(group);
    Ref<RectTransform> r(rect);
    Ref<PetMessageManager> self(this);
    // The tweens take their start from the current alpha and position, so hiding a message halfway
    // through its fade-in continues from there instead of jumping to full opacity first.
    auto fade = To([g] { return g.get() ? g.get()->alpha() : 0.0f; },
                   [g](float a) { if (auto* p = g.get()) p->SetAlpha(a); }, 0.0f, fadeOutDuration);
    auto slide = To([r] { return r.get() ? r.get()->anchoredPosition : Vec2{}; },
                    [r](Vec2 p) { if (auto* rt = r.get()) rt->anchoredPosition = p; },
                    originalPosition_ + Vec2{0, slideUpDistance}, fadeOutDuration);
    slide.SetEase(Ease::InBack);
    NewSequence()
        .Append(fade)
        .Join(slide)
        .SetId(HIDE_SEQUENCE_ID)
        .SetLink(petMessageObject.get())
        .OnComplete([self] {
            PetMessageManager* m = self.get();
            if (!m) return;
            if (GameObject* panel = m->petMessageObject.get()) panel->SetActive(false);
            m->currentPet_.Reset();
            m->isShowing_ = false;
            m->currentBubbleType_ = PetNeedType::None;
        });
}

void PetMessageManager::HideImmediately() {
    if (auto* g = canvasGroup_.get()) g->SetAlpha(0);
    if (auto* r = rect_.get()) r->anchoredPosition = originalPosition_;
    if (GameObject* panel = petMessageObject.get()) panel->SetActive(false);
    // Reads the pet and the bubble type, so it has to come before both are reset.
    HideBubbleOfCurrentPet();
    isShowing_ = false;
    currentPet_.Reset();
    currentBubbleType_ = PetNeedType::None;
}

}  // namespace pomelu
