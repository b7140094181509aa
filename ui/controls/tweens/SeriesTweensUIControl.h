#pragma once
// The view of a tween element that drives several sequences one after another: SETUP prepares every child, START
// plays the next child (each child's finish plays the one after it, and the last one's reports the end), STOP stops
// every child and reports the end once (the stopped children's finishes play nothing), RESET rewinds every child and
// the position to the first (see TweenGroupControl). A series that has played its last child reports the end at
// once on every later START until a RESET. Main thread only.
//
//     auto& steps = panel.AddComponent<SeriesTweensUIControl>();
//     steps.SetTweenSequences({&moveIn, &moveOut});
//     steps.SetId("Sample_Controller.Steps");
//     (void)steps.Register(/*registerFromList*/ false);

#include "ui/controls/tweens/TweenGroupControl.h"

#include <cstdint>

namespace Ruvadi::UI::Controls::Tweens
{

class SeriesTweensUIControl final : public TweenGroupControl
{
public:
    // Plays the next child, or reports the end once past the last; also each child's finish.
    void StartSequence() override;
    void ResetSequence() override;
    void OnSequenceFinished() { ReportEnd(); }

    // The index of the child last started: -1 before the first, the number of children once past the last.
    [[nodiscard]] std::int32_t CurrentlyPlayingSeq() const { return _currentlyPlayingSeq; }

protected:
    void OnChildFinished() override { StartSequence(); }

private:
    std::int32_t _currentlyPlayingSeq = -1;
};

} // namespace Ruvadi::UI::Controls::Tweens
