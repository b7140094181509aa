/*
 * Builds the provider and consumer managers from the scene's templates, hands each to its owner
 * and withdraws them on destruction. The two halves are independent: one whose template or
 * receiving system is absent is passed over while the other goes ahead.
 */
#include "boot/login/SharedLoginInitializer.h"

#include "boot/IAuthManager.h"
#include "boot/ISharedLoginConsumerManager.h"
#include "core/BuildConstants.h"
#include "core/Singleton.h"
#include "login/api/ISharedLoginTokenProviderManager.h"

namespace Ruvadi::Boot::Login
{
using Corvane::Platform::Auth::ISharedLoginTokenProviderManager;

void SharedLoginInitializer::Initialize()
{
    auto* auth = Core::Singleton<Boot::IAuthManager>::Get();                 // Get: none in a run without logins
    auto* tokens = Core::Singleton<ISharedLoginTokenProviderManager>::Get(); // Get: none, no provider
    const auto environment = Core::BuildConstants::SharedLoginBuildEnvironment;
    // The check on m_provider makes a repeated Initialize harmless, while a template that returned
    // null is tried again on the next call.
    if (m_templates.Provider && tokens != nullptr && !m_provider)
    {
        m_provider = m_templates.Provider(AppKey, environment);
        if (m_provider)
            tokens->SetSharedLoginProviderManager(m_provider);
    }
    // The auth service is checked as well because the template takes it by reference.
    if (m_templates.Consumer && auth != nullptr && auth->GetAuthService() != nullptr && !m_consumer)
    {
        m_consumer = m_templates.Consumer(*auth->GetAuthService(), kLanguageName, AppKey, environment);
        if (m_consumer)
            auth->SetSharedLoginConsumerManager(m_consumer);
    }
}

void SharedLoginInitializer::OnDestroy()
{
    // Withdrawn before the reset below, so this share keeps the manager alive while its receiver
    // lets go of it.
    if (m_provider)
        if (auto* tokens = Core::Singleton<ISharedLoginTokenProviderManager>::Get()) // Get: may be gone at the end
            tokens->SetSharedLoginProviderManager(nullptr);
    if (m_consumer)
        if (auto* auth = Core::Singleton<Boot::IAuthManager>::Get()) // Get: may be gone at the end
            auth->SetSharedLoginConsumerManager(nullptr);
    m_provider.reset();
    m_consumer.reset();
}

} // namespace Ruvadi::Boot::Login
