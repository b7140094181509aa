/*
 * Animates an integer by tweening a float and truncating it on the way to the texts. The tween's
 * setter updates both the float and _currentQuantity, and its update hook then writes the integer
 * out. Play stores the callback and calls Setup itself, so a timeline prepared earlier is not the
 * one it plays. _currentQuantity is both the running value and the start of the next build.
 */
#include "ui/controls/tweens/TextIntIncrementTween.h"

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Text.h"
#include "ui/controls/tweens/SequenceTweens.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{

// Truncates toward zero into the int range; values past it stop at its bounds.
int SaturatingTruncate(double value)
{
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // NaN has to be caught first: it fails both comparisons below and would reach the cast, which
    // is undefined for it.
    if (std::isnan(value))
        return 0;
    // The bounds are tested before the cast because casting a double outside the int range is
    // undefined. Inside the range the fraction is dropped: 7.9 gives 7 and -3.7 gives -3.
    if (value >= kMax)
        return std::numeric_limits<int>::max();
    if (value <= kMin)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

SequenceResult TextIntIncrementTween::SetContextualData(const ContextualData& contextualData)
{
    // Both values are read into locals first, so a failed read leaves the earlier start and
    // increment as they were.
    std::int32_t start = 0;
    std::int32_t by = 0;
    for (auto read : {ReadContextualValue(contextualData, ContextKeys::INCREMENT_START_VALUE_KEY, start),
                      ReadContextualValue(contextualData, ContextKeys::INCREMENT_BY_VALUE_KEY, by)})
    {
        if (!read)
            return read;
    }
    _currentQuantity = start;
    _incrementBy = by;
    return SequenceResult::Ok();
}

SequenceResult TextIntIncrementTween::Setup()
{
    // The count starts from wherever the quantity stands. After a full count from 10 by 5 it
    // stands at 15, so another Setup without new contextual data counts from 15 to 20.
    _startValue = _currentQuantity;
    // The sum is taken in 64 bits because two ints can overflow an int: 2147483647 + 1 becomes
    // 2147483648 here and is then held at 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(_startValue) + _incrementBy;
    const int end = SaturatingTruncate(static_cast<double>(sum));
    m_countValue = static_cast<float>(_startValue);
    _seq = SequenceTweens(*this).CreateSequence();
    _tweener = SequenceTweens(*this)
                   .To<float>([this] { return m_countValue; },
                              [this](float value)
                              {
                                  // The float keeps the fraction for the tween's getter, while the
                                  // quantity takes only the whole part: 12.9 is shown as 12.
                                  m_countValue = value;
                                  _currentQuantity = SaturatingTruncate(value);
                              },
                              static_cast<float>(end), Seconds(incrementDuration))
                   .From(static_cast<float>(_startValue))
                   .OnUpdate([this] { ShowQuantity(); });
    // The count must be appended before AddFloatingNumber runs, since the joins there attach to it
    // and so start together with it.
    _seq.Append(_tweener);
    if (enableFloating)
        AddFloatingNumber();
    _seq.AppendCallback(
        [this]
        {
            if (_onSequenceFinished)
                _onSequenceFinished();
        });
    _seq.Pause();
    return SequenceResult::Ok();
}

SequenceResult TextIntIncrementTween::Play(SequenceFinished onSequenceFinished)
{
    _onSequenceFinished = std::move(onSequenceFinished);
    if (auto built = Setup(); !built)
        return built;
    _seq.Play();
    return SequenceResult::Ok();
}

void TextIntIncrementTween::SetTimeScale(float timeScale)
{
    if (_seq.IsActive())
        _seq.SetTimeScale(timeScale);
}

void TextIntIncrementTween::ShowQuantity()
{
    const std::string shown = std::to_string(_currentQuantity);
    for (Engine::Text* text : textAssets)
    {
        if (text != nullptr)
            text->SetText(shown);
    }
}

void TextIntIncrementTween::AddFloatingNumber()
{
    // The copy from the previous build is destroyed first, and both pointers are cleared so that
    // neither refers to it if there is no prefab to copy.
    if (_instantiatedFloatingObject != nullptr)
        GetRuntime().Destroy(*_instantiatedFloatingObject);
    _instantiatedFloatingObject = nullptr;
    _floatingIntText = nullptr;
    if (!floatingIntPrefab)
        return;
    _instantiatedFloatingObject = &floatingIntPrefab->Instantiate(GetRuntime(), floatingIntParent);
    // The search includes inactive children, so a text that starts hidden in the prefab is found
    // too. If there is none, the copy stays but no motion is joined.
    _floatingIntText = _instantiatedFloatingObject->GetComponentInChildren<Engine::Text>(Engine::IncludeInactive::Yes);
    if (_floatingIntText == nullptr)
        return;
    _floatingIntText->SetText(std::string("+") + std::to_string(_incrementBy));
    _seq.Join(Engine::LocalMoveAxis(SequenceTweens(*this), _floatingIntText->Owner().GetTransform(), Engine::Axis::Y,
                                    floatingIntMoveY, Seconds(floatingIntDuration)));
    _seq.Join(Engine::GraphicFade(SequenceTweens(*this), *_floatingIntText, 0.0f, Seconds(floatingIntDuration)));
}

} // namespace Ruvadi::UI::Controls::Tweens
