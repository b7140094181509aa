/*
 * Builds and plays one of two timelines that move the popup's parts between their recorded places
 * and their target places, in local coordinates. Play picks the direction from _tweenIn; a
 * slide-in first stores where the parts stand, and a later slide-out uses those stored places as
 * its goals. Both builders kill their own earlier sequence, insert the moves through InsertMoves,
 * pad the timeline up to the end time it returns and append the finish callback.
 */
#include "ui/controls/tweens/PopupUITweenSequence.h"

#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <algorithm>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// One part's move to a local position over a number of seconds. Object may be null for a part the
// popup lacks; InsertMoves then skips it.
struct Move
{
    Engine::Transform* Object;
    Engine::Vector3 To;
    float Duration;
};

// Inserts each move at the time given, returning when the last of them ends.
double InsertMoves(Engine::TweenLibrary& library, Engine::SequenceHandle& sequence, double at,
                   std::initializer_list<Move> moves)
{
    // Starting from the insert time means that a list with no usable part returns that time, not
    // 0.
    double end = at;
    for (const Move& move : moves)
    {
        if (move.Object == nullptr)
            continue;
        const double duration = Seconds(move.Duration);
        sequence.Insert(at, Engine::LocalMove(library, *move.Object, move.To, duration));
        // Moves inserted at 0.8 s that last 0.5 s and 0.3 s end at 1.3 s and 1.1 s, so 1.3 is
        // returned.
        end = std::max(end, at + duration);
    }
    return end;
}

} // namespace

void PopupUITweenSequence::AppendFinish(Engine::SequenceHandle& sequence)
{
    sequence.AppendCallback(
        [this]
        {
            // The member is read when the timeline gets here, not when it is built, and a play
            // without a callback is allowed.
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
}

void PopupUITweenSequence::BuildSlideIn()
{
    auto& library = SequenceTweens(*this);
    KillSequence(_tweenInSeq);
    _tweenInSeq = library.CreateSequence().SetHeld();
    double end = InsertMoves(library, _tweenInSeq, 0.0,
                             {{cornerLeft, cornerLeftPosition, cornerDuration},
                              {cornerRight, cornerRightPosition, cornerDuration},
                              {mainName, mainNamePosition, mainNameInDuration},
                              {dividerLine, dividerLinePosition, dividerLineInDuration},
                              {secondaryName, secondaryNamePosition, secondaryNameInDuration}});
    // With the default times and both skills missing, this call returns 0.8 while the other moves
    // end at 0.5; the interval below adds the 0.3 s between, and the finish still comes at 0.8 s.
    end = std::max(end, InsertMoves(library, _tweenInSeq, Seconds(skillsHeaderInterruptTime),
                                    {{skillsHeader, skillsHeaderPosition, skillsHeaderInDuration},
                                     {skillsList, skillsListPosition, skillsListInDuration}}));
    // The finish comes after the last move, even when the skills are missing and the timeline is shorter.
    if (end > _tweenInSeq.Duration())
        _tweenInSeq.AppendInterval(end - _tweenInSeq.Duration());
    AppendFinish(_tweenInSeq);
    _tweenInSeq.Pause();
}

void PopupUITweenSequence::BuildSlideOut()
{
    auto& library = SequenceTweens(*this);
    KillSequence(_tweenOutSeq);
    _tweenOutSeq = library.CreateSequence().SetHeld();
    // All five moves start together at 0, so the longest one sets the length. With no parts at all
    // the end is 0 and no interval is added.
    const double end = InsertMoves(library, _tweenOutSeq, 0.0,
                                   {{skillsList, _skillsListStartPos, skillsListOutDuration},
                                    {skillsHeader, _skillsHeaderStartPos, skillsHeaderOutDuration},
                                    {secondaryName, _secondaryNameStartPos, secondaryNameOutDuration},
                                    {dividerLine, _dividerLineStartPos, dividerLineOutDuration},
                                    {mainName, _mainNameStartPos, mainNameOutDuration}});
    if (end > _tweenOutSeq.Duration())
        _tweenOutSeq.AppendInterval(end - _tweenOutSeq.Duration());
    AppendFinish(_tweenOutSeq);
    _tweenOutSeq.Pause();
}

SequenceResult PopupUITweenSequence::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (_tweenIn)
    {
        // Recorded before the slide-in is built and played, since its moves change these
        // positions. Each slide-in records anew: one played while the parts already stand at their
        // targets stores those targets as the places to return to.
        const std::pair<Engine::Transform*, Engine::Vector3*> record[] = {{mainName, &_mainNameStartPos},
                                                                          {dividerLine, &_dividerLineStartPos},
                                                                          {secondaryName, &_secondaryNameStartPos},
                                                                          {skillsHeader, &_skillsHeaderStartPos},
                                                                          {skillsList, &_skillsListStartPos}};
        for (const auto& [part, start] : record)
            if (part != nullptr)
                *start = part->LocalPosition;
        BuildSlideIn();
        _tweenInSeq.Play();
    }
    else
    {
        BuildSlideOut();
        _tweenOutSeq.Play();
    }
    return SequenceResult::Ok();
}

SequenceResult PopupUITweenSequence::Reset()
{
    // Before the first slide-in there is nothing to rewind. The slide-out is not touched.
    if (_tweenInSeq.IsActive())
        _tweenInSeq.Rewind();
    return SequenceResult::Ok();
}

void PopupUITweenSequence::OnDestroy()
{
    // Dropped before the sequences are killed, so no finish can be reported during the teardown.
    _onSequenceFinished = nullptr;
    KillSequence(_tweenInSeq);
    KillSequence(_tweenOutSeq);
}

} // namespace Ruvadi::UI::Controls::Tweens
