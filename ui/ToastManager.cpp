/*
 * Creates a toast from a template under the UI root, sizes it to its text and drives it through
 * fade-in, hold and fade-out. Awake finds the root and the template, and Show refuses to run
 * without both. The timed path is a chain: the fade-in's completion starts the hold timer, which
 * calls FadeOut, whose completion destroys the toast and clears the shared state. A persistent
 * toast has no timer and waits for HideToast or a replacement.
 */
#include "ui/ToastManager.h"

#include <algorithm>

#include "core/SharedInstance.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/render/CanvasGroup.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIService.h"
#include "ui/UIRoots.h"

namespace pomelu {

ToastManager* ToastManager::Instance() {
    if (ToastManager* t = ServiceOf<ToastManager>()) return t;
    GameLog().Error("场景中未找到ToastManager实例！");
    return nullptr;
}

void ToastManager::Fields(FieldVisitor& v) {
    v("toastMessagePrefab", toastMessagePrefab);
    v("targetCanvas", targetCanvas);
    v("toastDuration", toastDuration);
    v("fadeInDuration", fadeInDuration);
    v("fadeOutDuration", fadeOutDuration);
    v("minWidth", minWidth);
    v("maxWidth", maxWidth);
    v("paddingHorizontal", paddingHorizontal);
    v("fixedHeight", fixedHeight);
}

void ToastManager::Awake() {
    if (!JoinServices(this)) return;
    if (!targetCanvas.get()) {
        targetCanvas = Ref<GameObject>(FirstUIRoot(*gameObject()->scene()));
        if (!targetCanvas.get()) engine().log().Error("ToastManager: 场景中未找到Canvas，无法显示Toast！");
    }
    const std::string path = toastMessagePrefab.empty() ? DEFAULT_TEMPLATE : toastMessagePrefab;
    // A missing template gives just a warning here; the later Show calls then log an error and
    // return.
    if (const Json* t = engine().Service<Resources>().Find(path)) template_ = *t;
    else engine().log().Warning("ToastManager: 未找到Toast模板: " + path);
}

void ToastManager::OnDestroy() {
    fadeTween_.Kill();
    hideDelayTweener_.Kill();
    LeaveServices(this);
}

void ToastManager::ShowToast(const std::string& message) { Show(message, toastDuration); }
void ToastManager::ShowToast(const std::string& message, float customDuration) { Show(message, customDuration); }
void ToastManager::ShowPersistentToast(const std::string& message) { Show(message, std::nullopt); }

void ToastManager::Show(const std::string& message, std::optional<float> duration) {
    if (message.empty()) return;
    GameObject* root = targetCanvas.get();
    if (!template_ || !root) {
        engine().log().Error("ToastManager: Toast模板或Canvas未设置！");
        return;
    }
    // This also catches a toast that is still fading out, since isShowing_ stays true until Clear
    // runs.
    if (isShowing_ || currentToastObject_.get()) RemoveCurrentNow();

    GameObject* toast = Instantiate(engine(), *template_, &root->transform());
    Text* text = nullptr;
    if (toast) {
        // Texts below the root's children are preferred; one on the root itself is used when they
        // have none.
        for (auto* child : toast->transform().children())
            if ((text = child->gameObject()->GetComponentInChildren<Text>(true))) break;
        if (!text) text = toast->GetComponent<Text>();
    }
    if (!toast || !text) {
        engine().log().Error("ToastManager: 创建Toast对象失败！");
        if (toast) Destroy(toast);
        return;
    }
    auto* rect = toast->GetComponent<RectTransform>();
    if (!rect) rect = toast->AddComponent<RectTransform>();
    auto* group = toast->GetComponent<CanvasGroup>();
    if (!group) group = toast->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    toast->SetActive(true);
    currentToastObject_ = Ref<GameObject>(toast);
    toastText_ = Ref<Text>(text);
    toastRectTransform_ = Ref<RectTransform>(rect);
    canvasGroup_ = Ref<CanvasGroup>(group);

    text->SetText(message);
    // The layout is refreshed after the text is set, so that the width measured next belongs to
    // the new message.
    if (auto* ui = engine().FindService<UIService>()) ui->RefreshLayout();
    // With the defaults, a text 300 wide gives 300 + 100 = 400, one of 50 is raised to 200 and one
    // of 900 is cut to 800. The inner max is needed because std::clamp is undefined when the upper
    // bound is below the lower.
    float width = std::clamp(text->PreferredWidth() + 2 * paddingHorizontal, minWidth, std::max(minWidth, maxWidth));
    rect->sizeDelta = {width, fixedHeight};

    isShowing_ = true;
    Ref<CanvasGroup> g(group);
    fadeTween_ = To([g] { return g.get() ? g.get()->alpha() : 0.0f; },
                    [g](float a) { if (auto* p = g.get()) p->SetAlpha(a); }, 1.0f, fadeInDuration);
    fadeTween_.SetLink(toast).SetEase(Ease::OutQuad);
    if (duration) {
        Ref<ToastManager> self(this);
        // A zero or negative duration means no hold: the toast starts to leave once it has faded
        // in.
        float hold = std::max(0.0f, *duration);
        fadeTween_.OnComplete([self, hold, toast = Ref<GameObject>(toast)] {
            ToastManager* m = self.get();
            // The toast is compared so that a late callback cannot start a timer for its
            // successor.
            if (!m || m->currentToastObject_.get() != toast.get()) return;
            m->hideDelayTweener_ = DelayedCall(hold, [self] {
                if (auto* mm = self.get()) mm->FadeOut();
            });
            m->hideDelayTweener_.SetUpdate(true).SetLink(toast.get());
        });
    }
}

void ToastManager::HidePersistentToast() { HideToast(); }

void ToastManager::HideToast() {
    if (!isShowing_) return;
    fadeTween_.Kill();
    hideDelayTweener_.Kill();
    FadeOut();
}

void ToastManager::FadeOut() {
    CanvasGroup* group = canvasGroup_.get();
    if (!group) return;
    // The handle is dropped, not killed, because FadeOut may be running inside this timer's own
    // callback.
    hideDelayTweener_ = {};
    fadeTween_.Kill();
    Ref<CanvasGroup> g(group);
    Ref<ToastManager> self(this);
    Ref<GameObject> toast = currentToastObject_;
    // The fade starts from the current alpha, so hiding during the fade-in does not make the toast
    // jump to full strength.
    fadeTween_ = To([g] { return g.get() ? g.get()->alpha() : 0.0f; },
                    [g](float a) { if (auto* p = g.get()) p->SetAlpha(a); }, 0.0f, fadeOutDuration);
    fadeTween_.SetLink(toast.get()).SetEase(Ease::OutQuad).OnComplete([self, toast] {
        ToastManager* m = self.get();
        if (toast.get()) Destroy(toast.get());
        // The state is cleared only if no newer toast has taken over.
        if (m && m->currentToastObject_.get() == toast.get()) m->Clear();
    });
}

void ToastManager::RemoveCurrentNow() {
    fadeTween_.Kill();
    hideDelayTweener_.Kill();
    if (GameObject* old = currentToastObject_.get()) {
        old->SetActive(false);  // gone from the screen this frame already
        Destroy(old);
    }
    Clear();
}

// Forgets the handles without stopping or destroying anything, so RemoveCurrentNow kills the
// tweens and destroys the toast first.
void ToastManager::Clear() {
    currentToastObject_.Reset();
    toastText_.Reset();
    toastRectTransform_.Reset();
    canvasGroup_.Reset();
    hideDelayTweener_ = {};
    fadeTween_ = {};
    isShowing_ = false;
}

}  // namespace pomelu
