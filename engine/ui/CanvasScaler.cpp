/*
 * Turns screen size and density into a scale factor and a sprite density for the root canvas on
 * the same object. Handle does the work: it rules out canvases it must not scale, asks
 * ComputeScaleFactor for the factor and passes both values on. The setters only store settings, so
 * a change reaches the canvas at the next Handle.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiCheck.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::Engine
{
namespace
{

constexpr const char* kKind = "canvas scaler";

// Dots per unit of each physical unit.
float DotsPerUnit(PhysicalUnit unit)
{
    // Counts how many of the unit make one inch, so dividing a screen's dots per inch by it gives
    // pixels per unit: 96 / 72 is about 1.33 pixels for a point.
    switch (unit)
    {
    case PhysicalUnit::Centimeters:
        return 2.54f;
    case PhysicalUnit::Millimeters:
        return 25.4f;
    case PhysicalUnit::Inches:
        return 1.0f;
    case PhysicalUnit::Points:
        return 72.0f;
    case PhysicalUnit::Picas:
        return 6.0f;
    }
    return 1.0f;
}

} // namespace

bool CanvasScaler::SetPositive(std::string_view field, float& slot, float value)
{
    // Must precede the sign test: a NaN compares false with 0 and would be stored. The slot is
    // untouched on refusal.
    if (!AcceptFinite(*this, kKind, field, {value}))
        return false;
    if (value <= 0.0f)
    {
        ReportRefused(*this, kKind, field, "not positive");
        return false;
    }
    slot = value;
    return true;
}

bool CanvasScaler::SetScaleFactor(float factor)
{
    return SetPositive("ScaleFactor", m_scaleFactor, factor);
}

bool CanvasScaler::SetReferenceResolution(Vector2 resolution)
{
    if (!AcceptFinite(*this, kKind, "ReferenceResolution", {resolution.x, resolution.y}))
        return false;
    // Sides of 0 or less are stored here and reported by Handle; clearing the flag lets each newly
    // set resolution be reported once.
    m_referenceResolution = resolution;
    m_reportedBadReference = false;
    return true;
}

bool CanvasScaler::SetMatchWidthOrHeight(float match)
{
    if (!AcceptFinite(*this, kKind, "MatchWidthOrHeight", {match}))
        return false;
    m_match = std::clamp(match, 0.0f, 1.0f);
    return true;
}

bool CanvasScaler::SetFallbackScreenDpi(float dpi)
{
    return SetPositive("FallbackScreenDpi", m_fallbackScreenDpi, dpi);
}

bool CanvasScaler::SetDefaultSpriteDpi(float dpi)
{
    return SetPositive("DefaultSpriteDpi", m_defaultSpriteDpi, dpi);
}

bool CanvasScaler::SetReferencePixelsPerUnit(float pixels)
{
    return SetPositive("ReferencePixelsPerUnit", m_referencePixelsPerUnit, pixels);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen, float dpi) const
{
    switch (m_scaleMode)
    {
    case Engine::ScaleMode::ConstantPixelSize:
        return m_scaleFactor;
    case Engine::ScaleMode::ScaleWithScreenSize:
    {
        const Vector2 reference = m_referenceResolution;
        // Keeps the divisions and logarithms below defined, also for a screen with no area.
        if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f)
            return 1.0f;
        switch (m_screenMatchMode)
        {
        case Engine::ScreenMatchMode::MatchWidthOrHeight:
        {
            // Blending the logarithms keeps a blend of 0.5 fair: a screen twice as wide and half as high scales 1.
            const float logWidth = std::log2(screen.x / reference.x);
            const float logHeight = std::log2(screen.y / reference.y);
            // For a 1600 x 600 screen and an 800 x 600 reference the logarithms are 1 and 0: match
            // 0 gives 2, 0.5 gives about 1.41 and 1 gives 1.
            return std::exp2(logWidth + (logHeight - logWidth) * m_match);
        }
        case Engine::ScreenMatchMode::Expand:
            // The smaller ratio keeps the whole reference area visible: 1600 x 600 against 800 x
            // 600 scales 1, leaving extra width. Shrink takes 2 instead, so the canvas is 800 x
            // 300 units and part of the reference height is lost.
            return std::min(screen.x / reference.x, screen.y / reference.y);
        case Engine::ScreenMatchMode::Shrink:
            return std::max(screen.x / reference.x, screen.y / reference.y);
        }
        return 1.0f;
    }
    case Engine::ScaleMode::ConstantPhysicalSize:
        return (dpi > 0.0f ? dpi : m_fallbackScreenDpi) / DotsPerUnit(m_physicalUnit);
    }
    return 1.0f;
}

void CanvasScaler::Handle()
{
    if (IsDestroyed())
        return;
    auto* canvas = Owner().GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsRootCanvas() || canvas->RenderMode() == RenderMode::WorldSpace)
        return;
    if (m_scaleMode == Engine::ScaleMode::ScaleWithScreenSize &&
        (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f) && !m_reportedBadReference)
    {
        m_reportedBadReference = true;
        ReportRefused(*this, kKind, "ReferenceResolution", "a side is not positive; scale 1");
    }
    const ScreenInfo& screen = GetRuntime().Screen();
    const float factor =
        ComputeScaleFactor({static_cast<float>(screen.Width), static_cast<float>(screen.Height)}, screen.Dpi);
    // A factor that overflowed or fell to zero is dropped, and the canvas keeps its previous one.
    if (std::isfinite(factor) && factor > 0.0f)
        (void)canvas->SetScaleFactor(factor);
    // With points and the default densities this is 100 * 72 / 96 = 75.
    const float pixelsPerUnit = m_scaleMode == Engine::ScaleMode::ConstantPhysicalSize
                                    ? m_referencePixelsPerUnit * DotsPerUnit(m_physicalUnit) / m_defaultSpriteDpi
                                    : m_referencePixelsPerUnit;
    (void)canvas->SetReferencePixelsPerUnit(pixelsPerUnit);
}

} // namespace Ruvadi::Engine
