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
    // The engine's unit cube flattened to no height: its top face is the tile's unit square, facing up; its bottom
    // face, wound the other way, is culled from above and its sides have no area.
    Engine::GameObject& square = Engine::Primitive::Create(GetRuntime(), Engine::PrimitiveType::Cube);
    square.GetTransform().SetParent(&root);
    square.GetTransform().LocalPosition = Engine::Vector3(0.5f, 0.0f, 0.5f);
    square.GetTransform().LocalScale = Engine::Vector3(1.0f, 0.0f, 1.0f);
    return {};
}

} // namespace Ruvadi::Map::Tiles
