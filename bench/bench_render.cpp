// Cost of one frame's draw list and of building an outline mask, by scene size.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/OutlineMask.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {
namespace {

void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    auto& scene = engine.scenes().ActiveScene();
    scene.CreateObject("cam")->AddComponent<Camera>();
    auto sprite = engine.Service<SpriteLibrary>().Register("s", Sprite::Solid("s", 16, 16, Color::White()));
    const char* layers[] = {"Background", "Default", "Pet", "Furniture"};
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* g = scene.CreateObject("o");
        g->transform().SetPosition({static_cast<float>(i % 17), static_cast<float>((i * 7) % 23), 0});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingLayerName(layers[i % 4]);
        r->SetSortingOrder(i % 3);
    }
    auto& render = engine.Service<RenderService>();
    for (auto _ : state) benchmark::DoNotOptimize(render.BuildDrawList());
    state.counters["sprites"] = static_cast<double>(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(10)->Arg(100)->Arg(1000);

void BM_OutlineMask(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Sprite s = Sprite::Solid("s", n, n, Color::Clear());
    for (int y = n / 4; y < 3 * n / 4; ++y)
        for (int x = n / 4; x < 3 * n / 4; ++x) s.SetPixel(x, y, Color::White());
    for (auto _ : state) benchmark::DoNotOptimize(ComputeOutlineMask(s, 1, 0.1f));
    state.counters["pixels"] = static_cast<double>(n * n);
}
BENCHMARK(BM_OutlineMask)->Arg(16)->Arg(32)->Arg(64);

}  // namespace
}  // namespace pomelu
