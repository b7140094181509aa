#pragma once
// What the player profile's tests share: a UI manager that knows the controllers a test registers, records what
// is pushed and popped and answers the current screen a test sets, the services every controller stands on, and
// small readers of the elements' records. Test-only.

#include "core/Singleton.h"
#include "core/constants/UIScreenConst.h"
#include "engine/tween/Animator.h"
#include "ui/framework/api/IController.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile::Testing
{

class ProfileUi final : public UI::Framework::IUIManager
{
public:
    std::map<std::string, std::shared_ptr<UI::Framework::IController>, std::less<>> Controllers;
    std::vector<std::shared_ptr<UI::Framework::UIScreenData>> Pushed;
    std::vector<bool> Pops; // each Pop's isPlayerExperienceQueue
    UI::Framework::ColorConfig Colors;
    std::shared_ptr<UI::Framework::UIScreenData> Current; // what CurrScreen answers; none unless a test sets it
    int Lookups = 0;

    void Pop(bool isPlayerExperienceQueue) override { Pops.push_back(isPlayerExperienceQueue); }
    void Push(std::shared_ptr<UI::Framework::UIScreenData> screenData) override
    {
        Pushed.push_back(std::move(screenData));
    }
    [[nodiscard]] std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override { return Current; }
    Core::Result<void> RegisterUIControl(UI::Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(UI::Framework::IUIControl&) override {}
    [[nodiscard]] const UI::Framework::ColorConfig* ColorConfig() const override { return &Colors; }
    [[nodiscard]] UI::Framework::IController* GetController(std::string_view id) const override
    {
        ++const_cast<ProfileUi*>(this)->Lookups;
        const auto found = Controllers.find(id);
        return found != Controllers.end() ? found->second.get() : nullptr;
    }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return {}; }
    void RegisterController(std::shared_ptr<UI::Framework::IController> ctrl) override
    {
        const std::string id = ctrl->Id();
        Controllers.emplace(id, std::move(ctrl));
    }
    void RegisterFloatingElement(std::shared_ptr<UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const UI::Framework::IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()> callback) override { callback(); }

    // Makes "playerprofile" (or another screen) the current one, with the contextual data given.
    void Show(std::string_view screenId, UI::Framework::UIScreenData::ContextMap context = {})
    {
        Current = std::make_shared<UI::Framework::UIScreenData>(std::string(screenId), std::move(context), true,
                                                                std::nullopt, false, std::string());
    }
};

// The services every profile controller stands on, with the profile's own UI manager in place of the screens'
// recording one; declare it before the controllers so that it outlives them.
struct ProfileStage
{
    UI::Screens::Testing::ScreenStage Screens;
    ProfileUi Ui;
    Core::Singleton<UI::Framework::IUIManager>::Restore UiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(Ui);
};

// The trigger an animator element was last asked for (none before the first).
inline std::optional<int> LastTrigger(const UI::Framework::AnimatorElement& animator)
{
    return animator.GetData()._animatorParamHash;
}

inline int Hash(std::string_view name)
{
    return Engine::Animator::StringToHash(name);
}

// Raises a named notification of the animator as its control does when a state reaches its mark.
inline bool Notify(const UI::Framework::AnimatorElement& animator, const std::string& id)
{
    const auto& actions = *animator.GetData().notificationDictionary;
    const auto found = actions.find(id);
    if (found == actions.end())
        return false;
    const auto action = found->second;
    action(UI::Framework::AnimatorUIControlNotification(id, {}, {}));
    return true;
}

} // namespace Ruvadi::Social::Profile::Testing
