/*
 * Packs a parent object and the parts of a manager into callables that create nothing until they
 * are called. A call makes a new child object, adds the component and initialises it before
 * handing it out. The consumer's object also gets a stretched rect first, and one credentials
 * check is started on it before it is returned. The parent is captured by reference and the rest
 * by value, so a callable can run again for another component.
 */
#include "login/sharedlogin/SharedLoginManagerTemplates.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <utility>

namespace Corvane::Platform::SharedLogin
{
namespace
{

Ruvadi::Engine::GameObject& Child(Ruvadi::Engine::GameObject& parent, const char* name)
{
    auto& object = parent.GetRuntime().CreateObject(name, parent.GetScene());
    (void)object.GetTransform().SetParent(&parent.GetTransform());
    return object;
}

} // namespace

SharedLoginManagerTemplates::ProviderTemplate
SharedLoginManagerTemplates::Provider(Ruvadi::Engine::GameObject& parent,
                                      SharedLoginProviderManager::CreateTokenCall pelvoService, PartsMaker parts)
{
    return [&parent, pelvoService = std::move(pelvoService),
            parts = std::move(parts)](std::string_view appKey, Ruvadi::Core::SharedLoginBuildEnvironment environment)
    {
        auto& object = Child(parent, "SharedLoginProviderManager");
        // The maker runs once per call because SharedLoginParts owns its request service through a
        // unique_ptr and cannot be copied; without a maker, empty parts go in.
        object.AddComponent<SharedLoginProviderManager>().Initialize(pelvoService, appKey, environment,
                                                                     parts ? parts() : SharedLoginParts{});
        return std::shared_ptr<Auth::ISharedLoginProviderManager>(
            object.GetComponentShared<SharedLoginProviderManager>());
    };
}

SharedLoginManagerTemplates::ConsumerTemplate
SharedLoginManagerTemplates::Consumer(Ruvadi::Engine::GameObject& parent,
                                      SharedLoginConsumerManager::Templates templates, PartsMaker parts)
{
    return [&parent, templates = std::move(templates),
            parts = std::move(parts)](Auth::IAuthService& authService, std::string_view languageName,
                                      std::string_view appKey, Ruvadi::Core::SharedLoginBuildEnvironment environment)
    {
        auto& object = Child(parent, "SharedLoginConsumerManager");
        // The confirmation screens made under it fill the consumer's canvas.
        auto& rect = object.AddComponent<Ruvadi::Engine::RectTransform>();
        (void)rect.SetAnchors({0, 0}, {1, 1});
        (void)rect.SetSizeDelta({0, 0});
        auto& consumer = object.AddComponent<SharedLoginConsumerManager>();
        // The captured templates are const inside this closure, so the consumer receives a copy
        // and a later call finds them unchanged.
        consumer.SetTemplates(templates);
        // Has to precede the credentials check below, which fails on a consumer whose parts are
        // not made yet.
        consumer.Initialize(authService, languageName, appKey, environment, parts ? parts() : SharedLoginParts{});
        // The login flow warms the settings cache once, right after the hand-over.
        consumer.HasValidCachedCredentials().Dispose();
        return std::shared_ptr<Ruvadi::Boot::ISharedLoginConsumerManager>(
            object.GetComponentShared<SharedLoginConsumerManager>());
    };
}

} // namespace Corvane::Platform::SharedLogin
