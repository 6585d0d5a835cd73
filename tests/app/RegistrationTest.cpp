// Each folder registers its own components, once, and together they cover every type the authored
// scenes and templates name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "account/RegisterAccount.h"
#include "app/lib/GameContent.h"
#include "behaviour/RegisterBehaviour.h"
#include "catalogue/RegisterCatalogue.h"
#include "flow/RegisterRoom.h"
#include "furniture/RegisterFurniture.h"
#include "persistence/RegisterPersistence.h"
#include "pets/RegisterPets.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/data/Json.h"
#include "tests/support/TestWorld.h"
#include "tools/RegisterTools.h"
#include "ui/RegisterUIShell.h"
#include "widgets/RegisterWidgets.h"

namespace pomelu::test {
namespace {

// Copies the registry's names into a sorted set, so a snapshot taken before a registration can be
// compared with one taken after it.
std::set<std::string> Names(Engine& e) {
    auto v = e.Service<ComponentRegistry>().Names();
    return {v.begin(), v.end()};
}

// Component type names under every "components" list of a JSON document.
void CollectTypes(const Json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            // A type counts only as a string inside an object inside an array: {"components":
            // [{"type": "A"}, {"type": 3}, 7]} adds just "A", and the rest is passed over without
            // an error.
            if (it.key() == "components" && it->is_array())
                for (auto& c : *it)
                    if (c.is_object() && c.contains("type") && c["type"].is_string()) out.insert(c["type"].get<std::string>());
            // Descends into the components list just read as well, so lists nested inside a
            // component are found; strings, numbers and null end the recursion.
            CollectTypes(*it, out);
        }
    } else if (j.is_array()) {
        for (auto& e : j) CollectTypes(e, out);
    }
}

TEST(Registration, EachTypeIsRegisteredByExactlyOneFolder) {
    // The map is walked in key order, not the order written here, so "account" registers first and
    // "widgets" last.
    const std::map<std::string, std::function<void(Engine&)>> folders = {
        {"platform", [](Engine& e) { RegisterPlatformComponents(e.Service<ComponentRegistry>()); }},
        {"persistence", RegisterPersistence},
        {"catalogue", RegisterCatalogue},
        {"furniture", RegisterFurniture},
        {"pets", RegisterPetComponents},
        {"behaviour", RegisterBehaviourTasks},
        {"ui", RegisterUIShell},
        {"flow", RegisterRoomComponents},
        {"tools", RegisterTools},
        {"widgets", RegisterWidgets},
        {"account", RegisterAccount},
    };
    std::map<std::string, std::string> owner;
    for (auto& [folder, reg] : folders) {
        // A new world for each folder keeps one folder's names out of the next one's snapshot; in
        // a shared world a second registration would already be in `before` and be skipped.
        TestWorld w;
        auto before = Names(w.engine());
        reg(w.engine());
        for (auto& name : Names(w.engine())) {
            if (before.count(name)) continue;
            // emplace leaves an existing entry alone, so on a clash `it` still points to the
            // folder that claimed the name first, which the message needs.
            auto [it, fresh] = owner.emplace(name, folder);
            EXPECT_TRUE(fresh) << name << " is registered by both " << it->second << " and " << folder;
        }
    }
}

TEST(Registration, TheGameKnowsEveryComponentTheResourcesName) {
    TestWorld w;
    app::RegisterGameContent(w.engine());
    auto known = Names(w.engine());
    std::set<std::string> named;
    for (auto& entry : std::filesystem::recursive_directory_iterator(w.engine().resourcesDir())) {
        if (entry.path().extension() != ".json") continue;
        auto rel = std::filesystem::relative(entry.path(), w.engine().resourcesDir());
        // Only the first part of the relative path is compared: Test/a.json is skipped,
        // Scenes/Test/a.json is read.
        if (*rel.begin() == "Test") continue;  // fixtures of the engine's own tests
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions turned off, text that does not parse comes back as a discarded value,
        // and the file then adds no names.
        Json doc = Json::parse(text.str(), nullptr, false);
        if (!doc.is_discarded()) CollectTypes(doc, named);
    }
    // Without this, a walk that found no names would pass, since the loop below would have nothing
    // to check.
    EXPECT_FALSE(named.empty());
    for (auto& type : named) EXPECT_TRUE(known.count(type)) << type << " is named in resources but not registered";
}

}  // namespace
}  // namespace pomelu::test
