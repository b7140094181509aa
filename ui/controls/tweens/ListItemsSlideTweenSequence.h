#pragma once
// Slides the items of a list content in: at the start the layout group is disabled, the input blocker shown and
// every child of _content put on the start line (the world x and/or y of _itemsStartPos); the item of step i
// (first to last, or last to first) then moves to the world x and/or y of _itemsEndPos from _delayBetweenItems * i
// on, over _slideDuration with _slideEase. At the end the layout group is enabled again, the content moved to
// _contentEndPos, the blocker hidden and the finish reported. Stop hides the blocker, enables the layout group and
// kills the slide with completion.

#include "engine/tween/Ease.h"
#include "ui/controls/tweens/HeldTweenSequence.h"

namespace Ruvadi::Engine
{
class GameObject;
class LayoutGroup;
class RectTransform;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class ListItemsSlideTweenSequence final : public HeldTweenSequence
{
public:
    enum class ListItemOrder
    {
        FirstToLast = 0,
        LastToFirst = 1,
    };

    SequenceResult Stop() override;

    Engine::LayoutGroup* _layoutGroup = nullptr;
    Engine::RectTransform* _content = nullptr;
    Engine::Transform* _contentEndPos = nullptr;
    Engine::Transform* _itemsStartPos = nullptr;
    Engine::Transform* _itemsEndPos = nullptr;
    Engine::GameObject* _inputBlocker = nullptr;
    float _delayBetweenItems = 1.0f;
    float _slideDuration = 1.0f;
    Engine::Ease _slideEase = Engine::Ease::Unset;
    ListItemOrder _order = ListItemOrder::FirstToLast;
    bool _moveX = true;
    bool _moveY = true;

protected:
    bool AddContent(Engine::SequenceHandle& sequence) override;

private:
    void EndSlide();
};

} // namespace Ruvadi::UI::Controls::Tweens
