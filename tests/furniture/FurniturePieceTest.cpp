// What every furniture piece shares through its base: kind, identity, name, selection events and the
// save-record plumbing.
#include <gtest/gtest.h>

#include <functional>

#include "furniture/FoodController.h"
#include "furniture/FurnitureManager.h"
#include "furniture/PlantController.h"
#include "furniture/SelectionEvents.h"
#include "furniture/SpeakerController.h"
#include "furniture/TVController.h"
#include "persistence/FurnitureSaveSource.h"
#include "platform/physics/BoxCollider2D.h"
#include "tests/support/RoomFixture.h"

namespace pomelu::test {
namespace {

// One row per kind of furniture, so both tests run the same checks on every kind. The two event
// names are compared with the text CustomEventTypeName gives, so they must match it letter for
// letter.
struct PieceCase {
    const char* label;
    std::function<FurniturePiece*(GameObject*)> add;
    FurnitureType kind;
    const char* kindText;
    const char* defaultName;
    const char* selected;    // event published on selection
    const char* deselected;  // event published on losing it
    std::function<size_t()> liveRecords;  // records of this kind the registry's sync reads
};

const PieceCase kPieces[] = {
    {"food", [](GameObject* g) -> FurniturePiece* { return g->AddComponent<FoodController>(); }, FurnitureType::Food,
     "Food", "猫粮", "FoodSelected", "FoodUnselected", [] { return FurnitureSaveSources::Get().Foods().size(); }},
    {"plant", [](GameObject* g) -> FurniturePiece* { return g->AddComponent<PlantController>(); }, FurnitureType::Plant,
     "Plant", "盆栽植物", "PlantSelected", "PlantUnselected", [] { return FurnitureSaveSources::Get().Plants().size(); }},
    {"speaker", [](GameObject* g) -> FurniturePiece* { return g->AddComponent<SpeakerController>(); },
     FurnitureType::Speaker, "Speaker", "音响", "SpeakerSelected", "SpeakerUnselected",
     [] { return FurnitureSaveSources::Get().Speakers().size(); }},
    {"tv", [](GameObject* g) -> FurniturePiece* { return g->AddComponent<TVController>(); }, FurnitureType::TV, "TV",
     "电视机", "TVSelected", "TVUnselected", [] { return FurnitureSaveSources::Get().TVs().size(); }},
};

// The listeners capture this and write into events and args, so a room must stay where it was
// built and must not be copied or moved.
struct PieceRoom : RoomFixture {
    FurnitureManager* furniture = nullptr;
    std::vector<ScopedConnection> more;
    std::vector<void*> args;  // the piece each kind's event carried
    // FoodSelected gets a listener for its argument only. The base fixture already records the
    // names of the food events, so a Journal call for them would enter each name twice and break
    // the exact one-entry comparison after deselection.
    PieceRoom() {
        furniture = w.Create("FurnitureManager")->AddComponent<FurnitureManager>();
        Journal<CustomEventType::PlantSelected>();
        Journal<CustomEventType::PlantUnselected>();
        Journal<CustomEventType::SpeakerSelected>();
        Journal<CustomEventType::SpeakerUnselected>();
        Journal<CustomEventType::TVSelected>();
        Journal<CustomEventType::TVUnselected>();
        more.push_back(EventManager::Instance().Listen<CustomEventType::FoodSelected>([this](FoodController* f) { args.push_back(f); }));
        w.Step();
    }
    template <CustomEventType E>
    void Journal() {
        // The generic lambda takes whatever arguments the event carries, and the fold expression
        // pushes each one into args. An event without arguments adds only its name. An argument
        // that does not convert to a void pointer, such as a number, fails to compile.
        more.push_back(EventManager::Instance().Listen<E>([this](auto... a) {
            events.push_back(CustomEventTypeName(E));
            (args.push_back(a), ...);
        }));
    }
};

TEST(FurniturePiece, EachKindAnswersFromOneValueAndPublishesItsOwnEvents) {
    for (const auto& c : kPieces) {
        SCOPED_TRACE(c.label);
        // A new room for each row keeps events, arguments and log lines of one kind out of the
        // checks of the next.
        PieceRoom room;
        GameObject* g = room.w.Create(c.label);
        g->transform().SetPosition({1, 0, 0});
        g->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        FurniturePiece* piece = c.add(g);
        room.w.Step();
        // The text is parsed back into the enum here and compared directly below, which ties both
        // answers to the same kind.
        EXPECT_EQ(FurnitureTypeFromName(piece->FurnitureType()), c.kind);
        EXPECT_EQ(piece->SpawnableFurnitureType(), c.kind);
        EXPECT_EQ(piece->FurnitureType(), c.kindText);
        EXPECT_EQ(piece->FurnitureName(), c.defaultName);
        EXPECT_EQ(piece->SceneObject(), g);

        room.events.clear();
        room.TapWorld(1, 0);
        EXPECT_TRUE(piece->IsSelected());
        ASSERT_FALSE(room.events.empty());
        // Only the last entry counts, because a selection may publish others first: a food bowl
        // sends PetUnselected and FoodStatusChanged before FoodSelected.
        EXPECT_EQ(room.events.back(), c.selected);
        ASSERT_FALSE(room.args.empty());
        // The journal converted the event's own pointer type to void, while piece is a base
        // pointer. They are equal only while the FurniturePiece part starts at the controller's
        // own address, so putting another base with data ahead of it would fail here even with the
        // right event.
        EXPECT_EQ(room.args.back(), static_cast<void*>(piece));

        room.events.clear();
        room.TapWorld(1, 0);
        EXPECT_FALSE(piece->IsSelected());
        // Here the whole list is compared, so a deselecting tap may publish nothing besides its
        // one event.
        EXPECT_EQ(room.events, (std::vector<std::string>{c.deselected}));
    }
}

TEST(FurniturePiece, RecordsRoundTripAndForeignRecordsChangeNothing) {
    for (const auto& c : kPieces) {
        SCOPED_TRACE(c.label);
        PieceRoom room;
        GameObject* g = room.w.Create(c.label);
        FurniturePiece* piece = c.add(g);
        piece->SetFurnitureId("piece_7");
        piece->SetFurnitureName("客厅的");
        EXPECT_EQ(c.liveRecords(), 1u);  // registered with the registry's sync by the base

        SaveRecord own = piece->GetSaveData();
        // The id is changed after the record was taken, so finding piece_7 again proves that
        // loading restored it.
        piece->SetFurnitureId("changed");
        piece->InitializeFromSaveData(own);
        EXPECT_EQ(piece->FurnitureId(), "piece_7");
        EXPECT_EQ(piece->FurnitureName(), "客厅的");

        // A record of another kind is ignored; only the plant says so.
        SaveRecord foreign = c.kind == FurnitureType::TV ? SaveRecord(SpeakerSaveData{}) : SaveRecord(TVSaveData{});
        // The foreign record is default-made, so any field taken over from it would replace
        // piece_7.
        piece->InitializeFromSaveData(foreign);
        EXPECT_EQ(piece->FurnitureId(), "piece_7");
        // The equality checks both directions: the plant must log the message and the other three
        // must not.
        EXPECT_EQ(room.w.log().Contains("[PlantController] 无效的存档数据类型"), c.kind == FurnitureType::Plant);

        Destroy(g);
        room.w.Step();
        EXPECT_EQ(c.liveRecords(), 0u);  // the reader goes with the piece
    }
}

}  // namespace
}  // namespace pomelu::test
