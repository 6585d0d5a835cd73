#pragma once
// Orthographic 2D camera: the view centre is its object's position, the half height in world units is
// orthographicSize; screen coordinates are pixels with y down and the origin at the top-left corner.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace pomelu {

class Engine;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length; (0, 0, 1) for this camera
};

class Camera : public Component {
public:
    POMELU_COMPONENT(Camera)

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 0.0001f ? s : 0.0001f; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    // What fills a window around the game's frame; the background colour unless set.
    Color letterboxColor() const { return letterboxColor_.a > 0 ? letterboxColor_ : backgroundColor_; }
    void SetLetterboxColor(Color c) { letterboxColor_ = c; }

    // Viewport in pixels (the app sets it from the window every frame).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void SetViewportSize(int width, int height);
    float aspect() const { return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_); }
    float pixelsPerUnit() const { return pixelHeight_ / (2 * orthographicSize_); }
    // The world rectangle in view.
    Rect ViewRect() const;

    // World point -> screen pixels; z is the world depth in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const;
    // Screen pixels -> world point at the camera's depth plus screen.z.
    Vec3 ScreenToWorld(Vec3 screen) const;
    // A ray from the screen point into the scene along +z.
    Ray ScreenPointToRay(Vec2 screen) const;

    // The active camera tagged "MainCamera", else the first active camera; nullptr when none.
    static Camera* Main(Engine& engine);

    // orthographicSize, backgroundColor, letterboxColor.
    void Fields(FieldVisitor& v) override;

private:
    float orthographicSize_ = 5;
    Color backgroundColor_ = Color::Bytes(49, 77, 121);
    Color letterboxColor_{0, 0, 0, 0};
    int pixelWidth_ = 450;
    int pixelHeight_ = 800;
};

}  // namespace pomelu
