#pragma once
// The base of the parallel and series tween controls: the children, the data update that hands the contextual
// values to every child (in order, the same map) before acting on the requested state, and the operations that go
// to every child alike. STOP stops every child and then reports the end once: the finishes of the plays so far,
// caused by the stop or arriving later, reach nothing. RESET rewinds every child and drops those finishes too. The
// overrides are not re-applied by an update. Main thread only.

#include "ui/controls/tweens/AbstractTweenSequence.h"
#include "ui/controls/tweens/TweenControlBase.h"
#include "ui/controls/tweens/TweenControlParts.h"
#include "ui/controls/tweens/TweenFinishRelay.h"
#include "ui/framework/elements/TweenElement.h"

#include <cstddef>
#include <vector>

namespace Ruvadi::UI::Controls::Tweens
{

class TweenGroupControl : public TweenControlBase<Framework::TweenElementData>
{
public:
    // The children (the playing order of a series). One destroyed before a START has nothing to play: a parallel
    // group counts it as finished at once and a series goes on with the next, so the group still ends.
    void SetTweenSequences(const std::vector<AbstractTweenSequence*>& sequences) { _tweenSequences.Set(sequences); }
    [[nodiscard]] std::size_t SequenceCount() const { return _tweenSequences.Size(); }

    void Setup() override;
    void StopSequence() override;
    void ResetSequence() override;

    [[nodiscard]] const Framework::TweenElementData& Data() const { return _data; }

protected:
    TweenGroupControl() = default;

    [[nodiscard]] const Core::LogGroup& Log() const override { return TweenControlLog(); }
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override {}

    // A child's finish, while it still counts.
    virtual void OnChildFinished() = 0;

    void PlayChild(AbstractTweenSequence& child);
    // Plays every live child in order; gives how many are gone (nothing was played for them).
    [[nodiscard]] std::size_t PlayEveryChild();
    // The finishes of the plays so far reach nothing any more.
    void ForgetEarlierPlays() { m_relay.Invalidate(); }
    // A child destroyed before its play: logged, so a group that ends early says why.
    void NoteGoneChild(std::size_t index) const;
    void ReportEnd();

    TweenChildren _tweenSequences;
    Framework::TweenElementData _data;

private:
    SequenceCalls m_calls;
    TweenFinishRelay m_relay{TweenFinishRelay::For<&TweenGroupControl::OnChildFinished>(*this)};
};

} // namespace Ruvadi::UI::Controls::Tweens
