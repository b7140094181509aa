/*
 * Drives the deletion from the intro to one result. Service and device-lock replies pick the next
 * screen, ShowScreen swaps it in for the one on show, and the screens' callbacks either start the
 * next step or end the flow. m_result holds the pending promise and doubles as the running flag:
 * StartDelete sets it, and CompleteDeleteAccountProcess or FailFlow takes it away, so one run
 * gives one result. Initialize must come before StartDelete, because it builds the client and the
 * locator that the requests and screens use.
 */
#include "login/deleteaccount/DeleteAccountManager.h"

#include "core/Format.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "login/deleteaccount/ConfirmDeleteGuiController.h"
#include "login/deleteaccount/DeleteAccountErrorGuiController.h"
#include "login/deleteaccount/DeleteAccountIntroGuiController.h"
#include "login/deleteaccount/DeleteAccountServiceSettings.h"
#include "login/deleteaccount/HelpshiftConfirmationGuiController.h"
#include "login/deleteaccount/LanguageUtil.h"
#include "login/deleteaccount/PhoneAuthGuiController.h"
#include "login/deleteaccount/QuorrinServiceFactory.h"
#include "login/deleteaccount/QuorrinServiceUtils.h"
#include "login/deleteaccount/ScheduledDeleteGuiController.h"
#include "login/device/IPhoneAuthManager.h"
#include "login/gui/DeleteAccountLog.h"
#include "login/gui/InputEventService.h"
#include "login/gui/LocalizationManager.h"
#include "login/services/IQuorrinService.h"
#include "platform/debugging/Assert.h"
#include "platform/promises/PromiseUtil.h"
#include "protocol/platform/CrmClientActions.msg.h"
#include "protocol/runtime/EnumNames.h"

#include <stdexcept>
#include <utility>

namespace Corvane::Platform::DeleteAccount
{
namespace
{

namespace Protos = Internal::Protos;
using Promises::ExceptionPtr;
using Self = std::weak_ptr<DeleteAccountManager*>;

// The manager while it lives.
DeleteAccountManager* Alive(const Self& self)
{
    const auto held = self.lock();
    return held ? *held : nullptr;
}

// A future of the step, and the promise that completes it.
struct Step
{
    // Has to stay above Promise: members are initialized in declaration order, and Create needs
    // this future already built.
    Promises::Future<> Future;
    Promises::Promise<> Promise = Promises::Promise<>::Create(Future);
};

} // namespace

// Constructor and destructor are defined here, where IQuorrinService is a complete type; the
// unique_ptr to it could not be destroyed from the header, which only declares the class.
DeleteAccountManager::DeleteAccountManager() = default;

DeleteAccountManager::~DeleteAccountManager() = default;

void DeleteAccountManager::Initialize(Mirrin::Rpc::IRpcManager& rpcManager, Template appLogo, std::string codename,
                                      DeleteAccountLanguage language, bool isDryRun)
{
    _appLogo = std::move(appLogo);
    _codename = std::move(codename);
    // The language is kept in two forms that must agree: the enum for screens, web pages and the
    // prompt's key, the short code for both service requests.
    _languageEnum = language;
    _languageShortCode = std::string(LanguageUtil::LanguageEnumToLanguageShortCode(language));
    _isDryRun = isDryRun;
    if (auto* texts = localizationManager.Get())
        texts->Initialize(LanguageUtil::LanguageName(language));
    deleteAccountServiceSettings = nullptr;
    m_quorrin = QuorrinServiceFactory::Create(rpcManager, deleteAccountServiceSettings.get());
    _objectLocator = std::make_unique<ObjectLocator>();
    _objectLocator->AddInstance(localizationManager.Get());
    _objectLocator->AddInstance(inputEventService.Get());
}

Promises::Future<DeleteAccountResult> DeleteAccountManager::StartDelete()
{
    // A stored promise means a run is still going; a second call gets a failed future and leaves
    // the first run alone.
    if (m_result)
        return Promises::PromiseUtil::GetFailedFuture<DeleteAccountResult>(
            Promises::MakeException<std::logic_error>("An account deletion is already running"));
    if (!m_quorrin || !_objectLocator)
        return Promises::PromiseUtil::GetFailedFuture<DeleteAccountResult>(
            Promises::MakeException<std::logic_error>("The account deletion was not initialized"));
    Promises::Future<DeleteAccountResult> future;
    // Stored before the intro is shown, because ShowScreen may fail the flow at once; the caller
    // then receives a future that has already failed.
    m_result = Promises::Promise<DeleteAccountResult>::Create(future);
    ShowScreen(introPrefab, _introGuiInstance,
               [this](DeleteAccountIntroGuiController& intro)
               {
                   intro.Initialize(
                       *_objectLocator, _codename, _appLogo, [this] { return ContinueFromIntro(); },
                       [this] { CompleteDeleteAccountProcess(DeleteAccountStatus::UserCancelled, false); });
               });
    return future;
}

GuiFrameworkCommon::GuiController* DeleteAccountManager::CurrentScreen() const
{
    return _guiCurrent.Get();
}

// Makes the new screen in full before it touches the one on show: instantiate, set up, add the
// destroy step, then close the old and open the new. A template that yields no screen therefore
// leaves the old one in place. The initialize callable runs before this returns, so the callers'
// setup lambdas may capture their parameters by reference, while callbacks stored in a screen need
// copies.
template <typename TScreen, typename Init>
void DeleteAccountManager::ShowScreen(const Template& prefab, Ruvadi::Engine::WeakRef<TScreen>& instance,
                                      Init&& initialize)
{
    // Each kind of screen has one slot, emptied when its screen has finished closing. Asking for a
    // kind that is still alive ends the run, as with an intro restarted while the last one is
    // closing: "Error Intro Gui instance was not null".
    if (instance.Get() != nullptr)
    {
        Debugging::Assert::Fail(GuiError, TScreen::kName);
        FailFlow(Ruvadi::Core::Format(GuiError, TScreen::kName));
        return;
    }
    auto* parent = modalParent.Get();
    auto& runtime = Owner().GetRuntime();
    auto* made =
        prefab ? &prefab->Instantiate(runtime, parent != nullptr ? &parent->GetTransform() : &Owner().GetTransform())
               : nullptr;
    auto* screen = made != nullptr ? made->GetComponent<TScreen>() : nullptr;
    if (screen == nullptr)
    {
        // A template that makes no screen has logged why (its document does not read, or lacks a node). The flow
        // stays on the screen it shows, which takes input again when its step ends; without one it cannot go on.
        if (made != nullptr)
            runtime.Destroy(*made);
        else
            GuiFrameworkCommon::DeleteAccountLog::Error(
                Ruvadi::Core::Format("The {0} screen has no template", TScreen::kName));
        if (_guiCurrent.Get() == nullptr)
            FailFlow(Ruvadi::Core::Format("The {0} screen could not be made", TScreen::kName));
        return;
    }
    instance = Ruvadi::Engine::MakeWeakRef(screen);
    initialize(*screen);
    // The destroy step: the engine removes the object at the end of the frame; the instance is forgotten now.
    screen->OnCloseComplete().AddListener(
        [self = Self(m_self), object = Ruvadi::Engine::ObjectRef(made), &instance]
        {
            if (auto* gone = object.Get())
                gone->GetRuntime().Destroy(*gone);
            // The slot is a member of the manager held by reference, so it may be written only
            // while the manager lives; the object is destroyed either way.
            if (Alive(self) != nullptr)
                instance = {};
        });
    if (auto* current = _guiCurrent.Get())
        current->Close();
    // The current screen and its name are set before the event, so a listener that asks for either
    // gets the new one.
    _guiCurrent = Ruvadi::Engine::MakeWeakRef<GuiFrameworkCommon::GuiController>(screen);
    m_currentName = TScreen::kName;
    screen->Open();
    m_onScreenShown.Invoke(m_currentName);
}

void DeleteAccountManager::ShowError(DeleteAccountStatus status, const std::string& message)
{
    // Both buttons end the flow with the same status and differ only in the flag: true for
    // contacting support, false for trying again later.
    const auto end = [this](DeleteAccountStatus ended, bool contactSupport)
    {
        CompleteDeleteAccountProcess(ended, contactSupport);
    };
    ShowScreen(errorPrefab, _errorGuiInstance,
               [&](DeleteAccountErrorGuiController& error)
               {
                   error.Initialize(
                       *_objectLocator, status, message, [end](DeleteAccountStatus s) { end(s, true); },
                       [end](DeleteAccountStatus s) { end(s, false); });
               });
}

void DeleteAccountManager::ShowHelpshiftConfirmation(const std::string& email, bool hasAppleProvider,
                                                     DeleteAccountStatus outcome)
{
    ShowScreen(helpshiftConfirmationPrefab, _helpshiftConfirmationGuiInstance,
               [&](HelpshiftConfirmationGuiController& confirmation)
               {
                   confirmation.Initialize(
                       *_objectLocator, _languageEnum, email, hasAppleProvider, outcome,
                       [this](DeleteAccountStatus ended) { CompleteDeleteAccountProcess(ended, false); },
                       [this](DeleteAccountLanguage language)
                       { WebHelper::OpenAppleRevokeUrl(Owner().GetRuntime(), webHosts, language); });
               });
}

void DeleteAccountManager::ShowPhoneAuth()
{
    ShowScreen(phoneAuthPrefab, _phoneAuthGuiInstance,
               [this](PhoneAuthGuiController& phoneAuth)
               {
                   phoneAuth.Initialize(
                       *_objectLocator, _languageEnum, [this] { return ContinueWithPhoneAuth(); },
                       [this] { CompleteDeleteAccountProcess(DeleteAccountStatus::UserCancelled, false); },
                       [this](DeleteAccountLanguage language)
                       { WebHelper::OpenPhoneAuthExplainerUrl(Owner().GetRuntime(), webHosts, language); });
               });
}

void DeleteAccountManager::ShowConfirmDelete()
{
    ShowScreen(confirmDeletePrefab, _confirmDeleteGuiInstance,
               [this](ConfirmDeleteGuiController& confirm)
               {
                   // The future is dropped because this screen guards itself: its own sent flag
                   // stops a second request, so it has no step to wait for.
                   confirm.Initialize(
                       *_objectLocator, _codename, [this] { RequestDeletion(Proof::TypedName).Dispose(); },
                       [this] { CompleteDeleteAccountProcess(DeleteAccountStatus::UserCancelled, false); });
               });
}

void DeleteAccountManager::ShowScheduledDelete(DeleteAccountStatus outcome)
{
    ShowScreen(scheduledDeletePrefab, _scheduledDeleteGuiInstance,
               [&](ScheduledDeleteGuiController& scheduled)
               {
                   scheduled.Initialize(*_objectLocator, outcome,
                                        [this](DeleteAccountStatus ended)
                                        { CompleteDeleteAccountProcess(ended, false); });
               });
}

Promises::Future<> DeleteAccountManager::ContinueFromIntro()
{
    // The intro's input stays blocked until the next screen shows, the device-lock question included, so a second
    // press cannot start a second request.
    Step step;
    // The handlers hold a weak self and a copy of the promise, which completes the same future. A
    // reply that comes after the manager is gone still ends the step but touches no screen.
    const Self self(m_self);
    auto promise = step.Promise;
    m_quorrin->DeleteAccountEmailOnFile(_languageShortCode)
        .OnSucceeded(
            [self, promise](const Protos::DeleteAccountEmailOnFileResponse& reply) mutable
            {
                auto* manager = Alive(self);
                if (manager == nullptr)
                {
                    promise.CompleteSucceeded();
                    return;
                }
                using Status = Protos::DeleteAccountEmailOnFileResponse::Types::Status;
                switch (reply.Status)
                {
                case Status::SUCCESS:
                // A duplicate request gets the same confirmation screen as a new one; only the
                // outcome passed to it tells the two apart.
                case Status::ERROR_DUPLICATE_REQUEST:
                    manager->ShowHelpshiftConfirmation(reply.ConfirmationEmail, reply.HasAppleProvider,
                                                       reply.Status == Status::SUCCESS
                                                           ? DeleteAccountStatus::Success
                                                           : DeleteAccountStatus::SuccessDuplicateRequest);
                    break;
                // Without an address the phone decides: a device lock leads to the prompt, no lock
                // to the typed name, and a missing or failing check to the error screen.
                case Status::ERROR_EMAIL_NOT_ON_FILE:
                {
                    auto* check = Ruvadi::Core::Singleton<PhoneAuth::IPhoneAuthManager>::Get(); // Get: error screen
                    if (check == nullptr)
                    {
                        manager->ShowError(DeleteAccountStatus::ErrorPhoneAuthLibError,
                                           "The device-lock check is not installed");
                        break;
                    }
                    check->CheckHasPhoneAuth()
                        .OnSucceeded(
                            [self](bool hasAuth)
                            {
                                if (auto* alive = Alive(self))
                                    hasAuth ? alive->ShowPhoneAuth() : alive->ShowConfirmDelete();
                            })
                        .OnFailed(
                            [self](const ExceptionPtr& error)
                            {
                                if (auto* alive = Alive(self))
                                    alive->ShowError(DeleteAccountStatus::ErrorPhoneAuthLibError, error->what());
                            })
                        .OnCompleted([promise]() mutable { promise.CompleteSucceeded(); })
                        .Dispose();
                    // Leaves the step open: the check has yet to answer, and its own OnCompleted
                    // ends the step. Falling through to the completion below would give the intro
                    // its input back too early.
                    return;
                }
                // Other statuses become an error screen: the mapped status goes to its buttons'
                // callbacks, the name or number and the server's text to the log.
                default:
                    manager->ShowError(QuorrinServiceUtils::DeleteAccountServerToClientStatus(reply.Status),
                                       Ruvadi::Core::Format("Server error for DeleteAccountEmailOnFile {0}, {1}",
                                                            Ruvadi::Protocol::EnumNameOrNumber(reply.Status),
                                                            reply.ErrorMessage));
                    break;
                }
                promise.CompleteSucceeded();
            })
        .OnFailed(
            [self, promise](const ExceptionPtr& error) mutable
            {
                if (auto* manager = Alive(self))
                    manager->ShowError(DeleteAccountStatus::ErrorServerError, error->what());
                // Succeeds even though the request failed: the step reports only that the work is
                // over, and the error screen already carries the failure.
                promise.CompleteSucceeded();
            })
        .Dispose();
    return step.Future;
}

Promises::Future<> DeleteAccountManager::ContinueWithPhoneAuth()
{
    // The step ends only when the deletion request that follows a passed prompt has been answered: input stays
    // blocked until then, so a second press sends nothing.
    Step step;
    const Self self(m_self);
    auto promise = step.Promise;
    auto* check = Ruvadi::Core::Singleton<PhoneAuth::IPhoneAuthManager>::Get(); // Get: none, its own error screen
    if (check == nullptr)
    {
        ShowError(DeleteAccountStatus::ErrorPhoneAuthLibError, "The device-lock check is not installed");
        promise.CompleteSucceeded();
        return step.Future;
    }
    // The key itself is the title if the localization manager is gone; with it, Thai uses a key of
    // its own.
    std::string title = PhoneAuthPromptTitleKey;
    if (auto* texts = localizationManager.Get())
        title = texts->Localize(_languageEnum == DeleteAccountLanguage::Thai ? kThaiPhoneAuthPromptTitleKey
                                                                             : PhoneAuthPromptTitleKey);
    check->StartPhoneAuth(title)
        .OnSucceeded(
            [self, promise](PhoneAuth::AuthStatus status) mutable
            {
                auto* manager = Alive(self);
                if (manager == nullptr)
                {
                    promise.CompleteSucceeded();
                    return;
                }
                if (status == PhoneAuth::AuthStatus::Success)
                {
                    // The promise is passed on to the deletion request, so this branch returns
                    // before the completion at the end of the handler; that one is for a cancelled
                    // or failed prompt.
                    manager->RequestDeletion(Proof::DeviceLock)
                        .OnCompleted([promise]() mutable { promise.CompleteSucceeded(); })
                        .Dispose();
                    return;
                }
                if (status == PhoneAuth::AuthStatus::UserCancelled)
                {
                    manager->CompleteDeleteAccountProcess(DeleteAccountStatus::UserCancelled, false);
                }
                else
                {
                    // Fail and unknown values both reach the error screen; the assert marks only
                    // the unknown ones, such as a value added to AuthStatus later.
                    if (status != PhoneAuth::AuthStatus::Fail)
                        Debugging::Assert::Fail("Unexpected phone auth status, check new version of AuthStatus");
                    manager->ShowError(DeleteAccountStatus::ErrorPhoneAuthLibError,
                                       "Auth lib returned failure " + PhoneAuth::ToString(status));
                }
                promise.CompleteSucceeded();
            })
        .OnFailed(
            [self, promise](const ExceptionPtr& error) mutable
            {
                if (auto* manager = Alive(self))
                    manager->ShowError(DeleteAccountStatus::ErrorPhoneAuthLibError, error->what());
                promise.CompleteSucceeded();
            })
        .Dispose();
    return step.Future;
}

// Sends the deletion and turns the reply into the closing or the error screen. The proof is not
// part of the request; it only chooses the outcome of a success: DeviceLock gives Success,
// TypedName gives SuccessWithoutAuth.
Promises::Future<> DeleteAccountManager::RequestDeletion(Proof proof)
{
    Step step;
    const Self self(m_self);
    auto promise = step.Promise;
    m_quorrin->DeleteAccount("", _languageShortCode, _isDryRun)
        .OnSucceeded(
            [self, proof](const Protos::DeleteAccountResponse& reply)
            {
                auto* manager = Alive(self);
                // No completion is needed here, because OnCompleted below ends the step whichever
                // way the handlers return.
                if (manager == nullptr)
                    return;
                const auto status = QuorrinServiceUtils::DeleteAccountServerResponseToClientStatus(reply.Status);
                if (status == DeleteAccountStatus::Success)
                    manager->ShowScheduledDelete(proof == Proof::DeviceLock ? DeleteAccountStatus::Success
                                                                            : DeleteAccountStatus::SuccessWithoutAuth);
                else
                    manager->ShowError(status, Ruvadi::Core::Format("Server error for DeleteAccount {0}, {1}",
                                                                    Ruvadi::Protocol::EnumNameOrNumber(reply.Status),
                                                                    reply.ErrorMessage));
            })
        .OnFailed(
            [self](const ExceptionPtr& error)
            {
                if (auto* manager = Alive(self))
                    manager->ShowError(DeleteAccountStatus::ErrorServerError, error->what());
            })
        .OnCompleted([promise]() mutable { promise.CompleteSucceeded(); })
        .Dispose();
    return step.Future;
}

// Ends the run with a result, once: the first call takes the promise, and later ones find m_result
// empty and return. So a second press while the last screen closes changes nothing.
void DeleteAccountManager::CompleteDeleteAccountProcess(DeleteAccountStatus status, bool contactSupport)
{
    if (!m_result)
        return;
    auto promise = *m_result;
    // Cleared before the promise completes, so code that reacts to the result can start a new run.
    m_result.reset();
    const DeleteAccountResult result{status, contactSupport};
    auto* current = _guiCurrent.Get();
    // With no screen left there is no close to wait for.
    if (current == nullptr)
    {
        promise.CompleteSucceeded(result);
        return;
    }
    // After the destroy step added when the screen was shown: the result follows the last close transitions.
    current->OnCloseComplete().AddListener([promise, result]() mutable { promise.CompleteSucceeded(result); });
    // Closing comes after the listener is added, so a close that finishes at once still delivers
    // the result.
    current->Close();
}

// Settles the run with an exception at once; unlike a normal end it neither closes a screen nor
// waits for one. When no run is pending it does nothing.
void DeleteAccountManager::FailFlow(const std::string& message)
{
    if (!m_result)
        return;
    auto promise = *m_result;
    m_result.reset();
    promise.CompleteFailed(Promises::MakeException<std::runtime_error>(message));
}

} // namespace Corvane::Platform::DeleteAccount
