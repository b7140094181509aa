// The effect control: the play routine with its timed callback, the end trigger and the completion, the plays it
// refuses, callbacks that throw, a binding that plays again and a play stopped with its object.

#include "ui/controls/VFXUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/tween/ParticleSystem.h"
#include "ui/controls/tests/EffectTestScene.h"
#include "ui/framework/elements/VFXElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::VFXElement;
using Strings = std::vector<std::string>;

[[maybe_unused]] const Core::LogGroup& s_effectLog =
    Core::LogGroup::Create(VFXUIControl::kLogGroup, Core::LogLevel::Info);

constexpr const char* kTrigger = "trigger Fx_Controller.burst";

class EffectControl : public testing::Test
{
protected:
    EffectControl() { m_scene.Frame(); } // so that the frames of the tests all have the same time

    // The control on "burst", bound to Fx_Controller.burst, over a particle system of that run when given.
    VFXUIControl& Bind(double runSeconds, float callbackTime)
    {
        auto& object = m_scene.Object("burst");
        auto& control = object.AddComponent<VFXUIControl>();
        if (runSeconds > 0)
            control.SetParticleSystem(&m_scene.Particles(object, runSeconds));
        control.SetCallbackTime(callbackTime);
        control.SetId("Fx_Controller.burst");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }
    // A callback that notes the frame since the play it ran in, then does what it is told.
    std::function<void()> Noting(std::string what, std::function<void()> then = {})
    {
        return [this, what = std::move(what), then = std::move(then)]
        {
            m_scene.Events.push_back(what + "@" + std::to_string(m_frame));
            if (then)
                then();
        };
    }
    void Run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            ++m_frame;
            m_scene.Frame();
        }
    }

    Testing::EffectScene m_scene;
    std::shared_ptr<VFXElement> m_element = m_scene.Make<VFXElement>("Fx_Controller", "burst");
    Testing::GroupLog m_log{VFXUIControl::kLogGroup};
    int m_frame = 0; // frames since the play
};

// The particle system runs for 1 s; frames are 0.25 s, so it stops playing in frame 4 and the routine sees that in
// frame 5.
struct PlayCase
{
    const char* Name;
    double RunSeconds = 1.0; // 0: no particle system
    float CallbackTime = 0.5f;
    bool WithData = true;
    bool CallbackThrows = false;
    bool CompletionThrows = false;
    Strings Events{};
    const char* Logged = nullptr; // a piece of the one line the control logs, if any

    friend void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.Name; }
};

class EffectPlay : public EffectControl, public testing::WithParamInterface<PlayCase>
{
};

TEST_P(EffectPlay, CallsBackTriggersAndCompletesAsTheRecordAndTheTemplateSay)
{
    const PlayCase& c = GetParam();
    auto& control = Bind(c.RunSeconds, c.CallbackTime);
    const auto boom = []
    {
        throw std::runtime_error("listener broke");
    };
    if (c.WithData)
        m_element->Play(Noting("complete", c.CompletionThrows ? std::function<void()>(boom) : nullptr),
                        Noting("callback", c.CallbackThrows ? std::function<void()>(boom) : nullptr));
    else
        control.PlayVFX(std::nullopt);
    Run(8);

    EXPECT_EQ(m_scene.Events, c.Events);
    if (c.Logged == nullptr)
    {
        EXPECT_TRUE(m_log.Lines.empty());
    }
    else
    {
        ASSERT_EQ(m_log.Lines.size(), 1u);
        EXPECT_NE(m_log.Lines[0].find(c.Logged), std::string::npos) << m_log.Lines[0];
    }
    EXPECT_TRUE(control.IsRegistered());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectPlay,
    testing::Values(
        PlayCase{.Name = "CallbackAtItsTime", .Events = {"callback@2", kTrigger, "complete@5"}},
        PlayCase{.Name = "CallbackAtThePlay", .CallbackTime = 0.0f, .Events = {"callback@0", kTrigger, "complete@5"}},
        PlayCase{
            .Name = "CallbackAtTheEndOfTheRun", .CallbackTime = 1.0f, .Events = {"callback@4", kTrigger, "complete@5"}},
        PlayCase{.Name = "CallbackTimePastTheRun", .CallbackTime = 1.25f, .Events = {kTrigger, "complete@5"}},
        PlayCase{.Name = "NoParticleSystem", .RunSeconds = 0, .Logged = "No vfx to pay on burst"},
        PlayCase{.Name = "NoPlayData", .WithData = false, .Logged = "Incorrectly configured data on burst"},
        PlayCase{.Name = "CallbackThrows",
                 .CallbackThrows = true,
                 .Events = {"callback@2", kTrigger, "complete@5"},
                 .Logged = "the timed callback of effect control Fx_Controller.burst"},
        PlayCase{.Name = "CompletionThrows",
                 .CompletionThrows = true,
                 .Events = {"callback@2", kTrigger, "complete@5"},
                 .Logged = "the completion callback of effect control Fx_Controller.burst"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(EffectControl, ABindingToAnElementThatPlayedPlaysAgain)
{
    auto& control = Bind(1.0, 0.5);
    m_element->Play(Noting("complete"), {});
    Run(6);
    control.Unregister();
    m_frame = 0;
    EXPECT_TRUE(control.Register(false));
    Run(6);
    EXPECT_EQ(m_scene.Events, (Strings{kTrigger, "complete@5", kTrigger, "complete@5"}));
}

TEST_F(EffectControl, APlayStopsWithItsObject)
{
    auto& control = Bind(1.0, 0.5);
    m_element->Play(Noting("complete"), Noting("callback"));
    Run(1);
    control.Owner().SetActive(false);
    Run(8);
    EXPECT_TRUE(m_scene.Events.empty());
}

} // namespace
} // namespace Ruvadi::UI::Controls
