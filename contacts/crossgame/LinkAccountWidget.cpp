/*
 * Builds the provider rows from the linked logins and carries each switch change through to the
 * server's answer. Initialize fills the registry, reads the logins and hands them to BuildItems; a
 * row's switch then calls Toggle, which leads to the add path or, by way of a confirmation modal,
 * to the remove path. Both paths first put the rows back to the cached logins and end in
 * FinishChange, which redraws from the reply. Asynchronous callbacks hold the widget weakly and
 * check it before use, since it can be destroyed while a request is on its way.
 */
#include "contacts/crossgame/LinkAccountWidget.h"

#include "contacts/crossgame/AccountLinkHelperService.h"
#include "contacts/crossgame/AccountLinkManager.h"
#include "contacts/crossgame/ConfirmModalController.h"
#include "contacts/crossgame/CrossGameScreenKit.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/GuiFramework.h"
#include "contacts/crossgame/LinkAccountItem.h"
#include "contacts/crossgame/LocalizedText.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/auth/ITokenProviderService.h"
#include "login/auth/ITokenRequestOptions.h"
#include "platform/debugging/Log.h"
#include "platform/promises/Promise.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial::Internal
{

using Promises::Future;
using Ruvadi::Engine::MakeWeakRef;

// Defaulted here and not in the header, where AccountLinkHelperService is only declared: the
// unique_ptr member needs the complete type to delete it.
LinkAccountWidget::LinkAccountWidget() = default;
LinkAccountWidget::~LinkAccountWidget() = default;

GuiFrameworkCommon::DynamicHeightController* LinkAccountWidget::DynamicHeightController() const
{
    return m_fields.DynamicHeightController.Get();
}

IAccountLinkHelperService* LinkAccountWidget::AccountLinkHelper() const
{
    return _accountLinkHelperService.get();
}

ConfirmModalController* LinkAccountWidget::ConfirmUnlinkController() const
{
    return _confirmUnlinkController.Get();
}

GuiFrameworkCommon::InputEventService* LinkAccountWidget::InputEvents() const
{
    return _inputEventService.Get();
}

void LinkAccountWidget::ShowErrorToast(const char* key) const
{
    if (auto* errors = _errorControllerManager.Get())
        errors->Show(key, true);
}

// Does nothing when no watcher is set.
void LinkAccountWidget::Report(ProviderType providerType, bool link, std::string result) const
{
    if (m_onLinkChanged)
        m_onLinkChanged(AccountLinkChange{.Provider = providerType, .Link = link, .Result = std::move(result)});
}

Future<> LinkAccountWidget::Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent)
{
    _serviceLocator = &serviceLocator;
    _modalParent = modalParent;
    if (auto* title = m_fields.Title.Get())
        title->Initialize(serviceLocator);
    if (auto* tip = m_fields.LinkAccountTip.Get())
        tip->Initialize(serviceLocator);
    if (auto* manager = m_fields.AccountLinkManager.Get())
    {
        manager->Initialize(serviceLocator);
        // Registered before the helper service is constructed over the same registry, and taken
        // off again by Dispose.
        serviceLocator.AddInstance<IAccountLinkManager>(static_cast<IAccountLinkManager*>(manager));
    }
    // A repeated Initialize replaces the helper, and the logins cached in the old one go with it;
    // until the new one has a successful reply, RedrawFromCache shows the rows as unlinked.
    _accountLinkHelperService = std::make_unique<AccountLinkHelperService>(serviceLocator);
    _tokenProviderService = serviceLocator.TryGet<Auth::ITokenProviderService>();
    _inputEventService = MakeWeakRef(serviceLocator.TryGet<GuiFrameworkCommon::InputEventService>());
    _errorControllerManager = MakeWeakRef(serviceLocator.TryGet<ErrorControllerManager>());

    Future<> future;
    auto promise = Promises::Promise<>::Create(future);
    const auto self = MakeWeakRef(this);
    _accountLinkHelperService->GetLinkedLogins()
        .OnSucceeded(
            [self, promise](const PlayerLoginDetails& logins) mutable
            {
                auto* live = self.Get();
                // The caller's future must still complete when the widget has gone, so it fails
                // here instead of staying pending.
                if (live == nullptr)
                {
                    promise.CompleteFailed(Promises::MakeException<SocialException>(
                        "The linked logins were read after their widget had gone."));
                    return;
                }
                // Shown again when an earlier read had failed and hidden it.
                live->Owner().SetActive(true);
                live->BuildItems(logins);
                auto* height = live->DynamicHeightController();
                // With no height controller there is nothing to measure, and the future succeeds
                // as soon as the rows exist. Otherwise it waits for the rebuild and takes over its
                // failure.
                if (height == nullptr)
                {
                    promise.CompleteSucceeded();
                    return;
                }
                height->RebuildWithPromise()
                    .OnSucceeded([promise]() mutable { promise.CompleteSucceeded(); })
                    .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
                    .Dispose();
            })
        .OnFailed(
            [self, promise](const Promises::ExceptionPtr& error) mutable
            {
                if (auto* live = self.Get())
                {
                    live->ShowErrorToast(GET_PROVIDERS_ERROR_KEY);
                    live->Owner().SetActive(false);
                }
                // Outside the check above, so the caller hears of the failure even when no widget
                // is left to hide.
                promise.CompleteFailed(error);
            })
        .Dispose();
    return future;
}

// Makes a row from each template and keeps those whose provider is registered. With templates for
// providers A, B and C and only C and A registered, the rows are A and C: the templates give the
// order, the registered list only filters.
void LinkAccountWidget::BuildItems(const PlayerLoginDetails& logins)
{
    // A widget initialised again (its screen opened again) shows the new list only.
    for (const auto& weak : _linkAccountItems)
        if (auto* old = weak.Get())
            GetRuntime().Destroy(old->Owner());
    _linkAccountItems.clear();
    // Without a token provider service the list is empty, so each row made below is destroyed
    // again and the widget shows none.
    const std::vector<std::string> registered = _tokenProviderService != nullptr
                                                    ? _tokenProviderService->RegisteredTokenProviders()
                                                    : std::vector<std::string>();
    for (const auto& itemTemplate : m_fields.LinkAccountItemTemplates)
    {
        if (itemTemplate == nullptr)
            continue;
        auto* item = MakeFrom<LinkAccountItem>(GetRuntime(), itemTemplate.get(), m_fields.ItemParent);
        if (item == nullptr)
            continue;
        // The provider type is a field of the made row, so the row has to exist before it can be
        // checked against the registered list.
        const std::string providerId = ProviderInfoHelper::GetProviderId(item->GetProviderType());
        if (std::find(registered.begin(), registered.end(), providerId) == registered.end())
        {
            GetRuntime().Destroy(item->Owner());
            continue;
        }
        // No login of this provider means an unlinked row with an empty account name.
        const auto* login = logins.FirstLoginOf(providerId);
        item->Initialize(*_serviceLocator, login != nullptr, login != nullptr ? login->Email : std::string(),
                         [self = MakeWeakRef(this)](bool value, ProviderType providerType)
                         {
                             if (auto* live = self.Get())
                                 live->Toggle(value, providerType);
                         });
        // Only rows that were kept get here; later redraws go through this list and never create a
        // row.
        _linkAccountItems.push_back(MakeWeakRef(item));
    }
}

void LinkAccountWidget::Dispose()
{
    // The check makes a second Dispose, or one before Initialize, do nothing. Changes already on
    // their way continue, and their blockers stay up until they finish or the widget is destroyed.
    if (_serviceLocator != nullptr && _serviceLocator->Has<IAccountLinkManager>())
        _serviceLocator->RemoveInstance<IAccountLinkManager>();
}

void LinkAccountWidget::Toggle(bool value, ProviderType providerType)
{
    if (value)
        HandleAddLinkedLogin(providerType);
    else
        HandleRemoveLinkedLogin(providerType);
}

void LinkAccountWidget::UpdateLinkAccountItems(const PlayerLoginDetails& loginDetails)
{
    for (const auto& weak : _linkAccountItems)
    {
        auto* item = weak.Get();
        if (item == nullptr)
            continue;
        // The state is worked out afresh from the logins for each row, so a provider missing from
        // them is switched off, not left as it was.
        const auto* login = loginDetails.FirstLoginOf(ProviderInfoHelper::GetProviderId(item->GetProviderType()));
        item->UpdateLinkStatus(login != nullptr, login != nullptr ? login->Email : std::string());
    }
}

void LinkAccountWidget::RedrawFromCache()
{
    if (_accountLinkHelperService == nullptr)
        return;
    // With no successful reply yet, empty details stand in and turn the rows off.
    if (const auto& cached = _accountLinkHelperService->CachedLoginDetails())
        UpdateLinkAccountItems(*cached);
    else
        UpdateLinkAccountItems(PlayerLoginDetails());
}

void LinkAccountWidget::HandleAddLinkedLogin(ProviderType providerType)
{
    // The control already shows the player's new value, so it is set back until the server has
    // answered. Example: an unlinked provider is switched on, the row returns to off here, and a
    // success turns it on through FinishChange; after a failure it is simply still off.
    RedrawFromCache();
    if (_accountLinkHelperService == nullptr)
        return;
    const std::string providerId = ProviderInfoHelper::GetProviderId(providerType);
    const auto& cached = _accountLinkHelperService->CachedLoginDetails();
    // The cache, not the switch, decides whether the provider is linked, so a repeated event sends
    // no second request.
    if (cached && cached->IsLinked(providerId))
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "Should not send link event for linked provider.");
        return;
    }
    auto block = InputBlock::Raise(InputEvents());
    // Listed before the request starts, so that OnDestroy can lower it and FinishChange finds it
    // to erase even if the change completes at once.
    m_blocks.push_back(block);
    // Held in a local because the helper gets a bare pointer that has to stay valid throughout the
    // call.
    const auto options = ProviderInfoHelper::GetTokenRequestOptions(providerType);
    FinishChange(_accountLinkHelperService->AddLinkedLogin(providerId, options.get()), std::move(block), providerType,
                 true);
}

void LinkAccountWidget::HandleRemoveLinkedLogin(ProviderType providerType)
{
    // Sets the switch back to linked while the player decides; cancelling the confirmation then
    // needs no redraw.
    RedrawFromCache();
    if (_accountLinkHelperService == nullptr)
        return;
    const std::string providerId = ProviderInfoHelper::GetProviderId(providerType);
    const auto& cached = _accountLinkHelperService->CachedLoginDetails();
    if (!cached || !cached->IsLinked(providerId))
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                       "Should not send unlink event for unlinked provider.");
        return;
    }
    // Checked before the modal is made, so the player is not asked to confirm an unlink that would
    // be refused.
    if (!_accountLinkHelperService->AllowUnlinkLogin(providerId))
    {
        ShowErrorToast(REMOVE_ACTIVE_PROVIDER_ERROR_KEY);
        return;
    }
    // One confirmation at a time: a further unlink event is dropped while the modal lives,
    // whichever provider it is for.
    if (_confirmUnlinkController.Get() != nullptr)
        return;
    auto* modal = MakeFrom<ConfirmModalController>(GetRuntime(), m_fields.ConfirmModalTemplate.get(), _modalParent);
    if (modal == nullptr)
    {
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "The unlink confirmation could not be made.");
        return;
    }
    _confirmUnlinkController = MakeWeakRef(modal);
    const auto self = MakeWeakRef(this);
    const auto weakModal = MakeWeakRef(modal);
    modal->Initialize(
        *_serviceLocator, UNLINK_ACCOUNT_CANCEL_KEY, UNLINK_ACCOUNT_CONFIRM_KEY,
        [self, providerType]
        {
            if (auto* live = self.Get())
                live->ConfirmRemoveLinkedLogin(providerType);
        },
        [self, weakModal]
        {
            // The modal is reached by its own weak reference, so it is destroyed even if the
            // widget has gone first. The reset lets the next unlink open a new one.
            if (auto* live = weakModal.Get())
                live->GetRuntime().Destroy(live->Owner());
            if (auto* widget = self.Get())
                widget->_confirmUnlinkController.Reset();
        },
        std::nullopt, UNLINK_ACCOUNT_TITLE_KEY, {}, UNLINK_ACCOUNT_DESC_KEY, {});
    modal->Open();
}

void LinkAccountWidget::ConfirmRemoveLinkedLogin(ProviderType providerType)
{
    // Closed before the request starts, and also when there is no helper to send it.
    if (auto* modal = _confirmUnlinkController.Get())
        modal->Close();
    if (_accountLinkHelperService == nullptr)
        return;
    auto block = InputBlock::Raise(InputEvents());
    m_blocks.push_back(block);
    FinishChange(_accountLinkHelperService->RemoveLinkedLogin(ProviderInfoHelper::GetProviderId(providerType)),
                 std::move(block), providerType, false);
}

void LinkAccountWidget::FinishChange(Future<PlayerLoginDetails> change, std::shared_ptr<InputBlock> block,
                                     ProviderType providerType, bool link)
{
    // Rows first, then the blocker, then the watchers: a watcher sees the change finished.
    const auto self = MakeWeakRef(this);
    // Shared ending of both outcomes: logins is null for a failure, which leaves the rows as
    // RedrawFromCache set them. The closure owns a share of the block, which therefore outlives
    // the widget if need be.
    auto finish = [self, block, providerType, link](const PlayerLoginDetails* logins, std::string result)
    {
        auto* live = self.Get();
        if (live != nullptr && logins != nullptr)
            live->UpdateLinkAccountItems(*logins);
        // Comes before the widget check, so input is released even when the widget has gone; after
        // OnDestroy this is a second Lower on the same block.
        block->Lower();
        if (live == nullptr)
            return;
        // Compares the shared pointers, so blocks of other running changes stay listed.
        std::erase(live->m_blocks, block);
        live->Report(providerType, link, std::move(result));
    };
    change.OnSucceeded([finish](const PlayerLoginDetails& logins) { finish(&logins, "Success"); })
        .OnFailed([finish](const Promises::ExceptionPtr& error)
                  { finish(nullptr, error != nullptr ? error->what() : "unknown failure"); })
        .Dispose();
}

// Runs apart from Dispose, which leaves the blockers alone. The requests are not cancelled: their
// replies find no widget, so no rows are redrawn and no watcher is told.
void LinkAccountWidget::OnDestroy()
{
    // A change still on its way must not leave the screen's blocker up.
    for (auto& block : m_blocks)
        block->Lower();
    m_blocks.clear();
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
