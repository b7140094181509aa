/*
 * Builds five tween elements once, in the constructor, and passes each request on to the element
 * whose id matches the name asked for. A start wraps the tell function in a finish callback that
 * carries its own start time, so several sequences can play at once without mixing up their times.
 * The callbacks hold a bare pointer to the controller, which therefore has to outlive every
 * sequence still playing.
 */
#include "samples/ControlsTweensController.h"

#include "samples/ControlsSampleTweens.h"
#include "ui/controls/tweens/ContextualData.h"

#include <cstdint>
#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;
namespace Tweens = UI::Controls::Tweens;

using ContextualData = SampleTweenData;

std::string ControlsTweensController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

std::string ControlsTweensController::ThreeDecimals(double value)
{
    return SampleThreeDecimals(value);
}

ControlsTweensController::ControlsTweensController(Tell tell, Now now)
    : BaseController(kId), m_tell(std::move(tell)), m_now(std::move(now)), m_toast(MakeSampleTween(kId, kToast)),
      m_fades(MakeSampleTween(kId, kFades)), m_steps(MakeSampleTween(kId, kSteps)),
      m_fill(MakeSampleTween(kId, kFill,
                             std::make_shared<const ContextualData>(
                                 ContextualData{{std::string(Tweens::ContextKeys::FILL_FROM_KEY), kFillFrom},
                                                {std::string(Tweens::ContextKeys::FILL_TO_KEY), kFillTo}}))),
      m_hit(MakeSampleTween(kId, kHit,
                            std::make_shared<const ContextualData>(
                                ContextualData{{std::string(Tweens::ContextKeys::HITS_KEY), std::int32_t{kHits}}})))
{
}

Framework::FieldElementList ControlsTweensController::FieldElements() const
{
    return {m_toast, m_fades, m_steps, m_fill, m_hit};
}

Framework::TweenElement* ControlsTweensController::Find(const std::string& name) const
{
    // Callers pass the short name, such as "Fill", so that is what Id() has to equal here, not the
    // full id that the printed lines use.
    for (Framework::TweenElement* element : {m_toast.get(), m_fades.get(), m_steps.get(), m_fill.get(), m_hit.get()})
        if (element->Id() == name)
            return element;
    return nullptr;
}

void ControlsTweensController::Setup(const std::string& name)
{
    if (Framework::TweenElement* element = Find(name))
        element->Setup();
}

void ControlsTweensController::Start(const std::string& name)
{
    Framework::TweenElement* element = Find(name);
    if (element == nullptr)
        return;
    // The start is timed before the request: a sequence with nothing left to play reports within it.
    const double started = m_now();
    // The line's text is built now and owned by the callback, so it does not depend on the
    // caller's string. A start at 1.000 that finishes at 3.500 tells "finished t=2.500".
    element->StartSequence([this, line = FullId(name.c_str()), started]
                           { m_tell(line + " finished t=" + ThreeDecimals(m_now() - started)); });
}

void ControlsTweensController::Stop(const std::string& name)
{
    if (Framework::TweenElement* element = Find(name))
        element->StopSequence();
}

} // namespace Ruvadi::App
