#pragma once
// An object template: a named builder of an object tree (a screen, a list's row, a pool's object), held as content
// like any data asset. Instantiating runs the builder within the call and puts the new tree under a parent, keeping
// either its local pose (placed relative to the parent) or its world pose. There is no deep copy of a live object:
// every instance is built afresh. Main thread only.
//
//     auto row = std::make_shared<ObjectTemplate>("Row", [](Runtime& r) -> GameObject& { return r.CreateObject("Row");
//     }); GameObject& made = row->Instantiate(runtime, &content.GetTransform());

#include "engine/DataAsset.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

#include <functional>
#include <string>

namespace Ruvadi::Engine
{

class GameObject;
class Runtime;
class Transform;

enum class InstantiateSpace
{
    KeepLocalPose, // the builder's local values, now under the parent
    KeepWorldPose, // where the builder put it in the world
};

class ObjectTemplate final : public DataAsset
{
public:
    using Builder = std::function<GameObject&(Runtime&)>;

    ObjectTemplate(std::string name, Builder builder) : DataAsset(std::move(name)), m_builder(std::move(builder)) {}

    // A new tree under the parent (a root of the active scene when null), made by the builder now in the parent's
    // scene.
    GameObject& Instantiate(Runtime& runtime, Transform* parent = nullptr,
                            InstantiateSpace space = InstantiateSpace::KeepLocalPose) const;
    // A new tree under the parent at a world position and rotation.
    GameObject& Instantiate(Runtime& runtime, Vector3 position, Quaternion rotation, Transform* parent) const;
    [[nodiscard]] int Instances() const { return m_instances; }

private:
    Builder m_builder;
    mutable int m_instances = 0; // counted for tools and tests; instantiating changes nothing else of the template
};

} // namespace Ruvadi::Engine
