/*
 * Fills the rows of the settings screen and carries a player's change from a row to a dialog or
 * the server and back into the row. Initialize has to come first: until it has stored the locator,
 * the name and phone buttons do nothing and the discoverability change is answered with false.
 * Work that finishes later reaches its row through a weak reference checked on arrival, so a row
 * destroyed in the meantime is skipped. The rows that send requests themselves share an input
 * block between the row and the completion callback, and both ends lower it.
 */
#include "contacts/import/AbiSettingsWidgets.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/FullNameInputGuiController.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/MakeFrom.h"
#include "contacts/import/MultiBackgroundToggle.h"
#include "contacts/import/PhoneNumberUtil.h"
#include "contacts/import/PhoneNumberVerificationFlow.h"
#include "contacts/import/UserAccountService.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/IAccountSettingsService.h"

#include <stdexcept>

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

using Promises::Future;
using Promises::PromiseUtil;
using Ruvadi::Engine::MakeWeakRef;
using SetResult = Platform::Internal::Protos::SetAccountSettingsOutProto::Types::Result;

constexpr const char* kGenericErrorKey = "abi_generic_error";

void Localize(const Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizedText>& text, ServiceLocator& locator)
{
    if (auto* live = text.Get())
        live->Initialize(locator.TryGet<GuiFrameworkCommon::LocalizationManager>(), {});
}

void Rebuild(const Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController>& height)
{
    if (auto* live = height.Get())
        live->Rebuild();
}

// Does nothing without a locator or an error manager, so callers can report a failure without
// checking for either. The discoverability row asks for an error that dismisses itself, the phone
// row for one that does not.
void ShowError(ServiceLocator* locator, const char* key, bool autoDismiss)
{
    if (locator == nullptr)
        return;
    if (auto* errors = locator->TryGet<ErrorControllerManager>())
        errors->Show(key, autoDismiss);
}

GuiFrameworkCommon::InputEventService* InputOf(ServiceLocator* locator)
{
    return locator != nullptr ? locator->TryGet<GuiFrameworkCommon::InputEventService>() : nullptr;
}

} // namespace

// Name row.

GuiFrameworkCommon::DynamicHeightController* EditNameWidget::DynamicHeightController() const
{
    return m_fields.DynamicHeightController.Get();
}

FullNameInputGuiController* EditNameWidget::FullNameInput() const
{
    return m_fullNameInputInstance.Get();
}

void EditNameWidget::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                std::function<void(const std::string&)> onUpdateName, const std::string& currentName)
{
    m_serviceLocator = &serviceLocator;
    m_modalParent = modalParent;
    m_onUpdateName = std::move(onUpdateName);
    Localize(m_fields.NameLabel, serviceLocator);
    Localize(m_fields.NamePlaceholderText, serviceLocator);
    Localize(m_fields.NameTip, serviceLocator);
    ShowName(currentName);
    // Runs last, after the texts are set and either the name or the placeholder is switched on, so
    // the rebuild sees the row's final content.
    Rebuild(m_fields.DynamicHeightController);
}

// Switches whole game objects, so at most one of the two is active when both exist: "Ann" shows
// the name and hides the placeholder, an empty name does the reverse.
void EditNameWidget::ShowName(const std::string& name)
{
    if (auto* text = m_fields.NameText.Get())
    {
        text->SetText(name);
        text->Owner().SetActive(!name.empty());
    }
    if (auto* placeholder = m_fields.NamePlaceholderText.Get())
        placeholder->Owner().SetActive(name.empty());
}

void EditNameWidget::OpenFullNameInputModal()
{
    if (m_serviceLocator == nullptr)
        return;
    auto* dialog = MakeFrom<FullNameInputGuiController>(GetRuntime(), m_fields.FullNameInputGui.get(), m_modalParent);
    if (dialog == nullptr)
    {
        AbiLog::Error("The settings screen has no full-name dialog");
        return;
    }
    m_fullNameInputInstance = MakeWeakRef(dialog);
    const auto self = MakeWeakRef(this);
    const auto weakDialog = MakeWeakRef(dialog);
    // The dialog and this row can go in either order, so both callbacks hold weak references. The
    // first destroys the dialog's object if it is still there; the second drops a saved name when
    // the row has gone.
    dialog->Initialize(
        *m_serviceLocator, true,
        [weakDialog]
        {
            if (auto* live = weakDialog.Get())
                live->GetRuntime().Destroy(live->Owner());
        },
        [self](const std::string& name)
        {
            if (auto* row = self.Get())
                row->UpdateFullName(name);
        },
        {});
    dialog->Open();
}

void EditNameWidget::UpdateFullName(const std::string& name)
{
    // The owner's callback is optional, and calling an empty std::function would throw
    // std::bad_function_call.
    if (m_onUpdateName)
        m_onUpdateName(name);
    ShowName(name);
}

// Toggle row.

void ToggleSettingWidget::Initialize(ServiceLocator& serviceLocator, bool isEnabled,
                                     std::function<Future<bool>(bool)> toggleFunc)
{
    m_toggleFunc = std::move(toggleFunc);
    Localize(m_fields.SettingDescription, serviceLocator);
    SetEnabled(isEnabled);
    if (auto* toggle = m_fields.Toggle.Get())
    {
        // Without this, a second Initialize would leave two listeners and one press would send two
        // changes. It also drops listeners that other code has added to this toggle.
        toggle->OnValueChanged().RemoveAllListeners();
        toggle->OnValueChanged().AddListener(
            [self = MakeWeakRef(this)](bool value)
            {
                if (auto* row = self.Get())
                    row->Toggle(value);
            });
    }
}

// The only place here that changes m_currentlyIsOn. The switch is set silently because a change
// event would come back through the listener into Toggle and send the value to the server again.
void ToggleSettingWidget::SetEnabled(bool isEnabled)
{
    m_currentlyIsOn = isEnabled;
    if (auto* toggle = m_fields.Toggle.Get())
        UiExt::SetValueWithoutInvokingOnValueChange(*toggle, isEnabled);
    if (auto* background = m_fields.BackgroundToggleControl.Get())
        background->Toggle(isEnabled); // the toggle holds the value already: only the background changes
}

// With a stored state of off, a press turns the switch on and arrives here as true. The switch
// goes back to off at once and m_toggleFunc is asked for true. If it answers true,
// SetEnabled(true) moves the switch, the background and m_currentlyIsOn together. If it answers
// false or fails, all three are still at off, so nothing has to be rolled back.
void ToggleSettingWidget::Toggle(bool value)
{
    if (auto* toggle = m_fields.Toggle.Get())
        UiExt::SetValueWithoutInvokingOnValueChange(*toggle, m_currentlyIsOn);
    if (!m_toggleFunc)
        return;
    m_toggleFunc(value)
        .OnSucceeded(
            [self = MakeWeakRef(this), value](bool accepted)
            {
                if (auto* row = self.Get(); row != nullptr && accepted)
                    row->SetEnabled(value);
            })
        .Dispose();
}

// Discoverability row.

GuiFrameworkCommon::DynamicHeightController* DiscoverabilitySettingWidget::DynamicHeightController() const
{
    return m_fields.DynamicHeightController.Get();
}

void DiscoverabilitySettingWidget::Initialize(ServiceLocator& serviceLocator, bool isEnabled)
{
    m_serviceLocator = &serviceLocator;
    Localize(m_fields.DiscoverabilityLabel, serviceLocator);
    Localize(m_fields.DiscoverabilityTip, serviceLocator);
    if (auto* toggle = m_fields.DiscoverabilityToggle.Get())
        toggle->Initialize(serviceLocator, isEnabled,
                           [self = MakeWeakRef(this)](bool value)
                           {
                               // A row that has gone answers false, which the toggle treats like a
                               // refused change and keeps its stored state.
                               auto* row = self.Get();
                               return row != nullptr ? row->OnToggleDiscoverability(value)
                                                     : PromiseUtil::GetSucceededFuture(false);
                           });
    Rebuild(m_fields.DynamicHeightController);
}

// Folds every outcome into a bool: a missing service, a refused change and a transport failure all
// succeed with false, and only a SUCCESS result gives true. The toggle can therefore do with a
// success handler alone, and the error is shown here, where the cause is known.
Future<bool> DiscoverabilitySettingWidget::OnToggleDiscoverability(bool value)
{
    auto* account =
        m_serviceLocator != nullptr ? m_serviceLocator->TryGet<SocialClientApis::IAccountSettingsService>() : nullptr;
    if (account == nullptr)
    {
        ShowError(m_serviceLocator, kGenericErrorKey, true);
        return PromiseUtil::GetSucceededFuture(false);
    }
    auto block = InputBlock::Raise(InputOf(m_serviceLocator));
    // The row keeps the block so that OnDestroy can lower it while the request is still pending;
    // the copy captured by the completion callback keeps it alive when the row has gone.
    m_block = block;
    Future<bool> answer;
    auto promise = Promises::Promise<bool>::Create(answer);
    ServiceLocator* locator = m_serviceLocator;
    // The locator outlives the screen's rows; the toast is shown only while the row lives.
    account->SetAccountSettings(std::nullopt, std::nullopt, std::nullopt, value, "")
        .OnSucceeded(
            [self = MakeWeakRef(this), locator, value,
             promise](const Platform::Internal::Protos::SetAccountSettingsOutProto& r) mutable
            {
                const bool stored = r.Result == SetResult::SUCCESS;
                // Sent even when the row has gone, since the server has answered and watchers need
                // the outcome either way. Only the error below depends on the row.
                Ruvadi::Core::StaticCh<EvtAbiDiscoverabilityChanged>::Send(EvtAbiDiscoverabilityChanged{
                    value, stored, std::string(Ruvadi::Protocol::EnumNameOrNumber(r.Result))});
                if (!stored && self.Get() != nullptr)
                    ShowError(locator, kGenericErrorKey, true);
                promise.CompleteSucceeded(stored);
            })
        .OnFailed(
            [self = MakeWeakRef(this), locator, promise, value](const Promises::ExceptionPtr&) mutable
            {
                Ruvadi::Core::StaticCh<EvtAbiDiscoverabilityChanged>::Send(
                    EvtAbiDiscoverabilityChanged{value, false, "TRANSPORT"});
                if (self.Get() != nullptr)
                    ShowError(locator, kGenericErrorKey, true);
                promise.CompleteSucceeded(false);
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
    return answer;
}

// Gives input back at once when the row goes before the answer arrives. The completion callback
// still calls Lower afterwards, and m_block is not cleared after a finished request, so Lower has
// to accept repeated calls.
void DiscoverabilitySettingWidget::OnDestroy()
{
    if (m_block)
        m_block->Lower();
}

// Flow host.

PhoneNumberVerificationFlow* PhoneVerificationFlowSettingGuiController::Flow() const
{
    return m_fields.NumberVerificationFlow.Get();
}

void PhoneVerificationFlowSettingGuiController::Initialize(ServiceLocator& serviceLocator)
{
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    if (auto* flow = m_fields.NumberVerificationFlow.Get())
        flow->Initialize(serviceLocator, m_fields.GuiParent);
}

Future<bool> PhoneVerificationFlowSettingGuiController::Show(std::optional<MaskedPhoneNumberInfo> phoneNumberToUpdate)
{
    auto* flow = m_fields.NumberVerificationFlow.Get();
    if (flow == nullptr)
        return PromiseUtil::GetFailedFuture<bool>(std::make_shared<std::runtime_error>("The flow host has no flow"));
    // An account without a number registers one instead of updating a missing entry.
    const auto type =
        phoneNumberToUpdate ? PhoneNumberFlowType::SettingsUpdateNumberFlow : PhoneNumberFlowType::NewNumberFlow;
    // The close hangs on completion rather than success, so a failed flow closes the host as well.
    // That close then fires the listener added in OpenPhoneNumberFlow, which destroys the host's
    // object.
    Future<bool> shown = flow->Show(type, std::move(phoneNumberToUpdate));
    (void)shown.OnCompleted(
        [self = MakeWeakRef(this)]
        {
            if (auto* host = self.Get())
                host->Close();
        });
    return shown;
}

// Phone row.

GuiFrameworkCommon::DynamicHeightController* EditPhoneNumberWidget::DynamicHeightController() const
{
    return m_fields.DynamicHeightController.Get();
}

void EditPhoneNumberWidget::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                       std::optional<MaskedPhoneNumberInfo> currentMaskedPhoneNumber)
{
    m_serviceLocator = &serviceLocator;
    m_modalParent = modalParent;
    m_currentMaskedPhoneNumber = std::move(currentMaskedPhoneNumber);
    Localize(m_fields.NumberLabel, serviceLocator);
    Localize(m_fields.NumberTip, serviceLocator);
    ShowNumber();
    Rebuild(m_fields.DynamicHeightController);
}

// Without a number the text is set to empty rather than left alone, so nothing from the template
// or an earlier number stays visible.
void EditPhoneNumberWidget::ShowNumber()
{
    if (auto* text = m_fields.NumberText.Get())
        text->SetText(m_currentMaskedPhoneNumber ? m_currentMaskedPhoneNumber->MaskedPhoneNumber : std::string());
}

void EditPhoneNumberWidget::OpenPhoneNumberFlow()
{
    // The reference stays alive from the creation of the host until its object is destroyed after
    // the close, so a second press in that time is ignored. Once the host is gone the button works
    // again.
    if (m_phoneVerificationFlowSettingInstance.IsAlive() || m_serviceLocator == nullptr)
        return;
    auto* host = MakeFrom<PhoneVerificationFlowSettingGuiController>(
        GetRuntime(), m_fields.PhoneVerificationFlowSettingGui.get(), m_modalParent);
    if (host == nullptr)
    {
        AbiLog::Error("The settings screen has no phone-number flow");
        return;
    }
    m_phoneVerificationFlowSettingInstance = MakeWeakRef(host);
    host->Initialize(*m_serviceLocator);
    const auto weakHost = MakeWeakRef(host);
    // Added before Show, because a flow that completes at once can close the host during that
    // call, and a listener added later could miss it.
    host->OnCloseComplete().AddListener(
        [weakHost]
        {
            if (auto* live = weakHost.Get())
                live->GetRuntime().Destroy(live->Owner());
        });
    const auto self = MakeWeakRef(this);
    ServiceLocator* locator = m_serviceLocator;
    // Show receives a copy, so the row's own number keeps its id for the match after the flow. An
    // answer of false leaves the row as it is without an error; only a failed future shows one.
    host->Show(m_currentMaskedPhoneNumber)
        .OnSucceeded(
            [self](bool verified)
            {
                if (auto* row = self.Get(); row != nullptr && verified)
                    row->OnCompletedPhoneNumberFlow();
            })
        .OnFailed(
            [self, locator](const Promises::ExceptionPtr&)
            {
                if (self.Get() != nullptr)
                    ShowError(locator, kGenericErrorKey, false);
            })
        .Dispose();
}

// The flow answers with a bare bool, so the changed number has to be read back from the account.
// The locator is used unchecked because the only way here is through OpenPhoneNumberFlow, which
// returns early without one.
void EditPhoneNumberWidget::OnCompletedPhoneNumberFlow()
{
    auto* accounts = m_serviceLocator->TryGet<UserAccountService>();
    if (accounts == nullptr)
    {
        ShowError(m_serviceLocator, kGenericErrorKey, false);
        return;
    }
    auto block = InputBlock::Raise(InputOf(m_serviceLocator));
    m_block = block;
    const auto self = MakeWeakRef(this);
    ServiceLocator* locator = m_serviceLocator;
    accounts->GetMaskedPhoneNumbers()
        .OnSucceeded(
            [self](const std::vector<MaskedPhoneNumberInfo>& numbers)
            {
                auto* row = self.Get();
                if (row == nullptr)
                    return;
                if (!row->m_currentMaskedPhoneNumber)
                {
                    // A new number: the account's first is the one just registered.
                    row->m_currentMaskedPhoneNumber = PhoneNumberUtil::SelectMaskedPhoneNumber(numbers);
                    row->ShowNumber();
                    return;
                }
                // Matched by id, since the masked text is the part that may have changed. If the
                // row holds id B and the account returns A with "**11" and B with "**22", the row
                // takes "**22". The loop has no early exit, so the last entry with the id wins.
                const MaskedPhoneNumberInfo* match = nullptr;
                for (const auto& number : numbers)
                    if (number.Id == row->m_currentMaskedPhoneNumber->Id)
                        match = &number;
                Debugging::Assert::That(match != nullptr, "No number from server has id matching updated number");
                // Only the text is replaced; the entry and its id stay, so the next press opens an
                // update flow again.
                row->m_currentMaskedPhoneNumber->MaskedPhoneNumber =
                    match != nullptr ? match->MaskedPhoneNumber : std::string();
                row->ShowNumber();
            })
        .OnFailed(
            [self, locator](const Promises::ExceptionPtr&)
            {
                if (self.Get() != nullptr)
                    ShowError(locator, kGenericErrorKey, false);
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

// Covers a read-back still pending when the row is destroyed, under the same rule of repeated
// Lower calls as in the discoverability row.
void EditPhoneNumberWidget::OnDestroy()
{
    if (m_block)
        m_block->Lower();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
