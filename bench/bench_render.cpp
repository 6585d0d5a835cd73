// Cost of one frame's draw list, of building an outline mask, by scene size, and of drawing the whole
// room with SDL's software renderer.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/OutlineMask.h"
#include "platform/render/RenderService.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlSurfaceTarget.h"
#include "platform/render/ShaderLibrary.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

namespace pomelu {
namespace {

// The scene is built once before the timed loop, so only BuildDrawList is measured. Sprites share
// one texture source but differ in layer, order and position.
void BM_BuildDrawList(benchmark::State& state) {
    Engine engine;
    auto& scene = engine.scenes().ActiveScene();
    scene.CreateObject("cam")->AddComponent<Camera>();
    auto sprite = engine.Service<SpriteLibrary>().Register("s", Sprite::Solid("s", 16, 16, Color::White()));
    const char* layers[] = {"Background", "Default", "Pet", "Furniture"};
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* g = scene.CreateObject("o");
        // Positions follow from i alone, so each run gets the same scene. Object 20 lands at x =
        // 20 % 17 = 3, y = 140 % 23 = 2. A position repeats only after 17 * 23 = 391 objects, so
        // just the 1000 case has sprites on the same spot.
        g->transform().SetPosition({static_cast<float>(i % 17), static_cast<float>((i * 7) % 23), 0});
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        // Layer and order together repeat every 12 objects: object 5 gets "Default" and order 2.
        r->SetSortingLayerName(layers[i % 4]);
        r->SetSortingOrder(i % 3);
    }
    auto& render = engine.Service<RenderService>();
    for (auto _ : state) benchmark::DoNotOptimize(render.BuildDrawList());
    state.counters["sprites"] = static_cast<double>(state.range(0));
    // Counting sprites rather than lists gives a rate per sprite, which can be compared across the
    // three scene sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildDrawList)->Arg(10)->Arg(100)->Arg(1000);

void BM_OutlineMask(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Sprite s = Sprite::Solid("s", n, n, Color::Clear());
    // Opaque square in the middle, half the side long, with a clear margin all round for the
    // outline to fall in. For n = 16 it covers 4 to 11 on both axes: 64 of 256 pixels.
    for (int y = n / 4; y < 3 * n / 4; ++y)
        for (int x = n / 4; x < 3 * n / 4; ++x) s.SetPixel(x, y, Color::White());
    for (auto _ : state) benchmark::DoNotOptimize(ComputeOutlineMask(s, 1, 0.1f));
    state.counters["pixels"] = static_cast<double>(n * n);
}
BENCHMARK(BM_OutlineMask)->Arg(16)->Arg(32)->Arg(64);

// The room as the Gameplay scene lays it out, with the authored art: tiled floor and wall, skirting,
// windows, rug, bed, TV, speaker, plant, two bowls, three pets (one outlined) and a need bubble.
void BuildRoom(Engine& engine) {
    auto& scene = engine.scenes().ActiveScene();
    // Returns the renderer so that a caller can go on to scale the object or change its material,
    // as the rug and the white cat do. Leaving out tiled gives a zero size, which keeps the
    // renderer's own draw mode.
    auto add = [&](const char* sprite, Vec3 pos, int order, Vec2 tiled = {}) {
        GameObject* g = scene.CreateObject(sprite);
        g->transform().SetPosition(pos);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(order);
        if (tiled.x > 0) {
            r->SetDrawMode(SpriteDrawMode::Tiled);
            r->SetSize(tiled);
        }
        return r;
    };
    // Read as centre and size, the floor covers y from -4.5 to 2 and the wall from 2 to 5.5, so
    // they meet at y = 2. Moving one means moving the other.
    add("floor_tile", {0, -1.25f, 0}, -10, {10, 6.5f});
    add("wall_tile", {0, 3.75f, 0}, -10, {10, 3.5f});
    add("wall_skirting", {0, 2.375f, 0}, -9, {10, 0.375f});
    add("window", {-2.6f, 2.9f, 0}, -8);
    add("window", {2.6f, 2.9f, 0}, -8);
    add("rug", {-0.5f, -0.9f, 0}, -7)->transform().SetLocalScale({1.5f, 1.5f, 1});
    add("bed", {3, -1.5f, 0}, 4);
    add("tv_off", {0, 2, 0}, 5);
    add("speaker", {4, 1.5f, 0}, 5);
    add("plant_healthy", {-4, 1.5f, 0}, 5);
    add("bowl_full", {-3, -2.5f, 0}, 5);
    add("bowl_fish_full", {-2, -2.5f, 0}, 5);
    add("cat_brown_idle1_0", {1.7f, -1.9f, 0}, 10);
    add("dog_idle1_0", {-1, -2.2f, 0}, 10);
    SpriteRenderer* white = add("cat_white_idle1_0", {0, -1, 0}, 10);
    add("bubble", {1.7f, -0.6f, 0}, 20);
    add("icon_tired", {1.7f, -0.4f, 0}, 21);
    auto& shaders = engine.Service<ShaderLibrary>();
    // Without the shader the white cat keeps its default material: the benchmark still runs, but
    // its frame has no outlined pet.
    if (auto outline = shaders.Find(Shader::PIXEL_OUTLINE)) {
        auto m = std::make_shared<Material>(outline);
        m->SetFloat("_IsSelected", 1);
        m->SetFloat("_OutlineSize", 1);
        m->SetColor("_OutlineColor", Color::White());
        white->SetMaterial(m);
    }
    GameObject* cam = scene.CreateObject("Main Camera");
    cam->transform().SetPosition({0, 0.5f, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(5);
}

// One frame of the room drawn by the SDL software renderer into a w x h surface (textures cached).
void BM_RoomFrameSoftware(benchmark::State& state) {
    EngineOptions options;
    options.headless = true;
    // Goes up from this source file to its folder, then to the folder above, and takes resources
    // there, so an absolute __FILE__ makes the path independent of the working directory.
    options.resourcesDir = (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string();
    Engine engine(options);
    BuildRoom(engine);
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    SdlSurfaceTarget target(w, h);
    auto& render = engine.Service<RenderService>();
    render.SetBackend(target.MakeBackend());
    render.Render();  // first frame makes the textures
    // Counts what the draw list holds, not the objects created, and does so before the timed loop.
    state.counters["sprites"] = static_cast<double>(render.BuildDrawList().items.size());
    for (auto _ : state) render.Render();
    // The target is declared after the engine and so is destroyed first. Its backend has to be
    // taken out here, while both still exist.
    render.SetBackend(nullptr);
}
// The second size has about 5.8 times the pixels of the first (2,073,600 against 360,000), which
// shows how far the cost follows the area. bench_table.cpp looks up the 450/800 case by its full
// name.
BENCHMARK(BM_RoomFrameSoftware)->Args({450, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pomelu
