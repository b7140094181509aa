#pragma once
// Stand-ins for what the support desk manager reads: the auth service (active provider, minor flag), the player
// manager (code name, desk user id, level) and a system manager that reports given statuses. Test-only.

#include "core/ISystemManager.h"
#include "login/tests/FactsAuthService.h"
#include "state/api/IPlayerManager.h"

#include <string>
#include <vector>

namespace Ruvadi::Boot::Login::Testing
{

// The auth service of a signed-in guest, connected and past its first login.
struct FakeAuthService : Corvane::Platform::Auth::Testing::FactsAuthService
{
    FakeAuthService()
    {
        ProviderId = "guest_login_token";
        Connected = true;
        FirstTimeCompleted = true;
    }
};

class FakePlayer final : public State::IPlayerManager
{
public:
    std::string PlayerAlias() const override { return Codename.value_or(""); }
    std::optional<std::string> PlayerCodename() const override { return Codename; }
    std::int32_t PlayerLevel() const override { return Level; }
    std::optional<std::string> PlayerId() const override { return "player-1"; }
    std::optional<std::string> HelpshiftPlayerId() const override { return DeskUserId; }
    void SetPlayerCodename(const std::string&, CodenameCallback) override {}
    Protos::PlayerLocaleProto GetLocale() const override { return {}; }
    std::optional<Protos::Gmt::HeroAttributesProto> GetPlayerAttributes() override { return std::nullopt; }
    std::uint32_t PresetIndex() const override { return 0; }

    std::optional<std::string> Codename = "Ada";
    std::optional<std::string> DeskUserId = "desk-user-7";
    std::int32_t Level = 12;
};

// Records registrations and reports the statuses it is given; starts nothing.
class StatusSystems final : public Core::ISystemManager
{
public:
    void Register(std::string_view name, Core::ISystem&) override { Registered.emplace_back(name); }
    void AddDependency(Core::ISystem&, std::string_view dependsOn) override { Dependencies.emplace_back(dependsOn); }
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    bool IsBusy() const override { return false; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return Statuses; }
    bool IsStopping() const override { return false; }
    std::vector<std::string> DependenciesOf(std::string_view) const override { return {}; }
    void Dispose() override {}

    std::vector<std::string> Registered;
    std::vector<std::string> Dependencies;
    std::vector<Core::SystemStatusInfo> Statuses;
};

} // namespace Ruvadi::Boot::Login::Testing
