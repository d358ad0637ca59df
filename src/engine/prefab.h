// Instantiating prefabs and copies of objects.
//
// A prefab is a JSON object:
//   { "name": "Level0001", "active": true,
//     "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//               "pos": [0,0], "size": [0,0], "scale": [1,1], "z": 0 },   // or "stretch": true
//     "transform": { "position": [x,y,z], "scale": [x,y,z] },          // for non-interface objects
//     "components": [ { "type": "BaseLevel", "enabled": true, "field": value, ... } ],
//     "children": [ ...objects... ],
//     "prefab": "Path/To/Other" }   // an object may instead be an instance of another prefab,
//                                  // whose name, active flag and rect the entry may override
// The tree is built under an inactive holder with every field set and every reference
// resolved, then moved under its parent, so Awake and OnEnable see a complete object.
#pragma once

#include <memory>
#include <string>

#include "engine/resources.h"

namespace pp {

class GameObject;

// Builds a prefab under `parent` (a root when null). Raises ContentError on bad content; on
// error nothing is left in the tree.
GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
// Loads and builds a prefab resource; a missing or bad resource is logged and gives null.
GameObject* Instantiate(const std::string& resourcePath, GameObject* parent = nullptr);
// Copies an object with its subtree and components (every component type must be registered).
// References inside the copy point into the copy; references outside keep their target.
GameObject* Instantiate(GameObject* original, GameObject* parent = nullptr);

// The JSON form of an object and its subtree (what Instantiate of a copy builds from).
json SerializeObject(const GameObject* object, std::vector<std::weak_ptr<Object>>* externals);

}  // namespace pp
