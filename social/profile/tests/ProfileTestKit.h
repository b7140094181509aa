#pragma once
// What the player profile's tests share: a UI manager that knows the controllers a test registers, records what
// is pushed and popped and answers the current screen a test sets, the services every controller stands on, and
// small readers of the elements' records. Test-only.

#include "avatar/tests/StubAvatarManager.h"
#include "avatar/ui/tests/CharacterTestKit.h"
#include "core/Singleton.h"
#include "core/constants/UIScreenConst.h"
#include "engine/tween/Animator.h"
#include "protocol/core/RuvadiClientSettings.msg.h"
#include "state/api/IConditionalManager.h"
#include "state/api/IPlayerManager.h"
#include "state/api/ISettingsManager.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/IController.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/controls/UIScreenHelper.h"
#include "ui/framework/elements/AnimatorElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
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
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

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

// The player's record as the profile reads it, and the code-name requests it was asked for (answered by the test).
class ProfilePlayer final : public State::IPlayerManager
{
public:
    std::string Alias = "Kit Marlowe";
    std::optional<std::string> Codename = std::string("kitm");
    std::int32_t Level = 1;
    std::optional<std::string> Id = std::string("a1b2c3d4e5");
    std::optional<Protos::Gmt::HeroAttributesProto> Attributes;
    struct CodenameRequest
    {
        std::string Desired;
        CodenameCallback Callback;
    };
    std::vector<CodenameRequest> CodenameRequests;

    [[nodiscard]] std::string PlayerAlias() const override { return Alias; }
    [[nodiscard]] std::optional<std::string> PlayerCodename() const override { return Codename; }
    [[nodiscard]] std::int32_t PlayerLevel() const override { return Level; }
    [[nodiscard]] std::optional<std::string> PlayerId() const override { return Id; }
    [[nodiscard]] std::optional<std::string> HelpshiftPlayerId() const override { return std::nullopt; }
    void SetPlayerCodename(const std::string& desired, CodenameCallback callback) override
    {
        CodenameRequests.push_back({desired, std::move(callback)});
    }
    [[nodiscard]] Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    [[nodiscard]] std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override { return Attributes; }
    [[nodiscard]] std::uint32_t PresetIndex() const override { return 0; }
};

// The avatar system as the panels read it: the held alias (none: no record held), the configuration templates,
// and the aliases it was asked to submit.
class ProfileAvatars final : public Avatar::Testing::StubAvatarManager
{
public:
    std::optional<std::string> Alias;
    std::optional<Protos::Gmt::AvatarConfigValuesProto> Config;
    std::optional<Protos::Gmt::AvatarUIConfigProto> Ui;
    std::vector<std::string> Submitted;

    [[nodiscard]] std::optional<std::string> PlayerAlias() const override { return Alias; }
    [[nodiscard]] const Protos::Gmt::AvatarConfigValuesProto* ConfigValues() const override
    {
        return Config ? &*Config : nullptr;
    }
    [[nodiscard]] const Protos::Gmt::AvatarUIConfigProto* UIConfig() const override { return Ui ? &*Ui : nullptr; }
    void SetAliasName(const std::string& desiredAlias, Callback) override { Submitted.push_back(desiredAlias); }
};

// Conditions by id: those in Holding hold, every other one does not.
class NamedConditions final : public State::IConditionalManager
{
public:
    std::set<std::string, std::less<>> Holding;
    [[nodiscard]] Core::Result<bool> Evaluate(const Protos::Gmt::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Core::Result<bool>::Fail(Core::ErrorCode::InvalidInput, "conditions are asked for by id");
    }
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view id,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Core::Result<bool>::Ok(Holding.contains(id));
    }
    [[nodiscard]] std::vector<std::string>
    FilterCharacterSetByCondition(const std::vector<std::string>&, const Protos::Gmt::ConditionalProto&) const override
    {
        return {};
    }
};

class PortraitSettings final : public State::ISettingsManager
{
public:
    PortraitSettings()
    {
        Settings.PortraitCdnUrlBase = "https://portraits.test";
        Settings.PortraitBucket = "ruvadi";
        Settings.PortraitSuffix = ".png";
    }
    [[nodiscard]] const Protos::GlobalSettingsProto* GetSettings() const override { return &Settings; }
    [[nodiscard]] const std::string& Sha1() const override { return m_sha1; }
    Protos::GlobalSettingsProto Settings;

private:
    std::string m_sha1;
};

// The state the hero profile and the panels read, each installed for the world's life; declare it after the
// stage and before the controllers.
struct ProfileWorld
{
    ProfilePlayer Player;
    Core::Singleton<State::IPlayerManager>::Restore PlayerSwap = Core::Singleton<State::IPlayerManager>::Temp(Player);
    Avatar::UI::Testing::SetRoster Roster;
    Core::Singleton<State::IRosterManager>::Restore RosterSwap = Core::Singleton<State::IRosterManager>::Temp(Roster);
    Avatar::UI::Testing::RecordInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    State::Rules::GmtStore Templates;
    Core::Singleton<State::IGmtManager>::Restore TemplatesSwap = Core::Singleton<State::IGmtManager>::Temp(Templates);
    ProfileAvatars Avatars;
    Core::Singleton<Avatar::IAvatarManager>::Restore AvatarsSwap =
        Core::Singleton<Avatar::IAvatarManager>::Temp(Avatars);
    NamedConditions Conditions;
    Core::Singleton<State::IConditionalManager>::Restore ConditionsSwap =
        Core::Singleton<State::IConditionalManager>::Temp(Conditions);
    PortraitSettings Settings;
    Core::Singleton<State::ISettingsManager>::Restore SettingsSwap =
        Core::Singleton<State::ISettingsManager>::Temp(Settings);

    void Hold(const std::string& item, int quantity)
    {
        auto& held = Inventory.Vault.emplace_back();
        held.RefViId = item;
        held.Quantity = quantity;
    }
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
