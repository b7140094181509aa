#pragma once
// The element demo on the app's road (--element-demo). On the first frame after the landing it drives the demo
// controller's elements as a screen's feature code would: it sets the title three times ("first", "second",
// "third"), jumps the list to row 5, reports a click on the button as the button's control does and starts the
// tween. Probes standing in for the bound controls print what they are told:
//
//     element-demo: frame F txt_title notified "TEXT"          each notification of the title
//     element-demo: list_rows jump J during notification, K after
//     element-demo: btn_go clicked                              from the button's click action
//     trigger ui-interaction ID before|after                    each UI interaction trigger on the trigger bus
//
// With --tutorial-busy the fixture's tutorial step "Welcome" is started and its completion requested just before the
// click, so the click arrives while the completion is in flight and the tutorial gate drops it. A
// component on a persistent object, a step of the run's RoadSteps until its lines are printed. Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"
#include "state/rules/ITriggerListener.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class ElementDemoRoad final : public Road, private State::Rules::ITriggerListener
{
public:
    static constexpr std::string_view kStep = "element demo";
    // The fixture step kept busy by --tutorial-busy.
    static constexpr std::string_view kBusyTutorial = "Welcome";

    // Nothing without --element-demo.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    ElementDemoRoad() : Road(kStep) {}

    void LateUpdate() override;
    void OnDestroy() override;

    // The probes' callbacks.
    void OnTitleNotified();
    void OnRowsNotified();

private:
    enum class Step
    {
        WaitForLanding,
        WaitForTitle,
    };

    void Play();
    void TriggerAction(const Protos::Common::TriggerProto& triggerProto) override;

    Step m_step = Step::WaitForLanding;
    bool m_listening = false;
    // --tutorial-busy: a tutorial completion is in flight when the click arrives.
    bool m_tutorialBusy = false;
    int m_titleNotifications = 0;
    int m_jumpDuringNotification = -1;
    std::int64_t m_playedAtFrame = 0;
};

} // namespace Ruvadi::App
