#pragma once
// A small room for selection and start-up tests: a camera, taps at world points, and a journal of the
// selection events in the order they were published.
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "flow/RegisterRoom.h"
#include "furniture/RegisterFurniture.h"
#include "furniture/SelectionEvents.h"
#include "persistence/RegisterPersistence.h"
#include "pets/RegisterPets.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "furniture/FoodController.h"
#include "pets/PetController2D.h"
#include "platform/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

// Every component the room's scene and templates name.
inline void RegisterRoomContent(Engine& engine) {
    RegisterPlatformComponents(engine.Service<ComponentRegistry>());
    RegisterPersistence(engine);
    RegisterFurniture(engine);
    RegisterPetComponents(engine);
    RegisterRoomComponents(engine);
}

class RoomFixture {
public:
    TestWorld w;
    Camera* camera = nullptr;
    std::vector<std::string> events;

    RoomFixture() {
        RegisterRoomContent(w.engine());
        GameObject* cam = w.Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        Journal<CustomEventType::PetUnselected>();
        Journal<CustomEventType::PetSelected>();
        Journal<CustomEventType::FoodSelected>();
        Journal<CustomEventType::FoodUnselected>();
        Journal<CustomEventType::FoodStatusChanged>();
    }

    // Taps the world point on the next frame (down) and releases it on the frame after.
    void TapWorld(float x, float y) {
        Vec3 s = camera->WorldToScreen({x, y, 0});
        w.engine().Service<Input>().Tap(s.x, s.y);
        w.Step(1.0f / 60, 2);
    }

private:
    template <CustomEventType E>
    void Journal() {
        listeners_.push_back(EventManager::Instance().Listen<E>([this](auto...) { events.push_back(CustomEventTypeName(E)); }));
    }
    std::vector<ScopedConnection> listeners_;
};

}  // namespace pomelu::test
