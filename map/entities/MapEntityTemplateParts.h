#pragma once
// The parts every kind's entity template builds the same way: the root that carries the entity, the "Visuals"
// parent the entity shows its visuals under (hidden until they are loaded) and the tap collider under it, sized to
// the visuals parent's scale. Used by the kinds' template builders; main thread only.
//
//     auto& parts = BuildEntityParts<PoiMapEntity>(runtime, "ClientStaticMapObjectProto entity");
//     parts.Entity.SetPoiVisibilityAssetMap(table);
//     return parts.Root;

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

#include <string>

namespace Ruvadi::Map::Entities
{

template <typename E> struct EntityParts
{
    Engine::GameObject& Root;
    E& Entity;
    Engine::GameObject& Visuals;
};

template <typename E> EntityParts<E> BuildEntityParts(Engine::Runtime& runtime, const std::string& name)
{
    auto& root = runtime.CreateObject(name);
    auto& entity = root.AddComponent<E>();
    auto& visuals = runtime.CreateObject("Visuals", root.GetScene());
    visuals.GetTransform().SetParent(&root.GetTransform());
    visuals.SetActive(false); // shown once the entity's visuals are loaded
    auto& tap = runtime.CreateObject("Tap", root.GetScene());
    tap.GetTransform().SetParent(&visuals.GetTransform());
    entity.SetVisualsParent(&visuals.GetTransform());
    entity.SetClickCollider(&tap.AddComponent<Engine::SphereCollider>());
    return {root, entity, visuals};
}

} // namespace Ruvadi::Map::Entities
