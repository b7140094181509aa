#pragma once
// Every object the engine holds, for developer tools: each scene object (inactive ones included) with each of its
// components, the built-in resources and the content in memory (data assets and templates), with the run-time type
// of each and an estimate of its memory size. Main thread only.
//
//     for (const LoadedObject& entry : LoadedObjects::All(runtime))
//         total += LoadedObjects::RuntimeMemorySize(entry);

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Ruvadi::Engine
{

class Component;
class GameObject;
class Object;
class Runtime;

// One object: a scene object, a component (with the scene object it is on) or another object (an asset).
struct LoadedObject
{
    GameObject* SceneObject = nullptr;
    Component* Part = nullptr;
    Object* Asset = nullptr;
    std::type_index Type = std::type_index(typeid(void));
    // Expires when the scene object (and so its components) is freed; a holder checks it before touching them.
    std::weak_ptr<const void> Life;

    // False once the scene object of an entry is gone (assets always read as alive).
    [[nodiscard]] bool IsAlive() const { return SceneObject == nullptr || !Life.expired(); }

    [[nodiscard]] static LoadedObject Of(GameObject& object);
    [[nodiscard]] static LoadedObject Of(Component& component);
    [[nodiscard]] static LoadedObject Of(Object& asset);
    // The object's name (a component's is its scene object's); "null" for none.
    [[nodiscard]] std::string Name() const;
    friend bool operator==(const LoadedObject& a, const LoadedObject& b)
    {
        return a.SceneObject == b.SceneObject && a.Part == b.Part && a.Asset == b.Asset;
    }
};

class LoadedObjects
{
public:
    // Scene objects in creation order, each followed by its components; then the built-in resources; then content.
    // A template object of content that is also a live object is listed once.
    [[nodiscard]] static std::vector<LoadedObject> All(Runtime& runtime);
    // Bytes the object takes in memory: its own size, its name, and the pixels, vertices or properties it keeps.
    [[nodiscard]] static std::int64_t RuntimeMemorySize(const LoadedObject& entry);
};

} // namespace Ruvadi::Engine
