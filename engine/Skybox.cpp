/*
 * Chooses which sky material a camera shows and derives the headless clear colour from it.
 * ClearColourOf asks SkyOf, so both agree on the sky; nothing is cached, so a change to a
 * component or setting counts on the next call.
 */
#include "engine/Skybox.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/RenderSettings.h"
#include "engine/Runtime.h"

namespace Ruvadi::Engine
{

const Material* Skybox::SkyOf(const Camera& camera)
{
    if (camera.ClearFlags != CameraClearFlags::Skybox || camera.IsDestroyed())
        return nullptr;
    // The first enabled component with a material wins; a disabled or empty one is passed over,
    // down to the scene's sky.
    for (const Skybox* sky : camera.Owner().GetComponents<Skybox>())
        if (sky->Enabled() && sky->Material != nullptr)
            return sky->Material.get();
    const auto* settings = camera.GetRuntime().FindExtension<RenderSettings>();
    return settings != nullptr ? settings->Skybox.get() : nullptr;
}

std::optional<Color> Skybox::ClearColourOf(const Camera& camera)
{
    switch (camera.ClearFlags)
    {
    case CameraClearFlags::Skybox:
        if (const Engine::Material* sky = SkyOf(camera))
            return sky->HasProperty("_Tint") ? sky->GetColor("_Tint") : sky->GetColor();
        return camera.BackgroundColor;
    case CameraClearFlags::SolidColor:
        return camera.BackgroundColor;
    case CameraClearFlags::Depth:
    case CameraClearFlags::Nothing:
        return std::nullopt;
    }
    return std::nullopt;
}

std::shared_ptr<Component> Skybox::Clone() const
{
    auto copy = std::make_shared<Skybox>();
    // Only the pointer is copied, so both components share one material.
    copy->Material = Material;
    return copy;
}

} // namespace Ruvadi::Engine
