#pragma once
// A UI manager for tests that shows nothing and answers empty: no controller, no colour configuration, every
// registration accepted, the current screen whatever the test puts in Current. Test kits derive from it and override
// only what they record.

#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Ruvadi::UI::Framework::Testing
{

class QuietUIManager : public IUIManager
{
public:
    std::shared_ptr<UIScreenData> Current;

    void Pop(bool) override {}
    void Push(std::shared_ptr<UIScreenData>) override {}
    [[nodiscard]] std::shared_ptr<UIScreenData> CurrScreen() const override { return Current; }
    Core::Result<void> RegisterUIControl(IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(IUIControl&) override {}
    [[nodiscard]] const Framework::ColorConfig* ColorConfig() const override { return nullptr; }
    [[nodiscard]] IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return {}; }
    void RegisterController(std::shared_ptr<IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<IElementId>) override {}
    void RemoveFloatingElement(const IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }
};

} // namespace Ruvadi::UI::Framework::Testing
