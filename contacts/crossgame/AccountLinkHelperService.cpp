/*
 * Turns list, add and remove requests for a player's logins into futures of PlayerLoginDetails.
 * Each request looks up the services it needs through the manager, creates a promise and future
 * pair, sends, and completes the promise from the reply handlers. Adding has two stages, first a
 * token from the provider and then the link request that carries it. The handlers share one State
 * object with the service, which holds the cached logins and the way to the error toasts. They
 * never capture the service itself, so they stay valid when it is destroyed first.
 */
#include "contacts/crossgame/AccountLinkHelperService.h"

#include "contacts/common/ServiceLocator.h"
#include "contacts/crossgame/CrossGameSocialLog.h"
#include "contacts/crossgame/ErrorControllerManager.h"
#include "contacts/crossgame/ErrorToastController.h"
#include "contacts/crossgame/IAccountLinkManager.h"
#include "contacts/crossgame/IAccountLinkService.h"
#include "core/Format.h"
#include "login/api/IAuthService.h"
#include "login/auth/ITokenProviderService.h"
#include "platform/debugging/Log.h"
#include "platform/promises/Promise.h"
#include "protocol/runtime/EnumNames.h"

#include <utility>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace Protos = Platform::Internal::Protos;
using Promises::Future;
using Promises::MakeException;
using Promises::Promise;

namespace
{
// Goes into each missing-dependency failure as the first argument, beside the name of the absent
// service.
constexpr std::string_view kService = "AccountLinkHelperService";
using AddStatus = Protos::AddLoginActionOutProto::Types::Status;
using RemoveStatus = Protos::RemoveLoginActionOutProto::Types::Status;
} // namespace

// Separate from the service so that handlers can hold it by weak_ptr; a handler that locks it
// keeps it alive just for that callback.
struct AccountLinkHelperService::State
{
    // Empty until a first reply is stored. A stored reply with zero logins still fills the
    // optional, so "not asked yet" and "nothing linked" stay distinct. Failed requests leave the
    // earlier value in place.
    std::optional<PlayerLoginDetails> CachedLoginDetails;
    Ruvadi::Engine::WeakRef<Internal::ErrorControllerManager> ErrorControllerManager;

    // Does nothing when the controller manager is gone or was never registered; the caller's
    // future still reports the failure.
    void ShowErrorToast(const char* key) const
    {
        if (auto* errors = ErrorControllerManager.Get())
            errors->Show(key, true);
    }
    // A successful reply's logins become the cache.
    PlayerLoginDetails Store(const std::vector<Protos::LoginDetail>& logins)
    {
        // Replaces the cache instead of merging, so each reply counts as the full list: three
        // cached logins followed by a reply with two leaves two.
        CachedLoginDetails = PlayerLoginDetails::FromLoginDetails(logins);
        // Returned by value, so a result already handed out does not change when a later reply
        // overwrites the cache.
        return *CachedLoginDetails;
    }
};

namespace
{

// The reply's logins, kept as the cache while the service lives.
PlayerLoginDetails StoreIfAlive(const std::weak_ptr<AccountLinkHelperService::State>& weak,
                                const std::vector<Protos::LoginDetail>& logins)
{
    // The locked pointer keeps the state alive until Store has returned.
    if (const auto state = weak.lock())
        return state->Store(logins);
    // With the service gone the cache write is skipped, but the caller still receives the logins
    // of this reply.
    return PlayerLoginDetails::FromLoginDetails(logins);
}

// An add or remove reply: its logins become the cache; a refusal shows the toast of its status (the one status with
// a text of its own, else the generic one) and fails with the text naming the status.
template <typename TReply, typename TStatus>
void CompleteChange(const std::weak_ptr<AccountLinkHelperService::State>& weak, Promise<PlayerLoginDetails>& promise,
                    const TReply& reply, TStatus ownStatus, const char* ownKey, const char* genericKey,
                    std::string_view failureFormat)
{
    // Success alone decides the outcome; Status is read just for a refusal.
    if (reply.Success)
    {
        promise.CompleteSucceeded(StoreIfAlive(weak, reply.LoginDetail));
        return;
    }
    // For an add, LOGIN_TAKEN picks "login_taken_error_message" and another status picks
    // "add_login_error_message". The toast needs the state, while the failure below is delivered
    // without it.
    if (const auto state = weak.lock())
        state->ShowErrorToast(reply.Status == ownStatus ? ownKey : genericKey);
    promise.CompleteFailed(MakeException<SocialException>(
        Ruvadi::Core::Format(failureFormat, Ruvadi::Protocol::EnumNameOrNumber(reply.Status))));
}

} // namespace

// Both lookups happen once, so the manager and the toast owner must be registered before this
// runs; a later registration goes unnoticed. The services behind the manager are asked for on each
// call instead, so the manager may be initialized afterwards.
AccountLinkHelperService::AccountLinkHelperService(ServiceLocator& serviceLocator) : m_state(std::make_shared<State>())
{
    _accountLinkManager = serviceLocator.TryGet<IAccountLinkManager>();
    m_state->ErrorControllerManager = Ruvadi::Engine::MakeWeakRef(serviceLocator.TryGet<ErrorControllerManager>());
}

// Releases m_state; handlers still pending then find their weak pointer expired and skip the cache
// and the toast.
AccountLinkHelperService::~AccountLinkHelperService() = default;

// The reference points into the state, so it must not outlive the service, and its content changes
// with each stored reply. Copy it to keep a snapshot.
const std::optional<PlayerLoginDetails>& AccountLinkHelperService::CachedLoginDetails() const
{
    return m_state->CachedLoginDetails;
}

Future<PlayerLoginDetails> AccountLinkHelperService::GetLinkedLogins()
{
    // A missing manager and a manager without a link service end in the same failed future, with
    // no request sent.
    auto* links = _accountLinkManager != nullptr ? _accountLinkManager->AccountLinkService() : nullptr;
    if (links == nullptr)
        return MissingDependencyFuture<PlayerLoginDetails>(kService, "IAccountLinkService");
    Future<PlayerLoginDetails> future;
    // The handlers capture copies of the promise, which keep the returned future completable after
    // this function ends.
    auto promise = Promise<PlayerLoginDetails>::Create(future);
    std::weak_ptr<State> weak = m_state;
    links->GetLinkedLogins()
        .OnSucceeded(
            [weak, promise](const Protos::ListLoginActionOutProto& reply) mutable
            {
                // A delivered reply can still be a refusal. It fails with the same text as a
                // transport failure but without a cause, shows no toast and leaves the cache
                // alone.
                if (!reply.Success)
                {
                    promise.CompleteFailed(MakeException<SocialException>("Failed to get linked logins."));
                    return;
                }
                promise.CompleteSucceeded(StoreIfAlive(weak, reply.LoginDetail));
            })
        .OnFailed(
            [promise](const Promises::ExceptionPtr& error) mutable
            {
                // The list's one text, with the RPC path's failure as its cause.
                promise.CompleteFailed(MakeException<SocialException>("Failed to get linked logins.", error));
            })
        .Dispose();
    return future;
}

// Requests the token, checks its result, then sends the link request. Once a result has passed the
// failure and cancel checks, each way out calls CleanupToken before completing the promise; a new
// exit added there must do so too.
Future<PlayerLoginDetails> AccountLinkHelperService::AddLinkedLogin(const std::string& providerId,
                                                                    const Auth::ITokenRequestOptions* options)
{
    auto* tokens = _accountLinkManager != nullptr ? _accountLinkManager->AuthTokenProviderService() : nullptr;
    auto* links = _accountLinkManager != nullptr ? _accountLinkManager->AccountLinkService() : nullptr;
    // Both services are checked before the token is requested, so no sign-in is started whose
    // token could not be sent. With both absent, the failure names ITokenProviderService.
    if (tokens == nullptr)
        return MissingDependencyFuture<PlayerLoginDetails>(kService, "ITokenProviderService");
    if (links == nullptr)
        return MissingDependencyFuture<PlayerLoginDetails>(kService, "IAccountLinkService");
    Future<PlayerLoginDetails> future;
    auto promise = Promise<PlayerLoginDetails>::Create(future);
    std::weak_ptr<State> weak = m_state;
    // The link service belongs to the manager, which lives as long as this service's state: it is reached only
    // while the state does.
    tokens->RequestToken(providerId, options)
        .OnSucceeded(
            [weak, promise, providerId, links](const Auth::TokenProviderResult& tokenResult) mutable
            {
                // A copy, because the reply handlers below need the result for CleanupToken after
                // this callback has returned.
                auto result = tokenResult;
                // Cancelling is tested here as well, because a cancelled result may have Success
                // false: that pair must skip this failure and reach the cancel branch below.
                if (!result.Success && !result.WasCanceled)
                {
                    promise.CompleteFailed(MakeException<SocialException>(Ruvadi::Core::Format(
                        "Get Token failed with error: {0}", result.ErrorMsg.value_or(std::string()))));
                    return;
                }
                // Locked once for the checks that follow and held until this callback ends. The
                // reply handlers capture the weak pointer, so a pending request does not prolong
                // the state.
                const auto state = weak.lock();
                if (result.WasCanceled)
                {
                    // Cancelling counts as success. Without a stored reply, or without the state,
                    // the answer is an empty PlayerLoginDetails, so success alone does not tell
                    // the caller that a login was added.
                    promise.CompleteSucceeded(state != nullptr && state->CachedLoginDetails ? *state->CachedLoginDetails
                                                                                            : PlayerLoginDetails());
                    return;
                }
                // A successful result must carry the provider's token message: an empty one is no login.
                auto token = result.SerializedToken();
                if (!token)
                {
                    result.CleanupToken();
                    // The inner Format builds the reason and the outer one puts it into the
                    // wording used for a provider's own failure.
                    promise.CompleteFailed(MakeException<SocialException>(Ruvadi::Core::Format(
                        "Get Token failed with error: {0}",
                        Ruvadi::Core::Format("the {0} token provider answered success without a token", providerId))));
                    return;
                }
                if (state == nullptr)
                {
                    result.CleanupToken();
                    promise.CompleteFailed(
                        MakeException<SocialException>("The account links have closed: the login was not added."));
                    return;
                }
                links->AddLinkedLogin(providerId, std::move(*token))
                    .OnSucceeded(
                        [weak, promise, result](const Protos::AddLoginActionOutProto& reply) mutable
                        {
                            // Runs for an accepted and a refused link alike, before the promise
                            // completes.
                            result.CleanupToken();
                            CompleteChange(weak, promise, reply, AddStatus::LOGIN_TAKEN, LOGIN_TAKEN_ERROR_KEY,
                                           ADD_LOGIN_GENERIC_ERROR_KEY, "Failed to add login with result: {0}");
                        })
                    .OnFailed(
                        [promise, result](const Promises::ExceptionPtr& error) mutable
                        {
                            result.CleanupToken();
                            // Passed on unchanged, whereas token and list failures are wrapped in
                            // a SocialException with the original as cause.
                            promise.CompleteFailed(error);
                        })
                    .Dispose();
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable
                  { promise.CompleteFailed(MakeException<SocialException>(error->what(), error)); })
        .Dispose();
    return future;
}

// Forbids unlinking the provider the player is signed in with: if the active id is "a", then "a"
// gives false and "b" gives true. It does not check that the provider is linked at all.
bool AccountLinkHelperService::AllowUnlinkLogin(const std::string& provider) const
{
    auto* auth = _accountLinkManager != nullptr ? _accountLinkManager->AuthService() : nullptr;
    if (auth == nullptr)
    {
        // Without the login service the current login is unknown: nothing may be unlinked.
        Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                       "No login service: the provider of the current login is unknown, so no login "
                                       "may be unlinked.");
        return false;
    }
    return provider != auth->ActiveAuthProviderId();
}

// Does not consult AllowUnlinkLogin, so callers have to ask that first. A LOGIN_NOT_REMOVABLE
// refusal has its own toast; other refusals share the generic one.
Future<PlayerLoginDetails> AccountLinkHelperService::RemoveLinkedLogin(const std::string& providerId)
{
    auto* links = _accountLinkManager != nullptr ? _accountLinkManager->AccountLinkService() : nullptr;
    if (links == nullptr)
        return MissingDependencyFuture<PlayerLoginDetails>(kService, "IAccountLinkService");
    Future<PlayerLoginDetails> future;
    auto promise = Promise<PlayerLoginDetails>::Create(future);
    std::weak_ptr<State> weak = m_state;
    links->RemoveLinkedLogin(providerId)
        .OnSucceeded(
            [weak, promise](const Protos::RemoveLoginActionOutProto& reply) mutable
            {
                CompleteChange(weak, promise, reply, RemoveStatus::LOGIN_NOT_REMOVABLE, LOGIN_NOT_REMOVABLE_ERROR_KEY,
                               REMOVE_LOGIN_ERROR_KEY, "Failed to remove login with result: {0}");
            })
        .OnFailed([promise](const Promises::ExceptionPtr& error) mutable { promise.CompleteFailed(error); })
        .Dispose();
    return future;
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
