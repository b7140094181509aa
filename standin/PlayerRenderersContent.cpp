/*
 * Registers object templates for the map's interaction rings, playable area and per-look ground
 * background in the runtime's content table. Registration builds only the templates; the scene
 * objects appear when a template's factory lambda runs. The factories capture names, meshes and
 * nested templates by value, so they do not depend on the registering call's locals. Register
 * covers the two fixed addresses, while RegisterBackground is called with a look and returns the
 * address it used.
 */
#include "standin/PlayerRenderersContent.h"

#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/LineRenderer.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectRef.h"
#include "engine/ObjectTemplate.h"
#include "engine/Primitive.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "map/entities/MapEntityDynamicBackground.h"
#include "map/entities/MapEntityInteractiveThresholdRenderer.h"
#include "map/entities/SpawnsVisibilityRadiusRenderer.h"
#include "map/tiles/MapPlayableArea.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace Ruvadi::App
{
namespace
{

using Self = PlayerRenderersContent;

// Each segment spans 360 / 72 = 5 degrees. The mesh has two vertices and two triangles per
// segment: 144 vertices and 432 indices.
constexpr int kRingSegments = 72;
// The plane primitive is 10 units across.
constexpr float kPlaneSide = 10.0f;

// Creates the child in the parent's own scene and sets its position after parenting, so the value
// is an offset from the parent.
Engine::GameObject& Child(Engine::Runtime& runtime, Engine::GameObject& parent, std::string name,
                          Engine::Vector3 localPosition = {})
{
    auto& child = runtime.CreateObject(std::move(name), parent.GetScene());
    child.GetTransform().SetParent(&parent.GetTransform());
    child.GetTransform().LocalPosition = localPosition;
    return child;
}

// A flat ring one scene unit across (outer radius 0.5) and `width` of it wide, facing up, wound clockwise from above:
// the renderer's scale of 2r draws it at radius r, its width growing with it as a ring picture on a quad would.
std::shared_ptr<Engine::Mesh> RingMesh(const std::string& name, float width)
{
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<std::int32_t> indices;
    const float outer = 0.5f;
    // The width must stay below 0.5. At 0.05, for example, the inner radius is 0.45, and at a
    // scale of 20 the ring has radius 10 and is 1 unit wide.
    const float inner = outer - width;
    for (int i = 0; i < kRingSegments; ++i)
    {
        // With sine on x and cosine on z, the angle starts at +z and turns towards +x, which is
        // clockwise seen from above. The triangle order below relies on that direction.
        const double angle = 2.0 * std::numbers::pi * i / kRingSegments;
        const auto sin = static_cast<float>(std::sin(angle));
        const auto cos = static_cast<float>(std::cos(angle));
        vertices.emplace_back(outer * sin, 0.0f, outer * cos);
        vertices.emplace_back(inner * sin, 0.0f, inner * cos);
        normals.insert(normals.end(), 2, Engine::Vector3::Up());
        // Vertices come in pairs, the outer one at an even index and its inner partner right after
        // it.
        const std::int32_t o = 2 * i;
        // The modulo closes the ring: for i = 71, o is 142 and next wraps to 0, so the last
        // segment joins the first pair instead of pointing past the end.
        const std::int32_t next = 2 * ((i + 1) % kRingSegments);
        // Two triangles per segment: outer, next outer, next inner, then outer, next inner, inner.
        // Reversing either would turn its face downwards.
        indices.insert(indices.end(), {o, next, next + 1, o, next + 1, o + 1});
    }
    auto mesh = std::make_shared<Engine::Mesh>(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(indices);
    mesh->UploadMeshData(false);
    return mesh;
}

// Mesh and material are made once, here, and captured by the factory. All rings from one template
// share them, so recolouring the material would change each of those rings.
std::shared_ptr<Engine::ObjectTemplate> RingTemplate(std::string name, float width, Engine::Color color)
{
    auto mesh = RingMesh(name, width);
    auto material = std::make_shared<Engine::Material>(name);
    material->SetColor(Engine::Material::kMainColor, color);
    return std::make_shared<Engine::ObjectTemplate>(
        name,
        [name, mesh, material](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& ring = runtime.CreateObject(name);
            auto& renderer = ring.AddComponent<Engine::MeshRenderer>();
            renderer.SetMesh(mesh);
            renderer.SetMaterial(material);
            renderer.ShadowCasting = Engine::ShadowCastingMode::Off;
            return ring;
        });
}

std::shared_ptr<Engine::ObjectTemplate> InteractionRingsTemplate()
{
    // The two ring templates differ only in name, width and colour. Both are built up front and
    // shared by every root this template makes.
    Map::Entities::RingTemplates rings{
        .Primary = RingTemplate("InteractionRing", Self::kPrimaryRingWidth, Self::kPrimaryRingColor),
        .Inner = RingTemplate("InnerInteractionRing", Self::kInnerRingWidth, Self::kInnerRingColor),
    };
    return std::make_shared<Engine::ObjectTemplate>(
        std::string(Self::kInteractionRings),
        [rings](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject(std::string(Self::kInteractionRings));
            // The height offset sits on this child, not on the root, so the root's own position
            // stays free of it.
            auto& parent = Child(runtime, root, "Rings", {0.0f, Self::kRingHeightM, 0.0f});
            root.AddComponent<Map::Entities::MapEntityInteractiveThresholdRenderer>(Engine::ObjectRef(&parent), rings);
            return root;
        });
}

// The plane's mesh under a renderer of its own, without the primitive's collider.
std::shared_ptr<Engine::ObjectTemplate> BackgroundPieceTemplate(std::string name, Engine::Color ground)
{
    return std::make_shared<Engine::ObjectTemplate>(name + "Piece",
                                                    [name, ground](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& piece = runtime.CreateObject(name + "Piece");
                                                        // The plane mesh is 10 units wide, so the wanted
                                                        // side divided by 10 is the scale: a side of 200
                                                        // would need 20. Height keeps a scale of 1.
                                                        const float scale = Self::kBackgroundSideM / kPlaneSide;
                                                        piece.GetTransform().LocalScale = {scale, 1.0f, scale};
                                                        auto& renderer = piece.AddComponent<Engine::MeshRenderer>();
                                                        renderer.SetMesh(Engine::Primitive::PlaneMesh());
                                                        // Unlike the rings, each piece gets a material of
                                                        // its own, so changing one piece's colour leaves the
                                                        // others as they are.
                                                        auto material = std::make_shared<Engine::Material>(name);
                                                        material->SetColor(Engine::Material::kMainColor, ground);
                                                        renderer.SetMaterial(std::move(material));
                                                        return piece;
                                                    });
}

std::shared_ptr<Engine::ObjectTemplate> PlayableAreaTemplate()
{
    return std::make_shared<Engine::ObjectTemplate>(
        std::string(Self::kPlayableArea),
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        {
            auto& root = runtime.CreateObject(std::string(Self::kPlayableArea));
            auto& area = Child(runtime, root, "Area");
            root.AddComponent<Map::Tiles::MapPlayableArea>(Engine::ObjectRef(&area));
            // The spawn radii's debug rings: hidden until data comes, and no part of the game sends any.
            auto& visibility = Child(runtime, area, "SpawnsVisibilityRadius");
            // The line renderers have to be added before the radius renderer below, which is
            // constructed with shared pointers to both of them.
            visibility.AddComponent<Engine::LineRenderer>();
            auto& interaction = Child(runtime, area, "SpawnsInteractionRadius");
            interaction.AddComponent<Engine::LineRenderer>();
            area.AddComponent<Map::Entities::SpawnsVisibilityRadiusRenderer>(
                visibility.GetComponentShared<Engine::LineRenderer>(),
                interaction.GetComponentShared<Engine::LineRenderer>());
            return root;
        });
}

} // namespace

// The roots are created under the same names as these addresses, since both come from the same
// constants.
void PlayerRenderersContent::Register(Engine::Runtime& runtime)
{
    runtime.Content().Register(std::string(kInteractionRings), InteractionRingsTemplate());
    runtime.Content().Register(std::string(kPlayableArea), PlayableAreaTemplate());
}

// Registers a background for one look and returns its address, which is the look's name followed
// by kDynamicBackground. Distinct look names therefore get distinct addresses, and callers should
// keep the returned string rather than rebuild it.
std::string PlayerRenderersContent::RegisterBackground(Engine::Runtime& runtime, std::string_view lookName,
                                                       Engine::Color ground)
{
    std::string name(lookName);
    name += kDynamicBackground;
    // The piece template is not registered under an address of its own; it is reachable only
    // through the background component that receives it.
    auto piece = BackgroundPieceTemplate(name, ground);
    runtime.Content().Register(
        name, std::make_shared<Engine::ObjectTemplate>(
                  name,
                  [name, piece](Engine::Runtime& made) -> Engine::GameObject&
                  {
                      auto& root = made.CreateObject(name);
                      // The depth is negated, so a positive kBackgroundDepthM puts the parent of
                      // the pieces below the root.
                      auto& parent = Child(made, root, "Background", {0.0f, -kBackgroundDepthM, 0.0f});
                      root.AddComponent<Map::Entities::MapEntityDynamicBackground>(Engine::ObjectRef(&parent), piece);
                      return root;
                  }));
    return name;
}

} // namespace Ruvadi::App
