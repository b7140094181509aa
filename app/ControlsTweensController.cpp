/*
 * Holds the five tween elements of the tweens sample and lets a caller set up, start or stop each
 * by its short name. Each request goes through Find, and an unknown name does nothing. A finished
 * sequence is reported through the tell function with the time it took, measured on the clock
 * function given at construction.
 */
#include "app/ControlsTweensController.h"

#include "ui/controls/tweens/ContextualData.h"
#include "ui/framework/elements/TweenElement.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;
namespace Tweens = UI::Controls::Tweens;

namespace
{

using ContextualData = Framework::TweenElementData::ContextualData;

// The element gets an empty callback here; the callback that matters is given with each start.
std::shared_ptr<Framework::TweenElement> MakeTween(const char* name,
                                                   std::shared_ptr<const ContextualData> contextualData = nullptr)
{
    return Framework::MakeElement<Framework::TweenElement>(std::string(name),
                                                           std::string(ControlsTweensController::kId),
                                                           std::function<void()>{}, std::move(contextualData));
}

} // namespace

std::string ControlsTweensController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

// Rounds to three decimals: 1.23456 becomes "1.235".
std::string ControlsTweensController::ThreeDecimals(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Only the fill and hit tweens carry contextual data, fixed here for the controller's whole life:
// the fill's two end values and the number of hits.
ControlsTweensController::ControlsTweensController(Tell tell, Now now)
    : BaseController(kId), m_tell(std::move(tell)), m_now(std::move(now)), m_toast(MakeTween(kToast)),
      m_fades(MakeTween(kFades)), m_steps(MakeTween(kSteps)),
      m_fill(MakeTween(kFill, std::make_shared<const ContextualData>(
                                  ContextualData{{std::string(Tweens::ContextKeys::FILL_FROM_KEY), kFillFrom},
                                                 {std::string(Tweens::ContextKeys::FILL_TO_KEY), kFillTo}}))),
      m_hit(MakeTween(kHit, std::make_shared<const ContextualData>(
                                ContextualData{{std::string(Tweens::ContextKeys::HITS_KEY), std::int32_t{kHits}}})))
{
}

Framework::FieldElementList ControlsTweensController::FieldElements() const
{
    return {m_toast, m_fades, m_steps, m_fill, m_hit};
}

// Compares with the element's own short id, not with the full id that the report lines show.
Framework::TweenElement* ControlsTweensController::Find(const std::string& name) const
{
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
    // The callback keeps its own copy of the line and the start time, but reaches the controller
    // through a plain pointer, so the controller has to outlive a running sequence.
    element->StartSequence([this, line = FullId(name.c_str()), started]
                           { m_tell(line + " finished t=" + ThreeDecimals(m_now() - started)); });
}

void ControlsTweensController::Stop(const std::string& name)
{
    if (Framework::TweenElement* element = Find(name))
        element->StopSequence();
}

} // namespace Ruvadi::App
