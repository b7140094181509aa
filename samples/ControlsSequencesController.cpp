/*
 * Owns the tween elements behind the sample's cells and starts and stops them. The constructor
 * makes one element per name in kTweens, with the values from ValuesOf, and a separate dynamic one
 * for the pedestal. FieldElements hands them out together. StartAll then sets up and starts each
 * in turn with a callback from Finished, which reports the elapsed time through m_tell, so the
 * controller has to outlive its running sequences.
 */
#include "samples/ControlsSequencesController.h"

#include "engine/Color.h"
#include "samples/ControlsSampleTweens.h"
#include "ui/controls/tweens/ContextualData.h"
#include "ui/framework/elements/DynamicTweenElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <string_view>
#include <utility>

namespace Ruvadi::App
{
namespace
{

namespace Framework = UI::Framework;
using Keys = UI::Controls::Tweens::ContextKeys;
using ContextualData = SampleTweenData;

std::shared_ptr<const ContextualData> Values(ContextualData values)
{
    return std::make_shared<const ContextualData>(std::move(values));
}

// The values a cell's sequence reads before its play; none for the sequences that read none.
std::shared_ptr<const ContextualData> ValuesOf(std::string_view name)
{
    // The names compared here are those of kTweens; a renamed cell that is not renamed here falls
    // through to the null at the end and plays without its values.
    if (name == "Gradient")
        return Values({{std::string(Keys::GRADIENT_COLOR1_CONTEXT), Engine::Color{0.31f, 0.76f, 0.97f, 1.0f}},
                       {std::string(Keys::GRADIENT_COLOR2_CONTEXT), Engine::Color{0.73f, 0.41f, 0.78f, 1.0f}},
                       {std::string(Keys::GRADIENT_COLOR3_CONTEXT), Engine::Color{1.0f, 0.72f, 0.30f, 1.0f}},
                       {std::string(Keys::GRADIENT_COLOR4_CONTEXT), Engine::Color{0.51f, 0.78f, 0.52f, 1.0f}}});
    if (name == "ListScroll")
        return Values({{std::string(Keys::ScrollIndexKey), ControlsSequencesController::kScrollRow},
                       {std::string(Keys::ForceJumpKey), false}});
    if (name == "Fader" || name == "CrimeFrame")
        return Values({{std::string(Keys::OPEN), true}});
    if (name == "HomeFlyIn")
        return Values({{std::string(Keys::TWEEN_IN_KEY), true}});
    if (name == "ToRoster")
        return Values({{std::string(Keys::RosterIndexKey), ControlsSequencesController::kRosterSlot}});
    if (name == "PopupParts")
        return Values({{std::string(Keys::TweenInKey), true}});
    return nullptr;
}

} // namespace

// The scene builds its controls' ids with this function too, so a control's id and the printed
// line keep the same form, such as "Sample_Controller.Pulse".
std::string ControlsSequencesController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

ControlsSequencesController::ControlsSequencesController(Tell tell, Now now)
    : BaseController(kId), m_tell(std::move(tell)), m_now(std::move(now)),
      m_pedestal(Framework::MakeElement<Framework::DynamicTweenElement>(std::string(kPedestal), std::string(kId),
                                                                        std::function<void()>{}))
{
    for (const char* name : kTweens)
        m_tweens.push_back(MakeSampleTween(kId, name, ValuesOf(name)));
}

// The list shares ownership of the elements; the pedestal comes last, outside the screen's order.
Framework::FieldElementList ControlsSequencesController::FieldElements() const
{
    Framework::FieldElementList elements(m_tweens.begin(), m_tweens.end());
    elements.push_back(m_pedestal);
    return elements;
}

// The clock is read when the callback is made, not when it runs, so call this right at the start
// it times. Made at 0.250 s and run at 1.050 s, it tells "t=0.800".
std::function<void()> ControlsSequencesController::Finished(const std::string& name) const
{
    return [this, line = FullId(name.c_str()), started = m_now()]
    {
        m_tell(line + " finished t=" + SampleThreeDecimals(m_now() - started));
    };
}

void ControlsSequencesController::StartAll(const std::function<void()>& buildPedestal)
{
    for (const auto& tween : m_tweens)
    {
        tween->Setup();
        tween->StartSequence(Finished(tween->Id()));
    }
    // Selects the target by index before buildPedestal runs; an empty buildPedestal is skipped and
    // the start still follows.
    m_pedestal->BuildSequence(kPedestalTarget);
    if (buildPedestal)
        buildPedestal();
    m_pedestal->StartSequence(Finished(m_pedestal->Id()));
}

// An unknown name does nothing, and neither does the pedestal's, since its element is not in
// m_tweens.
void ControlsSequencesController::Stop(const std::string& name)
{
    for (const auto& tween : m_tweens)
        if (tween->Id() == name)
            tween->StopSequence();
}

} // namespace Ruvadi::App
