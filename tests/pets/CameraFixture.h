#pragma once
// A room camera rig built in code: the real camera with its brain, a virtual camera carrying the
// controller and the bounds, and the pet and furniture managers the controller reads.
#include "furniture/FurnitureManager.h"
#include "pets/CameraBounds.h"
#include "pets/CameraController.h"
#include "pets/PetManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
#include "platform/render/VirtualCamera.h"
#include "tests/support/Services.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

struct CameraRig {
    TestWorld w;
    Camera* camera = nullptr;
    VirtualCamera* rig = nullptr;
    CameraController* controller = nullptr;
    CameraBounds* bounds = nullptr;
    PetManager* pets = nullptr;
    FurnitureManager* furniture = nullptr;

    // `width` x `height` screen; `withBounds` false leaves the rig unbounded.
    explicit CameraRig(int width = 1920, int height = 1080, bool withBounds = true) {
        auto backend = std::make_unique<HeadlessBackend>(width, height);
        w.engine().Service<RenderService>().SetBackend(std::move(backend));
        GameObject* cam = w.Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->SetViewportSize(width, height);
        cam->AddComponent<CameraBrain>();
        // Before the controller, which finds them as it starts.
        std::tie(pets, furniture) = MakeServices<PetManager, FurnitureManager>(w);
        GameObject* vcam = w.Create("CM vcam");
        vcam->SetActive(false);
        vcam->transform().SetPosition({0, 0, -10});
        rig = vcam->AddComponent<VirtualCamera>();
        if (withBounds) bounds = vcam->AddComponent<CameraBounds>();
        controller = vcam->AddComponent<CameraController>();
        controller->virtualCamera = Ref<GameObject>(vcam);
        vcam->SetActive(true);
        w.Step();
    }

    Input& input() { return w.engine().Service<Input>(); }
    Vec3 target() const { return controller->target()->transform().position(); }
    Vec2 view() const { return camera->transform().position().xy(); }
    float size() const { return rig->orthographicSize; }
};

}  // namespace pomelu::test
