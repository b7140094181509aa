#include "app/PlaceholderSystems.h"

#include "app/IPlaceholderSystems.h"
#include "core/ISystem.h"
#include "core/Singleton.h"
#include "core/SystemHelper.h"

#include <memory>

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
class Placeholders final : public IPlaceholderSystems
{
public:
    [[nodiscard]] std::vector<std::string_view> Names() const override { return {kUiManager}; }

private:
    // The UI framework's system, which the quest givers wait for.
    static constexpr std::string_view kUiManager = "ui_manager";
    PlaceholderSystem m_ui{kUiManager, ""};
};

} // namespace

void PlaceholderSystems::Create()
{
    Core::Singleton<IPlaceholderSystems>::Set(std::make_shared<Placeholders>());
}

} // namespace Ruvadi::App
