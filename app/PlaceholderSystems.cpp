#include "app/PlaceholderSystems.h"

#include "app/IPlaceholderSystems.h"
#include "core/ISystem.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// A system that is up at its first start step; nothing to stop.
class PlaceholderSystem final : public Core::ISystem
{
public:
    // An empty dependsOn: the system waits for nothing.
    PlaceholderSystem(std::string_view name, std::string_view dependsOn)
    {
        Core::SystemHelper::Register(*this, name);
        if (!dependsOn.empty())
            Core::SystemHelper::AddDependency(*this, dependsOn);
    }
    Core::RepeatCall Startup(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}
};

// A subsystem the boot chain names as a dependency before its library exists: its name and what it starts after.
struct PlaceholderRow
{
    std::string_view Name;
    std::string_view DependsOn; // empty: nothing
};

// A row goes here while a named subsystem is missing: the avatar system, whose interface the app's stand-in answers
// (app/AvatarManagerStandIn), is what the map's avatar systems wait for.
constexpr std::array<PlaceholderRow, 1> kPlaceholderRows{{{"AvatarManager2", ""}}};

// The placeholders of this run; they live in the locator like every system.
class Placeholders final : public IPlaceholderSystems
{
public:
    Placeholders()
    {
        for (const PlaceholderRow& row : kPlaceholderRows)
            m_systems.push_back(std::make_unique<PlaceholderSystem>(row.Name, row.DependsOn));
    }
    [[nodiscard]] std::vector<std::string_view> Names() const override
    {
        std::vector<std::string_view> names;
        for (const PlaceholderRow& row : kPlaceholderRows)
            names.push_back(row.Name);
        return names;
    }

private:
    std::vector<std::unique_ptr<PlaceholderSystem>> m_systems;
};

} // namespace

void PlaceholderSystems::Create()
{
    Core::Singleton<IPlaceholderSystems>::Set(std::make_shared<Placeholders>());
}

} // namespace Ruvadi::App
