#pragma once
// Copies of a live object tree (a template object that a feature holds): every object of the tree with its name,
// active flag, layer and local pose, and every component that can copy itself (Component::Clone), under a parent.
// The copy's components get Awake (and OnEnable when active) as they are attached, children before the next
// sibling. Main thread only.
//
//     GameObject& copy = ObjectCloner::Clone(runtime, templateObject, &pooler.GetTransform());

namespace Ruvadi::Engine
{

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

private:
    // One object without its children, created inactive so its components wake only once the copy is whole.
    static GameObject& CopyOne(Runtime& runtime, const GameObject& original, Transform* parent);
};

} // namespace Ruvadi::Engine
