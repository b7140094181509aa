#pragma once
// The component of a zone picture: its image and rectangle, taken when it joins its object; it sets the picture,
// sizes the rectangle and places the object at a screen point (pixels, depth 0). Main thread only.

#include "engine/Component.h"
#include "engine/Vector2.h"
#include "engine/WeakRef.h"

namespace Ruvadi::Engine
{
class Image;
class RectTransform;
class Sprite;
} // namespace Ruvadi::Engine

namespace Ruvadi::Activities::Incident
{

class ImageSizeHelper final : public Engine::Component
{
public:
    void Awake() override;

    void AssignImage(Engine::Sprite* sprite);
    void SetSize(float x, float y);
    void SetPosition(float x, float y);

    // Anchors the rectangle at its parent's lower left corner with its pivot in the middle, so that its anchored
    // position is the screen point of its centre in a pixel canvas.
    static void PlaceAtScreenPoint(Engine::RectTransform& rect, Engine::Vector2 point);

private:
    Engine::WeakRef<Engine::Image> _image;
    Engine::WeakRef<Engine::RectTransform> _rect;
};

} // namespace Ruvadi::Activities::Incident
