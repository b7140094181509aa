#pragma once
// What the screen controllers' tests share: a UI manager that records what is pushed and popped and hands out a
// colour configuration, and the element registry and frame loop the elements need. Test-only.

#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/SettableClock.h"
#include "ui/screens/api/tests/QuietPopupManager.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens::Testing
{

class RecordingUi final : public Framework::IUIManager
{
public:
    std::vector<std::shared_ptr<Framework::UIScreenData>> Pushed;
    std::vector<bool> Pops; // each Pop's isPlayerExperienceQueue
    Framework::ColorConfig Colors;
    std::shared_ptr<Framework::UIScreenData> Current; // what CurrScreen answers; none unless a test sets it

    void Pop(bool isPlayerExperienceQueue) override { Pops.push_back(isPlayerExperienceQueue); }
    void Push(std::shared_ptr<Framework::UIScreenData> screenData) override { Pushed.push_back(std::move(screenData)); }
    [[nodiscard]] std::shared_ptr<Framework::UIScreenData> CurrScreen() const override { return Current; }
    Core::Result<void> RegisterUIControl(Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(Framework::IUIControl&) override {}
    [[nodiscard]] const Framework::ColorConfig* ColorConfig() const override { return &Colors; }
    [[nodiscard]] Framework::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return {}; }
    void RegisterController(std::shared_ptr<Framework::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<Framework::IElementId>) override {}
    void RemoveFloatingElement(const Framework::IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }
};

// Counts what the popups hand back to the popup manager.
class CountingPopups final : public QuietPopupManager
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
    RecordingUi Ui;
    Core::Singleton<Framework::IUIManager>::Restore UiSwap = Core::Singleton<Framework::IUIManager>::Temp(Ui);
    std::shared_ptr<Framework::Testing::SettableClock> Clock = std::make_shared<Framework::Testing::SettableClock>();
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    CountingPopups Popups;
    Core::Singleton<IPopupManager>::Restore PopupsSwap = Core::Singleton<IPopupManager>::Temp(Popups);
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
