#include <gtest/gtest.h>

#include "flow/GameInitializer.h"
#include "pets/CameraBounds.h"
#include "pets/CameraController.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VirtualCamera.h"
#include "tests/support/RoomFixture.h"

namespace pomelu::test {
namespace {

// The authored room: the rig is wired, and the view starts on the first pet kept inside the room.
TEST(CameraRoom, GameplayViewStartsOnTheFirstPetInsideTheRoom) {
    RoomFixture room;
    auto& registry = room.w.engine().Service<ComponentRegistry>();
    registry.Register<Camera>();
    registry.Register<VirtualCamera>();
    registry.Register<CameraBrain>();
    registry.Register<SpriteRenderer>();
    InstallSceneLoader(room.w.engine());
    room.w.engine().scenes().LoadScene("Gameplay");
    GameInitializer* init = nullptr;
    for (int i = 0; i < 600 && !(init && init->IsInitialized()); ++i) {
        room.w.Step();
        init = room.w.engine().scenes().FindObjectOfType<GameInitializer>();
    }
    ASSERT_TRUE(init && init->IsInitialized());
    room.w.RunFor(0.5);
    auto* controller = room.w.engine().scenes().FindObjectOfType<CameraController>();
    auto* bounds = room.w.engine().scenes().FindObjectOfType<CameraBounds>();
    Camera* cam = Camera::Main(room.w.engine());
    ASSERT_TRUE(controller && bounds && cam);
    EXPECT_TRUE(bounds->enabled());
    EXPECT_EQ(controller->currentState(), CameraState::Free);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), controller->defaultOrthoSize);
    // The default pet stands at x 2.5; the portrait view cannot go past the right wall.
    Rect view = cam->ViewRect();
    EXPECT_NEAR(view.x + view.w, bounds->BoundRight(), 1e-3);
    EXPECT_GE(view.y, bounds->BoundBottom() - 1e-3);
    EXPECT_LE(view.y + view.h, bounds->BoundTop() + 1e-3);
    EXPECT_FALSE(room.w.log().Contains("[CameraController] 未指定虚拟相机"));
}

}  // namespace
}  // namespace pomelu::test
