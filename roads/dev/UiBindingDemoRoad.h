#pragma once
// The binding demo on the app's road (--ui-binding-demo). Once landed it pushes the UI sample's screen ("uisample")
// through the UI manager and, 30 frames after the push, taps the third tab at the screen point (900, 2060) with a
// scripted touch. The screen stays on top until the run ends. It prints, once the sample's scene is up:
//
//     ui-binding: registered N controls of scene UISample
//     ui-binding: grp_locked forced inactive by its kill switch     (when the kill switch hid it)
//     ui-binding: portrait applied WxH                               (once the downloaded portrait shows)
//     ui-binding: grp_tabs selected I at frame F                     (each selection of the tabs)
//
// A component on a persistent object, a step of the run's RoadSteps until the tap's selection and the portrait are
// seen (or 300 frames after the push). Main thread only.

#include "app/common/AppOptions.h"
#include "roads/base/Road.h"

#include <cstdint>
#include <string_view>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class UiBindingDemoRoad final : public Road
{
public:
    static constexpr std::string_view kStep = "ui binding demo";
    static constexpr int kTapAfterFrames = 30;
    static constexpr int kGiveUpAfterFrames = 300;

    // Nothing without --ui-binding-demo.
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    UiBindingDemoRoad() : Road(kStep) {}

    void LateUpdate() override;

private:
    enum class Step
    {
        WaitForLanding,
        WaitForScene,
        Watching,
    };

    void Push();
    void SceneUp();
    void Watch();

    Step m_step = Step::WaitForLanding;
    std::int64_t m_pushedAtFrame = 0;
    int m_shownIndex = -1;
    bool m_portraitShown = false;
    bool m_tapSelected = false;
    bool m_tapScripted = false;
};

} // namespace Ruvadi::App
