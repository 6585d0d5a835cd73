#pragma once
// A headless world for the widget bridges: a fake Android side, a memory key-value store, the real pet
// catalogue and a save manager holding a current save built by the test.
#include <string>

#include <gtest/gtest.h>

#include "catalogue/PetDatabaseManager.h"
#include "persistence/SaveManager.h"
#include "platform/android/FakeAndroidRuntime.h"
#include "platform/data/Json.h"
#include "platform/ios/IosKeyValueStore.h"
#include "tests/support/TestWorld.h"

namespace pomelu::test {

struct WidgetWorld {
    TestWorld w;
    FakeAndroidRuntime* fake = &InstallFakeAndroid(w.engine());
    MemoryKeyValueStore* store = nullptr;
    SaveManager* saves = SaveManager::Instance();

    WidgetWorld() {
        auto s = std::make_unique<MemoryKeyValueStore>();
        store = s.get();
        IosServices::Of(w.engine()).SetStore(std::move(s));
        PetDatabaseManager::Instance();
        saves->SetCurrentSaveData(SaveData());
    }
    SaveData& save() { return *saves->GetCurrentSaveData(); }
    // A pet bought `daysAgo` days before the test clock's now.
    PetSaveData& AddPet(const std::string& id, const std::string& prefab, const std::string& name = "",
                        double daysAgo = 0) {
        PetSaveData p(prefab);
        p.petId = id;
        p.displayName = name;
        p.purchaseDate = w.clock().Now().AddDays(-daysAgo).ToStamp();
        save().petsData.push_back(p);
        return save().petsData.back();
    }
    Json Record(size_t i) const {
        auto j = ParseJson(fake->widgetRecords.at(i));
        EXPECT_TRUE(j.has_value());
        return j ? *j : Json();
    }
    Json IosRecord() const {
        auto j = ParseJson(store->GetString("iOS_WidgetData"));
        return j ? *j : Json();
    }
};

}  // namespace pomelu::test
