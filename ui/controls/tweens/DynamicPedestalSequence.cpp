#include "ui/controls/tweens/DynamicPedestalSequence.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <cmath>

namespace Ruvadi::UI::Controls::Tweens
{

void DynamicPedestalSequence::KillSequence()
{
    Tweens::KillSequence(_sequence);
    m_finish.Forget();
}

Core::Result<Engine::SequenceHandle> DynamicPedestalSequence::BuildSequence()
{
    KillSequence();
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    _sequence = tweens.CreateSequence();
    m_finish.Renew();
    const double duration = Seconds(animationDuration);
    const int count = static_cast<int>(_targetList.size());
    for (int i = 0; i < count; ++i)
    {
        Engine::Transform* item = _targetList[static_cast<std::size_t>(i)];
        if (item == nullptr)
            continue;
        if (i == _selectedIndex)
        {
            if (selectedObjectSlot != nullptr)
            {
                _sequence.Join(Engine::LocalMove(tweens, *item, selectedObjectSlot->LocalPosition, duration)
                                   .SetEase(selectedElementEase));
                _sequence.Join(Engine::Scale(tweens, *item, selectedObjectSlot->LocalScale, duration)
                                   .SetEase(selectedElementEase));
            }
            if (bringSelectItemToForeground)
                _sequence.PrependCallback(
                    [item, life = item->Owner().LifeToken()]
                    {
                        if (!life.expired())
                            item->SetAsLastSibling();
                    });
            continue;
        }
        const float h = static_cast<float>(i - _selectedIndex) / static_cast<float>(count);
        const float l = std::abs(h);
        const float scale = 1.0f + l * maxScaleOffset;
        _sequence.Join(Engine::LocalMove(tweens, *item,
                                         {maxHorizontalOffset * h, maxVerticalOffset * l, maxDepthOffset * l}, duration)
                           .SetEase(otherElementEase));
        _sequence.Join(Engine::Scale(tweens, *item, {scale, scale, scale}, duration).SetEase(otherElementEase));
    }
    _sequence.AppendCallback(m_finish.Runner());
    return _sequence;
}

SequenceResult DynamicPedestalSequence::Play(SequenceFinished onSequenceFinished)
{
    if (!_sequence.IsActive() || !m_finish.HasStep())
    {
        // Nothing built, or the step built last is over: nothing is left to wait for.
        if (onSequenceFinished)
            onSequenceFinished();
        return SequenceResult::Ok();
    }
    m_finish.Add(std::move(onSequenceFinished));
    _sequence.Play();
    return SequenceResult::Ok();
}

} // namespace Ruvadi::UI::Controls::Tweens
