// The small parts of the combat interface: an action-point bar's animator triggers, the centred texts' sequence
// that keeps two empty fades and supports nothing else, the consumables button that opens the popup for the
// player's health, and the wave pip's colours with and without a colour configuration.

#include "combat/presentation/ui/ActionBarSubController.h"
#include "combat/presentation/ui/CombatCenterTextTweenSequence.h"
#include "combat/presentation/ui/ConsumablesScreenSonctoller.h"
#include "combat/presentation/ui/WavePipSubController.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "engine/tween/Animator.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/EvtConsumablePopupOpen.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/QuietUIManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
// The first part of each lookup path: controller, then the part's id, then the element, as in
// "CombatVisuals_Controller.wave_pip_1.pip".
constexpr const char* kParent = "CombatVisuals_Controller";

// Puts a test registry and a trigger recorder in place of the global ones for the length of a
// test. The parent controller is registered up front, before a test builds parts under it.
class CombatHudPartsTest : public testing::Test
{
protected:
    CombatHudPartsTest() { Registry.RegisterController(kParent); }
    ~CombatHudPartsTest() override { Registry.Clear(); }

    Ruvadi::Core::Testing::FakeFrameLoop Loop;
    F::Testing::ListingRegistry Registry;
    // Declared after Registry and so destroyed before it, which means the global registry is put
    // back while the temporary one still exists. The trigger pair below follows the same order.
    Ruvadi::Core::Singleton<F::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<F::IElementRegistry>::Temp(Registry);
    F::Testing::RecordingTriggers Triggers;
    Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
};

// Only a spent bar sets a trigger: Deactivate when animated, ImmediateInactive when not. For an
// available bar the animator is left without a parameter, whatever the animated flag says.
TEST_F(CombatHudPartsTest, ASpentActionPointsBarFadesOrJumpsOutAndAnAvailableOneIsLeftAlone)
{
    struct Case
    {
        bool Active;
        bool Animated;
        std::optional<int> Trigger;
    };
    const Case cases[] = {
        {true, true, std::nullopt},
        {true, false, std::nullopt},
        {false, true, Engine::Animator::StringToHash("Deactivate")},
        {false, false, Engine::Animator::StringToHash("ImmediateInactive")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.Active ? "active" : "spent") + (c.Animated ? ", animated" : ", at once"));
        // A new bar for each row, so a trigger set by an earlier row cannot be mistaken for this
        // one's.
        ActionBarSubController bar("meter_ap.bar_2", kParent);
        ASSERT_EQ(dynamic_cast<F::AnimatorElement*>(
                      Registry.Lookup("CombatVisuals_Controller.meter_ap.bar_2.apMeterAnimator")),
                  &bar.Animator());
        bar.SetActionActiveState(c.Active, c.Animated);
        EXPECT_EQ(bar.Animator().GetData()._animatorParamHash, c.Trigger);
        // The parameter's type is checked only when one was set, because an available bar has
        // none.
        if (c.Trigger)
            EXPECT_EQ(bar.Animator().GetData().ParameterType(), F::AnimatorControllerParameterType::Trigger);
    }
}

TEST_F(CombatHudPartsTest, TheConsumablesButtonOpensThePopupForThePlayersHealth)
{
    std::vector<F::EvtConsumablePopupOpen> opened;
    Ruvadi::Core::ChList sub = Ruvadi::Core::StaticCh<F::EvtConsumablePopupOpen>::Subscribe(
        [&](const F::EvtConsumablePopupOpen& e) { opened.push_back(e); });
    // The fixture registers only the combat visuals controller, so this one's id is registered
    // before the controller is built.
    Registry.RegisterController(ConsumablesScreenSonctoller::CONTROLLER_ID);
    ConsumablesScreenSonctoller controller;
    EXPECT_EQ(controller.Id(), "Consumables_Screen_Controller");
    auto* button = dynamic_cast<F::ButtonElement*>(Registry.Lookup("Consumables_Screen_Controller.btn_consumables"));
    ASSERT_EQ(button, &controller.ConsumablesButton());
    button->OnInteraction(button->Id(), F::InteractionType::Click);
    // One click must open the popup exactly once; the assertion also guards the element access
    // below.
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].Mode, F::EvtConsumablePopupOpen::ConsumablePopupMode::PLAYER_HEALTH_INCREASE);
    EXPECT_EQ(opened[0].CharacterId, "PlayerAvatar");
    // The button is the controller's only field element.
    EXPECT_EQ(controller.FieldElements().size(), 1U);
}

// ColorConfig returns null until a test fills Config, and reads it again on each call, so one
// manager serves both halves of the test.
class ConfiguredUIManager final : public F::Testing::QuietUIManager
{
public:
    [[nodiscard]] const F::ColorConfig* ColorConfig() const override { return Config.get(); }
    std::shared_ptr<F::ColorConfig> Config;
};

TEST_F(CombatHudPartsTest, AWavePipTakesTheConfiguredColoursOrNoneWithoutAConfiguration)
{
    // The test keeps its own handle on the manager, so it can add the configuration after the
    // manager has been installed.
    auto ui = std::make_shared<ConfiguredUIManager>();
    Ruvadi::Core::Singleton<F::IUIManager>::Restore uiSwap = Ruvadi::Core::Singleton<F::IUIManager>::Temp(ui);
    {
        // Without a configuration both states give a fully transparent black instead of reading
        // through a null pointer.
        WavePipSubController bare("wave_pip_0", kParent);
        bare.SetStatus(false);
        EXPECT_EQ(bare.Pip().Data()._color, (Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
        bare.SetStatus(true);
        EXPECT_EQ(bare.Pip().Data()._color, (Engine::Color{0.0f, 0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(bare.Pip().Data()._imagePath, "") << "the pip has no image of its own";
    }
    ui->Config = std::make_shared<F::ColorConfig>();
    // The two colours differ, so a mix-up of active and inactive would fail the checks below.
    ui->Config->EnemyWavePipActive = Engine::Color{1.0f, 0.5f, 0.0f, 1.0f};
    ui->Config->EnemyWavePipInactive = Engine::Color{0.2f, 0.2f, 0.2f, 1.0f};
    WavePipSubController pip("wave_pip_1", kParent);
    ASSERT_EQ(dynamic_cast<F::ImageElement*>(Registry.Lookup("CombatVisuals_Controller.wave_pip_1.pip")), &pip.Pip());
    pip.SetStatus(true);
    EXPECT_EQ(pip.Pip().Data()._color, ui->Config->EnemyWavePipActive);
    // Set after the active state on the same pip, so the colour has to change and not just be
    // right the first time.
    pip.SetStatus(false);
    EXPECT_EQ(pip.Pip().Data()._color, ui->Config->EnemyWavePipInactive);
}

TEST(CombatCenterTextTweenSequenceTest, KeepsTwoEmptyPausedFadesAndPlaysNothing)
{
    UI::Controls::Tweens::Testing::SequenceScene scene;
    auto& sequence = scene.Object("center_text").AddComponent<CombatCenterTextTweenSequence>();
    // Setup creates both fades, which must exist but stay paused.
    ASSERT_TRUE(sequence.Setup());
    EXPECT_TRUE(sequence.FadeOutSequence().IsActive());
    EXPECT_TRUE(sequence.FadeInSequence().IsActive());
    EXPECT_FALSE(sequence.FadeOutSequence().IsPlaying());
    EXPECT_FALSE(sequence.FadeInSequence().IsPlaying());

    // Play accepts the request, yet the callback that would raise Finished is never called. Code
    // that waits for this sequence to finish would wait forever.
    ASSERT_TRUE(sequence.Play(scene.Counter()));
    scene.Settle();
    // Ten frames of 0.5 give a running tween ample time to end, so a count of 0 is not just a
    // matter of timing.
    scene.Frames(10, 0.5);
    EXPECT_EQ(scene.Finished, 0) << "the finish is never reported";
    EXPECT_TRUE(sequence.FadeOutSequence().IsActive()) << "completed or not, the fades are kept";

    using UI::Controls::Tweens::ITweenSequence;
    // The unsupported operations answer with a result that can be recognised as not implemented,
    // so a caller can tell them from ones that worked.
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.SetContextualData({})));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.Stop()));
    EXPECT_TRUE(ITweenSequence::IsNotImplemented(sequence.Reset()));
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
