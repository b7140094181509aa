/*
 * Lists what a runtime holds as uniform LoadedObject entries and estimates the memory of each. Of
 * wraps a game object, a component or an asset with its dynamic type and, for scene things, the
 * life token of the game object; All gathers these from the scene, then the resources, then the
 * content. Name and RuntimeMemorySize tell the kinds apart by which pointers are set.
 */
#include "engine/LoadedObjects.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RenderTexture.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextureAsset.h"

#include <algorithm>

namespace Ruvadi::Engine
{
namespace
{

constexpr std::int64_t kRgbaBytes = 4;

// The factors are widened before multiplying, so large pictures do not overflow int; 1920 by 1080
// gives 8294400 bytes.
std::int64_t PixelBytes(int width, int height)
{
    return static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) * kRgbaBytes;
}

// An estimate: a component other than a camera counts as a bare Component, and a renderer adds the
// pointers of its material list, not the materials behind them.
std::int64_t ComponentSize(const Component& component)
{
    std::int64_t size = sizeof(Component);
    if (dynamic_cast<const Camera*>(&component) != nullptr)
        size = sizeof(Camera);
    if (const auto* renderer = dynamic_cast<const RendererComponent*>(&component))
        size += static_cast<std::int64_t>(renderer->SharedMaterials().size() * sizeof(std::shared_ptr<Material>));
    return size;
}

std::int64_t AssetSize(const Object& asset)
{
    std::int64_t size = static_cast<std::int64_t>(sizeof(Object) + asset.Name().size());
    // The first matching kind decides. A render texture that is not created adds nothing for its
    // pixels.
    if (const auto* texture = dynamic_cast<const RenderTexture*>(&asset))
        size += texture->IsCreated() ? PixelBytes(texture->Width(), texture->Height()) : 0;
    else if (const auto* picture = dynamic_cast<const TextureAsset*>(&asset))
        size += PixelBytes(picture->Texture().Width(), picture->Texture().Height());
    else if (dynamic_cast<const Material*>(&asset) != nullptr)
        size += sizeof(Material);
    else if (dynamic_cast<const Sprite*>(&asset) != nullptr)
        size += sizeof(Sprite);
    return size;
}

} // namespace

LoadedObject LoadedObject::Of(GameObject& object)
{
    LoadedObject entry;
    entry.SceneObject = &object;
    entry.Type = std::type_index(typeid(GameObject));
    entry.Life = object.LifeToken();
    return entry;
}

LoadedObject LoadedObject::Of(Component& component)
{
    LoadedObject entry;
    // A destroyed component is not asked for its owner; its entry keeps Part but has no scene
    // object and takes no life token.
    entry.SceneObject = component.IsDestroyed() ? nullptr : &component.Owner();
    if (entry.SceneObject != nullptr)
        entry.Life = entry.SceneObject->LifeToken();
    entry.Part = &component;
    // typeid of the reference gives the dynamic type, so a Light is recorded as Light and not as
    // Component.
    entry.Type = std::type_index(typeid(component));
    return entry;
}

LoadedObject LoadedObject::Of(Object& asset)
{
    // A game object may arrive as a plain Object, for instance from the resources or the content;
    // it gets the same kind of entry as one found in the scene.
    if (auto* object = dynamic_cast<GameObject*>(&asset))
        return Of(*object);
    LoadedObject entry;
    entry.Asset = &asset;
    entry.Type = std::type_index(typeid(asset));
    return entry;
}

std::string LoadedObject::Name() const
{
    if (!IsAlive())
        return "null";
    // A component goes by the name of its game object.
    if (SceneObject != nullptr)
        return SceneObject->Name();
    if (Asset != nullptr)
        return Asset->Name();
    return "null";
}

std::vector<LoadedObject> LoadedObjects::All(Runtime& runtime)
{
    std::vector<LoadedObject> all;
    for (GameObject* object : runtime.AllObjects())
    {
        all.push_back(LoadedObject::Of(*object));
        for (const auto& component : object->Components())
            if (component != nullptr)
                all.push_back(LoadedObject::Of(*component));
    }
    for (Object* resource : runtime.Resources())
        all.push_back(LoadedObject::Of(*resource));
    for (Object* content : runtime.Content().LoadedObjects())
    {
        const LoadedObject entry = LoadedObject::Of(*content);
        // Content may already be listed from the scene or the resources, and counting it twice
        // would inflate a memory total. The search is linear, so the cost grows with the content
        // times the list.
        if (std::find(all.begin(), all.end(), entry) == all.end())
            all.push_back(entry);
    }
    return all;
}

std::int64_t LoadedObjects::RuntimeMemorySize(const LoadedObject& entry)
{
    // Tested before SceneObject, which a live component's entry also has; the other way round, the
    // component would be measured as its game object.
    if (entry.Part != nullptr)
        return ComponentSize(*entry.Part);
    // Counts the pointers to the components only; All gives the components entries of their own.
    if (entry.SceneObject != nullptr)
        return static_cast<std::int64_t>(sizeof(GameObject) + entry.SceneObject->Name().size() +
                                         entry.SceneObject->Components().size() * sizeof(std::shared_ptr<Component>));
    if (entry.Asset != nullptr)
        return AssetSize(*entry.Asset);
    return 0;
}

} // namespace Ruvadi::Engine
