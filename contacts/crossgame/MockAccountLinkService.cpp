/*
 * Simulates account linking against an in-memory list of provider ids. Adding and removing edit
 * the list during the call, while the reply is assembled from the settings and the list only when
 * the scheduler's delay has run out. A reply can therefore include changes made after its own
 * request: with a 0.5 second delay, a listing asked for just before an add also shows the added
 * provider.
 */
#include "contacts/crossgame/MockAccountLinkService.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace Corvane::Platform::CrossGameSocial::Internal
{

namespace Protos = Platform::Internal::Protos;

// The match is exact and case-sensitive: with "google" in the list, "Google" is not found.
bool MockAccountLinkService::IsRegistered(const std::string& providerId) const
{
    const auto& providers = m_settings.RegisteredProviders;
    return std::find(providers.begin(), providers.end(), providerId) != providers.end();
}

Scheduler& MockAccountLinkService::SchedulerToUse()
{
    // The weak reference is tested on each call, so a scheduler that has been destroyed is
    // replaced. One already on this object is preferred to adding another.
    if (auto* scheduler = _scheduler.Get())
        return *scheduler;
    auto* own = Owner().GetComponent<Scheduler>();
    auto& scheduler = own != nullptr ? *own : Owner().AddComponent<Scheduler>();
    _scheduler = Ruvadi::Engine::MakeWeakRef(&scheduler);
    return scheduler;
}

std::vector<Protos::LoginDetail> MockAccountLinkService::Logins() const
{
    std::vector<Protos::LoginDetail> logins;
    for (const auto& provider : m_settings.RegisteredProviders)
    {
        auto& login = logins.emplace_back();
        login.AuthProviderId = provider;
        login.Email = kSampleEmail;
    }
    return logins;
}

template <typename TReply>
Promises::Future<TReply> MockAccountLinkService::Reply(std::function<TReply(MockAccountLinkService&)> make)
{
    return SchedulerToUse().RunFuncInSeconds<TReply>(
        m_settings.ServerDelaySeconds,
        [self = Ruvadi::Engine::MakeWeakRef(this), make = std::move(make)]() -> TReply
        {
            // The scheduler may outlive the service on another object; a gone service answers an empty reply.
            auto* live = self.Get();
            return live != nullptr ? make(*live) : TReply{};
        });
}

Promises::Future<Protos::AddLoginActionOutProto>
MockAccountLinkService::AddLinkedLogin(const std::string& authProviderId, std::string)
{
    // The check keeps an id from being listed twice. Adding "google" again leaves one entry, and
    // the reply still carries the configured status and success.
    if (!IsRegistered(authProviderId) && m_settings.AddLoginSuccess)
        m_settings.RegisteredProviders.push_back(authProviderId);
    return Reply<Protos::AddLoginActionOutProto>(
        [](MockAccountLinkService& self)
        {
            Protos::AddLoginActionOutProto reply;
            reply.Status = self.m_settings.AddLoginStatus;
            reply.Success = self.m_settings.AddLoginSuccess;
            reply.LoginDetail = self.Logins();
            return reply;
        });
}

Promises::Future<Protos::RemoveLoginActionOutProto>
MockAccountLinkService::RemoveLinkedLogin(const std::string& authProviderId)
{
    // With RemoveLoginSuccess false the list stays as it was, so the reply reports the failure
    // together with the login that is still linked.
    if (IsRegistered(authProviderId) && m_settings.RemoveLoginSuccess)
        std::erase(m_settings.RegisteredProviders, authProviderId);
    return Reply<Protos::RemoveLoginActionOutProto>(
        [](MockAccountLinkService& self)
        {
            Protos::RemoveLoginActionOutProto reply;
            reply.Status = self.m_settings.RemoveLoginStatus;
            reply.Success = self.m_settings.RemoveLoginSuccess;
            reply.LoginDetail = self.Logins();
            return reply;
        });
}

Promises::Future<Protos::ListLoginActionOutProto> MockAccountLinkService::GetLinkedLogins()
{
    return Reply<Protos::ListLoginActionOutProto>(
        [](MockAccountLinkService& self)
        {
            Protos::ListLoginActionOutProto reply;
            reply.Success = self.m_settings.GetLoginsSuccess;
            reply.LoginDetail = self.Logins();
            return reply;
        });
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
