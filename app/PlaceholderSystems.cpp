#include "app/PlaceholderSystems.h"

#include "core/ISystem.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"

#include <algorithm>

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

// The placeholders of this run; they live in the locator like every system.
struct Placeholders
{
    // The UI framework's system, which the quest givers wait for.
    PlaceholderSystem Ui{"ui_manager", ""};
};

} // namespace

void PlaceholderSystems::Create()
{
    Core::Singleton<Placeholders>::Set(std::make_shared<Placeholders>());
}

bool PlaceholderSystems::IsSessionSystem(std::string_view name)
{
    return std::find(kSessionSystems.begin(), kSessionSystems.end(), name) != kSessionSystems.end();
}

} // namespace Ruvadi::App
