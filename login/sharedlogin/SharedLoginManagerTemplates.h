#pragma once
// The templates of the two shared-login managers, in the form the login flow's initializer takes them: each makes
// its component on a new child object of the given parent, initialises it, and hands it out as its interface; the
// component lives as long as that object. Main thread only.
//
//     initializerTemplates.Provider = SharedLoginManagerTemplates::Provider(flowObject, pelvoCall);
//     initializerTemplates.Consumer = SharedLoginManagerTemplates::Consumer(flowObject, consumerTemplates);

#include "boot/ISharedLoginConsumerManager.h"
#include "core/SharedLoginBuildEnvironment.h"
#include "login/sharedlogin/SharedLoginConsumerManager.h"
#include "login/sharedlogin/SharedLoginProviderManager.h"

#include <functional>
#include <memory>
#include <string_view>

namespace Corvane::Platform::SharedLogin
{

class SharedLoginManagerTemplates
{
public:
    using ProviderTemplate = std::function<std::shared_ptr<Auth::ISharedLoginProviderManager>(
        std::string_view appKey, Ruvadi::Core::SharedLoginBuildEnvironment environment)>;
    using ConsumerTemplate = std::function<std::shared_ptr<Ruvadi::Boot::ISharedLoginConsumerManager>(
        Auth::IAuthService& authService, std::string_view languageName, std::string_view appKey,
        Ruvadi::Core::SharedLoginBuildEnvironment environment)>;
    // Makes the parts of each new component (a request service, the settings download); empty: the defaults.
    using PartsMaker = std::function<SharedLoginParts()>;

    // The parent outlives the templates.
    [[nodiscard]] static ProviderTemplate Provider(Ruvadi::Engine::GameObject& parent,
                                                   SharedLoginProviderManager::CreateTokenCall pelvoService,
                                                   PartsMaker parts = {});
    [[nodiscard]] static ConsumerTemplate Consumer(Ruvadi::Engine::GameObject& parent,
                                                   SharedLoginConsumerManager::Templates templates,
                                                   PartsMaker parts = {});
};

} // namespace Corvane::Platform::SharedLogin
