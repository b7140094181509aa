#pragma once
// What the combat HUD's button tests stand on: a started runner on the test combat scene with the player's side
// holding the turn, lent to the service locator as the visuals manager's running fight; a registry that lists the
// elements under "CombatVisuals_Controller"; an empty template store (no ability describes itself); and a listener
// that writes down what the buttons announce. Test-only.

#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "combat/presentation/runner/tests/RunnerTestKit.h"
#include "combat/presentation/ui/CombatHudEvents.h"
#include "core/ChList.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation::Testing
{

inline constexpr const char* kHudController = "CombatVisuals_Controller";

// The visuals manager whose running fight is the test's runner.
class FightOfTest final : public QuietCombatVisualsManager
{
public:
    explicit FightOfTest(ICombatRunner* const* runner) : m_runner(runner) {}
    [[nodiscard]] ICombatRunner* Runner() const override { return *m_runner; }

private:
    ICombatRunner* const* m_runner;
};

// What the buttons announce, written down as text: "pressed melee_button", "ready Hero_Vex 1 ab01_button_0".
class RecordingHudObserver final
{
public:
    RecordingHudObserver()
    {
        m_subs = Ruvadi::Core::StaticCh<EvtHudButtonPressed>::Subscribe([this](const EvtHudButtonPressed& e)
                                                                        { Lines.push_back("pressed " + e.Button); });
        m_subs.Move(Ruvadi::Core::StaticCh<EvtHudAbilityReady>::Subscribe(
            [this](const EvtHudAbilityReady& e)
            { Lines.push_back("ready " + e.Character + " " + std::to_string(e.Slot) + " " + e.Button); }));
    }

    std::vector<std::string> Lines;

private:
    Ruvadi::Core::ChList m_subs;
};

// A runner whose player's side holds the turn, reached through the visuals manager as the buttons reach it.
class HudFixture : public RunnerFixture
{
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        StartRunner();
        LoadScene();
        MakeFriendly();
        m_fight = m_runner.get();
        Registry.RegisterController(kHudController);
    }
    void TearDown() override
    {
        Registry.Clear();
        m_fight = nullptr;
        RunnerFixture::TearDown();
    }
    // The enemy's turn: no button acts.
    void EndPlayerTurn() { m_runner->SetCurrentTurn(nullptr); }

    template <typename E> E* Find(const std::string& elementId)
    {
        return dynamic_cast<E*>(Registry.Lookup(std::string(kHudController) + "." + elementId));
    }

    UI::Framework::Testing::ListingRegistry Registry;
    Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Ruvadi::Core::Singleton<UI::Framework::IElementRegistry>::Temp(Registry);
    UI::Framework::Testing::RecordingTriggers Triggers; // the buttons' clicks are reported as UI interactions
    Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    State::Rules::GmtStore Templates;
    Ruvadi::Core::Singleton<State::IGmtManager>::Restore TemplatesSwap =
        Ruvadi::Core::Singleton<State::IGmtManager>::Temp(Templates);
    ICombatRunner* m_fight = nullptr;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore VisualsSwap =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(std::make_shared<FightOfTest>(&m_fight));
    RecordingHudObserver Road;
};

} // namespace Ruvadi::Combat::Presentation::Testing
