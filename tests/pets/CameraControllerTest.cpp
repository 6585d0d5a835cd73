/*
 * Drives a camera rig with simulated wheel, touch and mouse input and compares the view with
 * positions worked out by hand. Input is queued first and a frame is stepped after it, so the
 * checks see what the controller made of it. Selecting a pet switches from the free view to
 * following, and other selections or the pet's loss switch back. The bounds limit both the size
 * and the position of the view, and the last test runs them through the whole room start.
 */
#include <gtest/gtest.h>

#include <limits>

#include "flow/GameInitializer.h"
#include "furniture/FoodController.h"
#include "persistence/PlayerManager.h"
#include "pets/PetSpawner.h"
#include "platform/core/PlatformInfo.h"
#include "tests/pets/CameraFixture.h"
#include "tests/pets/PetFixture.h"
#include "tests/support/RoomFixture.h"
#include "tests/support/Services.h"

namespace pomelu::test {
namespace {

// One frame at 60 per second; the frame counts in the glide tests rely on it, as 30 frames make
// half a second.
constexpr float kDt = 1.0f / 60;

void Wheel(CameraRig& r, float steps) {
    r.input().Wheel(steps);
    r.w.Step(kDt);
}

// The size starts at 6 and a notch changes it by one, so five notches in go 5, 4, 3 and then stay
// at 3, while two double notches out give 8 and then 9 instead of 10. In the bounded case a 16:9
// view 20 units wide has size 20 / (2 x 16 / 9) = 5.625, so a notch out ends there and not at 7.
TEST(CameraZoom, WheelStepsMoveTheSizeWithinLimitsAndTheBounds) {
    struct Case {
        const char* name;
        bool bounded;
        std::vector<float> wheel;
        float size;
    };
    const Case cases[] = {
        {"one notch in", false, {1}, 5},
        {"one notch out", false, {-1}, 7},
        {"far in stops at the minimum", false, {1, 1, 1, 1, 1}, 3},
        {"far out stops at the maximum", false, {-2, -2}, 9},
        {"bounds stop zooming out at the widest view", true, {-1}, 20 / (16.0f / 9 * 2)},
        {"zooming in is free inside the bounds", true, {1, 1}, 4},
    };
    for (const Case& c : cases) {
        // A new rig for each case, so that zoom from one never carries into the next.
        CameraRig r(1920, 1080, c.bounded);
        ASSERT_FLOAT_EQ(r.size(), 6) << c.name;
        for (float s : c.wheel) Wheel(r, s);
        EXPECT_NEAR(r.size(), c.size, 1e-4) << c.name;
        EXPECT_NEAR(r.camera->orthographicSize(), c.size, 1e-4) << c.name << ": the brain copies the size";
    }
}

TEST(CameraZoom, PinchSpreadZoomsInByPixelDistance) {
    CameraRig r(1920, 1080, false);
    r.input().TouchBegin(1, 900, 500);
    r.input().TouchBegin(2, 1000, 500);
    // This frame shows both fingers at rest 100 px apart, the distance the later spread to 200 px
    // is measured from.
    r.w.Step(kDt);
    r.input().TouchMove(1, 850, 500);
    r.input().TouchMove(2, 1050, 500);  // 100 px further apart: one unit in
    r.w.Step(kDt);
    EXPECT_NEAR(r.size(), 5, 1e-4);
}

TEST(CameraBounds, SizeLimitsOnAWideScreen) {
    CameraRig r;
    Transform* t = &r.controller->target()->transform();
    // The height of the view is twice its size and the width 16 / 9 of that, so 5.625 gives a view
    // exactly 20 units wide.
    EXPECT_NEAR(r.bounds->GetMaxOrthoSize(t), 5.625f, 1e-4);
    EXPECT_TRUE(r.bounds->IsOrthoSizeValid(5.625f, t));
    EXPECT_FALSE(r.bounds->IsOrthoSizeValid(5.7f, t));
    EXPECT_FALSE(r.bounds->IsOrthoSizeValid(10.5f, t));
    // Without a target nothing limits.
    EXPECT_EQ(r.bounds->GetMaxOrthoSize(nullptr), std::numeric_limits<float>::max());
    EXPECT_TRUE(r.bounds->IsOrthoSizeValid(100, nullptr));
}

// At size 3 the half height is 3 and the half width 5.333. Past the right edge, x = 9 is pulled
// back to 10 - 5.333 = 4.667; below the floor, y = -9 rises to -10 + 3 = -7. When the room is
// smaller than the view on an axis, no position fits and its middle is used: -3 to 5 gives x = 1,
// and 0 to 4 gives y = 2.
TEST(CameraBounds, EnforceClampsOrCentresEachAxis) {
    struct Case {
        const char* name;
        float left, right, bottom, top, size;
        Vec3 in, out;
    };
    // 16:9: half width = size * 1.777...
    const Case cases[] = {
        {"inside stays", -10, 10, -10, 10, 3, {1, 2, 0}, {1, 2, 0}},
        {"past the right edge", -10, 10, -10, 10, 3, {9, 0, 0}, {10 - 3 * 16.0f / 9, 0, 0}},
        {"below the floor", -10, 10, -10, 10, 3, {0, -9, 5}, {0, -7, 5}},
        {"wider view is centred", -3, 5, -10, 10, 3, {4, 1, 0}, {1, 1, 0}},
        {"taller view is centred", -10, 10, 0, 4, 3, {2, -5, 0}, {2, 2, 0}},
    };
    for (const Case& c : cases) {
        CameraRig r;
        r.bounds->SetBoundLeft(c.left);
        r.bounds->SetBoundRight(c.right);
        r.bounds->SetBoundBottom(c.bottom);
        r.bounds->SetBoundTop(c.top);
        r.rig->orthographicSize = c.size;
        Transform& t = r.controller->target()->transform();
        t.SetPosition(c.in);
        // Called directly with no frame stepped, so the result is the clamp's alone.
        r.bounds->EnforceBounds(&t);
        Vec3 p = t.position();
        EXPECT_NEAR(p.x, c.out.x, 1e-4) << c.name;
        EXPECT_NEAR(p.y, c.out.y, 1e-4) << c.name;
        // Compared exactly, because the depth must pass through untouched.
        EXPECT_EQ(p.z, c.out.z) << c.name;
    }
}

TEST(CameraBounds, WithoutAVirtualCameraItLogsAndStaysOff) {
    TestWorld w;
    GameObject* g = w.Create("Bounds");
    auto* b = g->AddComponent<CameraBounds>();
    EXPECT_TRUE(w.log().Contains("[CameraBounds] 没有指定虚拟相机"));
    EXPECT_FALSE(b->enabled());
    GameObject* target = w.Create("T");
    target->transform().SetPosition({50, 50, 0});
    // The target lies far out at 50, 50 and must stay there: without a camera there is no view
    // size to clamp by.
    b->EnforceBounds(&target->transform());
    EXPECT_EQ(target->transform().position(), Vec3(50, 50, 0));
}

// Gives the follow and pan tests two pets and a room wide enough to keep the bounds out of the
// way. At size 6 the view centre can move 20 - 10.667 = 9.333 units sideways and 14 up or down,
// which covers both pets and every drag here.
struct FollowCase : ::testing::Test {
    CameraRig r;
    PetParts a, b;
    void SetUp() override {
        r.bounds->SetBoundLeft(-20);
        r.bounds->SetBoundRight(20);
        r.bounds->SetBoundBottom(-20);
        r.bounds->SetBoundTop(20);
        a = MakePet(r.w, "A");
        a.pet->transform().SetPosition({4, 2, 0});
        b = MakePet(r.w, "B");
        b.pet->transform().SetPosition({-6, -3, 0});
        r.w.Step(kDt);
    }
};

TEST_F(FollowCase, SelectingAPetGlidesOntoItInHalfASecondThenLocks) {
    r.pets->SelectPet(a.controller);
    r.w.Step(kDt);
    EXPECT_EQ(r.controller->currentState(), CameraState::FollowingPet);
    EXPECT_GT(r.target().x, 0);
    EXPECT_LT(r.target().x, 0.1f) << "eases in, no jump";
    // With the frame above this makes 15 of the glide's 30 frames.
    r.w.Step(kDt, 14);  // halfway through the glide
    EXPECT_TRUE(r.controller->isGliding());
    EXPECT_GT(r.target().x, 0.5f);
    EXPECT_LT(r.target().x, 3.99f);
    // Now 31 frames have passed, one more than the half second needs, so rounding in the summed
    // frame times cannot leave the glide unfinished.
    r.w.Step(kDt, 16);
    EXPECT_FALSE(r.controller->isGliding());
    EXPECT_NEAR(r.target().x, 4, 1e-3);
    EXPECT_NEAR(r.target().y, 2, 1e-3);
    EXPECT_NEAR(r.view().x, 4, 1e-3);
    // Locked: the view stays on the pet as it moves.
    a.pet->transform().SetPosition({5, 1, 0});
    r.w.Step(kDt);
    EXPECT_NEAR(r.view().x, 5, 1e-4);
    EXPECT_NEAR(r.view().y, 1, 1e-4);
}

TEST_F(FollowCase, AnotherPetStartsANewGlideFromWhereTheViewIs) {
    r.pets->SelectPet(a.controller);
    // 40 frames are two thirds of a second, enough to finish the first glide before the next
    // selection.
    r.w.Step(kDt, 40);
    ASSERT_NEAR(r.view().x, 4, 1e-3);
    r.pets->SelectPet(b.controller);
    r.w.Step(kDt);
    EXPECT_TRUE(r.controller->isGliding());
    // One frame into a glide from 4 to -6 the target has barely left 4.
    EXPECT_GT(r.target().x, 3.5f) << "starts at the view, not at a jump";
    r.w.Step(kDt, 14);
    EXPECT_TRUE(r.controller->isGliding());
    EXPECT_GT(r.target().x, -5.99f);
    r.w.Step(kDt, 16);
    EXPECT_NEAR(r.target().x, -6, 1e-3);
    EXPECT_NEAR(r.target().y, -3, 1e-3);
}

TEST_F(FollowCase, SelectingABowlReturnsToFreeModeWhereTheViewIs) {
    auto* bowl = r.w.Create("FoodBowl")->AddComponent<FoodController>();
    r.pets->SelectPet(a.controller);
    r.w.Step(kDt, 40);
    r.furniture->SelectFurniture(bowl);
    r.w.Step(kDt, 3);
    EXPECT_EQ(r.controller->currentState(), CameraState::Free);
    EXPECT_NEAR(r.view().x, 4, 1e-3);
    EXPECT_NEAR(r.view().y, 2, 1e-3);
    a.pet->transform().SetPosition({0, 0, 0});  // no longer followed
    r.w.Step(kDt, 3);
    EXPECT_NEAR(r.view().x, 4, 1e-3);
}

TEST_F(FollowCase, ClearingTheSelectionOrLosingThePetFreesTheView) {
    r.pets->SelectPet(a.controller);
    r.w.Step(kDt, 40);
    r.pets->ClearSelection();
    r.w.Step(kDt);
    EXPECT_EQ(r.controller->currentState(), CameraState::Free);

    r.pets->SelectPet(b.controller);
    r.w.Step(kDt, 40);
    Destroy(b.pet);
    // The view has to stay where the lost pet was, at -6, rather than return to the origin.
    r.w.Step(kDt, 2);
    EXPECT_EQ(r.controller->currentState(), CameraState::Free);
    EXPECT_NEAR(r.view().x, -6, 1e-3);
}

// Mouse drags of 100 px right and 40 px down, one frame each.
void DragMouse(CameraRig& r, Vec2 from, Vec2 by) {
    // Press, move and release each get a frame, so the controller sees the pointer held at the
    // start point before it moves.
    r.input().PointerDown(from.x, from.y);
    r.w.Step(kDt);
    r.input().PointerMove(from.x + by.x, from.y + by.y);
    r.w.Step(kDt);
    r.input().PointerUp();
    r.w.Step(kDt);
}

// One finger down, moved by `dx`, lifted.
void DragFinger(CameraRig& r, int finger, Vec2 from, float dx) {
    r.input().TouchBegin(finger, from.x, from.y);
    r.w.Step(kDt);
    r.input().TouchMove(finger, from.x + dx, from.y);
    r.w.Step(kDt);
    r.input().TouchEnd(finger, from.x + dx, from.y);
    r.w.Step(kDt);
}

TEST_F(FollowCase, DraggingPansTheFreeViewAgainstTheFinger) {
    // The room moves with the pointer, one for one: a pixel is 2 x 6 / 1080 world units on this
    // 1920 x 1080 screen at size 6; screen down is world down.
    const float perPixel = 2 * 6.0f / 1080;
    ASSERT_FLOAT_EQ(r.camera->orthographicSize(), 6);
    DragMouse(r, {900, 500}, {100, 40});
    // 100 px are 1.111 units and 40 px are 0.444. The camera moves left and up, which makes the
    // room appear to move right and down with the pointer.
    EXPECT_NEAR(r.target().x, -100 * perPixel, 1e-3);
    EXPECT_NEAR(r.target().y, 40 * perPixel, 1e-3);
    EXPECT_FALSE(r.controller->isDragging());

    r.controller->invertPanDirection = false;
    // The same drag with the opposite sign cancels the first one, so the target ends at the origin
    // again.
    DragMouse(r, {900, 500}, {100, 40});
    EXPECT_NEAR(r.target().x, 0, 1e-3);
    EXPECT_NEAR(r.target().y, 0, 1e-3);
}

TEST_F(FollowCase, TouchDragOnAPhoneFollowsTheFingerScaledByTheMobileSensitivity) {
    r.w.engine().Service<PlatformInfo>().name = "android-sim";
    DragFinger(r, 1, {500, 500}, 80);
    EXPECT_NEAR(r.target().x, -80 * 2 * 6.0f / 1080, 1e-3);  // under the finger at sensitivity 1
    EXPECT_FALSE(r.controller->isDragging());
    r.controller->mobilePanSensitivity = 0.5f;
    DragFinger(r, 2, {500, 500}, 80);
    // The drags add up: the first moved the target 0.889 units at full sensitivity and the second
    // half of that, hence the factor 1.5.
    EXPECT_NEAR(r.target().x, -80 * 1.5f * 2 * 6.0f / 1080, 1e-3);
}

TEST_F(FollowCase, TheBrowserPagePansAtTheMobileSensitivity) {
    r.w.engine().Service<PlatformInfo>().name = "web";
    r.controller->mobilePanSensitivity = 0.5f;
    DragFinger(r, 1, {500, 500}, 80);
    // A single drag at half sensitivity, so 0.444 units.
    EXPECT_NEAR(r.target().x, -80 * 0.5f * 2 * 6.0f / 1080, 1e-3);
}

TEST_F(FollowCase, DraggingDoesNothingWhileFollowingButZoomStillWorks) {
    r.pets->SelectPet(a.controller);
    r.w.Step(kDt, 40);
    // In the free view these 200 px would move the target by 2.222 units, so an unchanged x shows
    // that the drag was ignored.
    DragMouse(r, {900, 500}, {200, 0});
    EXPECT_NEAR(r.target().x, 4, 1e-3);
    Wheel(r, 1);
    EXPECT_NEAR(r.size(), 5, 1e-4);
    EXPECT_NEAR(r.view().x, 4, 1e-3);
}

TEST(CameraStart, WithoutPetsTheViewStartsAtTheOriginClampedIntoTheBounds) {
    CameraRig r;
    RegisterRoomContent(r.w.engine());
    // The origin lies outside this room, which is 28 by 19 units and so larger than the 21.333 by
    // 12 view. The start position is therefore clamped to the lower left corner and not centred.
    r.bounds->SetBoundLeft(2);
    r.bounds->SetBoundRight(30);
    r.bounds->SetBoundBottom(1);
    r.bounds->SetBoundTop(20);
    r.controller->debugMode = true;
    MakeServices<PetSpawner, PlayerManager>(r.w);  // the room's, before the initializer wakes
    auto* initObj = r.w.Create("GameInitializer");
    // Kept inactive until the default pet is turned off, because adding the component to an active
    // object could wake it with that setting still unchanged.
    initObj->SetActive(false);
    auto* init = initObj->AddComponent<GameInitializer>();
    init->createDefaultPetIfEmpty = false;
    initObj->SetActive(true);
    r.w.RunFor(3);
    std::string log;
    // The whole log becomes the failure message, to show how far the start got.
    for (auto& e : r.w.log().entries) log += e.text + "\n";
    ASSERT_TRUE(init->IsInitialized()) << log;
    EXPECT_TRUE(r.w.log().Contains("未找到宠物，使用默认相机位置: (0, 0)"));
    // Size 6 on 16:9: x >= 2 + 10.67, y >= 1 + 6.
    EXPECT_NEAR(r.view().x, 2 + 6 * 16.0f / 9, 1e-3);
    EXPECT_NEAR(r.view().y, 7, 1e-3);
}

}  // namespace
}  // namespace pomelu::test
