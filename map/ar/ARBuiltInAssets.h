#pragma once
// The AR mode's assets built into the application, registered as the runtime's resources by name: the plane
// template "PlanePrefab" (a unit grid quad on the ground layer, sized by its plane's extent, with a collider the
// portal marker lands on and a label for the debug view), the portal marker "PortalVFX", the placement interface
// "PlaceGroundPlaneUI", the comic filter's render material "Mat_Portal" and its colour table "LUT_Clips"
// (ComicLut's), and the installer that gives each AR camera its comic filter. Registered at boot; main thread only.

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::Map::AR
{

class ARBuiltInAssets
{
public:
    static constexpr float kGridTextureScale = 2.0f; // grid cells per metre
    static constexpr const char* kPlacementText = "Place the portal";

    static void Register(Engine::Runtime& runtime);
    // The boot row: registers them in the service locator's runtime.
    static void RegisterOnBoot();
};

} // namespace Ruvadi::Map::AR
