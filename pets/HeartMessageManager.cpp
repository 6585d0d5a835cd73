/*
 * Builds a "+N" pop-up from a template under a canvas, animates it with one tween sequence and
 * keeps it beside its pet. Each pop-up has a shared record holding its base position; the sequence
 * changes only the height above that base, while LateUpdate moves the base with the pet. The
 * sequence marks the record destroyed when it ends, and LateUpdate then drops it from the list.
 * Awake has to load the template before a message can be shown.
 */
#include "pets/HeartMessageManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/SharedInstance.h"
#include "pets/PetController2D.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/render/Camera.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"

namespace pomelu {

HeartMessageManager* HeartMessageManager::Instance() {
    if (auto* m = ServiceOf<HeartMessageManager>()) return m;
    GameLog().Error("场景中未找到HeartMessageManager实例！");
    return nullptr;
}

void HeartMessageManager::Fields(FieldVisitor& v) {
    v("heartMessagePrefab", heartMessagePrefab);
    v("targetCanvas", targetCanvas);
    v("offsetFromPet", offsetFromPet);
    v("displayDuration", displayDuration);
    v("fadeInDuration", fadeInDuration);
    v("fadeOutDuration", fadeOutDuration);
    v("moveUpDistance", moveUpDistance);
    v("scalePopDuration", scalePopDuration);
    v("maxScaleEffect", maxScaleEffect);
}

void HeartMessageManager::Awake() {
    if (!JoinServices(this)) return;
    const std::string path = heartMessagePrefab.empty() ? DEFAULT_TEMPLATE : heartMessagePrefab;
    // The template is copied, so later pop-ups are built without another lookup.
    if (const Json* t = engine().Service<Resources>().Find(path)) template_ = *t;
}

void HeartMessageManager::OnDestroy() { LeaveServices(this); }

// Without a canvas or main camera the bare offset is returned. Otherwise the pixel position is
// rescaled: x = 320 on a 640-pixel-wide camera becomes 640 on a 1280-wide UI screen, and is then
// converted to canvas units.
Vec2 HeartMessageManager::CanvasPositionFor(const PetController2D& pet) const {
    GameObject* canvasObj = targetCanvas.get();
    auto* canvas = canvasObj ? canvasObj->GetComponent<Canvas>() : nullptr;
    Camera* cam = Camera::Main(engine());
    if (!canvas || !cam) return offsetFromPet;
    // Camera pixels -> UI screen pixels (they may differ in size), then into canvas units.
    Vec3 s = cam->WorldToScreen(pet.transform().position());
    Vec2 ui = canvas->ScreenSize();
    Vec2 screen{s.x / static_cast<float>(cam->pixelWidth()) * ui.x, s.y / static_cast<float>(cam->pixelHeight()) * ui.y};
    return canvas->ScreenToCanvas(screen) + offsetFromPet;
}

Vec2 HeartMessageManager::KeptOnScreen(Vec2 p, const RectTransform& rect) const {
    GameObject* canvasObj = targetCanvas.get();
    auto* canvas = canvasObj ? canvasObj->GetComponent<Canvas>() : nullptr;
    if (!canvas) return p;
    constexpr float kMargin = 12;  // reference units from the screen's edge
    const Vec2 half = canvas->CanvasSize() / 2;
    const float scale = std::max(1.0f, maxScaleEffect);
    // Half the size at the largest scale, plus the margin. A pop-up 100 wide at scale 1.3 gives 65
    // + 12 = 77, so on a canvas 800 wide x stays within -323 and 323.
    const float hw = rect.sizeDelta.x * scale / 2 + kMargin, hh = rect.sizeDelta.y * scale / 2 + kMargin;
    const float rise = std::max(0.0f, moveUpDistance);
    // A pop-up too big for the canvas makes lo exceed hi, which std::clamp does not allow; the
    // middle of the two is used instead.
    auto keep = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
    // The upper limit is lowered by the full rise, so the base position already leaves room for
    // the end of the float.
    return {keep(p.x, -half.x + hw, half.x - hw), keep(p.y, -half.y + hh, half.y - hh - rise)};
}

void HeartMessageManager::ShowHeartGainMessageForPet(const std::vector<std::any>& data) {
    if (data.size() < 2) return;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match
    // is exact: a pointer to a derived class or a long amount is ignored.
    auto* pet = std::any_cast<PetController2D*>(&data[0]);
    auto* amount = std::any_cast<int>(&data[1]);
    if (!pet || !amount) return;
    ShowHeartGainMessage(*pet, *amount);
}

void HeartMessageManager::ShowHeartGainMessage(PetController2D* pet, int heartAmount) {
    Log& log = engine().log();
    if (!pet) {
        log.Warning("HeartMessageManager: 宠物对象为空");
        return;
    }
    if (!template_) {
        log.Warning("HeartMessageManager: 爱心消息模板未设置！");
        return;
    }
    // The canvas found here is kept for later messages and searched for again once that reference
    // is empty.
    if (!targetCanvas.get())
        if (auto* c = engine().scenes().FindObjectOfType<Canvas>()) targetCanvas = Ref<GameObject>(c->gameObject());
    GameObject* canvasObj = targetCanvas.get();
    if (!canvasObj) {
        log.Error("HeartMessageManager: 未找到Canvas！");
        return;
    }

    GameObject* popup = Instantiate(engine(), *template_, &canvasObj->transform());
    if (!popup) return;
    auto* rect = popup->GetComponent<RectTransform>();
    if (!rect) {
        log.Error("HeartMessageManager: 爱心消息模板缺少RectTransform！");
        Destroy(popup);
        return;
    }
    auto* group = popup->GetComponent<CanvasGroup>();
    if (!group) group = popup->AddComponent<CanvasGroup>();
    Text* text = nullptr;
    // Children are searched before the pop-up's own Text; the assignment inside the condition
    // leaves text null when no child has one.
    for (auto* child : popup->transform().children())
        if ((text = child->gameObject()->GetComponentInChildren<Text>(true))) break;
    if (!text) text = popup->GetComponent<Text>();
    if (text) text->SetText(fmt::format("+{}", heartAmount));
    else log.Warning("HeartMessageManager: 爱心消息模板中未找到Text组件");

    auto record = std::make_shared<HeartMessageInstance>();
    record->messageObject = Ref<GameObject>(popup);
    record->pet = Ref<PetController2D>(pet);
    record->rectTransform = Ref<RectTransform>(rect);
    record->canvasGroup = Ref<CanvasGroup>(group);
    // Positions are measured from the canvas centre.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    // The anchors must be centred first, because this position is measured from the canvas centre.
    record->originalPosition = KeptOnScreen(CanvasPositionFor(*pet), *rect);
    rect->anchoredPosition = record->originalPosition;
    activeMessages_.push_back(record);
    PlayPopUp(record);
}

void HeartMessageManager::PlayPopUp(const std::shared_ptr<HeartMessageInstance>& record) {
    GameObject* popup = record->messageObject.get();
    CanvasGroup* group = record->canvasGroup.get();
    if (!popup || !group) return;
    group->SetAlpha(0);
    popup->transform().SetLocalScale({0, 0, 1});

    // The closures hold the record weakly, so the sequence does not keep it alive after the list
    // drops it.
    std::weak_ptr<HeartMessageInstance> weak = record;
    Ref<CanvasGroup> g(group);
    auto alpha = [g] { return g.get() ? g.get()->alpha() : 0.0f; };
    auto setAlpha = [g](float a) { if (auto* p = g.get()) p->SetAlpha(a); };
    // The rise above the base position, so following the pet keeps it.
    auto rise = [weak] {
        auto r = weak.lock();
        auto* rt = r ? r->rectTransform.get() : nullptr;
        return rt ? rt->anchoredPosition.y - r->originalPosition.y : 0.0f;
    };
    auto setRise = [weak](float y) {
        auto r = weak.lock();
        if (auto* rt = r ? r->rectTransform.get() : nullptr) rt->anchoredPosition.y = r->originalPosition.y + y;
    };
    Transform& t = popup->transform();

    Sequence seq = NewSequence();
    seq.Append(To(alpha, setAlpha, 1.0f, fadeInDuration));
    seq.Join(TweenScale(t, maxScaleEffect, scalePopDuration).SetEase(Ease::OutBack));
    // The pop overshoots to maxScaleEffect, then settles to 1 in half the pop time while making
    // the first 30% of the rise. With the defaults that is 0.075 s and 24 units.
    const float settle = scalePopDuration * 0.5f;
    seq.Append(TweenScale(t, 1.0f, settle).SetEase(Ease::InBack));
    seq.Join(To(rise, setRise, moveUpDistance * 0.3f, settle).SetEase(Ease::OutQuart));
    // Time left for waiting and rising: 1.5 - 0.2 - 0.225 = 1.075 s with the defaults, split
    // 30/70. At zero or less both steps are skipped and the fade-out starts from the 30% height.
    // The fade-out comes on top of displayDuration.
    const float rest = displayDuration - fadeInDuration - 1.5f * scalePopDuration;
    if (rest > 0) {
        seq.AppendInterval(rest * 0.3f);
        seq.Append(To(rise, setRise, moveUpDistance, rest * 0.7f).SetEase(Ease::OutQuart));
    }
    seq.Append(To(alpha, setAlpha, 0.0f, fadeOutDuration).SetEase(Ease::OutQuart));
    seq.SetLink(popup).OnComplete([weak] {
        auto r = weak.lock();
        if (!r) return;
        if (GameObject* obj = r->messageObject.get()) Destroy(obj);
        r->isDestroyed = true;
    });
}

void HeartMessageManager::LateUpdate(float) {
    for (auto& r : activeMessages_) {
        if (r->isDestroyed) continue;
        PetController2D* pet = r->pet.get();
        RectTransform* rt = r->rectTransform.get();
        // When the pet is gone the pop-up stays at its last base and finishes its animation there.
        if (!pet || !rt) continue;
        Vec2 p = KeptOnScreen(CanvasPositionFor(*pet), *rt);
        // The rise so far is carried over to the new base: at base 100 and height 124, a new base
        // of 150 gives 174. The base is updated afterwards because this line still needs the old
        // one.
        rt->anchoredPosition = {p.x, p.y + (rt->anchoredPosition.y - r->originalPosition.y)};
        r->originalPosition = p;
    }
    // Removal waits until the loop is done, and also covers pop-ups destroyed by something other
    // than their own sequence.
    std::erase_if(activeMessages_, [](const std::shared_ptr<HeartMessageInstance>& r) {
        return r->isDestroyed || !r->messageObject.get();
    });
}

}  // namespace pomelu
