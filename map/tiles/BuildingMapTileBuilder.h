#pragma once
// Meshes a tile's building footprints into one mesh: each roof lifted to the builder's one height, each outer and
// courtyard edge a wall down to the ground (with an outline shell when the template asks for one), and, when the
// template carries building models, one model per footprint picked by its size with a random step down. All
// building builders share one mesh builder. Main thread only.
//
//     auto& buildings = templateObject.AddComponent<BuildingMapTileBuilder>();
//     buildings.m_minHeight = 0.004f;                       // tile units: every building of a tile is this tall

#include "engine/Color.h"
#include "map/tiles/FeatureMapTileBuilder.h"

#include <array>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class MeshRenderer;
class ObjectTemplate;
class RandomSource;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::Keelmark
{
class IBuildingFeature;
} // namespace Corvane::Platform::Keelmark

namespace Ruvadi::Map::Tiles
{

class BuildingMapTileBuilder final : public FeatureMapTileBuilder
{
public:
    static constexpr std::string_view kMeshPrefix = "Building: ";
    static constexpr float SQRT_TWO = 1.414f;

    BuildingMapTileBuilder();

    // Authored shape values in tile units. Only m_minHeight (the height of every roof) and m_outlineWidth (the
    // walls' outline shell, none at 0) shape what is built; the others are kept for the template's sake.
    float m_heightFactor = 1.0f;
    float m_minHeight = 0.0f;
    float m_maxHeight = 0.0f;
    float m_outlineHeight = 0.0f;
    float m_outlineWidth = 0.0f;
    // Building models, smallest first; empty places none.
    std::vector<std::shared_ptr<const Engine::ObjectTemplate>> fbxs;
    // Renderers the template lists beside the models; the builder does not use them.
    std::vector<std::shared_ptr<Engine::MeshRenderer>> buildingRenderers;
    // The marker colours of roofs, walls and (unused) a third part.
    std::array<Engine::Color, 3> colors{Engine::Color::Red(), Engine::Color::Green(), Engine::Color::Blue()};

    [[nodiscard]] MapLayerInternal UsesLayerInternal() const override { return MapLayerInternal::BUILDINGS; }
    [[nodiscard]] float ColorFactor() const override { return 0.0f; }
    // The sum of val's first decimalPlaces decimal digits (each the integer part of val x 10^k, modulo 10): a
    // cheap stable number from a value, kept for content scripts; the builder does not call it.
    [[nodiscard]] static int GetRandomFromSum(float val, int decimalPlaces);

    // The source of the model picks; null (the default) is the runtime's own. The source must outlive the builder.
    void SetRandom(Engine::RandomSource* random) { m_random = random; }

    [[nodiscard]] std::shared_ptr<Component> Clone() const override;

private:
    [[nodiscard]] Core::Geometry::MeshBuilder& ClassMeshBuilder() override;
    // Places the footprints' models under root as it goes.
    void FillMesh(const Corvane::Platform::Keelmark::IMapTile& tile, Engine::Transform& root,
                  Core::Geometry::MeshBuilder& meshBuilder) override;
    void Build(const Corvane::Platform::Keelmark::IBuildingFeature& data, Engine::Transform& root,
               Core::Geometry::MeshBuilder& meshBuilder);
    void PlaceModel(const Corvane::Platform::Keelmark::IBuildingFeature& data, Engine::Vector3 centroid,
                    Engine::Transform& root);

    Engine::RandomSource* m_random = nullptr;
};

} // namespace Ruvadi::Map::Tiles
