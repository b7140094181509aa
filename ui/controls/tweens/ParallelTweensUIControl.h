#pragma once
// The view of a tween element that drives several sequences at once: SETUP prepares every child, START plays every
// child and reports the end when all have finished, STOP stops every child and reports the end once, RESET rewinds
// every child (see TweenGroupControl). Each finish and the last one are written to the engine's log ("1", "2", ...,
// then "all finished " and the object's name). Main thread only.
//
//     auto& fades = panel.AddComponent<ParallelTweensUIControl>();
//     fades.SetTweenSequences({&first, &second, &third});
//     fades.SetId("Sample_Controller.Fades");
//     (void)fades.Register(/*registerFromList*/ false);

#include "ui/controls/tweens/TweenGroupControl.h"

#include <cstdint>

namespace Ruvadi::UI::Controls::Tweens
{

class ParallelTweensUIControl final : public TweenGroupControl
{
public:
    void StartSequence() override;
    // One child has finished: counts it, and reports the end after the last.
    void OnSequenceFinished();
    void OnAllSequencesFinished() { ReportEnd(); }

    // Children that have finished since the last START.
    [[nodiscard]] std::int32_t NumFinished() const { return _numFinished; }

protected:
    void OnChildFinished() override { OnSequenceFinished(); }

private:
    std::int32_t _numFinished = 0;
};

} // namespace Ruvadi::UI::Controls::Tweens
