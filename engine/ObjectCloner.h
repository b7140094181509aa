#pragma once
// Copies of a live object tree (a template object that a feature holds): every object of the tree with its name,
// active flag, layer and local pose, and every component that can copy itself (Component::Clone), under a parent.
// A copied component keeps the original's enabled flag; once the whole tree is copied, each is told what became of
// the original's objects and components (Component::OnCloned), so a reference into the original tree (a skinned
// mesh's bones, a rider's text display) becomes the same reference into the copy, and one outside it stays as it
// is. Then the copy's components get Awake (and OnEnable when active), children before their parents. Main thread
// only.
//
//     GameObject& copy = ObjectCloner::Clone(runtime, templateObject, &pooler.GetTransform());
//     GameObject& placed = ObjectCloner::Clone(runtime, templateObject, {3, 0, 0}, Quaternion(), &parent);

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace Ruvadi::Engine
{

class CloneMap;
class GameObject;
class Runtime;
class Transform;

class ObjectCloner
{
public:
    ObjectCloner() = delete;

    // A copy of original and its descendants under parent (a root of the active scene when null); the copy's root
    // keeps the original's name.
    static GameObject& Clone(Runtime& runtime, const GameObject& original, Transform* parent);
    // The same, the copy's root placed at a world position and rotation (its scale kept) before its components
    // wake.
    static GameObject& Clone(Runtime& runtime, const GameObject& original, Vector3 position, Quaternion rotation,
                             Transform* parent);

private:
    // One object without its children, created inactive so its components wake only once the copy is whole.
    static GameObject& CopyOne(Runtime& runtime, const GameObject& original, Transform* parent, CloneMap& copies);
    // The rest of the tree below a copied root, then every object switched on as its original is.
    static GameObject& CopyBelow(Runtime& runtime, const GameObject& original, GameObject& root, CloneMap& copies);
};

} // namespace Ruvadi::Engine
