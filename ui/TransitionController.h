#pragma once
// The full-screen overlay of horizontal stripes that covers a scene change. Four animator states
// (uncovered, covering, covered, uncovering) and two triggers; it reports when the screen is fully
// covered (OnEnterComplete) and uncovered again (OnExitComplete).
//
//     auto* overlay = Instantiate(engine, "UI/TransitionOverlay");
//     auto* t = overlay->GetComponent<TransitionController>();
//     t->StartWithEnterAnimation();                     // before it starts
//     t->OnEnterComplete.Connect([] { LoadNext(); });
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Signal.h"

namespace pomelu {

class Animator;
class Canvas;

class TransitionController : public Component {
public:
    POMELU_COMPONENT(TransitionController)

    static constexpr const char* STATE_INIT = "TransitionOverlay_Init";
    static constexpr const char* STATE_ENTER = "TransitionOverlay_Enter";
    static constexpr const char* STATE_FULL = "TransitionOverlay_Full";
    static constexpr const char* STATE_EXIT = "TransitionOverlay_Exit";
    static constexpr const char* TRIGGER_ENTER = "TriggerEnter";
    static constexpr const char* TRIGGER_EXIT = "TriggerExit";

    // Settings.
    Ref<GameObject> animator;                  // object carrying the Animator; none: this object
    std::vector<std::string> colorBlockPaths;  // the stripes, top to bottom, as paths from this object
    float stripeStagger = 0.1f;                // delay between neighbouring stripes, fraction of a pass
    float stripeOvershoot = 80;                // how far past the screen edge a hidden stripe waits

    // The stripes (filled from colorBlockPaths when the overlay is created).
    std::vector<Ref<GameObject>> colorBlocks;

    Signal<> OnEnterComplete;  // the screen is fully covered
    Signal<> OnExitComplete;   // the screen is uncovered again

    // Startup state, chosen right after the overlay is created and before it starts.
    void StartWithEnterAnimation() { startupTargetState_ = STATE_ENTER; }
    void StartWithStaticState() { startupTargetState_ = STATE_FULL; }
    void SetStartupState(std::string stateName) { startupTargetState_ = std::move(stateName); }
    const std::string& startupTargetState() const { return startupTargetState_; }

    // Covering / uncovering; a request while one runs only logs a warning.
    void PlayEnterAnimation();
    void PlayExitAnimation();
    // Jump to covered / uncovered at once.
    void SetStaticState();
    void SetInitState();

    bool IsTransitioning() const { return isTransitioning_; }
    // Lays the stripes out again for the current screen.
    void RefreshScreenAdaptation();
    // Width or height matched by the overlay's canvas (0 width, 1 height) for a screen size.
    static float MatchFor(Vec2 screenSize);

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void LateUpdate(float dt) override;
    void OnDestroy() override;

private:
    Animator* FindAnimator() const;
    void AdaptToScreen();
    void LayoutStripes();
    void PlayState(const char* state);
    Coroutine WaitForState(std::string target, bool enter);
    void PlaceStripes();
    std::string CurrentState() const;

    Ref<Canvas> canvas_;
    std::string fallbackState_;  // the state without an animator
    Vec2 lastScreenSize_;
    std::string startupTargetState_;
    bool isTransitioning_ = false;
    CoroutineHandle wait_;
};

}  // namespace pomelu
