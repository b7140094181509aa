/*
 * Keeps a timeline sorted by start time and plays it by moving each child to its own matching
 * position. Every addition of a child or callback passes through Place, and RenderContent relies
 * on the resulting order to stop early and to fire callbacks in time order. The content time of
 * the last render is remembered, so each render knows which stretch it crosses.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

namespace Ruvadi::Engine
{

void Sequence::Place(Item item)
{
    // Finds the first item that starts later, so equal starts keep the order they were added in: a
    // new item at 1 among starts 0, 1, 2 goes right before the 2.
    const auto at = std::upper_bound(m_items.begin(), m_items.end(), item.Start,
                                     [](double start, const Item& other) { return start < other.Start; });
    m_lastStart = item.Start;
    m_duration = std::max(m_duration, item.End);
    m_items.insert(at, std::move(item));
}

void Sequence::Insert(double at, Playable& child)
{
    // Must precede FullDuration: only with a parent does an endless loop count as one cycle, and
    // without it End would be infinite. Example: delay 1 and two cycles of 2 seconds last 5, so at
    // scale 2 a child inserted at 1 ends at 3.5.
    child.m_parent = this;
    const double scale = child.m_timeScale;
    Place(Item{at, at + child.FullDuration() / scale, scale, &child, nullptr});
}

void Sequence::InsertCallback(double at, TweenHandler callback)
{
    Place(Item{at, at, 1.0, nullptr, std::move(callback)});
}

void Sequence::ShiftAll(double span)
{
    for (auto& item : m_items)
    {
        item.Start += span;
        item.End += span;
    }
    m_duration += span;
}

bool Sequence::Contains(const Playable& node) const
{
    if (&node == this)
        return true;
    return std::any_of(m_items.begin(), m_items.end(),
                       [&node](const Item& item)
                       {
                           if (item.Node == nullptr)
                               return false;
                           if (item.Node == &node)
                               return true;
                           return item.Node->IsSequence() && static_cast<const Sequence*>(item.Node)->Contains(node);
                       });
}

void Sequence::MoveChild(Item& item, double position, bool toEnd, const PlayheadPass& pass)
{
    // For an item starting at 1 with scale 2, sequence time 2 is child time 2, delay included.
    item.Node->MoveTo((position - item.Start) * item.Scale, toEnd, pass);
}

void Sequence::RenderContent(double c, bool towardEnd, const PlayheadPass& pass)
{
    // A whole-timeline ease reshapes the playhead before it reaches the children (Linear leaves it alone).
    double target = c;
    if (m_duration > 0 && (m_ease != Ease::Linear || m_curve))
        target = m_duration * Shape(c / m_duration);
    const double from = m_contentTime;
    const bool includeStart = m_includeStart;
    m_contentTime = target;
    if (towardEnd)
    {
        for (std::size_t i = 0; i < m_items.size() && !m_killed; ++i)
        {
            Item& item = m_items[i];
            if (item.Node == nullptr)
            {
                // The old position is left out, as the previous render already fired it: moving 0
                // to 1 and then 1 to 2 fires a callback at 1 once. A fresh cycle has no previous
                // render, so its starting point counts.
                const bool crossed =
                    item.Start > from + kTweenTimeEpsilon || (includeStart && item.Start >= from - kTweenTimeEpsilon);
                if (pass.Callbacks && crossed && item.Start <= target + kTweenTimeEpsilon)
                    Fire(item.Callback, "callback");
                continue;
            }
            // Items are sorted by start, so nothing further on has begun either.
            if (item.Start > target + kTweenTimeEpsilon)
                break;
            // Children wholly behind the playhead's old position are already at their ends.
            if (item.End < from - kTweenTimeEpsilon && item.Node->IsComplete())
                continue;
            if (target >= item.End - kTweenTimeEpsilon)
                MoveChild(item, item.End, true, pass);
            else
                MoveChild(item, target, true, pass);
        }
        return;
    }
    // Runs in reverse, so later children are undone before earlier ones and the earliest has the
    // last word on a shared target. A handler that kills the sequence stops the loop.
    for (std::size_t i = m_items.size(); i-- > 0 && !m_killed;)
    {
        Item& item = m_items[i];
        if (item.Node == nullptr)
        {
            if (pass.Callbacks && item.Start < from - kTweenTimeEpsilon && item.Start >= target - kTweenTimeEpsilon)
                Fire(item.Callback, "callback");
            continue;
        }
        if (item.End < target - kTweenTimeEpsilon)
            continue;
        // Lies ahead of the old position and never read its start values, so there is nothing to
        // restore.
        if (item.Start > from + kTweenTimeEpsilon && !item.Node->m_startRead)
            continue;
        if (target <= item.Start + kTweenTimeEpsilon)
            MoveChild(item, item.Start, false, pass);
        else
            MoveChild(item, target, false, pass);
    }
}

void Sequence::ClearContent()
{
    // Drops only the pointers; the children belong to the library.
    m_items.clear();
    m_duration = 0;
    m_lastStart = 0;
    m_contentTime = 0;
}

} // namespace Ruvadi::Engine
