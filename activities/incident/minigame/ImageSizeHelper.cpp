/*
 * Keeps weak references to an object's image and rectangle and applies a picture, a size or a
 * screen position through them, doing nothing where a reference is empty.
 */
#include "activities/incident/minigame/ImageSizeHelper.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Ruvadi::Activities::Incident
{

void ImageSizeHelper::Awake()
{
    // Until this has run both references are empty, so the setters have no effect.
    _image = Engine::MakeWeakRef(Owner().GetComponent<Engine::Image>());
    _rect = Engine::MakeWeakRef(Owner().GetComponent<Engine::RectTransform>());
}

void ImageSizeHelper::AssignImage(Engine::Sprite* sprite)
{
    if (Engine::Image* image = _image.Get())
        image->SetSprite(sprite);
}

void ImageSizeHelper::SetSize(float x, float y)
{
    if (Engine::RectTransform* rect = _rect.Get())
        (void)rect->SetSizeDelta({x, y});
}

void ImageSizeHelper::SetPosition(float x, float y)
{
    if (Engine::RectTransform* rect = _rect.Get())
        PlaceAtScreenPoint(*rect, {x, y});
}

// Static and free of the component's own references, so that DrawScalingImage can place its
// rectangle by the same rule.
void ImageSizeHelper::PlaceAtScreenPoint(Engine::RectTransform& rect, Engine::Vector2 point)
{
    (void)rect.SetAnchorMin({0.0f, 0.0f});
    (void)rect.SetAnchorMax({0.0f, 0.0f});
    (void)rect.SetPivot({0.5f, 0.5f});
    (void)rect.SetAnchoredPosition3D({point.x, point.y, 0.0f});
}

} // namespace Ruvadi::Activities::Incident
