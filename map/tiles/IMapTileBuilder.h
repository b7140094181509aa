#pragma once
// One step of meshing a tile: the map manager calls OnBuild of every builder of the tile builder template, in the
// template's order, when a tile's turn comes, OnDestroy with what OnBuild returned when the tile goes, and
// SwitchBuilderMaterial when the look of a layer changes. A tile object that goes may instead be kept for a later
// tile: OnRecycle then releases the build but keeps its objects, and the later tile's OnRebuild refills them, so
// that a steady stream of tiles allocates nothing in the builders. Builders are components of the template
// object; main thread only, one build at a time.

#include "engine/GameObject.h"
#include "map/tiles/MapLayerInternal.h"
#include "mapskit/LayerKind.h"

#include <memory>

namespace Corvane::Platform::Keelmark
{
class IMapTile;
} // namespace Corvane::Platform::Keelmark

namespace Ruvadi::Engine
{
class Material;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::Tiles
{

// What a build leaves for OnDestroy: the object it made (a mesh's object, a ground piece) or none. It does not own
// the object; once the object is destroyed (with its tile, say) it reads as none.
class TileBuildContext
{
public:
    TileBuildContext() = default;
    explicit TileBuildContext(Engine::GameObject& object) : m_object(&object), m_life(object.LifeToken()) {}

    [[nodiscard]] Engine::GameObject* Object() const { return m_life.expired() ? nullptr : m_object; }
    [[nodiscard]] bool IsNone() const { return Object() == nullptr; }
    // The object when a rebuild under root may refill it: alive, not on its way out and a child of root.
    [[nodiscard]] Engine::GameObject* KeptUnder(const Engine::Transform& root) const
    {
        Engine::GameObject* object = Object();
        if (object == nullptr || object->IsDestroyed() || object->GetTransform().Parent() != &root)
            return nullptr;
        return object;
    }

private:
    Engine::GameObject* m_object = nullptr;
    std::weak_ptr<const void> m_life;
};

class IMapTileBuilder
{
public:
    virtual ~IMapTileBuilder() = default;

    // The kit layer the builder reads; also the key by which a layer's material is replaced.
    [[nodiscard]] virtual Corvane::Platform::Keelmark::LayerKind UsesLayer() const = 0;
    // The height band given to the mesh builder.
    [[nodiscard]] virtual MapLayerInternal UsesLayerInternal() const = 0;
    // The height step per marker colour given to the mesh builder.
    [[nodiscard]] virtual float ColorFactor() const = 0;
    // Builds the tile's part under root, the tile's own object (one tile unit across, x east, z north, y up).
    virtual TileBuildContext OnBuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root) = 0;
    // Releases what OnBuild made for the tile.
    virtual void OnDestroy(const Corvane::Platform::Keelmark::IMapTile& tile, const TileBuildContext& ctx) = 0;
    // Releases the tile's data as OnDestroy does (a mesh's arrays go back to the builder) but leaves the objects the
    // build made under the tile's object, which the map manager keeps, inactive, for a later tile. Whatever else is
    // under that object (a building's models) the map manager destroys.
    virtual void OnRecycle(const Corvane::Platform::Keelmark::IMapTile& tile, const TileBuildContext& ctx) = 0;
    // Builds the tile's part under root, a tile object kept from an earlier tile: kept is what this builder's build
    // for that tile returned, recycled since (none when it made nothing). What kept holds is refilled rather than
    // made again; the result is what OnBuild would give, down to the order of root's children.
    virtual TileBuildContext OnRebuild(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                                       const TileBuildContext& kept) = 0;
    // The material of later builds; what is built keeps its own.
    virtual void SwitchBuilderMaterial(std::shared_ptr<Engine::Material> newMaterial) = 0;
};

} // namespace Ruvadi::Map::Tiles
