/*
 * Fills a timeline with a staggered slide of list items from one marker line to another.
 * AddContent adds three stages in order: a start callback that prepares the scene, the moves of
 * the items, and an end callback that runs EndSlide. The start callback switches the layout group
 * off and the input blocker on; EndSlide and Stop both undo that.
 */
#include "ui/controls/tweens/ListItemsSlideTweenSequence.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Moves the transform's world x and/or y to those of the mark; the other coordinates stay.
void MoveToMark(Engine::Transform& transform, const Engine::Transform& mark, bool moveX, bool moveY)
{
    Engine::Vector3 position = transform.Position();
    const Engine::Vector3 to = mark.Position();
    if (moveX)
        position.x = to.x;
    if (moveY)
        position.y = to.y;
    transform.SetPositionAndRotation(position, transform.Rotation());
}

} // namespace

// The blocker and the layout group are put back here directly, so this holds even if no slide was
// built.
SequenceResult ListItemsSlideTweenSequence::Stop()
{
    if (_inputBlocker != nullptr)
        _inputBlocker->SetActive(false);
    if (_layoutGroup != nullptr)
        _layoutGroup->SetEnabled(true);
    Sequence().Kill(true);
    return SequenceResult::Ok();
}

// Returns false, with nothing added, when the content or either item marker is missing. The end
// line and the list of moving items are read here, at build time.
bool ListItemsSlideTweenSequence::AddContent(Engine::SequenceHandle& sequence)
{
    if (_content == nullptr || _itemsStartPos == nullptr || _itemsEndPos == nullptr)
        return false;
    const std::vector<Engine::Transform*> items = _content->Owner().GetTransform().Children();
    sequence.PrependCallback(
        [this]
        {
            if (_inputBlocker != nullptr)
                _inputBlocker->SetActive(true);
            // The group goes off before the children are placed, since an active one could lay
            // them out again over the slide.
            if (_layoutGroup != nullptr)
                _layoutGroup->SetEnabled(false);
            if (_content == nullptr || _itemsStartPos == nullptr)
                return;
            for (Engine::Transform* child : _content->Owner().GetTransform().Children())
                MoveToMark(*child, *_itemsStartPos, _moveX, _moveY);
        });
    const Engine::Vector3 end = _itemsEndPos->Position();
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i)
    {
        // With four items, LastToFirst takes index 3 at step 0 and index 0 at step 3.
        Engine::Transform& item =
            *items[static_cast<std::size_t>(_order == ListItemOrder::FirstToLast ? i : count - 1 - i)];
        // With five items and the default delay and duration of 1, the last item starts at 4 and
        // arrives at 5.
        const double at = Seconds(_delayBetweenItems) * i;
        if (_moveX)
            sequence.Insert(
                at, Engine::MoveAxis(SequenceTweens(*this), item, Engine::Axis::X, end.x, Seconds(_slideDuration))
                        .SetEase(_slideEase));
        if (_moveY)
            sequence.Insert(
                at, Engine::MoveAxis(SequenceTweens(*this), item, Engine::Axis::Y, end.y, Seconds(_slideDuration))
                        .SetEase(_slideEase));
    }
    // Appended after the last move ends, so the layout group stays off until every item has
    // arrived.
    sequence.AppendCallback([this] { EndSlide(); });
    return true;
}

void ListItemsSlideTweenSequence::EndSlide()
{
    if (_layoutGroup != nullptr)
        _layoutGroup->SetEnabled(true);
    if (_content != nullptr && _contentEndPos != nullptr)
        MoveToMark(_content->Owner().GetTransform(), *_contentEndPos, _moveX, _moveY);
    if (_inputBlocker != nullptr)
        _inputBlocker->SetActive(false);
}

} // namespace Ruvadi::UI::Controls::Tweens
