// Dragging the room with the mouse, in the room the game builds (every component, the authored scene and
// its interface), with frames timed as a window times them.
#include <gtest/gtest.h>

#include "pets/CameraController.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/app/GameRoom.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {
namespace {

struct Room {
    TestWorld w;
    Room() {
        StartGameRoom(w);
    }
    Camera* camera() { return Camera::Main(w.engine()); }
    CameraController* controller() { return w.engine().scenes().FindObjectOfType<CameraController>(); }
};

// A 100 px drag over the floor moves the room with the pointer, one for one (the floor point grabbed
// stays under the pointer), however the frames come. A window steps as soon as an input event arrives,
// so each movement comes in a frame of a fraction of a millisecond, then paced frames without movement.
TEST(RoomDrag, DraggingTheFloorPansTheViewTheSameAtAnyFrameRate) {
    struct Case {
        const char* name;
        float moveFrame;  // the frame that carries each pointer movement
        int stillFrames;  // 60 fps frames after each movement
    };
    const Case cases[] = {
        {"steady 60 fps", 1.0f / 60, 0},
        {"window woken by each event", 0.0002f, 2},
        {"slow device at 20 fps", 1.0f / 20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Room room;
        Camera* cam = room.camera();
        CameraController* controller = room.controller();
        ASSERT_TRUE(cam && controller);
        const float before = cam->ViewRect().x;
        const Vec3 grabbed = cam->ScreenToWorld({150, 380, 0});
        // Empty floor left of the dog; the view starts against the right wall, so the drag goes right.
        Input& input = room.w.engine().Service<Input>();
        input.PointerDown(150, 380);
        room.w.Step();
        ASSERT_TRUE(controller->isDragging());
        for (int i = 1; i <= 4; ++i) {
            input.PointerMove(150 + 25.0f * i, 380);
            room.w.Step(c.moveFrame);
            room.w.Step(1.0f / 60, c.stillFrames);
        }
        input.PointerUp();
        room.w.Step();
        room.w.RunFor(0.5);
        EXPECT_EQ(controller->currentState(), CameraState::Free);
        EXPECT_FALSE(controller->isDragging());
        EXPECT_NEAR(cam->ViewRect().x, before - 100 * 2 * cam->orthographicSize() / cam->pixelHeight(), 1e-3);
        const Vec3 now = cam->WorldToScreen(grabbed);
        EXPECT_NEAR(now.x, 250, 0.05f);
        EXPECT_NEAR(now.y, 380, 0.05f);
    }
}

// The wheel zooms out and in from the view the room opens on, within the camera's limits: no further
// out than the whole room's height, no further in than size 3.
TEST(RoomZoom, TheWheelZoomsBothWaysFromTheStartViewWithinTheLimits) {
    Room room;
    Camera* cam = room.camera();
    ASSERT_TRUE(cam);
    Input& input = room.w.engine().Service<Input>();
    auto wheel = [&](float notches) {
        input.Wheel(notches);
        room.w.Step();
        room.w.RunFor(0.3);
        return cam->orthographicSize();
    };
    const float start = cam->orthographicSize();
    EXPECT_NEAR(wheel(-1), 5, 1e-3);  // out: the whole height of the room
    EXPECT_GT(5, start);
    EXPECT_NEAR(wheel(-1), 5, 1e-3);  // no further
    EXPECT_NEAR(cam->ViewRect().y, -4.5f, 1e-3);
    EXPECT_NEAR(wheel(1), 4, 1e-3);
    EXPECT_NEAR(wheel(1), 3, 1e-3);
    EXPECT_NEAR(wheel(1), 3, 1e-3);   // the closest
    EXPECT_NEAR(wheel(-1), 4, 1e-3);  // and back out from a zoomed-in view
}

}  // namespace
}  // namespace pomelu::test
