#pragma once
// The account deletion conversation, run as a chain of modal screens over the CRM client: an intro; the request
// with the address on file (confirmed by e-mail through the support desk); without an address, proof of the phone's
// owner through the device lock or, on a phone without one, the typed code name; then the deletion request and a
// closing screen. Every service failure ends on the error screen; the result arrives after the last screen has
// finished closing. A component on the deletion template's object, with the screen templates, the localization
// manager and the input-event service set on it. Main thread only.
//
//     auto& deletion = object.GetComponent<DeleteAccountManager>();
//     deletion->Initialize(rpcManager, nullptr, "RUVADI", DeleteAccountLanguage::English, false);
//     deletion->StartDelete().OnSucceeded([](const DeleteAccountResult& result) { ... }).Dispose();

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "engine/ui/UiEvent.h"
#include "login/deleteaccount/DeleteAccountLanguage.h"
#include "login/deleteaccount/DeleteAccountStatus.h"
#include "login/deleteaccount/ObjectLocator.h"
#include "login/deleteaccount/WebHelper.h"
#include "platform/promises/Future.h"
#include "platform/promises/Promise.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class ObjectTemplate;
}

namespace Corvane::Platform::Mirrin::Rpc
{
class IRpcManager;
}

namespace Corvane::Platform::QuorrinClientApis
{
class IQuorrinService;
}

namespace Corvane::Platform::GuiFrameworkCommon
{
class GuiController;
class InputEventService;
class LocalizationManager;
} // namespace Corvane::Platform::GuiFrameworkCommon

namespace Corvane::Platform::DeleteAccount
{

struct DeleteAccountServiceSettings;
class ConfirmDeleteGuiController;
class DeleteAccountErrorGuiController;
class DeleteAccountIntroGuiController;
class HelpshiftConfirmationGuiController;
class PhoneAuthGuiController;
class ScheduledDeleteGuiController;

class DeleteAccountManager final : public Ruvadi::Engine::Component
{
public:
    using Template = std::shared_ptr<const Ruvadi::Engine::ObjectTemplate>;
    static constexpr const char* GuiError = "Error {0} Gui instance was not null";
    static constexpr const char* PhoneAuthPromptTitleKey = "delete_account_authenticate_prompt_text";
    static constexpr const char* kThaiPhoneAuthPromptTitleKey = "delete_account_authenticate_prompt_text_raw";

    // Set on the template.
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::LocalizationManager> localizationManager;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::InputEventService> inputEventService;
    Template introPrefab;
    Template helpshiftConfirmationPrefab;
    Template errorPrefab;
    Template scheduledDeletePrefab;
    Template phoneAuthPrefab;
    Template confirmDeletePrefab;
    Ruvadi::Engine::ObjectRef modalParent;
    std::shared_ptr<DeleteAccountServiceSettings> deleteAccountServiceSettings;
    DeleteAccountWebHosts webHosts;

    DeleteAccountManager();
    ~DeleteAccountManager() override;

    // The RPC manager outlives the manager. Builds the real CRM client (the settings are cleared).
    void Initialize(Mirrin::Rpc::IRpcManager& rpcManager, Template appLogo, std::string codename,
                    DeleteAccountLanguage language, bool isDryRun);
    // Shows the intro; the future completes when the flow has ended and its last screen has finished closing. It
    // fails only when a screen of the kind to show is still alive.
    [[nodiscard]] Promises::Future<DeleteAccountResult> StartDelete();

    // The screen shown last (none once destroyed), and its name in the screens' table.
    [[nodiscard]] GuiFrameworkCommon::GuiController* CurrentScreen() const;
    [[nodiscard]] std::string_view CurrentScreenName() const { return m_currentName; }
    // Raised with a screen's name each time one is shown.
    [[nodiscard]] Ruvadi::Engine::UiEvent<std::string_view>& OnScreenShown() { return m_onScreenShown; }

private:
    enum class Proof
    {
        DeviceLock,
        TypedName,
    };

    template <typename TScreen, typename Init>
    void ShowScreen(const Template& prefab, Ruvadi::Engine::WeakRef<TScreen>& instance, Init&& initialize);
    void ShowError(DeleteAccountStatus status, const std::string& message);
    void ShowHelpshiftConfirmation(const std::string& email, bool hasAppleProvider, DeleteAccountStatus outcome);
    void ShowPhoneAuth();
    void ShowConfirmDelete();
    void ShowScheduledDelete(DeleteAccountStatus outcome);

    [[nodiscard]] Promises::Future<> ContinueFromIntro();
    [[nodiscard]] Promises::Future<> ContinueWithPhoneAuth();
    // The deletion request; the future completes once its reply has been handled.
    [[nodiscard]] Promises::Future<> RequestDeletion(Proof proof);
    void CompleteDeleteAccountProcess(DeleteAccountStatus status, bool contactSupport);
    void FailFlow(const std::string& message);

    Ruvadi::Engine::WeakRef<DeleteAccountIntroGuiController> _introGuiInstance;
    Ruvadi::Engine::WeakRef<HelpshiftConfirmationGuiController> _helpshiftConfirmationGuiInstance;
    Ruvadi::Engine::WeakRef<DeleteAccountErrorGuiController> _errorGuiInstance;
    Ruvadi::Engine::WeakRef<ScheduledDeleteGuiController> _scheduledDeleteGuiInstance;
    Ruvadi::Engine::WeakRef<PhoneAuthGuiController> _phoneAuthGuiInstance;
    Ruvadi::Engine::WeakRef<ConfirmDeleteGuiController> _confirmDeleteGuiInstance;
    Ruvadi::Engine::WeakRef<GuiFrameworkCommon::GuiController> _guiCurrent;
    std::string m_currentName;
    Template _appLogo;
    DeleteAccountLanguage _languageEnum = DeleteAccountLanguage::English;
    std::string _languageShortCode = "en";
    std::string _codename;
    bool _isDryRun = false;
    std::unique_ptr<ObjectLocator> _objectLocator;
    std::unique_ptr<QuorrinClientApis::IQuorrinService> m_quorrin;
    std::optional<Promises::Promise<DeleteAccountResult>> m_result;
    Ruvadi::Engine::UiEvent<std::string_view> m_onScreenShown;
    // The replies in flight hold it weakly: one that arrives after the manager is gone finds nothing.
    std::shared_ptr<DeleteAccountManager*> m_self = std::make_shared<DeleteAccountManager*>(this);
};

} // namespace Corvane::Platform::DeleteAccount
