#pragma once
// The row of the full-screen roster lists: lays one row out for the list control (height, background tint, the
// portrait's side and scale, the name's size) and scatters a few decorative bands behind it, each of a random size
// and place drawn from the runtime's random source (seeded in tests). The fields are authored on the row's
// template. Main thread only.

#include "ui/controls/FullScreenItemContainer.h"

#include <memory>

namespace Ruvadi::Engine
{
class Image;
class ObjectTemplate;
class RectTransform;
class Text;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Screens
{

class FullScreenItemContainerView final : public Controls::FullScreenItemContainer
{
public:
    // Nothing happens without a portrait or on an object whose transform is no UI rect.
    void Setup(float size, float scaleFactor, bool showPortraitOnLeft, Engine::Color backgroundColor) override;

    Engine::Image* _background = nullptr;
    Engine::RectTransform* _portraitTransform = nullptr;
    Engine::Text* _nameText = nullptr;
    std::shared_ptr<const Engine::ObjectTemplate> m_bandTemplate;
    float _minBandFactor = 0.2F;
    float _maxBandFactor = 2.0F;
    int _maxBandAmount = 3;
    Engine::Transform* _bandContainer = nullptr;
};

} // namespace Ruvadi::UI::Screens
