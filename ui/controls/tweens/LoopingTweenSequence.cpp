/*
 * Builds one carousel step as a timeline and reports its end to whoever asked for it.
 * BuildSequence kills the step before, gives the new one its own list of waiting callbacks and
 * adds the tweens of each item; Play only queues a callback in that list and starts the timeline.
 * The end callback sets the final modes and then empties the list. The slot index kept in each
 * container is written during the build and read by the next build to choose between a straight
 * move and a wrap, so each build depends on the one before.
 */
#include "ui/controls/tweens/LoopingTweenSequence.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/TopCharacterContainer.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{
const Core::LogGroup& s_log = Core::LogGroup::Create(LoopingTweenSequence::kLogGroup, Core::LogLevel::Warning);

using Mode = Controls::TopCharacterContainer::ModeEnum;

// Gives null both for a null item and for one without a container, so callers need a single test
// to skip either.
Controls::TopCharacterContainer* ContainerOf(const Engine::Transform* item)
{
    return item != nullptr ? item->Owner().GetComponent<Controls::TopCharacterContainer>() : nullptr;
}

// A callback on one item that does nothing once the item's object is gone.
template <typename F> Engine::TweenHandler OnItem(Engine::Transform& item, F action)
{
    // The item is held by reference, so the life token must be tested before the reference is
    // used.
    return [&item, life = item.Owner().LifeToken(), action = std::move(action)]
    {
        if (!life.expired())
            action(item);
    };
}

// The callbacks are moved out before any of them runs. One that builds a new step or plays again
// may clear or extend the waiting list, and that must not disturb this loop.
void RunWaiting(std::vector<SequenceFinished>& waiting)
{
    std::vector<SequenceFinished> callbacks = std::move(waiting);
    waiting.clear();
    for (auto& callback : callbacks)
    {
        if (callback)
            callback();
    }
}

} // namespace

// Orders the children by StartingIndex and not by sibling order, because each step rewrites the
// sibling order for drawing. Children with starting indices 2, 0, 1 are stored as second, third,
// first. Places that nobody claims stay null, and of two children with the same index the later
// one is kept.
void LoopingTweenSequence::CollectTargets()
{
    std::vector<Engine::Transform*> targets;
    if (_targetContainer != nullptr)
    {
        const std::vector<Engine::Transform*>& children = _targetContainer->GetTransform().Children();
        targets.assign(children.size(), nullptr);
        for (Engine::Transform* child : children)
        {
            const Controls::TopCharacterContainer* container = ContainerOf(child);
            // A missing container gives -1, which fails the range test below just as an index past
            // the end does.
            const int at = container != nullptr ? container->StartingIndex() : -1;
            if (at < 0 || at >= static_cast<int>(targets.size()))
            {
                s_log.Warning("carousel item {0} has no place in the ring ({1} items); it is left out",
                              child->Owner().Name(), targets.size());
                continue;
            }
            targets[static_cast<std::size_t>(at)] = child;
        }
    }
    _targetList = std::move(targets);
}

Core::Result<Engine::SequenceHandle> LoopingTweenSequence::BuildSequence()
{
    // The old step is killed before m_waiting is replaced, and its kill handler holds its own
    // list, so it cannot clear the callbacks of the new step.
    KillSequence(_sequence);
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    _sequence = tweens.CreateSequence();
    m_built = true;
    m_waiting = std::make_shared<std::vector<SequenceFinished>>();
    _sequence.OnKill(
        [waiting = m_waiting]
        {
            // A step killed before its end never reports its finish; its callbacks go with it.
            waiting->clear();
        });
    if (_getTargetListFromCollection)
        CollectTargets();
    // An empty ring still gets a timeline with an end callback, so a later Play has its finish
    // reported.
    if (_targetList.empty())
    {
        _sequence.AppendCallback([waiting = m_waiting] { RunWaiting(*waiting); });
        return _sequence;
    }

    const Controls::TopCharacterContainer* selected =
        _selectedIndex >= 0 && _selectedIndex < static_cast<int>(_targetList.size())
            ? ContainerOf(_targetList[static_cast<std::size_t>(_selectedIndex)])
            : nullptr;
    if (selected == nullptr)
    {
        s_log.Warning("carousel step to item {0} of {1}: no such item with a container; nothing moves", _selectedIndex,
                      _targetList.size());
        _sequence.AppendCallback([waiting = m_waiting] { RunWaiting(*waiting); });
        return _sequence;
    }
    const int a = selected->StartingIndex();
    // The ring is no larger than the number of markers: five items with three markers give n = 3.
    const int n = static_cast<int>(std::min(_targetList.size(), _leftSideSlots.size()));
    if (_leftSideSlots.size() < _targetList.size())
        s_log.Warning("carousel of {0} items has only {1} slot markers", _targetList.size(), _leftSideSlots.size());
    auto slotAt = [this](int w) -> Engine::Transform*
    {
        if (w < 0 || w >= static_cast<int>(_leftSideSlots.size()) ||
            _leftSideSlots[static_cast<std::size_t>(w)] == nullptr)
            return nullptr;
        return &_leftSideSlots[static_cast<std::size_t>(w)]->GetTransform();
    };
    const bool gutters = _leftSideGutter != nullptr && _rightSideGutter != nullptr;
    if (!gutters)
        s_log.Warning("carousel without both gutters: wrapping items move straight to their slots");

    const double d = Seconds(_duration);
    // Wraps a mode change as an action for OnItem; the container is looked up when the callback
    // fires, not when the step is built.
    auto setMode = [](Mode mode)
    {
        return [mode](Engine::Transform& item)
        {
            if (auto* container = ContainerOf(&item))
                container->SetMode(mode);
        };
    };
    for (std::size_t i = 0; i < _targetList.size(); ++i)
    {
        Engine::Transform* item = _targetList[i];
        Controls::TopCharacterContainer* container = ContainerOf(item);
        if (container == nullptr)
            continue;
        // This happens during the build, not on the timeline, so items are in TRANSITION as soon
        // as the step exists.
        container->SetMode(Mode::TRANSITION);
        const Engine::Vector3 p0 = item->Position();
        const bool isSelected = static_cast<int>(i) == _selectedIndex;
        // Slots count downwards from the selected starting index and wrap at n. With a = 3 and n =
        // 5, starting indices 2, 1 and 0 get slots 1, 2 and 3, and index 4 gets 3 - 4 + 5 = 4.
        const int w = isSelected ? 0 : a - container->StartingIndex() + (a < container->StartingIndex() ? n : 0);
        Engine::Transform* slot = w < n ? slotAt(w) : nullptr;
        // The stored slot index stays as it was, so the next build judges this item by the last
        // slot it was given. Its final mode is still set at the end.
        if (slot == nullptr)
        {
            s_log.Warning("carousel item {0} has no marker for slot {1}; it stays where it is", item->Owner().Name(),
                          w);
            continue;
        }
        const Engine::Vector3 end = slot->Position();
        const Engine::Vector3 angles = slot->Rotation().EulerAngles();
        const Engine::Vector3 scale = slot->LocalScale;
        if (isSelected)
        {
            // Only an item from slot 1, or any item when a gutter is missing, goes straight to the
            // front.
            if (container->CurrentSlotIndex() == 1 || !gutters)
            {
                _sequence.Insert(0.0, Engine::Move(tweens, *item, end, d).SetEase(_selectedElementEase).From(p0));
                _sequence.Insert(0.0, Engine::Rotate(tweens, *item, angles, d));
            }
            else
            {
                _sequence.Insert(0.0, Engine::Move(tweens, *item, _leftSideGutter->Position(), 0.25 * d).From(p0));
                _sequence.InsertCallback(0.25 * d, OnItem(*item, setMode(Mode::HIDDEN)));
                // A move of no duration, placed between hiding at 0.25 and showing at 0.5, so the
                // jump across the ring is not seen. With d = 2 the item is hidden at 0.5, jumps at
                // 0.66, shows at 1 and arrives at 2.
                _sequence.Insert(0.33 * d, Engine::Move(tweens, *item, _rightSideGutter->Position(), 0.0));
                _sequence.InsertCallback(0.5 * d, OnItem(*item, setMode(Mode::TRANSITION)));
                _sequence.Insert(0.5 * d, Engine::Move(tweens, *item, end, 0.5 * d));
            }
            _sequence.Insert(0.0, Engine::Scale(tweens, *item, scale, d));
            _sequence.InsertCallback(0.0, OnItem(*item, [](Engine::Transform& t) { t.SetAsLastSibling(); }));
            container->SetCurrentSlotIndex(0);
            continue;
        }
        // Higher sibling indices draw later, so nearer slots get higher numbers: with n = 5, slot
        // 1 gets 3 and slot 4 gets 0, leaving 4 for the selected item.
        const int drawOrder = n - 1 - w;
        auto toDrawOrder = [drawOrder](Engine::Transform& t)
        {
            t.SetSiblingIndex(drawOrder);
        };
        // The wrap below is taken only by the front item going to the last slot, with both gutters
        // set.
        if (container->CurrentSlotIndex() != 0 || w < n - 1 || !gutters)
        {
            _sequence.Insert(0.0, Engine::Move(tweens, *item, end, d).SetEase(_otherElementEase).From(p0));
            _sequence.Insert(0.0, Engine::Rotate(tweens, *item, angles, d));
            _sequence.InsertCallback(0.0, OnItem(*item, toDrawOrder));
        }
        else
        {
            _sequence.Insert(0.0, Engine::Move(tweens, *item, _rightSideGutter->Position(), 0.6 * d).From(p0));
            _sequence.InsertCallback(0.5 * d, OnItem(*item, setMode(Mode::HIDDEN)));
            _sequence.Insert(0.6 * d, Engine::Move(tweens, *item, _leftSideGutter->Position(), 0.0));
            _sequence.InsertCallback(0.65 * d, OnItem(*item, setMode(Mode::TRANSITION)));
            _sequence.Insert(0.7 * d, Engine::Move(tweens, *item, end, 0.3 * d));
            // The item keeps its old draw order while it leaves and drops to the back only as it
            // sets off from the left gutter.
            _sequence.InsertCallback(0.7 * d, OnItem(*item, toDrawOrder));
        }
        _sequence.Insert(0.0, Engine::Scale(tweens, *item, scale, d));
        container->SetCurrentSlotIndex(w);
    }
    // The longest tweens end at d, so the end callback comes at 1.25 d: with d = 0.4, at 0.5.
    _sequence.AppendInterval(0.25 * d);
    _sequence.AppendCallback(
        [this, waiting = m_waiting]
        {
            // Final modes come first, so a finish callback finds the items settled and may change
            // the selection or build the next step.
            SetFinalSlotModes();
            RunWaiting(*waiting);
        });
    return _sequence;
}

// Reads _selectedIndex when the step ends, not when it was built, so an index set in between
// decides which item becomes SELECTED.
void LoopingTweenSequence::SetFinalSlotModes()
{
    for (std::size_t i = 0; i < _targetList.size(); ++i)
    {
        Controls::TopCharacterContainer* container = ContainerOf(_targetList[i]);
        if (container == nullptr)
            continue;
        container->SetMode(static_cast<int>(i) == _selectedIndex ? Mode::SELECTED : Mode::STANDBY);
        // Back to front among the item's siblings: the front slot drawn last.
        if (const Engine::Transform* parent = _targetList[i]->Parent())
            _targetList[i]->SetSiblingIndex(static_cast<int>(parent->Children().size()) - 1 -
                                            container->CurrentSlotIndex());
    }
}

SequenceResult LoopingTweenSequence::Setup()
{
    auto built = BuildSequence();
    if (!built)
        return built.Error();
    return SequenceResult::Ok();
}

SequenceResult LoopingTweenSequence::Play(SequenceFinished onSequenceFinished)
{
    // The flag tells a step that was never built from one that has ended; the handle is inactive
    // in both cases, but only the ended one reports a finish.
    if (!m_built)
    {
        s_log.Warning("carousel played before any step was built; nothing plays");
        return SequenceResult::Ok();
    }
    if (!_sequence.IsActive())
    {
        // The step built last has already run to its end.
        if (onSequenceFinished)
            onSequenceFinished();
        return SequenceResult::Ok();
    }
    // Callbacks are added, not replaced, so several Plays of one step are each answered, in call
    // order. The list exists because m_built is set in the same build that creates it.
    if (onSequenceFinished)
        m_waiting->push_back(std::move(onSequenceFinished));
    _sequence.Play();
    return SequenceResult::Ok();
}

SequenceResult LoopingTweenSequence::Stop()
{
    if (_sequence.IsActive())
        _sequence.Complete();
    return SequenceResult::Ok();
}

SequenceResult LoopingTweenSequence::Reset()
{
    // The pause leaves the step at its start until Play; callbacks already queued are not removed
    // here.
    if (_sequence.IsActive())
        _sequence.Restart().Pause();
    return SequenceResult::Ok();
}

void LoopingTweenSequence::OnDestroy()
{
    // The end callback captures this, so the timeline must not outlive the component.
    KillSequence(_sequence);
}

} // namespace Ruvadi::UI::Controls::Tweens
