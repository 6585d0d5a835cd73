#pragma once
// The room bench_behaviour times, for the benchmark and for the browser's copy of it (bench/web): its
// pets run their behaviour trees among food bowls and beds on the navigation crowd. The pets are made
// from the game's pet templates, so they walk, collide and animate as in the game. Four pets in the
// game's 10 x 6 room; larger rooms for crowds.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/data/Template.h"
#include "tests/behaviour/BehaviourRoom.h"

namespace pomelu::bench {

class RoomFrameWorkload {
public:
    explicit RoomFrameWorkload(int count) : room_(FloorFor(count)) {
        const Rect floor = FloorFor(count);
        int bowlCount = count <= 4 ? 2 : count / 10;
        for (int i = 0; i < bowlCount; ++i)
            bowls_.push_back(room_.Bowl("Bowl" + std::to_string(i),
                                        {floor.x + 0.8f + (floor.w - 1.6f) * i / std::max(1, bowlCount - 1), floor.y + 0.8f}));
        int beds = count <= 4 ? 1 : count / 20;
        for (int i = 0; i < beds; ++i)
            room_.Bed({floor.x + 1 + (floor.w - 2) * i / std::max(1, beds - 1), floor.y + floor.h - 0.8f});
        RegisterPetComponents(room_.w.engine());
        const char* kinds[] = {"Pet_CatBrown", "Pet_CatWhite", "Pet_Dog"};
        for (int i = 0; i < count; ++i) {
            float x = floor.x + 1 + (i * 1.7f - (floor.w - 2) * static_cast<int>(i * 1.7f / (floor.w - 2)));
            float y = floor.y + 1.5f + static_cast<float>((i * 7) % static_cast<int>(floor.h - 3));
            GameObject* pet = Instantiate(room_.w.engine(), std::string("Prefab/Pet/") + kinds[i % 3]);
            if (!pet) return;  // ok() tells
            pet->SetName("Pet" + std::to_string(i));
            pet->transform().SetPosition({x, y, 0});
            pet->GetComponent<NavMeshAgent>()->Warp({x, y, 0});
            pets_.push_back(pet->GetComponent<PetController2D>());
        }
        // The first step shows every pet, which reads its sprite files: that one-time cost stays out of
        // the timed frames.
        room_.w.Step(1.0f / 60);
        // A mix of needs, so some pets walk to bowls and beds while others wander.
        for (size_t i = 0; i < pets_.size(); ++i) {
            pets_[i]->SetSatiety(i % 3 == 0 ? 25 : 90);
            pets_[i]->SetEnergy(i % 4 == 1 ? 15 : 90);
        }
        room_.w.Step(1.0f / 60, 60);
        ok_ = static_cast<int>(pets_.size()) == count;
    }

    // False when the pet templates could not be loaded.
    bool ok() const { return ok_; }
    const std::vector<PetController2D*>& pets() const { return pets_; }

    // One timed frame: the room's step, and the bowls refilled every 600 frames.
    void Frame() {
        room_.w.Step(1.0f / 60);
        if (++frame_ % 600 == 0)
            for (auto* b : bowls_)
                if (b->IsEmpty()) b->RefillFood();
    }
    int frame() const { return frame_; }

private:
    static Rect FloorFor(int count) {
        return count <= 4 ? Rect{-5, -3, 10, 6} : count <= 100 ? Rect{-20, -12, 40, 24} : Rect{-100, -60, 200, 120};
    }

    test::BehaviourRoom room_;
    std::vector<FoodController*> bowls_;
    std::vector<PetController2D*> pets_;
    int frame_ = 0;
    bool ok_ = false;
};

}  // namespace pomelu::bench
