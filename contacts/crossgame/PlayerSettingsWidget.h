#pragma once
// The consent block of the own-profile settings and its rows:
// - PlayerSettingsWidget: reads the account settings and the completed social tutorials, then shows the last-played
//   row always, the code-name row when the feature flags allow it, the contact-list row when contact import is on and
//   its discoverability introduction was completed, and the full-name row when contact import is on and the account
//   has a name. A change sends that consent alone with the input blocked; the row shows the stored state until the
//   server has answered SUCCESS (the cached account settings are not changed by it).
// - ToggleSettingWidget: one switch whose background and checkmark take the on or off colour.
// - ChangeFullNameSettingWidget: the account's full name and the button that opens the full-name input screen (one at
//   a time), whose saved name it then shows.
// Every continuation checks that its widget still lives; every block is lowered once the request has completed, also
// when the widget has gone. Main thread only.

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/GuiFramework.h"
#include "contacts/crossgame/ProfileSettingRules.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class Image;
class ObjectTemplate;
class Text;
class Toggle;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::SocialClientApis
{
class IAccountSettingsService;
class IClientSettingsService;
class IOnboardingService;
} // namespace Corvane::Platform::SocialClientApis

namespace Corvane::Platform::CrossGameSocial::Internal
{

class ErrorControllerManager;
class LocalizedText;
class SettingsFullNameInputGuiController;

class ToggleSettingWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> SettingDescription;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> Toggle;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> Checkmark;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> ToggleBackground;
        Ruvadi::Engine::Color OffColor;
        Ruvadi::Engine::Color OnColor;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    void Initialize(const ServiceLocator& serviceLocator, bool isEnabled, std::function<void(bool)> onToggle);
    // The state shown, without a change event.
    void SetEnabled(bool isEnabled);
    // Bound to the toggle's change: hands the new value on.
    void Toggle(bool value);
    [[nodiscard]] bool IsOn() const;

private:
    Fields m_fields;
    std::function<void(bool)> m_onToggle;
};

class ChangeFullNameSettingWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> SettingsFullNameInput;
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> NameText;
        Ruvadi::Engine::WeakRef<LocalizedText> ChangeNameButtonText;
        Ruvadi::Engine::WeakRef<LocalizedText> ChangeNameDescription;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    // Shown only for a non-empty name.
    void Initialize(const ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    const std::string& currentName);
    // Bound to the change-name button: the input screen in settings mode, unless one is open.
    void OpenFullNameInputModal();
    void DestroyFullNameInput();
    [[nodiscard]] SettingsFullNameInputGuiController* FullNameInput() const;
    [[nodiscard]] std::string ShownName() const;

protected:
    void OnDestroy() override;

private:
    Fields m_fields;
    const ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    Ruvadi::Engine::WeakRef<SettingsFullNameInputGuiController> m_input;
};

class PlayerSettingsWidget final : public Ruvadi::Engine::Component
{
public:
    static constexpr std::string_view GET_SETTINGS_ERROR_KEY = "get_privacy_settings_error_message";
    static constexpr std::string_view SET_SETTINGS_ERROR_KEY = "set_privacy_settings_error_message";

    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<ToggleSettingWidget> LastPlayedSetting;
        Ruvadi::Engine::WeakRef<ToggleSettingWidget> CodeNameSetting;
        Ruvadi::Engine::WeakRef<ToggleSettingWidget> AbiVisibilitySetting;
        Ruvadi::Engine::WeakRef<ChangeFullNameSettingWidget> ChangeNameWidget;
        Ruvadi::Engine::WeakRef<DynamicHeightController> ToggleSettingsDynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    [[nodiscard]] DynamicHeightController* GetDynamicHeightController() const;

    // Succeeds when the rows are ready; fails (with the toast) when the settings or the tutorials cannot be read.
    [[nodiscard]] Promises::Future<> Initialize(const ServiceLocator& serviceLocator,
                                                Ruvadi::Engine::Transform* modalParent);

    void ToggleLastPlayed(bool value) { ToggleConsent(ConsentSetting::LastPlayed, value); }
    void ToggleShowCodeName(bool value) { ToggleConsent(ConsentSetting::CodeName, value); }
    void ToggleAbiVisibility(bool value) { ToggleConsent(ConsentSetting::ContactList, value); }

    // Watchers of the answers to consent changes (the app's road): the consent, the value asked for, and the
    // server's result name ("SUCCESS", "ERROR_UNKNOWN", ...) or "TRANSPORT" for a failed request.
    using ConsentAnswer = std::function<void(ConsentSetting, bool, std::string_view)>;
    void SetOnConsentAnswered(ConsentAnswer onAnswer) { m_onConsentAnswered = std::move(onAnswer); }

protected:
    void OnDestroy() override;

private:
    void HandleGetSettingsResponse(const ProfileSettingRules::AccountSettings& settings,
                                   const std::vector<ProfileSettingRules::TutorialType>& completed);
    void ToggleConsent(ConsentSetting consent, bool value);
    // No result: the request failed.
    void HandleSetAccountSettingsResponse(ConsentSetting consent, bool intendedValue,
                                          std::optional<ProfileSettingRules::SetResult> result);
    [[nodiscard]] ToggleSettingWidget* RowOf(ConsentSetting consent) const;
    // The row's stored state: the cached settings' consent with its default.
    [[nodiscard]] bool StoredState(ConsentSetting consent) const;
    void ShowError(std::string_view key) const;

    Fields m_fields;
    const ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    SocialClientApis::IAccountSettingsService* m_accountSettingsService = nullptr;
    SocialClientApis::ClientSettings m_clientSettings;
    std::shared_ptr<InputBlock> m_block;
    ConsentAnswer m_onConsentAnswered;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
