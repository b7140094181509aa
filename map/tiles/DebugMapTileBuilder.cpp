#include "map/tiles/DebugMapTileBuilder.h"

#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"

namespace Ruvadi::Map::Tiles
{

TileBuildContext DebugMapTileBuilder::OnBuild(const Corvane::Platform::Keelmark::IMapTile& /*tile*/,
                                              Engine::Transform& root)
{
    // The engine's plane is 10 x 10 units facing up: a tenth of it covers the tile's unit square.
    Engine::GameObject& square = Engine::Primitive::Create(GetRuntime(), Engine::PrimitiveType::Plane);
    square.GetTransform().SetParent(&root);
    square.GetTransform().LocalPosition = Engine::Vector3(0.5f, 0.0f, 0.5f);
    square.GetTransform().LocalScale = Engine::Vector3(0.1f, 1.0f, 0.1f);
    return {};
}

} // namespace Ruvadi::Map::Tiles
