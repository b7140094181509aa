#pragma once
// How an AR camera gets its comic filter (Runtime::Extension<ARComicFilterInstaller>()): the built-in assets set Add
// (ARBuiltInAssets::Register), which puts a filter on the camera's object with the render material and the colour
// table and returns it; the actor then enables it or not. Without an installer the camera has no filter, and its
// picture is the feed alone. Main thread only.

#include <functional>
#include <memory>

namespace Ruvadi::Engine
{
class Component;
class GameObject;
class Material;
class Runtime;
class TextureAsset;
} // namespace Ruvadi::Engine

namespace Ruvadi::Map::AR
{

class ARComicFilterInstaller
{
public:
    using Installer = std::function<Engine::Component*(Engine::GameObject& cameraObject,
                                                       std::shared_ptr<Engine::Material> renderTextureMaterial,
                                                       const std::shared_ptr<Engine::TextureAsset>& lut)>;

    explicit ARComicFilterInstaller(Engine::Runtime& /*runtime*/) {}
    ARComicFilterInstaller(const ARComicFilterInstaller&) = delete;
    ARComicFilterInstaller& operator=(const ARComicFilterInstaller&) = delete;

    Installer Add;
};

} // namespace Ruvadi::Map::AR
