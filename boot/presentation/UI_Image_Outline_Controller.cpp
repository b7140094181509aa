/*
 * Enabling resolves eight property names to ids, fetches the material and switches the keyword on.
 * Updates then send the public settings through the setters, which end in two helpers that skip
 * the write when there is no material. The ids and the material stay as they were until the next
 * enable, so a renamed property or a replaced graphic is not noticed before then.
 */
#include "boot/presentation/UI_Image_Outline_Controller.h"

#include "boot/presentation/DissolveMaterials.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"

namespace Ruvadi::Boot::Presentation
{

void UI_Image_Outline_Controller::OnEnable()
{
    propertyLocA = Engine::Shader::PropertyToID(outColor);
    propertyLocB = Engine::Shader::PropertyToID(imgColor);
    propertyLocC = Engine::Shader::PropertyToID(inColor);
    propertyLocD = Engine::Shader::PropertyToID(outDistance);
    propertyLocE = Engine::Shader::PropertyToID(outBlurAmount);
    propertyLocF = Engine::Shader::PropertyToID(inDistance);
    propertyLocG = Engine::Shader::PropertyToID(inBlurAmount);
    propertyLocH = Engine::Shader::PropertyToID(yShadowDistance);
    mat = DissolveMaterials::OfFirstGraphic(Owner());
    // This does not depend on a material having been found: the keyword goes on even for an object
    // without a graphic.
    GetRuntime().Extension<Engine::ShaderGlobals>().EnableKeyword(shaderKeyword);
}

void UI_Image_Outline_Controller::Update()
{
    // The fields win over earlier setter calls: after setOutBlur(3) with outerBlurAmount at 1, the
    // next update writes 1 again.
    setOutColor(outerColor);
    setImgColor(imageColor);
    setInColor(innerColor);
    setOutDistance(outerDistance);
    setOutBlur(outerBlurAmount);
    setInDistance(innerDistance);
    setInBlur(innerBlurAmount);
    setYShadowDistance(yDistance);
}

void UI_Image_Outline_Controller::SetColor(std::int32_t id, Engine::Color color)
{
    if (mat != nullptr)
        mat->SetColor(id, color);
}

void UI_Image_Outline_Controller::SetFloat(std::int32_t id, float value)
{
    if (mat != nullptr)
        mat->SetFloat(id, value);
}

void UI_Image_Outline_Controller::setOutColor(Engine::Color color)
{
    SetColor(propertyLocA, color);
}

void UI_Image_Outline_Controller::setImgColor(Engine::Color color)
{
    SetColor(propertyLocB, color);
}

void UI_Image_Outline_Controller::setInColor(Engine::Color color)
{
    SetColor(propertyLocC, color);
}

void UI_Image_Outline_Controller::setOutDistance(float value)
{
    SetFloat(propertyLocD, value);
}

void UI_Image_Outline_Controller::setOutBlur(float value)
{
    SetFloat(propertyLocE, value);
}

void UI_Image_Outline_Controller::setInDistance(float value)
{
    SetFloat(propertyLocF, value);
}

void UI_Image_Outline_Controller::setInBlur(float value)
{
    SetFloat(propertyLocG, value);
}

// With the default name, this distance is written to the property called "_ShadowAngle".
void UI_Image_Outline_Controller::setYShadowDistance(float value)
{
    SetFloat(propertyLocH, value);
}

} // namespace Ruvadi::Boot::Presentation
