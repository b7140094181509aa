#pragma once
// The canvas scaler: sets the scale factor of the root canvas on its object from the screen, in the canvas update
// before layout and when enabled. Constant pixel size uses its own scale factor; scaling with the screen size maps
// a reference resolution onto the screen by matching width, height or a logarithmic blend of both, or by expanding
// or shrinking; constant physical size keeps sizes in a physical unit from the screen's density. Main thread only.

#include "engine/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace Ruvadi::Engine
{

enum class ScaleMode
{
    ConstantPixelSize = 0,
    ScaleWithScreenSize = 1,
    ConstantPhysicalSize = 2,
};

enum class ScreenMatchMode
{
    MatchWidthOrHeight = 0,
    Expand = 1,
    Shrink = 2,
};

enum class PhysicalUnit
{
    Centimeters = 0,
    Millimeters = 1,
    Inches = 2,
    Points = 3,
    Picas = 4,
};

class CanvasScaler final : public UIBehaviour
{
public:
    [[nodiscard]] Engine::ScaleMode ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(Engine::ScaleMode mode) { m_scaleMode = mode; }
    // The scale factor of constant pixel size (1); positive and finite.
    [[nodiscard]] float ScaleFactor() const { return m_scaleFactor; }
    bool SetScaleFactor(float factor);
    // Canvas units the layout was made for (800 x 600); a side of 0 or less gives scale 1 and one error.
    [[nodiscard]] Vector2 ReferenceResolution() const { return m_referenceResolution; }
    bool SetReferenceResolution(Vector2 resolution);
    [[nodiscard]] Engine::ScreenMatchMode ScreenMatchMode() const { return m_screenMatchMode; }
    void SetScreenMatchMode(Engine::ScreenMatchMode mode) { m_screenMatchMode = mode; }
    // 0 matches the width, 1 the height; clamped to [0, 1].
    [[nodiscard]] float MatchWidthOrHeight() const { return m_match; }
    bool SetMatchWidthOrHeight(float match);
    [[nodiscard]] Engine::PhysicalUnit PhysicalUnit() const { return m_physicalUnit; }
    void SetPhysicalUnit(Engine::PhysicalUnit unit) { m_physicalUnit = unit; }
    // The density used when the screen reports none (96), and the one sprites were made for (96).
    [[nodiscard]] float FallbackScreenDpi() const { return m_fallbackScreenDpi; }
    bool SetFallbackScreenDpi(float dpi);
    [[nodiscard]] float DefaultSpriteDpi() const { return m_defaultSpriteDpi; }
    bool SetDefaultSpriteDpi(float dpi);
    [[nodiscard]] float ReferencePixelsPerUnit() const { return m_referencePixelsPerUnit; }
    bool SetReferencePixelsPerUnit(float pixels);

    // Computes the factor for the current screen and hands it to the canvas (root canvases not in the world).
    void Handle();
    // The scale factor the settings give for a screen of that size and density.
    [[nodiscard]] float ComputeScaleFactor(Vector2 screen, float dpi) const;

protected:
    void OnEnable() override { Handle(); }

private:
    // Refuses a value that is not finite or not positive (one error); otherwise stores it.
    bool SetPositive(std::string_view field, float& slot, float value);

    Engine::ScaleMode m_scaleMode = Engine::ScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    Engine::ScreenMatchMode m_screenMatchMode = Engine::ScreenMatchMode::MatchWidthOrHeight;
    float m_match = 0.0f;
    Engine::PhysicalUnit m_physicalUnit = Engine::PhysicalUnit::Points;
    float m_fallbackScreenDpi = 96.0f;
    float m_defaultSpriteDpi = 96.0f;
    float m_referencePixelsPerUnit = 100.0f;
    bool m_reportedBadReference = false;
};

} // namespace Ruvadi::Engine
