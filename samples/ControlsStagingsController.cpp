/*
 * Drives three tween elements and reports when each one finishes. The constructor makes the
 * elements once and FieldElements hands out the same shared pointers, so whatever binds to them
 * and the request methods act on the same objects. A request prepares its element, then gives
 * StartSequence a callback from Finished, which carries the start time, the name to report and the
 * caller's follow-up.
 */
#include "samples/ControlsStagingsController.h"

#include "samples/ControlsSampleTweens.h"
#include "ui/controls/tweens/ContextualData.h"
#include "ui/controls/tweens/POITransitionSequence.h"
#include "ui/framework/elements/DynamicTweenElement.h"

#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;
namespace Tweens = UI::Controls::Tweens;

using ContextualData = SampleTweenData;

std::string ControlsStagingsController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

std::string ControlsStagingsController::ThreeDecimals(double value)
{
    return SampleThreeDecimals(value);
}

ControlsStagingsController::ControlsStagingsController(Tell tell, Now now)
    : BaseController(kId), m_tell(std::move(tell)), m_now(std::move(now)), m_reveal(MakeSampleTween(kId, kReveal)),
      m_carousel(Framework::MakeElement<Framework::DynamicTweenElement>(std::string(kCarousel), std::string(kId),
                                                                        std::function<void()>{})),
      m_door(MakeSampleTween(
          kId, kDoor,
          std::make_shared<const ContextualData>(ContextualData{
              {std::string(Tweens::ContextKeys::TYPE), static_cast<std::int32_t>(Tweens::POISequenceAction::Open)},
              {std::string(Tweens::ContextKeys::OPEN), true},
              {std::string(Tweens::ContextKeys::QUICK), true}})))
{
}

Framework::FieldElementList ControlsStagingsController::FieldElements() const
{
    return {m_reveal, m_carousel, m_door};
}

// The clock is read while the callback is being made, so it has to be made right at the start:
// made at 2.0 s and run at 3.25 s, it reports 1.25 s. It holds a plain pointer to the controller,
// which must outlive the running sequence. An empty follow-up is skipped.
std::function<void()> ControlsStagingsController::Finished(const char* name, std::function<void()> then) const
{
    return [this, line = FullId(name), started = m_now(), then = std::move(then)]
    {
        m_tell(line + " finished t=" + ThreeDecimals(m_now() - started));
        if (then)
            then();
    };
}

void ControlsStagingsController::Reveal(std::int32_t stars, std::function<void()> then)
{
    // The same element serves each reveal, so it is reset before the new values go in.
    m_reveal->ResetSequence();
    // The lists first and the star count last, as the reveal reads them.
    m_reveal->SetContextualData(std::make_shared<const ContextualData>(
        ContextualData{{std::string(Tweens::ContextKeys::MAIN_REWARD_QUANTITY_INFO_KEY),
                        Tweens::IntList(std::begin(kQuantities), std::end(kQuantities))},
                       {std::string(Tweens::ContextKeys::NUM_STARS_KEY), stars}}));
    m_reveal->Setup();
    m_reveal->StartSequence(Finished(kReveal, std::move(then)));
}

void ControlsStagingsController::StepCarousel(std::int32_t target, std::function<void()> then)
{
    // The target differs from step to step, so the sequence is built here for each one.
    m_carousel->BuildSequence(target);
    m_carousel->StartSequence(Finished(kCarousel, std::move(then)));
}

void ControlsStagingsController::OpenDoor(std::function<void()> then)
{
    // The door's data was fixed in the constructor, so none is passed here.
    m_door->Setup();
    m_door->StartSequence(Finished(kDoor, std::move(then)));
}

} // namespace Ruvadi::App
