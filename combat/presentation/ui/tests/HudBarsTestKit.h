#pragma once
// What the floating bars' and the reward screen's tests stand on: the control scene of the UI framework's tests
// (a UI manager that lists the controllers' elements and records control registrations, the frame loop, a template
// store and an engine runtime), the clock the tween watches read, the trigger bus their ends report to, a popup
// manager that counts the ends of reward sequences and a fight's owner with no fight running, each installed in the
// locator for the stage's lifetime. Declare it before what it serves. Test-only.

#include "combat/presentation/api/tests/QuietCombatVisualsManager.h"
#include "core/Singleton.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/SettableClock.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <variant>

namespace Ruvadi::Combat::Presentation::Testing
{

class CountingRewardPopups final : public UI::Framework::Testing::QuietPopupManager
{
public:
    int Finished = 0;
    void FinishRewardSequence() override { ++Finished; }
};

struct HudStage
{
    UI::Framework::Testing::ControlScene Scene;
    std::shared_ptr<UI::Framework::Testing::SettableClock> Clock =
        std::make_shared<UI::Framework::Testing::SettableClock>();
    Ruvadi::Core::Singleton<State::IClockManager>::Restore ClockSwap =
        Ruvadi::Core::Singleton<State::IClockManager>::Temp(Clock);
    UI::Framework::Testing::RecordingTriggers Triggers;
    Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Ruvadi::Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    CountingRewardPopups Popups;
    Ruvadi::Core::Singleton<UI::Framework::IPopupManager>::Restore PopupsSwap =
        Ruvadi::Core::Singleton<UI::Framework::IPopupManager>::Temp(Popups);
    QuietCombatVisualsManager Visuals;
    Ruvadi::Core::Singleton<ICombatVisualsManager>::Restore VisualsSwap =
        Ruvadi::Core::Singleton<ICombatVisualsManager>::Temp(Visuals);

    HudStage(std::initializer_list<const char*> controllers)
    {
        for (const char* id : controllers)
            Scene.Manager().AddController(id);
    }
};

// What a tween's control does when its sequence has played: report the end to the element.
inline void FinishTween(UI::Framework::TweenElement& tween)
{
    tween.OnInteraction();
}

// The int the tween's contextual data holds under the key; -1 without it.
inline std::int32_t ContextInt(const UI::Framework::TweenElement& tween, const char* key)
{
    const auto data = tween.GetData()._contextualData;
    if (data == nullptr)
        return -1;
    const auto found = data->find(key);
    if (found == data->end())
        return -1;
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : -1;
}

} // namespace Ruvadi::Combat::Presentation::Testing
