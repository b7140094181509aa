#pragma once
// The linked logins of the own profile's settings: one row per login provider that the token providers register
// (in the template's order), each with a switch that links the provider after its sign-in or, after a confirmation,
// unlinks it; the provider of the current login cannot be unlinked. The settings screen initialises the widget when
// it opens and disposes it when it starts to close; IAccountLinkManager is in the registry only in between. Every
// link change blocks input until it completes (also on a refusal or a transport failure, also when the widget has
// gone meanwhile). Main thread only.
//
//     auto* links = MakeFrom<LinkAccountWidget>(runtime, AccountLinkTemplates::LinkAccountWidget().get(), &content);
//     links->Initialize(registry.Locator(), &modalParent).OnFailed([](const Promises::ExceptionPtr&) {}).Dispose();
//     ...
//     links->Dispose();   // when the screen starts to close

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/PlayerLoginDetails.h"
#include "contacts/crossgame/ProviderInfoHelper.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "platform/promises/Future.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class DynamicHeightController;
class InputBlock;
class InputEventService;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::Auth
{
class ITokenProviderService;
}

namespace Corvane::Platform::CrossGameSocial::Internal
{

class AccountLinkHelperService;
class AccountLinkManager;
class ConfirmModalController;
class ErrorControllerManager;
class IAccountLinkHelperService;
class LinkAccountItem;
class LocalizedText;

// What a finished link change did, for watchers such as the app's road.
struct AccountLinkChange
{
    ProviderType Provider = ProviderType::NONE;
    bool Link = false;  // true: a link, false: an unlink
    std::string Result; // "Success", or the failure's text
};

class LinkAccountWidget final : public Ruvadi::Engine::Component
{
public:
    static constexpr const char* UNLINK_ACCOUNT_TITLE_KEY = "corvane_profile_unlink_account_title";
    static constexpr const char* UNLINK_ACCOUNT_DESC_KEY = "corvane_profile_unlink_account_description";
    static constexpr const char* UNLINK_ACCOUNT_CONFIRM_KEY = "corvane_profile_unlink_account_confirm";
    static constexpr const char* UNLINK_ACCOUNT_CANCEL_KEY = "corvane_profile_cancel";
    static constexpr const char* REMOVE_ACTIVE_PROVIDER_ERROR_KEY = "remove_current_provider_error_message";
    static constexpr const char* GET_PROVIDERS_ERROR_KEY = "get_providers_error_message";

    // Set on the template.
    struct Fields
    {
        std::vector<std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>> LinkAccountItemTemplates; // display order
        Ruvadi::Engine::Transform* ItemParent = nullptr;
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> ConfirmModalTemplate;
        Ruvadi::Engine::WeakRef<LocalizedText> Title;
        Ruvadi::Engine::WeakRef<LocalizedText> LinkAccountTip;
        Ruvadi::Engine::WeakRef<Internal::AccountLinkManager> AccountLinkManager;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::DynamicHeightController> DynamicHeightController;
    };
    LinkAccountWidget();
    ~LinkAccountWidget() override;
    void SetFields(Fields fields) { m_fields = std::move(fields); }
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }
    [[nodiscard]] GuiFrameworkCommon::DynamicHeightController* DynamicHeightController() const;

    // Succeeds when the rows are built and measured; fails (toast GET_PROVIDERS_ERROR_KEY, the widget hidden) when
    // the logins cannot be read. The registry and the modal parent outlive the widget.
    [[nodiscard]] Promises::Future<> Initialize(ServiceLocator& serviceLocator, Ruvadi::Engine::Transform* modalParent);
    // Takes IAccountLinkManager off the registry.
    void Dispose();
    // The rows' callback: true links the provider, false unlinks it.
    void Toggle(bool value, ProviderType providerType);
    // Redraws every row from the logins.
    void UpdateLinkAccountItems(const PlayerLoginDetails& loginDetails);

    // Each finished link change, after its rows were redrawn.
    void SetOnLinkChanged(std::function<void(const AccountLinkChange&)> onLinkChanged)
    {
        m_onLinkChanged = std::move(onLinkChanged);
    }
    [[nodiscard]] const std::vector<Ruvadi::Engine::WeakRef<LinkAccountItem>>& LinkAccountItems() const
    {
        return _linkAccountItems;
    }
    [[nodiscard]] IAccountLinkHelperService* AccountLinkHelper() const;
    [[nodiscard]] ConfirmModalController* ConfirmUnlinkController() const;

protected:
    void OnDestroy() override;

private:
    void HandleAddLinkedLogin(ProviderType providerType);
    void HandleRemoveLinkedLogin(ProviderType providerType);
    void ConfirmRemoveLinkedLogin(ProviderType providerType);
    void BuildItems(const PlayerLoginDetails& logins);
    // Redraws the rows from a success, lowers the change's blocker and tells the watchers.
    void FinishChange(Promises::Future<PlayerLoginDetails> change,
                      std::shared_ptr<GuiFrameworkCommon::InputBlock> block, ProviderType providerType, bool link);
    void RedrawFromCache();
    void ShowErrorToast(const char* key) const;
    void Report(ProviderType providerType, bool link, std::string result) const;
    [[nodiscard]] GuiFrameworkCommon::InputEventService* InputEvents() const;

    Fields m_fields;
    ServiceLocator* _serviceLocator = nullptr;
    Ruvadi::Engine::Transform* _modalParent = nullptr;
    std::unique_ptr<AccountLinkHelperService> _accountLinkHelperService;
    Auth::ITokenProviderService* _tokenProviderService = nullptr;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::InputEventService> _inputEventService;
    Ruvadi::Engine::WeakRef<ErrorControllerManager> _errorControllerManager;
    Ruvadi::Engine::WeakRef<ConfirmModalController> _confirmUnlinkController;
    std::vector<Ruvadi::Engine::WeakRef<LinkAccountItem>> _linkAccountItems; // children of the item parent
    std::vector<std::shared_ptr<GuiFrameworkCommon::InputBlock>> m_blocks;   // lowered when the widget goes
    std::function<void(const AccountLinkChange&)> m_onLinkChanged;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
