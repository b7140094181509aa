#include "ui/controls/tweens/SeriesTweensUIControl.h"

namespace Ruvadi::UI::Controls::Tweens
{

void SeriesTweensUIControl::StartSequence()
{
    // Only the newest play moves the series on: after a START while a child plays (which goes to the next child),
    // the earlier child's finish would move it once more and report the end twice.
    ForgetEarlierPlays();
    const auto count = static_cast<std::int32_t>(_tweenSequences.Size());
    while (true)
    {
        // Held at the count once past the last child.
        if (_currentlyPlayingSeq < count)
            ++_currentlyPlayingSeq;
        if (_currentlyPlayingSeq >= count)
        {
            OnSequenceFinished();
            return;
        }
        const auto index = static_cast<std::size_t>(_currentlyPlayingSeq);
        if (AbstractTweenSequence* child = _tweenSequences.At(index))
        {
            PlayChild(*child);
            return;
        }
        // A child destroyed before its turn has nothing to play: the series goes on with the next.
        NoteGoneChild(index);
    }
}

void SeriesTweensUIControl::ResetSequence()
{
    TweenGroupControl::ResetSequence();
    _currentlyPlayingSeq = -1;
}

} // namespace Ruvadi::UI::Controls::Tweens
