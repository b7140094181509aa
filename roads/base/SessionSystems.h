#pragma once
// The systems that wait for a session: the login system and every registered system that depends on it, directly
// or through another, read from the system manager's dependencies, so a new system of the signed-in game counts
// without a second list. The run asks it to know when only those are left starting. Main thread only.
//
//     const auto waiting = SessionSystems::Of(Core::Singleton<Core::ISystemManager>::Require());

#include <set>
#include <string>
#include <string_view>

namespace Ruvadi::Core
{
class ISystemManager;
}

namespace Ruvadi::App
{

class SessionSystems
{
public:
    // The login system: nothing that depends on it comes up without an authorised session.
    static constexpr std::string_view kLoginSystem = "auth_manager";

    // The login system (when registered) and the systems that wait for it, by name; empty before the systems are
    // ordered.
    [[nodiscard]] static std::set<std::string, std::less<>> Of(const Core::ISystemManager& systems);
};

} // namespace Ruvadi::App
