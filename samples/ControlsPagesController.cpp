/*
 * Holds the feature side of the pages screen: six elements, the callbacks that report on them, and
 * three steps that push changes into them. What happens on the screen reaches a callback, which
 * builds a line starting, for most elements, with FullId and hands it to m_tell; the steps go the
 * other way, from the sample into an element. The callbacks capture `this`, so the controller has
 * to stay at one address for as long as an element can call back.
 */
#include "samples/ControlsPagesController.h"

#include "engine/tween/Animator.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/PrefabLoaderElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TabViewElement.h"

#include <cmath>
#include <cstdio>
#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;

std::string ControlsPagesController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

std::string ControlsPagesController::ValueText(float value)
{
    // 2.0 gives "2" and 2.5 gives "2.500". The finite test keeps infinity, which equals its own
    // truncation, out of the whole-number branch, and snprintf cuts a text that would not fit the
    // buffer.
    char text[32];
    if (std::isfinite(value) && value == std::trunc(value))
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    else
        std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// The count-downs get absolute end times, not durations: the long one ends 90,061,500 ms after the
// start, which is 1 day, 1 hour, 1 minute and 1.5 seconds.
ControlsPagesController::ControlsPagesController(Tell tell, PanelObjects panelObjects, std::int64_t clockStartMs)
    : BaseController(kId), m_tell(std::move(tell)), m_panelObjects(std::move(panelObjects)),
      m_tabs(Framework::MakeElement<Framework::TabViewElement>(std::string(kTabs), std::string(kId), 0)),
      m_volume(Framework::MakeElement<Framework::SliderElement>(
          std::string(kVolume), std::string(kId), kVolumeMin, kVolumeMax,
          [this](float value) { m_tell(FullId(kVolume) + " " + ValueText(value)); })),
      m_timer(Framework::MakeElement<Framework::CountDownElement>(
          std::string(kTimer), std::string(kId), clockStartMs + kTimerAfterMs, std::function<void()>{})),
      m_soon(Framework::MakeElement<Framework::CountDownElement>(std::string(kSoon), std::string(kId),
                                                                 clockStartMs + kSoonAfterMs,
                                                                 [this] { m_tell(FullId(kSoon) + " end"); })),
      m_animator(Framework::MakeElement<Framework::AnimatorElement>(std::string(kAnimator), std::string(kId))),
      m_panel(Framework::MakeElement<Framework::PrefabLoaderElement>(std::string(kPanel), std::string(kId)))
{
    m_tabs->SetOnTabChanged([this](int page) { m_tell(FullId(kTabs) + " page " + std::to_string(page)); });
    m_timer->SetDaysVisible(true);
    m_animator->SubscribeToNotification(kHalfwayNotification, [this](const Framework::AnimatorUIControlNotification&)
                                        { m_tell("animator state at 0.5"); });
}

Framework::FieldElementList ControlsPagesController::FieldElements() const
{
    return {m_tabs, m_volume, m_timer, m_soon, m_animator, m_panel};
}

void ControlsPagesController::SetVolumeSilently(float value)
{
    m_volume->SetValue(value);
}

void ControlsPagesController::ShowVisibility()
{
    // The hash has to come from the same name under which the scene's animator declares its
    // parameter.
    m_animator->SetBool(Engine::Animator::StringToHash(kVisibility), true);
}

void ControlsPagesController::LoadPanel(const std::string& address)
{
    // The callback copies `address`, since the reference may be gone by the time the load
    // completes, and it counts the objects at that moment, not when the load is asked for.
    m_panel->LoadPrefab(
        address, kPanelSubController, {}, {},
        [this, address]
        { m_tell(FullId(kPanel) + " shows " + address + " (" + std::to_string(m_panelObjects()) + " objects)"); });
}

} // namespace Ruvadi::App
