#include "boot/content/BuiltInContent.h"

#include "boot/content/AssetLoadingExtensions.h"
#include "boot/content/DependencyCatalog.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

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
    content.Register(AssetLoadingExtensions::missingSpriteId,
                     std::make_shared<Engine::Sprite>(AssetLoadingExtensions::missingSpriteId));
}

} // namespace Ruvadi::Boot::Content
