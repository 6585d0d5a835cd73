/*
 * Checks that a camera with a CameraBrain takes its position and size from the winning virtual
 * camera at each step, and switches when that one is disabled.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/VirtualCamera.h"
#include "tests/support/TestWorld.h"

using namespace pomelu;
using pomelu::test::TestWorld;

TEST(VirtualCamera, BrainCopiesTheBestEnabledRigKeepingDepth) {
    TestWorld w;
    auto* camObj = w.Create("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    camObj->AddComponent<CameraBrain>();
    auto* target = w.Create("CameraTarget");
    target->transform().SetPosition({2, 3, 0});
    auto* low = w.Create("Low")->AddComponent<VirtualCamera>();
    low->priority = 1;
    low->orthographicSize = 4;
    // No priority is set here, yet this rig wins, so the default ranks above 1.
    auto* rig = w.Create("Rig")->AddComponent<VirtualCamera>();
    rig->follow = Ref<GameObject>(target);
    rig->trackedObjectOffset = {0.5f, -1, 0};
    rig->orthographicSize = 6;
    w.Step();
    // Target plus offset: 2 + 0.5 and 3 - 1. The camera keeps its own z of -10.
    EXPECT_EQ(camObj->transform().position(), Vec3(2.5f, 2, -10));
    EXPECT_EQ(cam->orthographicSize(), 6.0f);
    rig->SetEnabled(false);  // the lower rig takes over; it follows nothing and stays put
    w.Step();
    EXPECT_EQ(cam->orthographicSize(), 4.0f);
    EXPECT_EQ(camObj->transform().position(), Vec3(0, 0, -10));
}
