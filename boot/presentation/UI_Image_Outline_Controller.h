#pragma once
// Drives the outline shader of a UI image: outer, image and inner colours, outline distance and blur, inner
// distance and blur, and the shadow's vertical distance, written into the material of the first UI graphic on the
// object or below it every frame (and at once by the setters). Enabling switches the global shadow keyword on; it
// stays on. Main thread only.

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

class UI_Image_Outline_Controller final : public Engine::Component
{
public:
    Engine::Color outerColor = Engine::Color::White();
    Engine::Color imageColor = Engine::Color::White();
    Engine::Color innerColor = Engine::Color::White();
    float outerDistance = 1.0f;
    float yDistance = 1.0f;
    float outerBlurAmount = 1.0f;
    float innerDistance = 1.0f;
    float innerBlurAmount = 1.0f;
    std::string shaderKeyword = "_DSHADOW_ON";
    std::string outColor = "_Color";
    std::string imgColor = "_ImageColor";
    std::string inColor = "_InnerColor";
    std::string outDistance = "_Distance";
    std::string outBlurAmount = "_Blur";
    std::string inDistance = "_InnerDistance";
    std::string inBlurAmount = "_InnerBlur";
    std::string yShadowDistance = "_ShadowAngle";

    // Each writes its property of the material now; the next frame writes the settings again.
    void setOutColor(Engine::Color color);
    void setImgColor(Engine::Color color);
    void setInColor(Engine::Color color);
    void setOutDistance(float value);
    void setOutBlur(float value);
    void setInDistance(float value);
    void setInBlur(float value);
    void setYShadowDistance(float value);

    [[nodiscard]] const std::shared_ptr<Engine::Material>& Material() const { return mat; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void SetColor(std::int32_t id, Engine::Color color);
    void SetFloat(std::int32_t id, float value);

    std::shared_ptr<Engine::Material> mat;
    std::int32_t propertyLocA = -1;
    std::int32_t propertyLocB = -1;
    std::int32_t propertyLocC = -1;
    std::int32_t propertyLocD = -1;
    std::int32_t propertyLocE = -1;
    std::int32_t propertyLocF = -1;
    std::int32_t propertyLocG = -1;
    std::int32_t propertyLocH = -1;
};

} // namespace Ruvadi::Boot::Presentation
