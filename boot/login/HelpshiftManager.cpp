/*
 * Turns support requests into calls on the desk service, with the login state deciding what each
 * one carries. Login and ShowFaqs take the same three routes: before login with blank player data,
 * as a guest at once, or for provider logins after GetUserAccountEmail has fetched the address, so
 * the last step may run from an RPC reply. The flags and m_generation tie this together:
 * Initialize must succeed before ShowFaqs does anything, and Dispose resets the flags and makes
 * replies still under way stale. Desk failures end as log warnings and don't reach the caller.
 */
#include "boot/login/HelpshiftManager.h"

#include "boot/IAuthManager.h"
#include "boot/login/HelpshiftConfig.h"
#include "core/LogGroup.h"
#include "core/Result.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/SystemHelper.h"
#include "core/SystemStatus.h"
#include "login/api/AuthProviderIds.h"
#include "login/api/IAuthService.h"
#include "platform/mirrin/AuthManager.h"
#include "platform/mirrin/IMirrinPlugin.h"
#include "platform/mirrin/IRpcManager.h"
#include "platform/mirrin/RpcException.h"
#include "protocol/platform/AccountRpcClient.msg.h"
#include "protocol/wellknown/Empty.msg.h"
#include "state/api/EvtGmtReceived.h"
#include "state/api/IPlayerManager.h"

#include <exception>
#include <string_view>
#include <utility>

namespace Ruvadi::Boot::Login
{
namespace
{
namespace Crm = Corvane::Crm::Helpshift;
namespace Mirrin = Corvane::Platform::Mirrin;
namespace Auth = Corvane::Platform::Auth;
using Corvane::Platform::Internal::Protos::ListLoginActionOutProto;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("manager.helpshift", Core::LogLevel::Error);
    return s_log;
}

constexpr std::string_view kTypeName = "HelpshiftManager";
constexpr std::string_view kGuestProvider = "guest_login_token";
constexpr std::string_view kPreloginType = "Prelogin";
constexpr std::string_view kGuestType = "Guest";

struct LoginTypeEntry
{
    // The views point at string literals, so a row copied out of the table stays valid for the
    // whole run.
    std::string_view ProviderId;
    HelpshiftManager::LoginTypeRow Row;
};
constexpr LoginTypeEntry kLoginTypes[] = {
    {"google", {"Google", true, true}},
    {"facebook", {"Facebook", true, true}},
    {"apple", {"Apple", true, true}},
    {"super_awesome", {"Corvane Kids", true, true}},
    {kGuestProvider, {kGuestType, false, true}},
};

// The login system's auth service: the provider of the current login and whether the player is a minor.
// The login system's auth service; a service installed on its own where no login system runs (tests).
const Auth::IAuthService* AuthService()
{
    // A login system that returns no auth service falls through to the separately installed one,
    // just as a missing login system does.
    if (const auto* login = Core::Singleton<Boot::IAuthManager>::Get(); login != nullptr) // Get: no login system
        if (const auto* service = login->GetAuthService(); service != nullptr)
            return service;
    return Core::Singleton<Auth::IAuthService>::Get(); // Get: callers handle none
}

// Without an auth service the id is empty. LoginTypeOf finds no row for "" and answers with the
// unrecognised guest row.
std::string ActiveProviderId()
{
    const auto* auth = AuthService();
    return auth != nullptr ? auth->ActiveAuthProviderId() : std::string();
}

// The player's e-mail address and desk user id reach log lines only as their first character (and an address's
// domain): the Info level is kept and uploaded.
std::string Masked(std::string_view text)
{
    return Mirrin::AuthManager::MaskedAccountName(text);
}

struct PlayerFacts
{
    std::string Codename;
    std::string HelpshiftUserId;
    std::int32_t Level = 0;
};

// Copies the values out, so callbacks can keep them after the player manager has changed. A
// missing code name or desk id becomes "", and a missing player manager leaves both empty and the
// level 0.
PlayerFacts ReadPlayer()
{
    PlayerFacts facts;
    if (const auto* player = Core::Singleton<State::IPlayerManager>::Get()) // Get: none before a login
    {
        facts.Codename = player->PlayerCodename().value_or("");
        facts.HelpshiftUserId = player->HelpshiftPlayerId().value_or("");
        facts.Level = player->PlayerLevel();
    }
    return facts;
}

} // namespace

HelpshiftManager::HelpshiftManager() : HelpshiftManager(Crm::DeleteAccountTicketSettings::FromBuild()) {}

HelpshiftManager::HelpshiftManager(Crm::DeleteAccountTicketSettings ticketSettings)
    : m_helpshiftService(std::move(ticketSettings))
{
    Core::SystemHelper::Register(*this, MANAGER_NAME);
    // Subscribed once for the object's life, not per start: Dispose sets the flag back to true and
    // the next event clears it again. The handler holds a bare this, so the destructor has to
    // dispose the subscription.
    m_ch.Move(Core::StaticCh<State::EvtGmtReceived>::Subscribe([this](const State::EvtGmtReceived&)
                                                               { m_isPrelogin = false; }));
}

HelpshiftManager::~HelpshiftManager()
{
    m_ch.Dispose();
}

void HelpshiftManager::Create()
{
    Core::Singleton<IHelpshiftManager>::Set(std::make_shared<HelpshiftManager>());
}

Core::RepeatCall HelpshiftManager::Startup(float)
{
    // Initialize swallows its failures, so start-up reports Done even without a desk. ShowFaqs
    // then returns early, because m_helpshiftInitDone stayed false.
    Initialize();
    return Core::RepeatCall::Done;
}

Core::RepeatCall HelpshiftManager::Shutdown(float)
{
    Dispose();
    return Core::RepeatCall::Done;
}

// Leaves m_helpshiftService alone, so an SDK that was installed stays installed. On the next start
// Init returns at once and only the manager's own flag has to be set again.
void HelpshiftManager::Dispose()
{
    m_isHelpshiftOpen = false;
    m_helpshiftInitDone = false;
    m_isPrelogin = true;
    // Makes pending e-mail lookups stale. A request sent at generation 0 comes back to find 1 and
    // is dropped, even if the manager has been started again by then.
    ++m_generation;
}

void HelpshiftManager::Initialize()
{
    try
    {
        // Built inside the try, so a config that fails to load is logged like a failed
        // installation.
        const HelpshiftConfig config;
        m_helpshiftService.Init(config);
        // Must follow Init: if that throws, the flag stays false and the FAQ stays shut.
        m_helpshiftInitDone = true;
        Log().Info("Helpshift config has been loaded and initialized");
    }
    catch (const std::exception& e)
    {
        Log().Warning("Helpshift init failed: {0}", e.what());
    }
    catch (...)
    {
        Log().Warning("Helpshift init failed: {0}", "unknown exception");
    }
}

// Matches the id exactly, including case: "google" gives {"Google", true, true}, while "Google" or
// "" gives {"Guest", false, false}. The guest token has its own row, so a real guest counts as
// recognised.
HelpshiftManager::LoginTypeRow HelpshiftManager::LoginTypeOf(std::string_view authProviderId)
{
    for (const auto& entry : kLoginTypes)
        if (entry.ProviderId == authProviderId)
            return entry.Row;
    return LoginTypeRow{kGuestType, false, false};
}

// An empty list gives "", the same text ShowFaqs sends when there is no system manager.
std::string HelpshiftManager::SystemStatesText(const std::vector<Core::SystemStatusInfo>& systems)
{
    std::string text;
    for (const auto& system : systems)
        text += system.SystemName + " " + Core::ToString(system.Status) + ", ";
    return text;
}

// Each entry is a pair of the field's type tag and its value as text, so level 7 becomes ("n",
// "7") and a minor ("b", "true"). All eight keys are present even before login, when the player's
// fields hold their defaults.
Crm::HelpshiftMap HelpshiftManager::CustomIssueFields(const FaqFields& fields)
{
    using Crm::HelpshiftValue;
    return Crm::HelpshiftMap{
        {"user_nickname", HelpshiftValue("sl", fields.Codename)},
        {"user_email_address", HelpshiftValue("sl", fields.Email)},
        {"user_level", HelpshiftValue("n", std::to_string(fields.Level))},
        {"user_isminor", HelpshiftValue("b", fields.IsMinor ? "true" : "false")},
        {"vurdak_login_type", HelpshiftValue("dd", fields.LoginType)},
        {"client_entrypoint", HelpshiftValue("dd", fields.Entrypoint)},
        {"helpshift_user_id", HelpshiftValue("sl", fields.HelpshiftUserId)},
        {"client_error_message", HelpshiftValue("ml", fields.SystemStates)},
    };
}

// Keeps exceptions in, as this also runs inside an RPC reply. It also means that a failed desk
// login doesn't stop ShowFaqs from going on to open the FAQ.
void HelpshiftManager::LoginToDesk(const std::string& codename, const std::string& email,
                                   const std::string& helpshiftUserId)
{
    try
    {
        m_helpshiftService.Login(codename, email, helpshiftUserId);
    }
    catch (const std::exception& e)
    {
        Log().Warning("Helpshift login failed: {0}", e.what());
    }
    catch (...)
    {
        Log().Warning("Helpshift login failed: {0}", "unknown exception");
    }
}

void HelpshiftManager::Login()
{
    const PlayerFacts player = ReadPlayer();
    // The two warnings don't end the login; an empty value is passed on as it is.
    if (player.HelpshiftUserId.empty())
        Log().Warning("{0}: Helpshift player id is null or empty during login", kTypeName);
    if (player.Codename.empty())
        Log().Warning("{0}: Player codename is null or empty during helpshift login", kTypeName);
    if (m_isPrelogin)
    {
        LoginToDesk("", "", "");
        return;
    }
    // Only the guest token skips the lookup here; any other provider id goes on to ask the server.
    if (ActiveProviderId() == kGuestProvider)
    {
        Log().Info("{0}: codename ({1}) is logging into helpshift with HELPSHIFT_USER_ID ({2}) as a guest.", kTypeName,
                   player.Codename, Masked(player.HelpshiftUserId));
        LoginToDesk(player.Codename, "", player.HelpshiftUserId);
        return;
    }
    // The player is captured by value because the reply can arrive after this method has returned.
    // The manager comes in as an argument, so the callback needs no this of its own.
    GetUserAccountEmail(
        [player](HelpshiftManager& manager, const std::string& email)
        {
            Log().Info("{0}: codename ({1}) is logging into helpshift with HELPSHIFT_USER_ID ({2}) and email ({3}).",
                       kTypeName, player.Codename, Masked(player.HelpshiftUserId), Masked(email));
            manager.LoginToDesk(player.Codename, email, player.HelpshiftUserId);
        });
}

void HelpshiftManager::ShowFaqs(std::string_view entrypoint)
{
    // The open flag follows the session callbacks, helpshiftSessionBegan and
    // helpshiftSessionEnded; this method only reads it.
    if (m_isHelpshiftOpen || !m_helpshiftInitDone)
        return;
    // For a provider login this only sends the lookup, and nothing below waits for the desk login
    // to finish.
    Login();

    FaqFields fields;
    fields.Entrypoint = std::string(entrypoint);
    if (const auto* systems = Core::Singleton<Core::ISystemManager>::Get()) // Get: none, no states
        fields.SystemStates = SystemStatesText(systems->AllSystemStatusesInfo());
    if (m_isPrelogin)
    {
        fields.LoginType = kPreloginType;
        Show(fields);
        return;
    }
    const PlayerFacts player = ReadPlayer();
    fields.Codename = player.Codename;
    fields.Level = player.Level;
    fields.HelpshiftUserId = player.HelpshiftUserId;
    const auto* auth = AuthService();
    fields.IsMinor = auth != nullptr && auth->IsMinor();
    const std::string providerId = ActiveProviderId();
    const LoginTypeRow type = LoginTypeOf(providerId);
    fields.LoginType = type.LoginType;
    // Guests and unknown providers share this route and show the FAQ without an address; only the
    // unknown ones log a warning.
    if (!type.LooksUpEmail)
    {
        if (!type.Recognised)
            Log().Warning("{0}: Login type not recognized; authProviderId: {1}; Defaulting to guest", kTypeName,
                          providerId);
        Show(fields);
        return;
    }
    // The lambda owns a copy of the fields and is mutable so that it can fill in the address. If
    // the lookup fails it isn't called, and the FAQ doesn't open.
    GetUserAccountEmail(
        [fields](HelpshiftManager& manager, const std::string& email) mutable
        {
            fields.Email = email;
            manager.Show(fields);
        });
}

void HelpshiftManager::Show(const FaqFields& fields)
{
    try
    {
        // The true becomes "ALWAYS" under "enableContactUs" in FaqMap.
        m_helpshiftService.ShowFaqs(true, CustomIssueFields(fields));
    }
    catch (const std::exception& e)
    {
        Log().Warning("Helpshift ShowFaqs failed: {0}", e.what());
    }
    catch (...)
    {
        Log().Warning("Helpshift ShowFaqs failed: {0}", "unknown exception");
    }
}

// Every outcome that is still current goes through done, which either logs the error or calls
// onEmail, never both. Without a plug-in this happens before the method returns; otherwise it
// happens in the reply.
void HelpshiftManager::GetUserAccountEmail(EmailCallback onEmail)
{
    using Failure = Core::Result<std::string>;
    // A failed lookup blocks what asked for it: the login with the address, or the FAQ.
    const auto done = [onEmail = std::move(onEmail)](HelpshiftManager& manager, Failure email)
    {
        if (!email)
            Log().Warning("{0}: Error attempting to find user's email:{1}", kTypeName, email.Error().Message);
        else
            onEmail(manager, *email);
    };
    auto* plugin = Core::Singleton<Mirrin::IMirrinPlugin>::Get(); // Get: absence fails the call
    if (plugin == nullptr)
    {
        done(*this, Failure::Fail(Core::ErrorCode::NotFound, "no plug-in: the login list was not asked for"));
        return;
    }
    auto& rpc = plugin->RpcManager();
    // Points to a holder of the manager's address, not to the manager itself, so a pending request
    // can tell whether the manager still exists without keeping it alive.
    const std::weak_ptr<HelpshiftManager*> self = m_self;
    const std::int64_t generation = m_generation;
    auto request = rpc.CreateActionRequest(
        kListLoginAction, Google::Protobuf::WellKnownTypes::Empty().ToByteArray(),
        [self, generation, done](const Mirrin::Tasks::IFuture<Mirrin::Rpc::IActionResponse>& reply)
        {
            const auto alive = self.lock();
            // The order matters: the generation may be read only once the lock has shown that the
            // manager exists.
            if (!alive || (*alive)->m_generation != generation)
            {
                Log().Debug("a login list that arrived after its start ended was dropped");
                return;
            }
            auto& manager = **alive;
            const auto& response = reply.Value();
            switch (response.RpcStatus())
            {
            case Mirrin::Rpc::RpcStatus::Success:
                break;
            case Mirrin::Rpc::RpcStatus::DispatchError:
                Log().Warning("GetUserAccountEmail Dispatch Error, no server support for account linking");
                // An empty address counts as success, so the login or the FAQ goes ahead without
                // one. The cancelled case does the same.
                done(manager, Failure::Ok(""));
                return;
            case Mirrin::Rpc::RpcStatus::CancelledRequest:
                Log().Info("GetUserAccountEmail Cancelled - {0}", response.RpcId());
                done(manager, Failure::Ok(""));
                return;
            default:
                // The exception is built only for its message and isn't thrown; the text ends up
                // in the warning that done logs.
                done(manager, Failure::Fail(Core::ErrorCode::Io,
                                            Mirrin::Rpc::RpcException(response.RpcId(), response.RpcStatus()).what()));
                return;
            }
            // The server's answer is outside input: one that does not parse fails the lookup.
            const auto logins = ListLoginActionOutProto::ParseFrom(response.CodedInputStream());
            if (!logins)
            {
                done(manager, Failure::Fail(Core::ErrorCode::InvalidInput, "the login list does not parse"));
                return;
            }
            // Only the first login's address is used. An account with no logins yields "" and
            // still counts as a successful lookup.
            done(manager, Failure::Ok(logins->LoginDetail.empty() ? std::string() : logins->LoginDetail.front().Email));
        },
        nullptr);
    rpc.Send(std::move(request), kLookupTimeoutMs, kLookupRetryDelayMs);
}

} // namespace Ruvadi::Boot::Login
