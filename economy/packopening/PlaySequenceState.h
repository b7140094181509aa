#pragma once
// The PlaySequence state object: hides the beacon and has the runner play the reveal cutscene at its pose.
// Main thread only.

#include "economy/packopening/MainState.h"

namespace Ruvadi::Economy::PackOpening
{

class PlaySequenceState final : public MainState
{
public:
    PlaySequenceState() : MainState(SequenceState::PlaySequence) {}

protected:
    void OnActivated() override;
};

} // namespace Ruvadi::Economy::PackOpening
