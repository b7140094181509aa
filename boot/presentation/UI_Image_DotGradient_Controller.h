#pragma once
// Drives the dot-gradient shader of a UI image: the tone colour, range, opacity and rotation of the dots, written
// into the material of the first UI graphic on the object or below it every frame (and at once by the setters), with
// the main texture's tiling set when the object is enabled. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
class Material;
}

namespace Ruvadi::Boot::Presentation
{

class UI_Image_DotGradient_Controller final : public Engine::Component
{
public:
    Engine::Color toneColor = Engine::Color::White();
    float maxValue = 0.0f;
    float minValue = 0.0f;
    float opacityValue = 1.0f;
    float rotationValue = 0.0f;
    float texTileX = 10.0f;
    float texTileY = 10.0f;
    std::string dotColor = "_Color";
    std::string max = "_Max";
    std::string min = "_Min";
    std::string maxOpacity = "_MaxOpacity";
    std::string rot = "_Rotation";

    // Each writes its property of the material now; the next frame writes the settings again.
    void setColor(Engine::Color color);
    void setMax(float value);
    void setMin(float value);
    void setOpacity(float value);
    void setRotation(float value);

    [[nodiscard]] const std::shared_ptr<Engine::Material>& Material() const { return mat; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetFloat(std::int32_t id, float value);

    std::shared_ptr<Engine::Material> mat;
    std::int32_t propertyLocA = -1;
    std::int32_t propertyLocB = -1;
    std::int32_t propertyLocC = -1;
    std::int32_t propertyLocD = -1;
    std::int32_t propertyLocE = -1;
};

} // namespace Ruvadi::Boot::Presentation
