#include "app/SessionPlaceholders.h"

#include "core/Singleton.h"
#include "core/SystemHelper.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::App
{
namespace
{

// A system that is up as soon as its condition holds; nothing to stop.
class PlaceholderSystem final : public Core::ISystem
{
public:
    PlaceholderSystem(std::string_view name, bool needsAuthorization) : m_needsAuthorization(needsAuthorization)
    {
        Core::SystemHelper::Register(*this, name);
    }
    Core::RepeatCall Startup(float /*deltaTime*/) override
    {
        const bool ready = !m_needsAuthorization || m_authorized || Core::SystemHelper::StopRequested();
        return ready ? Core::RepeatCall::Done : Core::RepeatCall::Again;
    }
    Core::RepeatCall Shutdown(float /*deltaTime*/) override { return Core::RepeatCall::Done; }
    void AfterStartup() override {}
    void BeforeShutdown() override {}
    void MarkAuthorized() { m_authorized = true; }

private:
    bool m_needsAuthorization;
    bool m_authorized = false;
};

// The two systems of this run; they live in the locator like every system.
struct Placeholders
{
    PlaceholderSystem Auth{"auth_manager", true};
    PlaceholderSystem Mirrin{"mirrin_manager", false};
};

} // namespace

void SessionPlaceholders::Create()
{
    Core::Singleton<Placeholders>::Set(std::make_shared<Placeholders>());
}

void SessionPlaceholders::MarkAuthorized()
{
    if (auto* placeholders = Core::Singleton<Placeholders>::Get())
        placeholders->Auth.MarkAuthorized();
}

bool SessionPlaceholders::IsSessionSystem(std::string_view name)
{
    return std::find(kSessionSystems.begin(), kSessionSystems.end(), name) != kSessionSystems.end();
}

void SessionPlaceholders::Clear()
{
    Core::Singleton<Placeholders>::Clear();
}

} // namespace Ruvadi::App
