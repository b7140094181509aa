#include "ui/controls/tweens/SeriesTweensUIControl.h"

namespace Ruvadi::UI::Controls::Tweens
{

void SeriesTweensUIControl::StartSequence()
{
    const auto count = static_cast<std::int32_t>(_tweenSequences.Size());
    // Held at the count once past the last child.
    if (_currentlyPlayingSeq < count)
        ++_currentlyPlayingSeq;
    if (_currentlyPlayingSeq >= count)
    {
        OnSequenceFinished();
        return;
    }
    if (AbstractTweenSequence* child = _tweenSequences.At(static_cast<std::size_t>(_currentlyPlayingSeq)))
        PlayChild(*child);
}

void SeriesTweensUIControl::ResetSequence()
{
    TweenGroupControl::ResetSequence();
    _currentlyPlayingSeq = -1;
}

} // namespace Ruvadi::UI::Controls::Tweens
