#include "roads/base/SessionSystems.h"

#include "core/ISystemManager.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// Systems in a given start order with given dependencies; starts nothing.
class OrderedSystems final : public Core::ISystemManager
{
public:
    // Each row: a system's name, then the names it depends on.
    explicit OrderedSystems(std::vector<std::vector<std::string>> rows)
    {
        for (auto& row : rows)
        {
            m_order.push_back(Core::SystemStatusInfo{Core::SystemStatus::Boot, row.front()});
            m_dependencies[row.front()] = std::vector<std::string>(row.begin() + 1, row.end());
        }
    }
    void Register(std::string_view, Core::ISystem&) override {}
    void AddDependency(Core::ISystem&, std::string_view) override {}
    void Keep(std::shared_ptr<Core::ISystem> system) override { Kept.push_back(std::move(system)); }
    std::vector<std::shared_ptr<Core::ISystem>> Kept; // the systems no slot holds, kept as the real one does
    [[nodiscard]] bool IsBusy() const override { return false; }
    [[nodiscard]] bool IsStopping() const override { return false; }
    void Startup(OnDone) override {}
    void Restart(OnDone) override {}
    void Shutdown(OnDone) override {}
    [[nodiscard]] std::vector<Core::SystemStatusInfo> AllSystemStatusesInfo() const override { return m_order; }
    [[nodiscard]] std::vector<std::string> DependenciesOf(std::string_view name) const override
    {
        const auto found = m_dependencies.find(std::string(name));
        return found != m_dependencies.end() ? found->second : std::vector<std::string>{};
    }
    void Dispose() override {}

private:
    std::vector<Core::SystemStatusInfo> m_order;
    std::map<std::string, std::vector<std::string>> m_dependencies;
};

using Names = std::set<std::string, std::less<>>;

struct SessionCase
{
    const char* Name;
    std::vector<std::vector<std::string>> Systems; // in start order: name, then its dependencies
    Names Waiting;
};

class SessionSystemsOf : public testing::TestWithParam<SessionCase>
{
};

TEST_P(SessionSystemsOf, AreTheLoginSystemAndEverySystemThatWaitsForIt)
{
    const auto& c = GetParam();
    const OrderedSystems systems(c.Systems);
    EXPECT_EQ(SessionSystems::Of(systems), c.Waiting);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SessionSystemsOf,
    testing::Values(
        SessionCase{"NothingRegistered", {}, {}},
        SessionCase{"NoLoginSystem", {{"environment_manager"}, {"player_manager", "environment_manager"}}, {}},
        SessionCase{"LoginAlone", {{"environment_manager"}, {"auth_manager", "environment_manager"}}, {"auth_manager"}},
        // A dependant of a dependant counts, and a system beside them that needs neither does not.
        SessionCase{"Transitive",
                    {{"environment_manager"},
                     {"auth_manager", "environment_manager"},
                     {"player_manager", "auth_manager"},
                     {"ui_manager"},
                     {"gmt_manager", "player_manager", "environment_manager"},
                     {"quest_giver_manager", "ui_manager", "gmt_manager"},
                     {"qr_manager", "ui_manager"}},
                    {"auth_manager", "player_manager", "gmt_manager", "quest_giver_manager"}},
        // The inventory's data waits for the session's first inventory through the inventory it depends on.
        SessionCase{"InventoryDataThroughTheInventory",
                    {{"qr_manager"},
                     {"auth_manager"},
                     {"player_manager", "auth_manager"},
                     {"inventory_manager", "player_manager"},
                     {"inventorydata_manager", "inventory_manager"}},
                    {"auth_manager", "inventory_manager", "inventorydata_manager", "player_manager"}},
        SessionCase{"NoLoginSystemNoWaitingData", {{"inventorydata_manager"}, {"qr_manager"}}, {}},
        // A dependency the manager never registered waits for nothing here.
        SessionCase{
            "UnregisteredDependency", {{"auth_manager"}, {"faction_manager", "no_such_system"}}, {"auth_manager"}}),
    [](const testing::TestParamInfo<SessionCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::App
