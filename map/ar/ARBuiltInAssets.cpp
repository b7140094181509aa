/*
 * Builds the AR assets in code and registers them with the runtime under the names the AR classes
 * look them up by. Objects are registered as templates whose function creates a new object tree on
 * each call, while the meshes and materials are made once and captured by those functions. The
 * comic filter takes a second path: a function stored in a runtime extension adds it to a camera
 * object when called. The boot entry point runs the same registration on the installed runtime.
 */
#include "map/ar/ARBuiltInAssets.h"

#include "core/Singleton.h"
#include "engine/Collider.h"
#include "engine/Color.h"
#include "engine/Color32.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/TextMesh.h"
#include "engine/TextureAsset.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/ar/ARCameraActor.h"
#include "map/ar/ARComicFilter.h"
#include "map/ar/ARComicFilterInstaller.h"
#include "map/ar/ARGroundDetectionSetupHelper.h"
#include "map/ar/ComicLut.h"
#include "map/ar/GroundPlacementUI.h"
#include "map/ar/RuvadiPlanefindingGrid.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Map::AR
{

namespace
{

// A square of side 1 on the ground (x and z), facing up.
std::shared_ptr<Engine::Mesh> UnitQuad(const char* name)
{
    auto mesh = std::make_shared<Engine::Mesh>(name);
    // The corners go round the square from (-0.5, -0.5) in x and z, and the UVs below rely on this
    // order: u is x + 0.5 and v is z + 0.5, so corner (0.5, 0.5) gets UV (1, 1).
    mesh->SetVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    mesh->SetUVs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    // Both triangles share the diagonal 0-2 and wind the same way: for 0, 1, 2 the edges (0, 0, 1)
    // and (1, 0, 1) have the cross product (0, 1, 0), which agrees with the normals. Reordering
    // the vertices means redoing these indices.
    mesh->SetTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    mesh->UploadMeshData(false);
    return mesh;
}

// Sets the main colour and nothing else; the colour's alpha carries the see-through value, such as
// 0.35 for the plane grid.
std::shared_ptr<Engine::Material> FlatMaterial(const char* name, Engine::Color colour)
{
    auto material = std::make_shared<Engine::Material>(std::string(name));
    material->SetColor(Engine::Material::kMainColor, colour);
    return material;
}

} // namespace

void ARBuiltInAssets::Register(Engine::Runtime& runtime)
{
    // The template function below captures both by value, so they outlive this call, and the
    // planes it makes share one mesh and one material instead of each building its own.
    auto quad = UnitQuad("ARPlaneQuad");
    auto grid = FlatMaterial("Mat_ARPlaneGrid", Engine::Color{1.0f, 1.0f, 1.0f, 0.35f});
    runtime.RegisterResource(ARCameraActor::kPlaneTemplateAsset,
                             std::make_shared<Engine::ObjectTemplate>(
                                 ARCameraActor::kPlaneTemplateAsset,
                                 [quad, grid](Engine::Runtime& r) -> Engine::GameObject&
                                 {
                                     auto& plane = r.CreateObject("ARPlane");
                                     plane.SetLayer(ARCameraActor::kGroundLayer);
                                     auto& renderer = plane.AddComponent<Engine::MeshRenderer>();
                                     renderer.SetMesh(quad);
                                     renderer.SetMaterial(grid);
                                     // The same 1 by 1 size as the quad, so the collider covers
                                     // exactly what is drawn; change the two together.
                                     plane.AddComponent<Engine::PlaneCollider>().Size = {1.0f, 1.0f};
                                     plane.AddComponent<RuvadiPlanefindingGrid>().textureScale = kGridTextureScale;
                                     auto& label = r.CreateObject("ARPlaneLabel");
                                     // Parenting hangs the label on the plane, which is the object
                                     // returned; the label's layer is still set on its own below.
                                     label.GetTransform().SetParent(&plane.GetTransform());
                                     label.SetLayer(ARCameraActor::kCameraLayers[0]);
                                     label.AddComponent<Engine::TextMesh>();
                                     return plane;
                                 }));

    // A separate mesh of the same shape, so changes to the marker's quad leave the planes alone.
    auto marker = UnitQuad("PortalMarkerQuad");
    auto glow = FlatMaterial("Mat_PortalMarker", Engine::Color{0.35f, 0.75f, 1.0f, 0.8f});
    runtime.RegisterResource(
        ARCameraActor::kMarkerAsset,
        std::make_shared<Engine::ObjectTemplate>(ARCameraActor::kMarkerAsset,
                                                 [marker, glow](Engine::Runtime& r) -> Engine::GameObject&
                                                 {
                                                     auto& object = r.CreateObject(ARCameraActor::kMarkerAsset);
                                                     object.SetLayer(ARCameraActor::kCameraLayers[0]);
                                                     auto& renderer = object.AddComponent<Engine::MeshRenderer>();
                                                     renderer.SetMesh(marker);
                                                     renderer.SetMaterial(glow);
                                                     return object;
                                                 }));

    runtime.RegisterResource(ARGroundDetectionSetupHelper::kPlacementInterfaceAsset,
                             std::make_shared<Engine::ObjectTemplate>(
                                 ARGroundDetectionSetupHelper::kPlacementInterfaceAsset,
                                 [](Engine::Runtime& r) -> Engine::GameObject&
                                 {
                                     auto& root =
                                         r.CreateObject(ARGroundDetectionSetupHelper::kPlacementInterfaceAsset);
                                     // The component on the root holds plain pointers to
                                     // components on the child objects made below, so they are
                                     // valid only while those children exist.
                                     auto& ui = root.AddComponent<GroundPlacementUI>();
                                     auto& button = r.CreateObject("PlacePortalButton");
                                     button.GetTransform().SetParent(&root.GetTransform());
                                     ui.PlacePortalButton = &button.AddComponent<Engine::Button>();
                                     ui.ButtonImage = &button.AddComponent<Engine::Image>();
                                     auto& text = r.CreateObject("GroundPlacementText");
                                     text.GetTransform().SetParent(&button.GetTransform());
                                     ui.GroundPlacementText = &text.AddComponent<Engine::Text>();
                                     // Must follow the assignment above, as the text is reached
                                     // through that pointer.
                                     ui.GroundPlacementText->SetText(kPlacementText);
                                     return root;
                                 }));

    runtime.RegisterResource(ARCameraActor::kRenderMaterialAsset,
                             FlatMaterial(ARCameraActor::kRenderMaterialAsset, Engine::Color::White()));
    auto lut = ComicLut::Clips();
    runtime.RegisterResource(ARCameraActor::kLutAsset,
                             std::make_shared<Engine::TextureAsset>(ARCameraActor::kLutAsset, *lut));

    // Each AR camera gets the comic filter, drawing into the render material with the colour table; the camera
    // enables it when asked to.
    runtime.Extension<ARComicFilterInstaller>().Add =
        [](Engine::GameObject& cameraObject, std::shared_ptr<Engine::Material> renderTextureMaterial,
           const std::shared_ptr<Engine::TextureAsset>& table) -> Engine::Component*
    {
        // The function captures nothing, so it can be called long after registration has returned;
        // each call adds a new filter to the object it is given.
        auto& filter = cameraObject.AddComponent<ARComicFilter>();
        filter.SetFilterMaterial(std::move(renderTextureMaterial));
        // Without a table the filter is still added, only with no colour table set. With one, the
        // pointer refers to the texture inside the asset but shares ownership of the whole asset,
        // so the texture cannot go while the filter holds it.
        if (table != nullptr)
            filter.SetLutTexture(std::shared_ptr<const Engine::Texture2D>(table, &table->Texture()));
        return &filter;
    };
}

void ARBuiltInAssets::RegisterOnBoot()
{
    // The runtime must already be installed as the singleton when this runs.
    Register(Core::Singleton<Engine::Runtime>::Require());
}

} // namespace Ruvadi::Map::AR
