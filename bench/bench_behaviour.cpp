// Cost of one frame of a room whose pets run their behaviour trees: trees, pet controllers, animators,
// colliders, food bowls, bed, navigation crowd. The pets are made from the game's pet templates, so
// they walk, collide and animate as in the game. The room of the game (four pets, 10 x 6), a crowded
// one (100 pets, 40 x 24) and a big one (1,000 pets, 200 x 120). per_pet is the frame's cost divided
// by the pets.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "platform/data/Template.h"
#include "tests/behaviour/BehaviourRoom.h"

namespace {

using namespace pomelu;

void BM_RoomFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Four pets in the game's room; larger rooms for crowds.
    Rect floor = count <= 4 ? Rect{-5, -3, 10, 6} : count <= 100 ? Rect{-20, -12, 40, 24} : Rect{-100, -60, 200, 120};
    test::BehaviourRoom r(floor);
    std::vector<FoodController*> bowls;
    int bowlCount = count <= 4 ? 2 : count / 10;
    for (int i = 0; i < bowlCount; ++i)
        bowls.push_back(r.Bowl("Bowl" + std::to_string(i), {floor.x + 0.8f + (floor.w - 1.6f) * i / std::max(1, bowlCount - 1), floor.y + 0.8f}));
    int beds = count <= 4 ? 1 : count / 20;
    for (int i = 0; i < beds; ++i) r.Bed({floor.x + 1 + (floor.w - 2) * i / std::max(1, beds - 1), floor.y + floor.h - 0.8f});
    RegisterPetComponents(r.w.engine());
    const char* kinds[] = {"Pet_CatBrown", "Pet_CatWhite", "Pet_Dog"};
    std::vector<PetController2D*> pets;
    for (int i = 0; i < count; ++i) {
        float x = floor.x + 1 + (i * 1.7f - (floor.w - 2) * static_cast<int>(i * 1.7f / (floor.w - 2)));
        float y = floor.y + 1.5f + static_cast<float>((i * 7) % static_cast<int>(floor.h - 3));
        GameObject* pet = Instantiate(r.w.engine(), std::string("Prefab/Pet/") + kinds[i % 3]);
        if (!pet) {
            state.SkipWithError("the pet templates could not be loaded");
            return;
        }
        pet->SetName("Pet" + std::to_string(i));
        pet->transform().SetPosition({x, y, 0});
        pet->GetComponent<NavMeshAgent>()->Warp({x, y, 0});
        pets.push_back(pet->GetComponent<PetController2D>());
    }
    // The first step shows every pet, which reads its sprite files: that one-time cost stays out of
    // the timed frames.
    r.w.Step(1.0f / 60);
    // A mix of needs, so some pets walk to bowls and beds while others wander.
    for (size_t i = 0; i < pets.size(); ++i) {
        pets[i]->SetSatiety(i % 3 == 0 ? 25 : 90);
        pets[i]->SetEnergy(i % 4 == 1 ? 15 : 90);
    }
    r.w.Step(1.0f / 60, 60);
    // Distance each pet walks while timed: every pet of the crowd should get somewhere.
    std::vector<float> walked(pets.size(), 0.0f);
    std::vector<Vec2> last;
    for (auto* p : pets) last.push_back(p->transform().position().xy());
    int frame = 0;
    for (auto _ : state) {
        r.w.Step(1.0f / 60);
        if (++frame % 600 == 0)
            for (auto* b : bowls) if (b->IsEmpty()) b->RefillFood();
        if (frame % 60 == 0) {
            state.PauseTiming();
            for (size_t i = 0; i < pets.size(); ++i) {
                Vec2 now = pets[i]->transform().position().xy();
                walked[i] += Vec2::Distance(now, last[i]);
                last[i] = now;
            }
            state.ResumeTiming();
        }
    }
    state.counters["pets"] = count;
    state.counters["walking"] = static_cast<double>(std::count_if(walked.begin(), walked.end(), [](float d) { return d > 0.5f; })) / count;
    state.counters["per_pet"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The same 20 s of game time after the first second in every case, so the cases compare. Five runs
// of each, reported by their median: on a shared machine a single run of the same work can come out
// half as fast again.
BENCHMARK(BM_RoomFrame)->Arg(4)->Arg(100)->Arg(1000)->Iterations(1200)->Repetitions(5)->Unit(benchmark::kMicrosecond);

}  // namespace
