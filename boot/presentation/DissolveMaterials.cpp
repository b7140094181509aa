/*
 * Stateless lookups that the controllers call while being enabled, keeping the shared pointers
 * they get back. Nothing is cached here, so a renderer or graphic added later is found only by
 * calling again.
 */
#include "boot/presentation/DissolveMaterials.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RendererComponent.h"
#include "engine/Runtime.h"
#include "engine/TextureAsset.h"
#include "engine/ui/Graphic.h"

#include <algorithm>

namespace Ruvadi::Boot::Presentation
{

std::vector<std::shared_ptr<Engine::Material>>
DissolveMaterials::WithAnyProperty(Engine::GameObject& object, std::initializer_list<std::int32_t> propertyIds)
{
    std::vector<std::shared_ptr<Engine::Material>> found;
    // Inactive objects and null material slots are skipped. Matches are appended slot by slot
    // without removing duplicates, so a pointer that two slots share appears twice.
    for (Engine::RendererComponent* renderer :
         object.GetComponentsInChildren<Engine::RendererComponent>(Engine::IncludeInactive::No))
        for (const auto& material : renderer->Materials())
            if (material != nullptr && std::any_of(propertyIds.begin(), propertyIds.end(),
                                                   [&](std::int32_t id) { return material->HasProperty(id); }))
                found.push_back(material);
    return found;
}

std::shared_ptr<Engine::Material> DissolveMaterials::OfFirstGraphic(Engine::GameObject& object)
{
    const Engine::Graphic* graphic = object.GetComponentInChildren<Engine::Graphic>(Engine::IncludeInactive::No);
    return graphic != nullptr ? graphic->GetMaterial() : nullptr;
}

std::shared_ptr<const Engine::Texture2D> DissolveMaterials::BuiltInTexture(Engine::Runtime& runtime,
                                                                           std::string_view name)
{
    // A resource that is missing and one that is not a texture asset both end as null here,
    // because the cast yields null in either case.
    auto asset = std::dynamic_pointer_cast<Engine::TextureAsset>(runtime.LoadResourceShared(name));
    if (asset == nullptr)
        return nullptr;
    // Shares the asset's ownership: the texture lives while a material holds it.
    return {asset, &asset->Texture()};
}

} // namespace Ruvadi::Boot::Presentation
