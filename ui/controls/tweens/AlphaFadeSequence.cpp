/*
 * Fills the sequence it is handed with one fade of the image, or returns false and leaves it
 * untouched when no image is set.
 */
#include "ui/controls/tweens/AlphaFadeSequence.h"

#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{

bool AlphaFadeSequence::AddContent(Engine::SequenceHandle& sequence)
{
    if (_image == nullptr)
        return false;
    sequence.Append(Engine::GraphicFade(SequenceTweens(*this), *_image, _toValue, Seconds(_fadeDuration)));
    return true;
}

} // namespace Ruvadi::UI::Controls::Tweens
