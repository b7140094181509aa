#pragma once
// The offline twin of the account links, a component placed in the link widget's template when no RPC manager is
// given: it keeps a list of linked provider ids and answers each action after a delay of game time through its
// scheduler (the reply is built when the delay is up; a change is made at once). Every login carries one sample
// e-mail address. A reply whose scheduler has gone fails as cancelled. Main thread only.
//
//     auto& links = object.AddComponent<MockAccountLinkService>();
//     links.SetSettings({.ServerDelaySeconds = 0.5f, .AddLoginSuccess = false, ...});

#include "contacts/common/AbiScheduler.h"
#include "contacts/crossgame/IAccountLinkService.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"

#include <string>
#include <vector>

namespace Corvane::Platform::CrossGameSocial::Internal
{

class MockAccountLinkService final : public Ruvadi::Engine::Component, public IAccountLinkService
{
public:
    using AddStatus = Platform::Internal::Protos::AddLoginActionOutProto::Types::Status;
    using RemoveStatus = Platform::Internal::Protos::RemoveLoginActionOutProto::Types::Status;

    static constexpr const char* kSampleEmail = "linked.player@example.com";

    // Set on the template.
    struct Settings
    {
        float ServerDelaySeconds = 0.0f;
        AddStatus AddLoginStatus = AddStatus::UNSET;
        bool AddLoginSuccess = true;
        RemoveStatus RemoveLoginStatus = RemoveStatus::UNSET;
        bool RemoveLoginSuccess = true;
        bool GetLoginsSuccess = true;
        std::vector<std::string> RegisteredProviders{"google"};
    };
    void SetSettings(Settings settings) { m_settings = std::move(settings); }
    // The scheduler the replies wait on; without one the component adds its own beside itself.
    void SetScheduler(Scheduler* scheduler) { _scheduler = Ruvadi::Engine::MakeWeakRef(scheduler); }
    [[nodiscard]] const std::vector<std::string>& RegisteredProviders() const { return m_settings.RegisteredProviders; }

    Promises::Future<Platform::Internal::Protos::AddLoginActionOutProto>
    AddLinkedLogin(const std::string& authProviderId, std::string tokenMessage) override;
    Promises::Future<Platform::Internal::Protos::RemoveLoginActionOutProto>
    RemoveLinkedLogin(const std::string& authProviderId) override;
    Promises::Future<Platform::Internal::Protos::ListLoginActionOutProto> GetLinkedLogins() override;

private:
    [[nodiscard]] bool IsRegistered(const std::string& providerId) const;
    [[nodiscard]] Scheduler& SchedulerToUse();
    // The reply, built by make when the delay is up (it reads the list then).
    template <typename TReply> Promises::Future<TReply> Reply(std::function<TReply(MockAccountLinkService&)> make);
    [[nodiscard]] std::vector<Platform::Internal::Protos::LoginDetail> Logins() const;

    Settings m_settings;
    Ruvadi::Engine::WeakRef<Scheduler> _scheduler;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
