/*
 * Enabling resolves the property names and fetches the material; updates then push the public
 * settings through the same setters that callers can use. Without a graphic the material stays
 * null and the writes are skipped.
 */
#include "boot/presentation/UI_Image_DotGradient_Controller.h"

#include "boot/presentation/DissolveMaterials.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Shader.h"

namespace Ruvadi::Boot::Presentation
{

void UI_Image_DotGradient_Controller::OnEnable()
{
    propertyLocA = Engine::Shader::PropertyToID(dotColor);
    propertyLocB = Engine::Shader::PropertyToID(max);
    propertyLocC = Engine::Shader::PropertyToID(min);
    propertyLocD = Engine::Shader::PropertyToID(maxOpacity);
    propertyLocE = Engine::Shader::PropertyToID(rot);
    mat = DissolveMaterials::OfFirstGraphic(Owner());
    // The tiling is written only here, so changing the tile fields later needs another enable to
    // show.
    if (mat != nullptr)
        mat->SetTextureScale(Engine::Material::kMainTexture, {texTileX, texTileY});
}

void UI_Image_DotGradient_Controller::Update()
{
    // The setters do not store their argument in the settings, so a value passed from outside
    // lasts until this runs; to keep it, change the field.
    setColor(toneColor);
    setMax(maxValue);
    setMin(minValue);
    setOpacity(opacityValue);
    setRotation(rotationValue);
}

// The scalar setters share the null check here; the colour setter has its own.
void UI_Image_DotGradient_Controller::SetFloat(std::int32_t id, float value)
{
    if (mat != nullptr)
        mat->SetFloat(id, value);
}

void UI_Image_DotGradient_Controller::setColor(Engine::Color color)
{
    if (mat != nullptr)
        mat->SetColor(propertyLocA, color);
}

void UI_Image_DotGradient_Controller::setMax(float value)
{
    SetFloat(propertyLocB, value);
}

void UI_Image_DotGradient_Controller::setMin(float value)
{
    SetFloat(propertyLocC, value);
}

void UI_Image_DotGradient_Controller::setOpacity(float value)
{
    SetFloat(propertyLocD, value);
}

void UI_Image_DotGradient_Controller::setRotation(float value)
{
    SetFloat(propertyLocE, value);
}

} // namespace Ruvadi::Boot::Presentation
