/*
 * Fills a type table with the engine's object, component and asset types under their full names,
 * with the base type where one is given, so that a search for a base can also take in the types
 * below it. The developer panels look names up in this table and test loaded objects against it.
 */
#include "samples/devpanels/EngineTypes.h"

#include "core/TypeRegistry.h"
#include "core/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/RenderTexture.h"
#include "engine/RendererComponent.h"
#include "engine/SkinnedMeshRenderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextureAsset.h"
#include "engine/tween/Animator.h"

namespace Ruvadi::App
{

void EngineTypes::Register(Core::TypeRegistry& registry)
{
    using namespace Engine;
    registry.Add<Object>(kObjectType, kModule);
    registry.Add<GameObject, Object>("Ruvadi.Engine.GameObject", kModule);
    registry.Add<Component>("Ruvadi.Engine.Component", kModule);
    registry.Add<Camera, Component>("Ruvadi.Engine.Camera", kModule);
    registry.Add<RendererComponent, Component>("Ruvadi.Engine.RendererComponent", kModule).Abstract();
    registry.Add<MeshRenderer, RendererComponent>("Ruvadi.Engine.MeshRenderer", kModule);
    // The name comes from the class itself, and the object finder starts with the same constant as
    // its search type.
    registry.Add<SkinnedMeshRenderer, RendererComponent>(SkinnedMeshRenderer::kTypeName, kModule);
    registry.Add<SpriteRenderer, RendererComponent>("Ruvadi.Engine.SpriteRenderer", kModule);
    registry.Add<Animator, Component>("Ruvadi.Engine.Animator", kModule);
    registry.Add<Material, Object>("Ruvadi.Engine.Material", kModule);
    registry.Add<RenderTexture, Object>("Ruvadi.Engine.RenderTexture", kModule);
    registry.Add<DataAsset, Object>("Ruvadi.Engine.DataAsset", kModule);
    registry.Add<TextureAsset, DataAsset>("Ruvadi.Engine.TextureAsset", kModule);
    registry.Add<Sprite, DataAsset>("Ruvadi.Engine.Sprite", kModule);
    // Listed under a module name of its own, unlike the rest; the hierarchy panel shows this full
    // name for the component.
    registry.Add<Core::UpdateManager, Component>("Ruvadi.Core.UpdateManager", "ruvadi_core");
}

} // namespace Ruvadi::App
