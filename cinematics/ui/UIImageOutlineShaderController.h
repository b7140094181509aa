#pragma once
// Sets the outline and drop-shadow parameters of an interface image's material. A writable controller works on its
// own copy of the base material (released by Dispose); a read-only one ignores every write and only reads. When it
// is created it switches the shadow and hard-outline keywords on for all shaders. A component beside the image.
// Main thread only.
//
//     auto& outline = imageObject.AddComponent<UIImageOutlineShaderController>();
//     outline._isWritable = true;
//     outline.InitMaterial(baseMaterial);
//     outline.OutlineWidth(2.0f);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

#include <memory>

namespace Ruvadi::Engine
{
class Image;
class Material;
} // namespace Ruvadi::Engine

namespace Ruvadi::Cinematics::UI
{

class UIImageOutlineShaderController final : public Engine::Component
{
public:
    static constexpr const char* ENABLE_SHADOW_KEYWORD = "_DSHADOW_ON";
    static constexpr const char* ENABLE_HARD_OUTLINE_KEYWORD = "_HARDOUTLINE";

    // A copy of source when writable, else source itself, set on the image.
    void InitMaterial(const std::shared_ptr<Engine::Material>& source);
    // The image's material := material; the material in use := what the image renders with.
    void SetMaterial(std::shared_ptr<Engine::Material> material);

    void ShadowColor(Engine::Color value);
    void ImageColor(Engine::Color value);
    void OutlineColor(Engine::Color value);
    void ShadowOffsetX(float value);
    void ShadowOffsetY(float value);
    void ShadowBlur(float value);
    void OutlineWidth(float value);
    void OutlineBlur(float value);
    [[nodiscard]] Engine::Color BaseImageColor() const;
    [[nodiscard]] float BaseShadowOffsetX() const;
    [[nodiscard]] float BaseShadowOffsetY() const;

    // Releases the copy of a writable controller.
    void Dispose();

    [[nodiscard]] const std::shared_ptr<Engine::Material>& Material() const { return _material; }

    std::shared_ptr<Engine::Material> _baseMaterial;
    bool _isWritable = false;
    Engine::Vector2 testShadowOffset{}; // not used

protected:
    void Awake() override;
    void OnDestroy() override { Dispose(); }

private:
    [[nodiscard]] Engine::Image* TargetImage() const;
    void WriteColor(int id, Engine::Color value);
    void WriteFloat(int id, float value);

    std::shared_ptr<Engine::Material> _material;
    bool m_ownsMaterial = false;
};

} // namespace Ruvadi::Cinematics::UI
