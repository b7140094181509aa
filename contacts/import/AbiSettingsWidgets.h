#pragma once
// The rows of the contact-import settings screen and the host of the phone-number flow it opens:
// - EditNameWidget: the account's full name (placeholder when empty); its button opens the full-name dialog in
//   settings mode, and a saved name is shown and handed to the screen's owner.
// - DiscoverabilitySettingWidget: whether contacts may find the player, over a ToggleSettingWidget whose change is
//   sent to the account settings.
// - ToggleSettingWidget: an on/off switch that shows the stored state until the server has accepted a change.
// - EditPhoneNumberWidget: the registered number (masked); its button runs the verification flow in
//   PhoneVerificationFlowSettingGuiController, as an update of the shown number or, when the account has none, as a
//   new number, and reads the changed number back.
// Every request that can change server state or that the row waits for blocks input until it completes (also on a
// transport failure, also when the row has gone). Main thread only.

#include "contacts/import/InputBlock.h"
#include "contacts/import/MaskedPhoneNumberInfo.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "login/gui/GuiController.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Text;
class Toggle;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class LocalizedText;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::AddressBookImport
{

// Sent on the main thread when the server has answered a discoverability change of the settings screen, for
// watchers such as the app's road.
struct EvtAbiDiscoverabilityChanged
{
    bool Requested = false;
    bool Stored = false;
    // The server's result name ("SUCCESS", "ERROR_..."), or "TRANSPORT" for a failed request.
    std::string Result;
};

} // namespace Corvane::Platform::AddressBookImport

namespace Corvane::Platform::AddressBookImport::Internal
{

class FullNameInputGuiController;
class MultiBackgroundToggle;
class PhoneNumberVerificationFlow;
class ServiceLocator;

class EditNameWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> FullNameInputGui;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> NameLabel;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> NamePlaceholderText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> NameTip;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> NameText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    [[nodiscard]] GuiFrameworkCommon::DynamicHeightController* DynamicHeightController() const;

    void Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    std::function<void(const std::string&)> onUpdateName, const std::string& currentName);
    // Bound to the row: the full-name dialog in settings mode, destroyed after its close.
    void OpenFullNameInputModal();
    [[nodiscard]] FullNameInputGuiController* FullNameInput() const;

private:
    void ShowName(const std::string& name);
    void UpdateFullName(const std::string& name);

    Fields m_fields;
    ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    std::function<void(const std::string&)> m_onUpdateName;
    Ruvadi::Engine::WeakRef<FullNameInputGuiController> m_fullNameInputInstance;
};

class ToggleSettingWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Toggle> Toggle;
        Ruvadi::Engine::WeakRef<MultiBackgroundToggle> BackgroundToggleControl;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> SettingDescription;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    // Shows isEnabled and sends each change the player makes to toggleFunc; its answer true applies the change.
    void Initialize(ServiceLocator& serviceLocator, bool isEnabled,
                    std::function<Promises::Future<bool>(bool)> toggleFunc);
    // The stored state, shown without a change event.
    void SetEnabled(bool isEnabled);
    // Bound to the toggle's change: back to the stored state until the function answers true for the value.
    void Toggle(bool value);
    [[nodiscard]] bool CurrentlyIsOn() const { return m_currentlyIsOn; }

private:
    Fields m_fields;
    std::function<Promises::Future<bool>(bool)> m_toggleFunc;
    bool m_currentlyIsOn = false;
};

class DiscoverabilitySettingWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DiscoverabilityLabel;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> DiscoverabilityTip;
        Ruvadi::Engine::WeakRef<ToggleSettingWidget> DiscoverabilityToggle;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    [[nodiscard]] GuiFrameworkCommon::DynamicHeightController* DynamicHeightController() const;

    void Initialize(ServiceLocator& serviceLocator, bool isEnabled);
    // The toggle's function: the consent alone is sent; true when the server stored it.
    [[nodiscard]] Promises::Future<bool> OnToggleDiscoverability(bool value);

protected:
    void OnDestroy() override;

private:
    Fields m_fields;
    ServiceLocator* m_serviceLocator = nullptr;
    std::shared_ptr<InputBlock> m_block;
};

// Hosts the verification flow for the settings screen: never opened itself; it closes when the flow has completed
// either way, and its owner destroys it (and with it the flow's screens, its children) after that close.
class PhoneVerificationFlowSettingGuiController final : public GuiFrameworkCommon::GuiController
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::Transform* GuiParent = nullptr; // the flow's screens are made under it
        Ruvadi::Engine::WeakRef<PhoneNumberVerificationFlow> NumberVerificationFlow;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] PhoneNumberVerificationFlow* Flow() const;

    void Initialize(ServiceLocator& serviceLocator);
    // The flow as SettingsUpdateNumberFlow of the number (none: the account has none and the flow runs as
    // NewNumberFlow). Fails at once without a flow.
    [[nodiscard]] Promises::Future<bool> Show(std::optional<MaskedPhoneNumberInfo> phoneNumberToUpdate);

private:
    Fields m_fields;
};

class EditPhoneNumberWidget final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> PhoneVerificationFlowSettingGui;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> NumberLabel;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText> NumberTip;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> NumberText;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    [[nodiscard]] GuiFrameworkCommon::DynamicHeightController* DynamicHeightController() const;

    // The number shown (none: the account has no number yet; the label stays empty).
    void Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                    std::optional<MaskedPhoneNumberInfo> currentMaskedPhoneNumber);
    // Bound to the row: the flow host, one at a time.
    void OpenPhoneNumberFlow();
    [[nodiscard]] const std::optional<MaskedPhoneNumberInfo>& CurrentMaskedPhoneNumber() const
    {
        return m_currentMaskedPhoneNumber;
    }
    [[nodiscard]] PhoneVerificationFlowSettingGuiController* FlowHost() const
    {
        return m_phoneVerificationFlowSettingInstance.Get();
    }

protected:
    void OnDestroy() override;

private:
    void ShowNumber();
    void OnCompletedPhoneNumberFlow();

    Fields m_fields;
    ServiceLocator* m_serviceLocator = nullptr;
    Ruvadi::Engine::Transform* m_modalParent = nullptr;
    Ruvadi::Engine::WeakRef<PhoneVerificationFlowSettingGuiController> m_phoneVerificationFlowSettingInstance;
    std::optional<MaskedPhoneNumberInfo> m_currentMaskedPhoneNumber;
    std::shared_ptr<InputBlock> m_block;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
