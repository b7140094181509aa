#pragma once
// A timeline of tweens, nested sequences, intervals and zero-length callbacks, played as one playable: its playhead
// moves each child to the matching point of its own timeline and fires the callbacks it crosses. Built through a
// SequenceHandle (the library checks every addition); made and pooled by the library. Main thread only.

#include "engine/tween/Playable.h"

#include <vector>

namespace Ruvadi::Engine
{

class Sequence final : public Playable
{
public:
    Sequence() : Playable(Kind::Sequence) {}

    [[nodiscard]] double CycleDuration() const override { return m_duration; }

    // The timeline, in this sequence's time. A child takes its full length (delay and cycles) over its time scale.
    void Insert(double at, Playable& child);
    void InsertCallback(double at, TweenHandler callback);
    // Moves everything placed so far later by span and lengthens the timeline by it.
    void ShiftAll(double span);
    void Extend(double span) { m_duration += span; }
    [[nodiscard]] double Duration() const { return m_duration; }
    [[nodiscard]] double LastStart() const { return m_lastStart; }
    // Whether node is this sequence or one of its children at any depth.
    [[nodiscard]] bool Contains(const Playable& node) const;
    // Every direct child, for the library's kills and counts.
    template <typename F> void ForEachChild(F&& f) const
    {
        for (const auto& item : m_items)
            if (item.Node != nullptr)
                f(*item.Node);
    }

protected:
    void RenderContent(double c, bool towardEnd, const PlayheadPass& pass) override;
    void ClearContent() override;

private:
    struct Item
    {
        double Start = 0;
        double End = 0;
        double Scale = 1;
        Playable* Node = nullptr; // null for a callback
        TweenHandler Callback;
    };
    void Place(Item item);
    void MoveChild(Item& item, double position, bool toEnd, const PlayheadPass& pass);

    std::vector<Item> m_items; // by start time; equal times in the order added
    double m_duration = 0;
    double m_lastStart = 0;
    double m_contentTime = 0; // where the children were last put
};

} // namespace Ruvadi::Engine
