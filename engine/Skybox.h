#pragma once
// A camera's own sky: on the camera's object, it draws its material behind the scene in place of the scene's sky
// (RenderSettings::Skybox) while the camera clears with the sky (CameraClearFlags::Skybox) and the component is
// enabled. Without a material it draws no sky. The headless renderer clears such a camera with the material's
// "_Tint" colour (its main colour without one). Main thread only.
//
//     auto& sky = camera.Owner().AddComponent<Skybox>();
//     sky.Material = stageSky;
//     camera.ClearFlags = CameraClearFlags::Skybox;

#include "engine/Color.h"
#include "engine/Component.h"

#include <memory>
#include <optional>

namespace Ruvadi::Engine
{

class Camera;
class Material;

class Skybox final : public Component
{
public:
    std::shared_ptr<Engine::Material> Material;

    // The sky the camera draws: its enabled Skybox with a material when it has one, else the scene's; null when the
    // camera does not clear with the sky or no sky is set.
    [[nodiscard]] static const Engine::Material* SkyOf(const Camera& camera);
    // The colour the headless renderer clears the camera with: the sky's "_Tint" (else its main colour) when the
    // camera draws a sky, else the camera's background colour; none when the camera clears nothing of the colour.
    [[nodiscard]] static std::optional<Color> ClearColourOf(const Camera& camera);

protected:
    // A copy for a copied object: the same material.
    [[nodiscard]] std::shared_ptr<Component> Clone() const override;
};

} // namespace Ruvadi::Engine
