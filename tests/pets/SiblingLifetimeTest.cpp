// A component whose sibling (or a piece it drives on another object) is destroyed alone keeps working:
// it sees the sibling as gone and never touches freed memory (this suite runs under the sanitizers).
#include <gtest/gtest.h>

#include <functional>

#include "furniture/CatTeaserController.h"
#include "furniture/FoodController.h"
#include "furniture/PlantController.h"
#include "furniture/SpeakerController.h"
#include "furniture/ToyMouseController.h"
#include "pets/FadeOutDestroy.h"
#include "pets/NeedBubbleController.h"
#include "pets/PetController2D.h"
#include "pets/PixelOutlineManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/pets/PetFixture.h"

namespace pomelu::test {
namespace {

// What a case built: the component that is removed alone, and what the survivors are asked to do.
struct Built {
    // Picked while still alive. Null means the pick found no such component, which the test
    // asserts on before destroying anything.
    Component* sibling = nullptr;
    // Runs after the sibling has been freed, so it must reach only the survivors and never keep
    // the sibling's own pointer.
    std::function<void()> exercise;
    // Destroyed at the end of the case, when the survivors have already lost their sibling.
    GameObject* host = nullptr;
};

// build gets a new world for each case and returns once the object has run its first frames. The
// label goes into the trace, so a failure names its case.
struct SiblingCase {
    const char* label;
    std::function<Built(TestWorld&)> build;
};

// Looks the component up anew on each use. A missing one records a failure but does not stop the
// test, so the caller gets the null; when it comes from a pick, the assertion in the test catches
// it.
template <class T>
T* On(GameObject* g) {
    auto* c = g->GetComponent<T>();
    EXPECT_NE(c, nullptr);
    return c;
}

// pick runs after the frames below, so it can also find components that MakePet did not add, such
// as the CanvasGroup on the bubble object. The parts sit in a shared_ptr because the exercise
// lambda outlives this function.
Built Pet(TestWorld& w, const std::function<Component*(PetParts&)>& pick) {
    auto p = std::make_shared<PetParts>(MakePet(w));
    w.Step(1.0f / 60, 40);  // started, bubbles evaluated
    Built b;
    b.host = p->pet;
    b.sibling = pick(*p);
    b.exercise = [p] {
        // The same calls serve each pet case, whichever part is missing: selection on and off,
        // sleep and wake, then the bubble.
        p->controller->SetSelected(true);
        p->controller->SetSelected(false);
        p->controller->SetIsSleeping(true);
        p->controller->GetUp();
        (void)p->controller->IsSleeping();
        // Asks the controller for its bubble at the time of the call and skips these steps if
        // there is none.
        if (auto* bubble = p->controller->needBubble()) {
            bubble->ShowNeed(PetNeedType::Hungry);
            bubble->HideWithAnimation();
            bubble->HideImmediately();
        }
    };
    return b;
}

// Builds a furniture-like object: sprite and outline first, then whatever add brings, all while
// inactive, then activation and three frames. The value returned by add is not used; the component
// to remove comes from pick.
Built Piece(TestWorld& w, const std::function<Component*(GameObject*)>& add,
            const std::function<void(GameObject*)>& exercise, const std::function<Component*(GameObject*)>& pick) {
    GameObject* g = w.Create("Piece");
    g->SetActive(false);
    g->AddComponent<SpriteRenderer>();
    g->AddComponent<PixelOutlineManager>();
    add(g);
    g->SetActive(true);
    w.Step(1.0f / 60, 3);
    // pick runs now, while exercise is only stored. It is captured by copy because the parameter
    // is a reference that may not outlive this call.
    return Built{pick(g), [g, exercise] { exercise(g); }, g};
}

// One row per removed component. Pet rows choose only what to remove, since Pet brings the
// exercise; Piece rows also say what to add and how to drive it.
const SiblingCase kCases[] = {
    {"pet animator", [](TestWorld& w) { return Pet(w, [](PetParts& p) -> Component* { return p.animator; }); }},
    {"pet agent", [](TestWorld& w) { return Pet(w, [](PetParts& p) -> Component* { return On<NavMeshAgent>(p.pet); }); }},
    {"pet body", [](TestWorld& w) { return Pet(w, [](PetParts& p) -> Component* { return On<Rigidbody2D>(p.pet); }); }},
    {"pet outline", [](TestWorld& w) { return Pet(w, [](PetParts& p) -> Component* { return On<PixelOutlineManager>(p.pet); }); }},
    {"pet sprite under the outline", [](TestWorld& w) {
         return Pet(w, [](PetParts& p) -> Component* {
             // The outline is switched on first, so the sprite goes away while the outline manager
             // has its own material on it.
             On<PixelOutlineManager>(p.pet)->SetOutlineActive(true);
             return On<SpriteRenderer>(p.pet);
         });
     }},
    {"bubble opacity group", [](TestWorld& w) {
         return Pet(w, [](PetParts& p) -> Component* { return On<CanvasGroup>(p.bubbleObject); });
     }},
    {"bubble opacity group mid-fade", [](TestWorld& w) {
         return Pet(w, [](PetParts& p) -> Component* {
             // No frame runs between ShowNeed and the removal, so the opacity change started here
             // meets a missing group in the frames that follow.
             p.bubble->ShowNeed(PetNeedType::Tired);
             return On<CanvasGroup>(p.bubbleObject);
         });
     }},
    {"bowl animator", [](TestWorld& w) {
         // The animator is added before the controller, and both before activation, so it is
         // present when the bowl starts up.
         return Piece(w, [](GameObject* g) -> Component* { g->AddComponent<Animator>(); return g->AddComponent<FoodController>(); },
                      [](GameObject* g) {
                          auto* f = On<FoodController>(g);
                          // The bowl is emptied first so that the refill has something to change.
                          f->SetIsEmpty(true);
                          f->RefillFood();
                      },
                      [](GameObject* g) -> Component* { return On<Animator>(g); });
     }},
    {"bowl outline", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* { return g->AddComponent<FoodController>(); },
                      [](GameObject* g) {
                          On<FoodController>(g)->OnSelected();
                          On<FoodController>(g)->OnDeselected();
                      },
                      [](GameObject* g) -> Component* { return On<PixelOutlineManager>(g); });
     }},
    {"plant sprite", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* { return g->AddComponent<PlantController>(); },
                      [](GameObject* g) {
                          // Two different levels, so the second call is a real change from 30 to 5
                          // rather than a repeat, with no sprite renderer left to show it.
                          On<PlantController>(g)->SetHealthLevel(30);
                          On<PlantController>(g)->SetHealthLevel(5);
                      },
                      [](GameObject* g) -> Component* { return On<SpriteRenderer>(g); });
     }},
    {"plant outline", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* { return g->AddComponent<PlantController>(); },
                      [](GameObject* g) {
                          On<PlantController>(g)->OnSelected();
                          On<PlantController>(g)->DeselectPlant();
                      },
                      [](GameObject* g) -> Component* { return On<PixelOutlineManager>(g); });
     }},
    {"speaker audio source", [](TestWorld& w) {
         // This row adds no AudioSource itself; its pick expects to find one on the object after
         // the speaker's first frames.
         return Piece(w, [](GameObject* g) -> Component* {
                          auto* s = g->AddComponent<SpeakerController>();
                          // With a single track, NextTrack has no other track to move on to.
                          s->musicTracks = {"Audio/Track_Meadow"};
                          return s;
                      },
                      [](GameObject* g) {
                          auto* s = On<SpeakerController>(g);
                          s->PlayMusic();
                          s->PauseMusic();
                          s->NextTrack();
                          (void)s->GetSpeakerSaveData();
                      },
                      [](GameObject* g) -> Component* { return On<AudioSource>(g); });
     }},
    {"teaser animator", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* { g->AddComponent<Animator>(); return g->AddComponent<CatTeaserController>(); },
                      [](GameObject* g) { On<CatTeaserController>(g)->StartCatTeaser(); },
                      [](GameObject* g) -> Component* { return On<Animator>(g); });
     }},
    {"toy mouse animator", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* {
                          g->AddComponent<Animator>();
                          g->AddComponent<NavMeshAgent>();
                          return g->AddComponent<ToyMouseController>();
                      },
                      [](GameObject* g) {
                          // The order matters: the toy is started, then hidden, and then its
                          // components are enabled again, each time with the animator already
                          // gone.
                          On<ToyMouseController>(g)->StartToyMouse();
                          On<ToyMouseController>(g)->HideForInteraction();
                          On<ToyMouseController>(g)->EnsureComponentsEnabled();
                      },
                      [](GameObject* g) -> Component* { return On<Animator>(g); });
     }},
    {"toy mouse agent", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* {
                          g->AddComponent<Animator>();
                          g->AddComponent<NavMeshAgent>();
                          return g->AddComponent<ToyMouseController>();
                      },
                      [](GameObject* g) {
                          // The agent is gone before the toy is even started, so both the start
                          // and the hide have to manage without it.
                          On<ToyMouseController>(g)->StartToyMouse();
                          On<ToyMouseController>(g)->HideForInteraction();
                      },
                      [](GameObject* g) -> Component* { return On<NavMeshAgent>(g); });
     }},
    {"fade sprite", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* { return g->AddComponent<FadeOutDestroy>(); },
                      [](GameObject* g) {
                          // The fade starts only after the sprite is gone, on an object with no
                          // opacity group. The next row covers losing the target during a fade.
                          On<FadeOutDestroy>(g)->StartFadeOut(false);
                          On<FadeOutDestroy>(g)->StopFadeOut();
                      },
                      [](GameObject* g) -> Component* { return On<SpriteRenderer>(g); });
     }},
    {"fade opacity group mid-fade", [](TestWorld& w) {
         return Piece(w, [](GameObject* g) -> Component* {
                          g->AddComponent<CanvasGroup>();
                          return g->AddComponent<FadeOutDestroy>();
                      },
                      [](GameObject* g) { On<FadeOutDestroy>(g)->StopFadeOut(); },
                      [](GameObject* g) -> Component* {
                          // The fade is started inside pick, before the group is returned for
                          // removal. The test's first three frames then advance a fade whose group
                          // has gone, and the exercise only has to stop it.
                          On<FadeOutDestroy>(g)->StartFadeOut(false);
                          return On<CanvasGroup>(g);
                      });
     }},
};

// Each case goes through the same steps: build, remove one component, run, exercise, run again,
// remove the host. The checks are mostly that nothing crashes; the sanitizers report any access to
// freed memory.
TEST(SiblingLifetime, DestroyingOneSiblingAloneLeavesTheOthersWorking) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.label);
        TestWorld w;
        Built b = c.build(w);
        // A failed assertion leaves the whole test, so the remaining cases do not run either.
        ASSERT_NE(b.sibling, nullptr);
        // Destruction is deferred, so the component still exists until a frame has run. After the
        // steps below, b.sibling dangles and must not be used.
        Destroy(b.sibling);
        w.Step(1.0f / 60, 3);  // freed at the end of the first frame; the others keep running
        b.exercise();
        // Half a second of frames lets fades and other timed work started by the exercise run on
        // without the sibling.
        w.Step(1.0f / 60, 30);
        Destroy(b.host);  // and their own teardown still works
        w.Step(1.0f / 60, 2);
    }
}

}  // namespace
}  // namespace pomelu::test
