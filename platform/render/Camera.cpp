/*
 * Maps between world units and viewport pixels with one scale, pixelsPerUnit, and picks the camera
 * a scene is seen through. Both mappings read the object's current position, so moving the object
 * moves the view.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/GameObject.h"

namespace pomelu {

// Sizes below 1 become 1, so aspect() never divides by zero.
void Camera::SetViewportSize(int width, int height) {
    pixelWidth_ = width > 0 ? width : 1;
    pixelHeight_ = height > 0 ? height : 1;
}

Rect Camera::ViewRect() const {
    Vec3 c = transform().position();
    float halfH = orthographicSize_, halfW = orthographicSize_ * aspect();
    return {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    // With size 5 and 800 pixels of height the scale is 80: a point one unit above the centre
    // lands at y = 400 - 80 = 320.
    return {(world.x - c.x) * ppu + pixelWidth_ * 0.5f, pixelHeight_ * 0.5f - (world.y - c.y) * ppu, world.z - c.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen) const {
    Vec3 c = transform().position();
    float ppu = pixelsPerUnit();
    return {c.x + (screen.x - pixelWidth_ * 0.5f) / ppu, c.y + (pixelHeight_ * 0.5f - screen.y) / ppu, c.z + screen.z};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const { return {ScreenToWorld(Vec3(screen)), {0, 0, 1}}; }

Camera* Camera::Main(Engine& engine) {
    Camera* first = nullptr;
    for (auto* cam : engine.scenes().ObjectsOfType<Camera>()) {
        if (!cam->enabled()) continue;
        if (cam->gameObject()->CompareTag("MainCamera")) return cam;
        // A fallback only: the loop goes on, since a tagged camera may come later.
        if (!first) first = cam;
    }
    return first;
}

void Camera::Fields(FieldVisitor& v) {
    v("orthographicSize", orthographicSize_);
    // Runs the visited value through the setter's lower bound; a zero would break the division in
    // pixelsPerUnit.
    SetOrthographicSize(orthographicSize_);
    v("backgroundColor", backgroundColor_);
    v("letterboxColor", letterboxColor_);
}

}  // namespace pomelu
