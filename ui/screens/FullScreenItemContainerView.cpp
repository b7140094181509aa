/*
 * Lays out one list row, then fills its band container with copies of the template. The portrait's
 * offset and the name's font size are worked out from their current values, so the code counts on
 * one Setup per row. Without a band template or container the layout is still done and the bands
 * are left out.
 */
#include "ui/screens/FullScreenItemContainerView.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Ruvadi::UI::Screens
{

void FullScreenItemContainerView::Setup(float size, float scaleFactor, bool showPortraitOnLeft,
                                        Engine::Color backgroundColor)
{
    auto* row = Engine::RectTransform::Of(Owner());
    if (_portraitTransform == nullptr || row == nullptr)
        return;

    // The left side is taken as authored. For the right side the anchor moves to the middle of the
    // right edge and x changes sign: an offset of 40 from the left becomes -40 from the right.
    if (!showPortraitOnLeft)
    {
        (void)_portraitTransform->SetAnchors({1.0F, 0.5F}, {1.0F, 0.5F});
        const Engine::Vector2 at = _portraitTransform->AnchoredPosition();
        (void)_portraitTransform->SetAnchoredPosition({-at.x, at.y});
        if (_nameText != nullptr)
            _nameText->SetAlignment(Engine::TextAnchor::LowerLeft);
    }
    if (_background != nullptr)
        (void)_background->SetColor(backgroundColor);
    if (_nameText != nullptr)
        (void)_nameText->SetFontSize(_nameText->FontSize() * scaleFactor);

    (void)row->SetSizeWithCurrentAnchors(Engine::RectAxis::Vertical, size);
    _portraitTransform->Owner().GetTransform().LocalScale = {scaleFactor, scaleFactor, scaleFactor};

    if (m_bandTemplate == nullptr || _bandContainer == nullptr)
        return;
    auto& runtime = GetRuntime();
    auto& random = runtime.Extension<Engine::RandomSource>();
    const float halfWidth = std::abs(row->SizeDelta().x) / 2.0F;
    const float halfHeight = size / 2.0F;
    // A half turn about the vertical axis mirrors the bands for rows with the portrait on the
    // right.
    const Engine::Quaternion turn = Engine::Quaternion::Euler({0.0F, showPortraitOnLeft ? 0.0F : 180.0F, 0.0F});
    for (int i = 0; i < _maxBandAmount; ++i)
    {
        // The four draws keep a fixed order; changing it, or adding a draw between them, gives a
        // different layout for the same seed.
        const float sx = random.Range(_minBandFactor, _maxBandFactor);
        const float sy = random.Range(_minBandFactor, sx / 2.0F);
        const float x = random.Range(-halfWidth, halfWidth);
        const float y = random.Range(-halfHeight, halfHeight);
        auto& band = m_bandTemplate->Instantiate(runtime, _bandContainer);
        auto& transform = band.GetTransform();
        transform.LocalPosition = {x, y, 0.0F};
        transform.LocalScale = {sx, sy, 1.0F};
        transform.LocalRotation = turn;
    }
}

} // namespace Ruvadi::UI::Screens
