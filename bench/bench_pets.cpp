// Cost of one frame of headless pets: controller, need bubble and its tweens.
#include <benchmark/benchmark.h>

#include "tests/pets/PetFixture.h"

namespace {

using namespace pomelu;

void BM_PetFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    test::TestWorld w;
    std::vector<PetController2D*> pets;
    for (int i = 0; i < count; ++i) {
        auto p = test::MakePet(w, "Pet_" + std::to_string(i));
        p.pet->transform().SetPosition({static_cast<float>(i % 40) * 0.5f, static_cast<float>(i / 40) * 0.5f, 0});
        // A mix of states so bubbles appear, float and hide while we measure.
        p.controller->SetSatiety(4 + i % 4);
        p.controller->SetEnergy(3 + i % 5);
        pets.push_back(p.controller);
    }
    w.Step(1.0f / 60, 60);  // past start-up
    int frame = 0;
    for (auto _ : state) {
        w.Step(1.0f / 60);
        if (++frame % 120 == 0)
            for (auto* p : pets) p->SetSatiety(p->Satiety() > 50 ? 3 : 90);  // toggles hungry bubbles
    }
    state.counters["pets"] = count;
    state.counters["per_pet"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PetFrame)->Arg(4)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
