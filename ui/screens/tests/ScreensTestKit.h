#pragma once
// What the screen controllers' tests share: the services every controller stands on (a UI manager that records what
// is pushed and popped and hands out a colour configuration, the element registry, the frame loop, a clock and the
// popups), and helpers that tap a button and read a text's tokens. Test-only.

#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/testing/QuietPopupManager.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/ScreenRecordingUI.h"
#include "ui/framework/tests/SettableClock.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens::Testing
{

// Counts what the popups hand back to the popup manager.
class CountingPopups final : public Framework::Testing::QuietPopupManager
{
public:
    int Recalls = 0;
    int Unloads = 0;
    void RecallPopups() override { ++Recalls; }
    void UnloadPopupModel() override { ++Unloads; }
};

// The services every controller test stands on; declare it before the controller so that it outlives it.
struct ScreenStage
{
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<Framework::IElementRegistry>::Temp(Registry);
    Framework::Testing::RecordingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    Core::Testing::FakeFrameLoop Loop;
    Framework::Testing::ScreenRecordingUI Ui;
    Core::Singleton<Framework::IUIManager>::Restore UiSwap = Core::Singleton<Framework::IUIManager>::Temp(Ui);
    std::shared_ptr<Framework::Testing::SettableClock> Clock = std::make_shared<Framework::Testing::SettableClock>();
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    CountingPopups Popups;
    Core::Singleton<Framework::IPopupManager>::Restore PopupsSwap =
        Core::Singleton<Framework::IPopupManager>::Temp(Popups);
};

// What the button's control does on a tap: runs the element's click action, when it has one.
inline bool Click(const Framework::ButtonElement& button)
{
    const auto action = button.Data()._actionClick;
    if (!action)
        return false;
    action();
    return true;
}

// A text's tokens as "<type letter>:<key>" (a Number token of 4 is "n:4"), in order; none without tokens.
inline std::vector<std::string> Tokens(const Framework::TextElement& text)
{
    std::vector<std::string> tokens;
    const auto data = text.Data();
    if (data._references != nullptr)
        for (const auto& reference : *data._references)
            tokens.push_back(std::string(1, static_cast<char>(reference.Type())) + ":" + reference.Key());
    return tokens;
}

} // namespace Ruvadi::UI::Screens::Testing
