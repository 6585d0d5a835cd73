#pragma once
// Trees as authored JSON (resources/BT/<Name>.json):
//   {"variables": {"food": null, "threshold": 20},
//    "root": {"type": "PrioritySelector", "name": "Pet", "children": [ ... ]}}
// Composites: Sequence, Selector, PrioritySelector ("children"). Decorators ("child"): Repeat
// ("times", 0 = for ever; "untilFailure"), WaitUntil ("timeout"), Invert, Cooldown ("seconds"),
// Finally ("cleanup": [nodes]). Wait ("seconds"). Leaves: {"task": "FindFood", "params": {...},
// "invert": false}; a parameter is a plain value or {"var": "food"} to bind it to a variable.
// A variable declared null holds an object.
#include <memory>
#include <string>

#include "platform/bt/BehaviourTree.h"
#include "platform/data/Json.h"

namespace pomelu::bt {

// Builds a tree; nullptr when the data is unusable (each problem logged as an error).
std::unique_ptr<BehaviourTree> BuildTree(Engine& engine, const Json& doc, const std::string& name);
// Loads the tree at resource path `path` ("BT/Pet_CatBrown"); nullptr (logged) when missing or unusable.
std::unique_ptr<BehaviourTree> LoadTree(Engine& engine, const std::string& path);

}  // namespace pomelu::bt
