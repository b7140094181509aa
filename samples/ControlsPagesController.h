#pragma once
// The pages sample's screen controller "Sample_Controller" (--controls-sample pages): the elements its screen's
// controls bind to (a tab view of five pages, a volume slider from 0 to 10 in whole numbers, a count-down with days
// and a short one, an animator with a bool "Visibility", an object template loader), each listener and callback of
// the feature side told to the sample's lines through the tell function it is made with. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class AnimatorElement;
class CountDownElement;
class PrefabLoaderElement;
class SliderElement;
class TabViewElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::App
{

class ControlsPagesController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    static constexpr const char* kTabs = "Tabs";
    static constexpr const char* kVolume = "Volume";
    static constexpr const char* kTimer = "Timer";
    static constexpr const char* kSoon = "Soon";
    static constexpr const char* kAnimator = "Animator";
    static constexpr const char* kPanel = "Panel";
    static constexpr float kVolumeMin = 0.0f;
    static constexpr float kVolumeMax = 10.0f;
    // The count-downs' ends after the sample clock's start, in milliseconds.
    static constexpr std::int64_t kTimerAfterMs = 90'061'500;
    static constexpr std::int64_t kSoonAfterMs = 2'500;
    static constexpr const char* kVisibility = "Visibility";
    // The id the animator's state notifier sends and the controller subscribes to.
    static constexpr const char* kHalfwayNotification = "sample-visible-halfway";
    static constexpr const char* kPanelSubController = "panel";

    // What the listeners say ("Sample_Controller.Volume 2"); the sample prefixes the frame.
    using Tell = std::function<void(const std::string&)>;
    // How many objects the loader shows now; the sample reads it off the screen.
    using PanelObjects = std::function<int()>;

    // clockStartMs: the sample clock's first time (milliseconds of UTC time), which the count-downs count from.
    ControlsPagesController(Tell tell, PanelObjects panelObjects, std::int64_t clockStartMs);

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The steps of the sample's script that the feature side takes.
    void SetVolumeSilently(float value);
    void ShowVisibility();
    void LoadPanel(const std::string& address);

    // "Sample_Controller.NAME".
    [[nodiscard]] static std::string FullId(const char* name);
    // A slider value as the lines print it: a whole number without decimals, else up to three decimals.
    [[nodiscard]] static std::string ValueText(float value);

private:
    Tell m_tell;
    PanelObjects m_panelObjects;
    std::shared_ptr<UI::Framework::TabViewElement> m_tabs;
    std::shared_ptr<UI::Framework::SliderElement> m_volume;
    std::shared_ptr<UI::Framework::CountDownElement> m_timer;
    std::shared_ptr<UI::Framework::CountDownElement> m_soon;
    std::shared_ptr<UI::Framework::AnimatorElement> m_animator;
    std::shared_ptr<UI::Framework::PrefabLoaderElement> m_panel;
};

} // namespace Ruvadi::App
