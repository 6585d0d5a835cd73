// Taps at screen points over the pictures the renderer drew in the room, as a player's finger lands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "furniture/PlantInfoHost.h"
#include "furniture/FurnitureManager.h"
#include "furniture/ISelectableFurniture.h"
#include "furniture/PlantController.h"
#include "pets/PetController2D.h"
#include "pets/PetManager.h"
#include "pets/PixelOutlineManager.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/render/RenderService.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/flow/RoomRun.h"
#include "ui/LoadingManager.h"
#include "ui/RegisterUIShell.h"

namespace pomelu::test {
namespace {

// Stands in for the interface: records what a selected plant asks of it.
class FakePlantInfo : public Component, public PlantInfoHost {
public:
    POMELU_COMPONENT(FakePlantInfo)
    std::vector<std::string> calls;
    void OpenPlantInfo(PlantController* plant) override { calls.push_back("Open " + (plant ? plant->PlantName() : "")); }
    void ClosePlantInfo() override { calls.push_back("Close"); }
};

struct Picture {
    ISelectableFurniture* piece;
    Rect screen;  // pixels, y down
};

// Where the last frame drew each selectable piece, in screen pixels.
std::vector<Picture> DrawnFurniture(Engine& engine) {
    auto* backend = dynamic_cast<HeadlessBackend*>(&engine.Service<RenderService>().backend());
    std::vector<Picture> out;
    if (!backend) return out;
    const DrawList& list = backend->lastDrawList();
    const float ppu = list.pixelHeight / (2 * list.orthographicSize);
    for (const auto& item : list.items) {
        if (!item.renderer) continue;
        auto* piece = item.renderer->gameObject()->GetComponent<ISelectableFurniture>();
        if (!piece) continue;
        const Rect& r = item.worldRect;
        const float left = (r.x - list.viewCenter.x) * ppu + list.pixelWidth * 0.5f;
        const float top = list.pixelHeight * 0.5f - (r.y + r.h - list.viewCenter.y) * ppu;
        out.push_back({piece, Rect{left, top, r.w * ppu, r.h * ppu}});
    }
    return out;
}

// The room with its interface as the game has it (its settings panel hides itself), once the loading
// cover has lifted, so taps reach the room as a player's do.
bool StartRoomWithInterface(RoomFixture& room) {
    RegisterUIShell(room.w.engine());
    GameInitializer* init = StartRoom(room);
    if (!init || !init->IsInitialized()) return false;
    for (int i = 0; i < 240; ++i) {
        auto* cover = room.w.engine().scenes().FindObjectOfType<LoadingManager>();
        if (!cover || (cover->IsComplete() && !cover->transitionOverlayInstance())) break;
        room.w.Step();
    }
    return true;
}

void TapScreen(RoomFixture& room, float x, float y) {
    room.w.engine().Service<Input>().Tap(x, y);
    room.w.Step(1.0f / 60, 2);
}

// Every selectable piece answers a tap anywhere on its picture, not only at its bottom edge. Before,
// a bowl's collider sat half below its picture and a tap on the bowl itself did nothing.
TEST(RoomTaps, EverySelectablePieceAnswersTapsOnItsPicture) {
    RoomFixture room;
    room.w.engine().Service<RenderService>();  // draws every frame from now on, as the window does
    ASSERT_TRUE(StartRoomWithInterface(room)) << LogText(room);
    for (auto* pet : room.w.engine().scenes().FindObjectsOfType<PetController2D>()) Destroy(pet->gameObject());
    room.w.Step(1.0f / 60, 3);
    FakePlantInfo* info = room.w.Create("PlantInfo")->AddComponent<FakePlantInfo>();
    PlantInfoHost::Register(info, info);

    const std::vector<Picture> pictures = DrawnFurniture(room.w.engine());
    std::vector<std::string> kinds;
    for (const auto& p : pictures) kinds.push_back(p.piece->FurnitureType());
    for (const char* kind : {"Food", "Plant", "Speaker", "TV"})
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << kind;

    FurnitureManager* manager = FurnitureManager::Instance();
    ASSERT_NE(manager, nullptr);
    // Points on the picture as fractions of its box from the top-left: the middle, high up, low down.
    const struct {
        float fx, fy;
    } spots[] = {{0.5f, 0.5f}, {0.5f, 0.25f}, {0.5f, 0.85f}, {0.3f, 0.6f}};
    for (const auto& p : pictures) {
        for (const auto& spot : spots) {
            SCOPED_TRACE(p.piece->FurnitureType() + " at " + std::to_string(spot.fx) + ", " + std::to_string(spot.fy));
            TapScreen(room, p.screen.x + spot.fx * p.screen.w, p.screen.y + spot.fy * p.screen.h);
            EXPECT_EQ(manager->GetSelectedFurniture(), p.piece);
            if (auto* outline = p.piece->SceneObject()->GetComponent<PixelOutlineManager>())
                EXPECT_TRUE(outline->isSelected());
            if (manager->GetSelectedFurniture()) manager->UnselectCurrentFurniture();
        }
    }
    // Bowls and plants show their selection with an outline (speakers and TVs have none).
    for (const auto& p : pictures)
        if (p.piece->FurnitureType() == "Food" || p.piece->FurnitureType() == "Plant")
            EXPECT_NE(p.piece->SceneObject()->GetComponent<PixelOutlineManager>(), nullptr) << p.piece->FurnitureType();

    // A plant tap reaches the interface, and so does its deselection.
    int plantTaps = 0;
    for (const auto& p : pictures)
        if (p.piece->FurnitureType() == "Plant") plantTaps += 4;
    ASSERT_GT(plantTaps, 0);
    int opens = 0, closes = 0;
    for (const auto& call : info->calls) (call.starts_with("Open") ? opens : closes)++;
    EXPECT_EQ(opens, plantTaps);
    EXPECT_EQ(closes, plantTaps);
    EXPECT_EQ(info->calls.front(), "Open 盆栽植物");
}

struct PetPicture {
    PetController2D* pet;
    Rect screen;
};

std::vector<PetPicture> DrawnPets(Engine& engine) {
    auto* backend = dynamic_cast<HeadlessBackend*>(&engine.Service<RenderService>().backend());
    std::vector<PetPicture> out;
    if (!backend) return out;
    const DrawList& list = backend->lastDrawList();
    const float ppu = list.pixelHeight / (2 * list.orthographicSize);
    for (const auto& item : list.items) {
        if (!item.renderer) continue;
        auto* pet = item.renderer->gameObject()->GetComponent<PetController2D>();
        if (!pet) continue;
        const Rect& r = item.worldRect;
        out.push_back({pet, Rect{(r.x - list.viewCenter.x) * ppu + list.pixelWidth * 0.5f,
                                 list.pixelHeight * 0.5f - (r.y + r.h - list.viewCenter.y) * ppu, r.w * ppu, r.h * ppu}});
    }
    return out;
}

// A pet answers a tap on its head as well as on its body. Before, only its feet and the floor just
// below them did.
TEST(RoomTaps, PetsAnswerTapsOnTheirPictures) {
    RoomFixture room;
    room.w.engine().Service<RenderService>();
    ASSERT_TRUE(StartRoomWithInterface(room)) << LogText(room);
    room.w.Step(1.0f / 60, 3);
    PetManager* pets = PetManager::Instance();
    ASSERT_NE(pets, nullptr);
    // The drawn cat or dog fills the middle of its 32 x 32 picture: head about 40 %, body about 70 % down.
    const struct {
        float fx, fy;
    } spots[] = {{0.56f, 0.45f}, {0.56f, 0.7f}, {0.56f, 0.9f}};
    int tapped = 0;
    for (const auto& spot : spots) {
        for (const auto& p : DrawnPets(room.w.engine())) {
            SCOPED_TRACE(p.pet->gameObject()->name() + " at " + std::to_string(spot.fy));
            TapScreen(room, p.screen.x + spot.fx * p.screen.w, p.screen.y + spot.fy * p.screen.h);
            ASSERT_NE(pets->GetSelectedPet(), nullptr);
            EXPECT_EQ(pets->GetSelectedPet(), p.pet);
            ++tapped;
            TapScreen(room, 5, 5);  // the wall: clears the selection
        }
    }
    EXPECT_GT(tapped, 0);
}

}  // namespace
}  // namespace pomelu::test
