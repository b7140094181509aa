#pragma once
// The sequences sample's screen controller "Sample_Controller" (--controls-sample sequences): one tween element
// per cell of its screen, named as the cell (the pedestal's a dynamic one), with the contextual values its
// sequence reads, and the requests the sample makes of them. Each start is timed on the run's clock; its finish
// tells "Sample_Controller.NAME finished t=T" (T the seconds since that start) through the tell function it is made
// with. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
class DynamicTweenElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::App
{

class ControlsSequencesController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    // The cells' tween elements, in the screen's order; the pedestal's element is the dynamic one.
    static constexpr const char* kTweens[] = {
        "FillScale",     "Gradient",     "ScaleTo",      "ListScroll",    "SlideIn",   "Fader",      "Alpha",
        "AlphaFade",     "HomeFlyIn",    "MessagePanel", "MessageDetail", "Highlight", "CrimeFrame", "ScrollBack",
        "ScrollForward", "HeroModel",    "HeroStats",    "PlayerLevel",   "Unlock",    "ToRoster",   "PopupParts",
        "Pulse",         "SimpleReward", "HeroicReward", "NoMainReward",  "ShotsPanel"};
    static constexpr const char* kPedestal = "Pedestal";
    // The pulse loops until it is stopped.
    static constexpr const char* kPulse = "Pulse";
    // The pedestal brings this target of its four forward.
    static constexpr std::int32_t kPedestalTarget = 2;
    // The list scrolls to this row of its ten; the roster flight goes to this slot of three.
    static constexpr std::int32_t kScrollRow = 6;
    static constexpr std::int32_t kRosterSlot = 1;

    using Tell = std::function<void(const std::string&)>;
    using Now = std::function<double()>;

    ControlsSequencesController(Tell tell, Now now);

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // Every cell's sequence set up and started, in the screen's order; the pedestal is built between its element's
    // set-up (which selects its target) and its start.
    void StartAll(const std::function<void()>& buildPedestal);
    // The request of that name stopped (the pulse's end).
    void Stop(const std::string& name);

    // "Sample_Controller.NAME".
    [[nodiscard]] static std::string FullId(const char* name);

private:
    [[nodiscard]] std::function<void()> Finished(const std::string& name) const;

    Tell m_tell;
    Now m_now;
    std::vector<std::shared_ptr<UI::Framework::TweenElement>> m_tweens;
    std::shared_ptr<UI::Framework::DynamicTweenElement> m_pedestal;
};

} // namespace Ruvadi::App
