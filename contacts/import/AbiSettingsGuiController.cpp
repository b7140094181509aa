/*
 * Fills the settings screen from two concurrent requests and keeps it hidden until the results are
 * laid out. Initialize prepares texts and height tracking, blocks input, then waits for the masked
 * phone numbers and the account settings together; success fills the three rows and leads to
 * Reveal, failure shows a generic error and leaves the screen hidden. Callbacks hold the screen
 * weakly, as it may be destroyed while requests run. The input block is shared between the
 * completion callback and OnDestroy.
 */
#include "contacts/import/AbiSettingsGuiController.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/common/UiExt.h"
#include "contacts/import/AbiSettingsWidgets.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/InputBlock.h"
#include "contacts/import/PhoneNumberUtil.h"
#include "contacts/import/UserAccountService.h"
#include "engine/ui/CanvasGroup.h"
#include "login/gui/DynamicHeightController.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/gui/LocalizedText.h"
#include "login/gui/Scheduler.h"
#include "platform/promises/PromiseUtil.h"
#include "social/client/IAccountSettingsService.h"

#include <stdexcept>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Internal
{

using Promises::PromiseUtil;
using Ruvadi::Engine::MakeWeakRef;
using ConsentStatus = Platform::Internal::Protos::SocialSettings::Types::ConsentStatus;

void AbiSettingsGuiController::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent,
                                          std::function<void(const std::string&)> onUpdateName)
{
    // The base gets the input service first, because the block raised further down asks the base
    // for it.
    GuiController::Initialize(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    auto* texts = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    for (const auto* text : {&m_fields.TitleText, &m_fields.CloseButtonText})
        if (auto* live = text->Get())
            live->Initialize(texts, {});
    if (auto* height = m_fields.DynamicHeightController.Get())
    {
        // Rows are linked before they are filled, so that height changes caused by filling them
        // reach the panel. A row that is absent or has no height controller is skipped.
        if (auto* row = m_fields.EditNameSettingWidget.Get(); row != nullptr && row->DynamicHeightController())
            height->ListenToChild(*row->DynamicHeightController());
        if (auto* row = m_fields.DiscoverabilitySettingWidget.Get(); row != nullptr && row->DynamicHeightController())
            height->ListenToChild(*row->DynamicHeightController());
        if (auto* row = m_fields.EditPhoneNumberWidget.Get(); row != nullptr && row->DynamicHeightController())
            height->ListenToChild(*row->DynamicHeightController());
    }
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, false);

    auto* accounts = serviceLocator.TryGet<UserAccountService>();
    auto* settingsService = serviceLocator.TryGet<SocialClientApis::IAccountSettingsService>();
    auto* errors = serviceLocator.TryGet<ErrorControllerManager>();
    const auto weakErrors = MakeWeakRef(errors);
    // Leaves before the input block is raised, so nothing needs lowering on this path; the screen
    // stays hidden.
    if (accounts == nullptr || settingsService == nullptr)
    {
        if (errors != nullptr)
            errors->Show(GenericErrorKey, false);
        return;
    }
    auto block = InputBlock::Raise(GetInputEventService());
    // The member lets OnDestroy lower the block while requests still run. It is not cleared after
    // completion, so Lower can be called twice on one block and has to tolerate that.
    m_block = block;

    // Filled by the futures below; the success callback captures both holders, which keeps the
    // values alive until the rows are set.
    std::shared_ptr<PromiseUtil::ReferenceWrapper<std::vector<MaskedPhoneNumberInfo>>> numbers;
    std::shared_ptr<PromiseUtil::ReferenceWrapper<Platform::Internal::Protos::AccountSettingsProto>> settings;
    auto numbersDone = PromiseUtil::AsUntypedFutureThenDisposeParams(accounts->GetMaskedPhoneNumbers(), numbers);
    auto settingsDone = PromiseUtil::AsUntypedFutureThenDisposeParams(settingsService->GetAccountSettings(), settings);
    auto both = PromiseUtil::WhenAll({numbersDone, settingsDone});
    numbersDone.Dispose();
    settingsDone.Dispose();
    const auto self = MakeWeakRef(this);
    // Held as a plain pointer, so the locator must outlive the requests.
    ServiceLocator* locator = &serviceLocator;
    both.OnSucceeded(
            [self, locator, modalParent, onUpdateName = std::move(onUpdateName), numbers, settings]
            {
                auto* screen = self.Get();
                if (screen == nullptr)
                    return;
                const auto& account = settings->Value;
                if (auto* row = screen->m_fields.EditNameSettingWidget.Get())
                    row->Initialize(*locator, modalParent, onUpdateName, account.FullName);
                // Only OPT_IN turns the row on; every other consent status, including one never
                // chosen, shows as off.
                if (auto* row = screen->m_fields.DiscoverabilitySettingWidget.Get())
                    row->Initialize(*locator, account.ContactListConsent == ConsentStatus::OPT_IN);
                if (auto* row = screen->m_fields.EditPhoneNumberWidget.Get())
                    row->Initialize(*locator, modalParent, PhoneNumberUtil::SelectMaskedPhoneNumber(numbers->Value));
                // The reveal waits for the last height rebuild so the player does not see the
                // panel resize. Without a height controller there is nothing to wait for, and the
                // screen appears at once.
                if (auto* height = screen->m_fields.DynamicHeightController.Get())
                    height->OnLastRebuild(
                        [self]
                        {
                            if (auto* live = self.Get())
                                live->Reveal();
                        });
                else
                    screen->Reveal();
            })
        .OnFailed(
            [self, weakErrors](const Promises::ExceptionPtr&)
            {
                // A failure that arrives after the screen is gone shows no toast.
                if (self.Get() == nullptr)
                    return;
                if (auto* toast = weakErrors.Get())
                    toast->Show(GenericErrorKey, false);
            })
        .OnCompleted([block] { block->Lower(); })
        .Dispose();
}

void AbiSettingsGuiController::Reveal()
{
    // Set even when the canvas group no longer exists.
    m_shown = true;
    if (auto* group = m_fields.CanvasGroup.Get())
        UiExt::SetVisibleAndInteractable(*group, true);
}

void AbiSettingsGuiController::OnDestroy()
{
    // Null when Initialize never ran or returned early. Otherwise, closing the screen mid-request
    // must release input here instead of waiting for the replies.
    if (m_block)
        m_block->Lower();
    GuiController::OnDestroy();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
