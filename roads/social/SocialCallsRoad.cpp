/*
 * Sends a fixed list of requests through the social, cross-game, notification and photo services
 * and logs what each one brings back. LateUpdate holds off until landing, then Launch builds
 * either the network or the offline services in m_clients and queues the requests in m_calls as
 * functions that have not run yet. StartNext takes one entry at a time; its callbacks count the
 * outcome and clear m_waiting, which lets a later LateUpdate take the next. When the list is used
 * up, EndCalls prints the totals and finishes the road. The order of the list matters, since some
 * requests build on what earlier ones did.
 */
#include "roads/social/SocialCallsRoad.h"

#include "app/common/AppLog.h"
#include "boot/SceneManager.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "login/auth/ILoginWebSettings.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "protocol/runtime/EnumNames.h"
#include "social/client/AccountSettingsService.h"
#include "social/client/ClientSettingsService.h"
#include "social/client/CrossGameSocialService.h"
#include "social/client/FutureChain.h"
#include "social/client/MockCrossGameSocialService.h"
#include "social/client/MockPhotoApiService.h"
#include "social/client/MockSocialService.h"
#include "social/client/NotificationService.h"
#include "social/client/OnboardingService.h"
#include "social/client/PhotoApiService.h"
#include "social/client/SocialService.h"

#include <utility>

namespace Ruvadi::App
{
namespace
{

namespace Social = Corvane::Platform::SocialClientApis;
namespace Protos = Corvane::Platform::Internal::Protos;
namespace Promises = Corvane::Platform::Promises;
constexpr const char* kObjectName = "[social-calls]";

// What a call's line says came back: the reply's outcome by name, yes or no, the settings' numbers, a texture's
// size, or "replied" for what carries no outcome.
template <typename T> std::string Describe(const T& value)
{
    // The branches are chosen at compile time, so each reply type only needs the members its own
    // branch reads. InviteGameResponse has its own branch because its outcome is read from Status;
    // the next branch takes a type that has a Result member, and a type matching none of them ends
    // as "replied". A null texture is allowed and gives "no texture", while a 64 by 64 one gives
    // "64x64".
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, Social::ClientSettings>)
        return Core::Format("page {0}, {1} at once, interval {2} ms, {3} friends", value.ContactListSyncPageSize,
                            value.MaxConcurrentRpcs, value.ContactListSyncInterval, value.MaxFriends);
    else if constexpr (std::is_same_v<T, std::shared_ptr<Engine::Texture2D>>)
        return value ? Core::Format("{0}x{1}", value->Width(), value->Height()) : std::string("no texture");
    else if constexpr (std::is_same_v<T, Protos::InviteGameResponse>)
        return Protocol::EnumNameOrNumber(value.Status);
    else if constexpr (requires { value.Result; })
        return Protocol::EnumNameOrNumber(value.Result);
    else
        return "replied";
}

// Turns a future of whatever type into a future of text, so that calls with different reply types
// fit the one signature of Call::Start. The void case needs its own branch because its
// continuation gets no value to describe.
template <typename T> Promises::Future<std::string> Described(Promises::Future<T> future)
{
    if constexpr (std::is_void_v<T>)
        return Social::Internal::ContinueWith<std::string>(std::move(future), [](Promises::Promise<std::string>& done)
                                                           { done.CompleteSucceeded("replied"); });
    else
        return Social::Internal::ContinueWith<std::string>(std::move(future),
                                                           [](const T& value, Promises::Promise<std::string>& done)
                                                           { done.CompleteSucceeded(Describe(value)); });
}

// Whom the calls name: the fake social service's fixture players, or the offline services' mock players.
struct Names
{
    // The initialisers below are positional, so the order of these fields must stay in step with
    // both tables. With the fixtures, SearchPlayer looks up "TAMSIN104" and SendFriendInvite then
    // sends "cvx-9104" together with that same code.
    const char* Code;         // a friend code that finds a player with no relation yet
    // Invited first and then cancelled by CancelFriendInvite, so the invite must be queued before
    // the cancel.
    const char* Invitee;      // that player's account id
    // Accepted by AcceptFriendInvite and named again later in GetCurrentGameFriendDetails, which
    // is why this is not the player whose invite gets declined.
    const char* Inviter;      // a player who invited the player
    const char* OtherInviter; // another one, declined
    const char* Friend;       // a friend, kept
    // Kept apart from Friend because RemoveFriend runs early, while Friend is still named by later
    // calls such as GetFriendProfile, SetFriendNickname and SendGameInvite.
    const char* FormerFriend; // a friend, removed
};
constexpr Names kFixtureNames{"TAMSIN104", "cvx-9104", "cvx-9103", "cvx-9105", "cvx-9102", "cvx-9101"};
constexpr Names kMockNames{
    "5", "mockAccountId5", "mockAccountId15", "mockAccountId16", "mockAccountId1", "mockAccountId2"};

std::string SmallPng()
{
    // The string is built from an iterator range rather than a C string because PNG data contains
    // zero bytes, which would cut it short.
    const auto bytes = Engine::Texture2D(64, 64).EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

} // namespace

// The services one run calls, and what they share.
struct SocialCallsRoad::Clients
{
    // Members are destroyed in reverse order, so this service outlives the photo, account settings
    // and onboarding objects below, which are set up with a reference to it. Keep it declared
    // ahead of them.
    std::unique_ptr<Social::ISocialService> SocialService;
    std::unique_ptr<Social::ICrossGameSocialService> CrossGame;
    // Stays null in an offline run; Launch tests it before queuing the notification calls.
    std::unique_ptr<Social::INotificationService> Notifications; // none offline
    std::unique_ptr<Social::IPhotoApiService> Photos;
    Social::AccountSettingsService AccountSettings;
    Social::ClientSettingsService ClientSettings;
    std::unique_ptr<Social::OnboardingService> Onboarding;
    // The network services' transports, for the closing line.
    std::vector<const Social::Internal::SocialRpcHandler*> Handlers;
    // The class names printed in front of each operation, set in the same branch that picks the
    // implementation so that the log tells which one answered.
    std::string SocialClass, CrossGameClass, PhotoClass;
    // The photo the upload made, for the texture and the address.
    std::shared_ptr<std::string> PhotoId = std::make_shared<std::string>();
};

SocialCallsRoad::SocialCallsRoad() : Road(kStep) {}
SocialCallsRoad::~SocialCallsRoad()
{
    *m_alive = false;
}

std::string SocialCallsRoad::SummaryLine(int replied, int failed, std::int64_t proxyActions, std::string_view host)
{
    // An offline run in which every call is answered gives: social calls: 48 replied, 0 failed, 0
    // proxy actions, host "".
    return Core::Format("social calls: {0} replied, {1} failed, {2} proxy actions, host \"{3}\"", replied, failed,
                        proxyActions, host);
}

void SocialCallsRoad::Attach(Engine::Runtime& runtime, const AppOptions& options)
{
    // An empty option means the run did not ask for these calls, so no component is created.
    if (options.SocialCalls.empty())
        return;
    // The object goes into the persistent scene so that the road lives on through the change from
    // the loading screen to the game's scene, which it has to wait for.
    auto& road = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<SocialCallsRoad>();
    // Only the exact text "offline" selects the offline services; any other non-empty value takes
    // the network path.
    road.m_offline = options.SocialCalls == "offline";
}

void SocialCallsRoad::LateUpdate()
{
    // Also covers the early end in Launch: there m_step is still WaitForLanding, and without this
    // test Launch would be entered again on a later frame.
    if (Finished())
        return;
    switch (m_step)
    {
    case Step::WaitForLanding:
        // The library's routine host lives in the active scene: the calls start once the game's scene took over from
        // the loading screen, so a scene change does not end the offline answers on their way.
        if (Landed() && GetRuntime().ActiveScene().Name() != Boot::SceneManager::LOADING_SCREEN_NAME)
            Launch();
        break;
    case Step::Calling:
        // At most one call is in flight. Later calls count on the effects of earlier ones, for
        // example the photo id left by the upload, so they must not overlap.
        if (!m_waiting)
            StartNext();
        break;
    }
}

void SocialCallsRoad::Launch()
{
    // Created before anything is queued, because the queued functions hold references into this
    // object. It is kept until the road itself goes, and m_calls, declared after it in the class,
    // is destroyed first.
    m_clients = std::make_unique<Clients>();
    auto& c = *m_clients;
    if (m_offline)
    {
        // Both offline services are given the same data object, so they work on one set of
        // players.
        auto data = std::make_shared<Social::MockSocialData>();
        c.SocialService =
            std::make_unique<Social::MockSocialService>(std::make_shared<Social::MockSocialServiceSettings>(), data);
        c.CrossGame = std::make_unique<Social::MockCrossGameSocialService>(
            std::make_shared<Social::MockCrossGameSocialServiceSettings>(), data);
        c.Photos = std::make_unique<Social::MockPhotoApiService>();
        c.SocialClass = "MockSocialService";
        c.CrossGameClass = "MockCrossGameSocialService";
        c.PhotoClass = "MockPhotoApiService";
    }
    else
    {
        auto* plugin = Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Get(); // none: the plug-in failed
        // Without the plug-in there is no RpcManager to build the network services on, so the road
        // logs an error and finishes with nothing queued and no summary line.
        if (plugin == nullptr)
        {
            AppLog().Error("social calls: no plug-in to send them through");
            Finish("no plug-in");
            return;
        }
        auto& rpc = plugin->RpcManager();
        // Held by concrete type at first, because the handlers are collected through these types
        // before the pointers move into the interface members.
        auto social = std::make_unique<Social::SocialServiceV2>(rpc);
        auto crossGame = std::make_unique<Social::CrossGameSocialServiceV2>(rpc);
        auto notifications = std::make_unique<Social::NotificationService>(rpc);
        // The raw pointers stay valid after the moves below: moving a unique_ptr hands over
        // ownership and leaves the object where it is. The social service's handler must stay
        // first, as EndCalls reads the host from the front entry.
        c.Handlers = {&social->Handler(), &crossGame->Handler(), &notifications->Handler()};
        c.SocialService = std::move(social);
        c.CrossGame = std::move(crossGame);
        c.Notifications = std::move(notifications);
        Social::PhotoApiSettings photoSettings;
        // Get: no login settings means the system's roots.
        if (const auto* web = Core::Singleton<Corvane::Platform::Auth::ILoginWebSettings>::Get())
            photoSettings.TrustedCaFile = web->TrustedCaFile();
        c.Photos = std::make_unique<Social::PhotoApiService>(std::move(photoSettings));
        c.SocialClass = "SocialServiceV2";
        c.CrossGameClass = "CrossGameSocialServiceV2";
        c.PhotoClass = "PhotoApiService";
    }
    // From here on both modes run the same code. The helpers are bound to whichever services were
    // chosen above, so this has to follow the branch.
    c.AccountSettings.Initialize(*c.SocialService);
    c.ClientSettings.Initialize(*c.CrossGame, "US");
    c.Onboarding = std::make_unique<Social::OnboardingService>(*c.SocialService);
    c.Photos->Initialize(*c.SocialService);

    const Names who = m_offline ? kMockNames : kFixtureNames;
    // The queued lambdas capture these by reference and run frames after Launch has returned. That
    // works because the references name objects owned by m_clients, not locals; true locals such
    // as who are captured by value instead.
    auto& s = *c.SocialService;
    auto& x = *c.CrossGame;
    // Queues a call without starting it. The start function is copied into the entry and runs only
    // when StartNext invokes Start, and Described then brings its reply to text. For example,
    // class "SocialServiceV2" and operation "GetPhotos" are logged as "SocialServiceV2.GetPhotos".
    const auto add = [this](const std::string& cls, const char* operation, auto start)
    {
        m_calls.push_back({cls + "." + operation, [start]
                           {
                               return Described(start());
                           }});
    };
    // The arguments name what the fake social service's fixtures hold; the offline services answer any.
    const auto& sc = c.SocialClass;
    add(sc, "CreateInviteCode", [&s] { return s.CreateInviteCode(false); });
    add(sc, "SearchPlayer", [&s, who] { return s.SearchPlayer(who.Code); });
    // Needs its place between the search for the same code and the cancel two entries down, which
    // withdraws this invite.
    add(sc, "SendFriendInvite", [&s, who] { return s.SendFriendInvite(who.Invitee, who.Code); });
    add(sc, "SendFacebookFriendInvite", [&s] { return s.SendFacebookFriendInvite("fb-token", "fb-104"); });
    add(sc, "CancelFriendInvite", [&s, who] { return s.CancelFriendInvite(who.Invitee); });
    add(sc, "AcceptFriendInvite", [&s, who] { return s.AcceptFriendInvite(who.Inviter); });
    add(sc, "DeclineFriendInvite", [&s, who] { return s.DeclineFriendInvite(who.OtherInviter); });
    add(sc, "IsMyFriend", [&s, who] { return s.IsMyFriend(who.Friend); });
    add(sc, "RemoveFriend", [&s, who] { return s.RemoveFriend(who.FormerFriend); });
    add(sc, "UpdateFacebookStatus", [&s] { return s.UpdateFacebookStatus("fb-token", false); });
    add(sc, "ListOutgoingFriendInvites", [&s] { return s.ListOutgoingFriendInvites(); });
    add(sc, "ListIncomingFriendInvites", [&s] { return s.ListIncomingFriendInvites(); });
    add(sc, "GetCurrentGameFriendsList", [&s] { return s.GetCurrentGameFriendsList(); });
    add(sc, "GetFacebookFriendList", [&s] { return s.GetFacebookFriendList("fb-token", 20, ""); });
    add(sc, "GetCurrentGameFriendDetails",
        [&s, who] {
            // Asks for the kept friend and for the inviter, whose invite was accepted earlier in
            // the list.
            return s.GetCurrentGameFriendDetails(std::vector<std::string>{who.Friend, who.Inviter}, true);
        });
    add(sc, "GetAccountSettings", [&s] { return s.GetAccountSettings(); });
    add(sc, "SetAccountSettings",
        [&s]
        {
            Protos::AccountSettingsProto settings;
            settings.OnlineStatusConsent = Protos::SocialSettings::Types::ConsentStatus::OPT_IN;
            return s.SetAccountSettings(std::move(settings));
        });
    add(sc, "GetPlayerSettings", [&s] { return s.GetPlayerSettings(); });
    add(sc, "SetPlayerSettings", [&s] { return s.SetPlayerSettings(Protos::PlayerSettingsProto{}); });
    // Uses a fixed photo id, as does GetPhotos below; the id made by the real upload does not
    // exist until the photo flow near the end of the list.
    add(sc, "SubmitImage", [&s] { return s.SubmitImage("photo-fixture-01", {}); });
    add(sc, "GetSignedUrl", [&s] { return s.GetSignedUrl(); });
    add(sc, "GetPhotos", [&s] { return s.GetPhotos(std::vector<std::string>{"photo-fixture-01"}, {}); });

    const auto& xc = c.CrossGameClass;
    add(xc, "GetCrossGameFriendsList", [&x] { return x.GetCrossGameFriendsList(); });
    add(xc, "GetCrossGameFriendDetails",
        [&x, who] { return x.GetCrossGameFriendDetails(std::vector<std::string>{who.Friend}); });
    add(xc, "UpdateProfile",
        [&x]
        {
            Social::ICrossGameSocialService::ProfileProto profile;
            profile.ProfileNameAppKey = "talverin";
            return x.UpdateProfile(std::move(profile));
        });
    add(xc, "GetFriendProfile", [&x, who] { return x.GetFriendProfile(who.Friend); });
    add(xc, "GetMyProfile", [&x] { return x.GetMyProfile(); });
    add(xc, "GetFeatureFlags", [&x] { return x.GetFeatureFlags("US"); });
    add(xc, "SetFriendNickname", [&x, who] { return x.SetFriendNickname(who.Friend, "Quilly"); });
    add(xc, "GetIncomingGameInvites", [&x] { return x.GetIncomingGameInvites(); });
    add(xc, "UpdateIncomingGameInvite",
        [&x] { return x.UpdateIncomingGameInvite("talverin", Social::ICrossGameSocialService::NewStatus::SEEN); });
    add(xc, "SendGameInvite", [&x, who] { return x.SendGameInvite("talverin", who.Friend, "", ""); });
    add(xc, "DismissSendInvites",
        [&x, who] { return x.DismissSendInvites(std::vector<std::string>{"talverin"}, who.Friend); });
    add(xc, "SyncContactList",
        [&x]
        {
            std::vector<Social::ICrossGameSocialService::ContactProto> contacts(2);
            contacts[0].ContactId = "contact-1";
            contacts[0].Email = {"tamsin@example.com"};
            contacts[1].ContactId = "contact-2";
            contacts[1].PhoneNumber = {"+15550105"};
            return x.SyncContactList(contacts, "US");
        });
    add(xc, "DismissNewPlayerContacts", [&x] { return x.DismissNewPlayerContacts(); });
    add(xc, "InviteContact",
        [&x]
        {
            return x.InviteContact(Social::ICrossGameSocialService::ContactMethod::EMAIL, "contact-7",
                                   "new.friend@example.com", "Ravel", "New Friend", "https://store.example/ruvadi",
                                   "US", "", "");
        });
    add(xc, "SendContactFriendInvite",
        [&x] { return x.SendContactFriendInvite(std::vector<std::string>{"tamsin@example.com"}, {}, "US"); });
    add(xc, "NotifyContactListFriends", [&x] { return x.NotifyContactListFriends(1700000000000); });
    add(xc, "HasContactsWithNewAccounts", [&x] { return x.HasContactsWithNewAccounts(); });

    // Makes up the difference between the modes: these 7 calls bring a network run to 55 calls,
    // against 48 offline.
    if (c.Notifications)
    {
        auto& n = *c.Notifications;
        const std::string nc = "NotificationService";
        // The tokens are locals of this block, so the lambdas below capture copies. Each token is
        // registered first and unregistered afterwards with the same id.
        Protos::GcmToken gcm;
        gcm.RegistrationId = "gcm-token-1";
        Protos::ApnToken apn;
        apn.RegistrationId = "apn-token-1";
        add(nc, "RegisterPushNotificationGcmToken", [&n, gcm] { return n.RegisterPushNotificationGcmToken(gcm); });
        add(nc, "RegisterPushNotificationApnToken", [&n, apn] { return n.RegisterPushNotificationApnToken(apn); });
        add(nc, "UnregisterPushNotificationGcmToken", [&n, gcm] { return n.UnregisterPushNotificationGcmToken(gcm); });
        add(nc, "UnregisterPushNotificationApnToken", [&n, apn] { return n.UnregisterPushNotificationApnToken(apn); });
        add(nc, "UpdateNotification",
            [&n]
            {
                return n.UpdateNotification(std::vector<std::string>{"note-1"}, std::vector<std::int64_t>{1},
                                            Protos::NotificationState::VIEWED);
            });
        add(nc, "OptOutPushNotificationCategories",
            [&n] { return n.OptOutPushNotificationCategories(std::vector<std::string>{"friends"}); });
        add(nc, "GetInbox", [&n] { return n.GetInbox(false, false, 0); });
    }

    // These entries go through the helper objects initialised above rather than straight to the
    // service, so GetAccountSettings shows up twice in the log, under two class names.
    auto& account = c.AccountSettings;
    add("AccountSettingsService", "GetAccountSettings", [&account] { return account.GetAccountSettings(); });
    add("AccountSettingsService", "SetAccountSettings",
        [&account] { return account.SetAccountSettings(true, std::nullopt, std::nullopt, std::nullopt, ""); });
    auto& client = c.ClientSettings;
    add("ClientSettingsService", "GetClientSettings", [&client] { return client.GetClientSettings(); });
    add("ClientSettingsService", "AreFeaturesEnabled",
        [&client]
        {
            const std::vector<Social::FeatureType> profile = {Social::FeatureType::CORVANE_PROFILE};
            return client.AreFeaturesEnabled(profile, false);
        });
    auto& onboarding = *c.Onboarding;
    add("OnboardingService", "GetCompletedTutorials", [&onboarding] { return onboarding.GetCompletedTutorials(); });
    add("OnboardingService", "CompleteTutorials",
        [&onboarding]
        {
            const std::vector<Social::IOnboardingService::TutorialType> profile = {
                Social::IOnboardingService::TutorialType::PROFILE};
            return onboarding.CompleteTutorials(profile);
        });
    auto& photos = *c.Photos;
    // The lambda holds its own shared pointer to the photo id, the same string the two image calls
    // below read, which is how the result of one queued call reaches the next ones.
    add(c.PhotoClass, "StartUploadImageFlow",
        [&photos, photoId = c.PhotoId]
        {
            // The continuation stores the id before it completes the outer future. StartNext
            // cannot move on until that future completes, so the id is in place when
            // GetImageTexture starts. The reply is passed on unchanged for the log line.
            return Social::Internal::ContinueWith<Protos::SubmitImageOutProto>(
                photos.StartUploadImageFlow(SmallPng(), Social::IPhotoApiService::Metadata{}, true),
                [photoId](const Protos::SubmitImageOutProto& reply,
                          Promises::Promise<Protos::SubmitImageOutProto>& done)
                {
                    *photoId = reply.PhotoId;
                    done.CompleteSucceeded(reply);
                });
        });
    // Called inside the queued lambdas rather than here in Launch, so the id is read when the call
    // starts. Building the info now would copy the string before the upload had filled it. If the
    // upload fails, the id keeps its initial value and the two calls are still made.
    const auto image = [photoId = c.PhotoId]
    {
        Social::ImageInfo info;
        info.Size = Social::ImageInfo::GetPhotosMode::SIZE_64;
        info.PhotoId = *photoId;
        return info;
    };
    add(c.PhotoClass, "GetImageTexture", [&photos, image] { return photos.GetImageTexture(image()); });
    add(c.PhotoClass, "GetTransientImageUrl", [&photos, image] { return photos.GetTransientImageUrl(image()); });

    // Set only once the list is complete. The first call then starts in this same frame; the
    // others are started from LateUpdate.
    m_step = Step::Calling;
    StartNext();
}

void SocialCallsRoad::StartNext()
{
    // Reached only when no call is in flight, so by now the last one has been counted and the
    // summary adds up: with 48 queued calls, replied and failed together make 48.
    if (m_next >= m_calls.size())
    {
        EndCalls();
        return;
    }
    // The index moves on before the call starts, so a failed call is not tried again. Holding a
    // reference into the vector is fine because nothing is added to it after Launch.
    const auto& call = m_calls[m_next++];
    // Must be set before Start: if the future is already complete and the callback runs at once,
    // it clears the flag, and setting it afterwards would leave the road waiting for good.
    m_waiting = true;
    call.Start()
        .OnSucceeded(
            [this, alive = std::weak_ptr<bool>(m_alive), name = call.Name](const std::string& what)
            {
                // The road may be gone when the answer comes. Only the road owns m_alive, so the
                // weak pointer expires with it, and this test has to come before any member is
                // touched through this.
                if (alive.expired())
                    return;
                AppLog().Info("social: {0} -> {1}", name, what);
                ++m_replied;
                m_waiting = false; // the next call starts in the next frame's late update
            })
        .OnFailed(
            [this, alive = std::weak_ptr<bool>(m_alive), name = call.Name](const Promises::ExceptionPtr& error)
            {
                if (alive.expired())
                    return;
                AppLog().Info("social: {0} failed: {1}", name, error->what());
                // A failure is counted and logged but does not stop the run; clearing the flag
                // lets the next call go ahead just as after a reply.
                ++m_failed;
                m_waiting = false;
            })
        .Dispose();
}

void SocialCallsRoad::EndCalls()
{
    // Adds up what the three network transports report as sent. Offline the handler list is empty,
    // so the sum stays 0.
    std::int64_t actions = 0;
    for (const auto* handler : m_clients->Handlers)
        actions += handler->SentActions();
    // The emptiness test guards front(), which is undefined on an empty vector. Only the first
    // handler, the social service's, is asked for the host.
    const std::string host = m_clients->Handlers.empty() ? std::string() : m_clients->Handlers.front()->CurrentHost();
    AppLog().Info("{0}", SummaryLine(m_replied, m_failed, actions, host));
    Finish();
}

} // namespace Ruvadi::App
