#pragma once
// Prepares the login with a token shared by the maker's other apps: makes the shared-login provider manager (for
// this app's key "valorgrid" and the build's shared-login environment) and hands it to the token provider manager,
// then makes the consumer manager over the login system's auth service and hands it to the login system. Each
// hand-over is taken back when the initializer goes, only when it was made. The managers come from templates the
// scene sets; without them nothing is made. Main thread only.

#include "core/SharedLoginBuildEnvironment.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Corvane::Platform::Auth
{
class IAuthService;
class ISharedLoginProviderManager;
} // namespace Corvane::Platform::Auth

namespace Ruvadi::Boot
{
class ISharedLoginConsumerManager;
}

namespace Ruvadi::Boot::Login
{

class SharedLoginInitializer final : public Engine::Component
{
public:
    static constexpr std::string_view AppKey = "valorgrid";
    static constexpr std::string_view kLanguageName = "English";

    // The managers' templates: each makes a manager prepared with the arguments given.
    struct Templates
    {
        std::function<std::shared_ptr<Corvane::Platform::Auth::ISharedLoginProviderManager>(
            std::string_view appKey, Core::SharedLoginBuildEnvironment environment)>
            Provider;
        std::function<std::shared_ptr<ISharedLoginConsumerManager>(
            Corvane::Platform::Auth::IAuthService& authService, std::string_view languageName, std::string_view appKey,
            Core::SharedLoginBuildEnvironment environment)>
            Consumer;
    };
    void SetTemplates(Templates templates) { m_templates = std::move(templates); }

    void Initialize();
    [[nodiscard]] bool MadeProvider() const { return m_provider != nullptr; }
    [[nodiscard]] bool MadeConsumer() const { return m_consumer != nullptr; }

protected:
    void OnDestroy() override;

private:
    Templates m_templates;
    std::shared_ptr<Corvane::Platform::Auth::ISharedLoginProviderManager> m_provider;
    std::shared_ptr<ISharedLoginConsumerManager> m_consumer;
};

} // namespace Ruvadi::Boot::Login
