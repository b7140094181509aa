/*
 * Registers two addressables that need no content files. The catalog object is given as a callback
 * that builds it in the runtime it receives, while the missing-sprite picture is painted here and
 * handed over as a finished sprite.
 */
#include "boot/content/BuiltInContent.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/DependencyCatalog.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/ui/PicturePlaceholder.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace Ruvadi::Boot::Content
{

void BuiltInContent::Register(Engine::AssetTable& content)
{
    content.Register(DependencyCatalog::MAIN,
                     [](Engine::Runtime& runtime) -> Engine::GameObject&
                     {
                         auto& object = runtime.CreateObject(DependencyCatalog::MAIN);
                         object.AddComponent<DependencyCatalog>();
                         return object;
                     });
    constexpr int kMissingSide = 16;
    std::vector<Engine::Color32> pixels(kMissingSide * kMissingSide, Engine::PicturePlaceholder::kFill);
    // Each pass paints one pixel on each of the four sides: for i = 3 the row-major indices are 3,
    // 48, 243 and 63. Corners are written twice with the same colour.
    for (int i = 0; i < kMissingSide; ++i)
        for (const int edge : {0, kMissingSide - 1})
        {
            pixels[static_cast<std::size_t>(edge * kMissingSide + i)] = Engine::PicturePlaceholder::kInk;
            pixels[static_cast<std::size_t>(i * kMissingSide + edge)] = Engine::PicturePlaceholder::kInk;
        }
    auto texture = std::make_shared<Engine::Texture2D>(kMissingSide, kMissingSide);
    texture->SetName(AssetLoadingExtensions::missingSpriteId);
    texture->SetPixels32(kMissingSide, kMissingSide, std::move(pixels));
    texture->Apply();
    auto standIn = Engine::Sprite::FromTexture(AssetLoadingExtensions::missingSpriteId, std::move(texture));
    // The mark has to be set before registration, because the next line moves the sprite away and
    // standIn can't be used after it.
    standIn->MarkStandsInForMissing();
    content.Register(AssetLoadingExtensions::missingSpriteId, std::move(standIn));
}

} // namespace Ruvadi::Boot::Content
