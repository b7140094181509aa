#pragma once
// A handle to a sequence of the library (see PlayableHandle for the shared controls). Building is refused with an
// error, and nothing changes, once the sequence has started, for a tween already playing or in a sequence, and for
// a sequence put into itself or into one of its children.
//
//     auto sequence = library.CreateSequence().SetHeld();
//     sequence.Append(move).Join(fade).AppendInterval(0.25).SetLoops(2, LoopType::Yoyo).Play();

#include "engine/tween/PlayableHandle.h"
#include "engine/tween/TweenHandle.h"

namespace Ruvadi::Engine
{

class SequenceHandle final : public PlayableHandle<SequenceHandle>
{
public:
    SequenceHandle() = default;

    // At the current end; at the start time of the item added just before; at an absolute time; at the start,
    // moving everything already placed later by its length.
    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Append(const SequenceHandle& sequence);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Join(const SequenceHandle& sequence);
    SequenceHandle& Insert(double at, const TweenHandle& tween);
    SequenceHandle& Insert(double at, const SequenceHandle& sequence);
    SequenceHandle& Prepend(const TweenHandle& tween);
    SequenceHandle& Prepend(const SequenceHandle& sequence);
    SequenceHandle& AppendInterval(double seconds);
    SequenceHandle& PrependInterval(double seconds);
    SequenceHandle& AppendCallback(TweenHandler callback);
    SequenceHandle& InsertCallback(double at, TweenHandler callback);
    SequenceHandle& PrependCallback(TweenHandler callback);

private:
    friend class TweenLibrary;
    using PlayableHandle::PlayableHandle;
    template <typename H> SequenceHandle& Add(const H& child, Placement placement, double at, const char* operation);
};

} // namespace Ruvadi::Engine
