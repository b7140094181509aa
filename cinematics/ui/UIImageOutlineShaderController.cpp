/*
 * Gives an interface image a material whose shadow and outline values can be set from code, and
 * takes its own copy off again when the component goes. Awake or a caller hands a base material to
 * InitMaterial, which drops any previous copy, picks copy or original by _isWritable and passes it
 * to SetMaterial. Setters and getters then work on _material through the ids cached by Ids().
 * _isWritable must be set before InitMaterial, because a later change does not turn a shared
 * material into a copy.
 */
#include "cinematics/ui/UIImageOutlineShaderController.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Shader.h"
#include "engine/ShaderGlobals.h"
#include "engine/ui/Image.h"

#include <utility>

namespace Ruvadi::Cinematics::UI
{

namespace
{

// The property ids, worked out once from the shader's names.
struct OutlineProperties
{
    std::int32_t ShadowColor = Engine::Shader::PropertyToID("_Color");
    std::int32_t ImageColor = Engine::Shader::PropertyToID("_ImageColor");
    std::int32_t OutlineColor = Engine::Shader::PropertyToID("_InnerColor");
    // The strings tie each field to the shader and need not resemble it: the horizontal offset
    // goes to _Distance and the vertical one to _ShadowAngle, both written unchanged.
    std::int32_t ShadowOffsetX = Engine::Shader::PropertyToID("_Distance");
    std::int32_t ShadowOffsetY = Engine::Shader::PropertyToID("_ShadowAngle");
    std::int32_t ShadowBlur = Engine::Shader::PropertyToID("_Blur");
    std::int32_t OutlineWidth = Engine::Shader::PropertyToID("_InnerDistance");
    std::int32_t OutlineBlur = Engine::Shader::PropertyToID("_InnerBlur");
};

const OutlineProperties& Ids()
{
    // Built on the first call rather than at program start, so no id is looked up before the code
    // that needs it runs.
    static const OutlineProperties s_ids;
    return s_ids;
}

} // namespace

void UIImageOutlineShaderController::Awake()
{
    auto& globals = GetRuntime().Extension<Engine::ShaderGlobals>();
    globals.EnableKeyword(ENABLE_SHADOW_KEYWORD);
    globals.EnableKeyword(ENABLE_HARD_OUTLINE_KEYWORD);
    if (_baseMaterial != nullptr)
        InitMaterial(_baseMaterial);
}

Engine::Image* UIImageOutlineShaderController::TargetImage() const
{
    return Owner().GetComponent<Engine::Image>();
}

void UIImageOutlineShaderController::InitMaterial(const std::shared_ptr<Engine::Material>& source)
{
    if (source == nullptr)
        return;
    // Must come before the flag is raised below: Dispose clears m_ownsMaterial and lets go of the
    // old copy, so running it afterwards would discard the new one.
    Dispose();
    if (_isWritable)
    {
        m_ownsMaterial = true;
        SetMaterial(source->Instantiate());
        return;
    }
    SetMaterial(source);
}

void UIImageOutlineShaderController::SetMaterial(std::shared_ptr<Engine::Material> material)
{
    if (Engine::Image* image = TargetImage())
    {
        image->SetMaterial(std::move(material));
        // Read back from the image because the argument has been moved from, and because Dispose
        // compares this pointer with the image's.
        _material = image->GetMaterial();
        return;
    }
    _material = std::move(material);
}

void UIImageOutlineShaderController::WriteColor(int id, Engine::Color value)
{
    // Without a material, as before InitMaterial or after the copy is disposed, the write is
    // dropped silently.
    if (_isWritable && _material != nullptr)
        _material->SetColor(id, value);
}

void UIImageOutlineShaderController::WriteFloat(int id, float value)
{
    if (_isWritable && _material != nullptr)
        _material->SetFloat(id, value);
}

void UIImageOutlineShaderController::ShadowColor(Engine::Color value)
{
    WriteColor(Ids().ShadowColor, value);
}
void UIImageOutlineShaderController::ImageColor(Engine::Color value)
{
    WriteColor(Ids().ImageColor, value);
}
void UIImageOutlineShaderController::OutlineColor(Engine::Color value)
{
    WriteColor(Ids().OutlineColor, value);
}
void UIImageOutlineShaderController::ShadowOffsetX(float value)
{
    WriteFloat(Ids().ShadowOffsetX, value);
}
void UIImageOutlineShaderController::ShadowOffsetY(float value)
{
    WriteFloat(Ids().ShadowOffsetY, value);
}
void UIImageOutlineShaderController::ShadowBlur(float value)
{
    WriteFloat(Ids().ShadowBlur, value);
}
void UIImageOutlineShaderController::OutlineWidth(float value)
{
    WriteFloat(Ids().OutlineWidth, value);
}
void UIImageOutlineShaderController::OutlineBlur(float value)
{
    WriteFloat(Ids().OutlineBlur, value);
}

Engine::Color UIImageOutlineShaderController::BaseImageColor() const
{
    return _material != nullptr ? _material->GetColor(Ids().ImageColor) : Engine::Color{};
}
float UIImageOutlineShaderController::BaseShadowOffsetX() const
{
    return _material != nullptr ? _material->GetFloat(Ids().ShadowOffsetX) : 0.0f;
}
float UIImageOutlineShaderController::BaseShadowOffsetY() const
{
    return _material != nullptr ? _material->GetFloat(Ids().ShadowOffsetY) : 0.0f;
}

void UIImageOutlineShaderController::Dispose()
{
    // A shared source stays on the image and in _material. The flag also makes a second call do
    // nothing.
    if (!m_ownsMaterial)
        return;
    m_ownsMaterial = false;
    // The copy is this controller's alone: the image stops rendering with it too.
    if (Engine::Image* image = TargetImage(); image != nullptr && image->GetMaterial() == _material)
        image->SetMaterial(nullptr);
    _material.reset();
}

} // namespace Ruvadi::Cinematics::UI
