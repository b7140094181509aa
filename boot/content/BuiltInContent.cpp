#include "boot/content/BuiltInContent.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/DependencyCatalog.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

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
    // A small magenta square, so that a picture that failed to load shows on screen.
    constexpr int kMissingSide = 4;
    auto texture = std::make_shared<Engine::Texture2D>(kMissingSide, kMissingSide);
    texture->SetName(AssetLoadingExtensions::missingSpriteId);
    texture->SetPixels32(kMissingSide, kMissingSide,
                         std::vector<Engine::Color32>(kMissingSide * kMissingSide, Engine::Color32{255, 0, 255, 255}));
    texture->Apply();
    content.Register(AssetLoadingExtensions::missingSpriteId,
                     Engine::Sprite::FromTexture(AssetLoadingExtensions::missingSpriteId, std::move(texture)));
}

} // namespace Ruvadi::Boot::Content
