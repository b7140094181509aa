/*
 * Flies up to four panels to their markers in parallel on one held timeline, then reports the
 * finish. Setup builds the timeline from the marker positions of that moment; Play stores the
 * callback and builds only if no timeline is active.
 */
#include "ui/controls/tweens/MessagePanelSequence.h"

#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

SequenceResult MessagePanelSequence::Setup()
{
    KillSequence(seq);
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    seq = tweens.CreateSequence().SetHeld();
    struct Flight
    {
        Engine::Transform* panel;
        const Engine::Transform* marker;
        float duration;
    };
    const Flight flights[] = {{characterPanel, characterPanelTarget, characterPanelDuration},
                              {panel1, panel1Target, panel1Duration},
                              {panel2, panel2Target, panel2Duration},
                              {panel3, panel3Target, panel3Duration}};
    for (const Flight& flight : flights)
    {
        // A panel without a marker, or the reverse, is left out and the others still fly.
        if (flight.panel != nullptr && flight.marker != nullptr)
            seq.Insert(0.0, Engine::Move(tweens, *flight.panel, flight.marker->Position(), Seconds(flight.duration)));
    }
    // Appended after the inserts, so the slowest flight decides when the finish comes.
    seq.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    return SequenceResult::Ok();
}

SequenceResult MessagePanelSequence::Play(SequenceFinished onSequenceFinished)
{
    // Replaces the callback of an earlier Play, so only the latest caller is told.
    _onSequenceFinished = std::move(onSequenceFinished);
    if (!seq.IsActive())
        (void)Setup();
    seq.Play();
    return SequenceResult::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
