/*
 * Looks for the attribution object's wrapper every frame and logs its state once for each new one,
 * then leaves a callback on it that logs later changes.
 */
#include "app/UARoad.h"

#include "app/AppLog.h"
#include "boot/login/AppsFlyerManager.h"
#include "device/marketing/UAWrapper.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Ruvadi::App
{

void UARoad::Attach(Engine::Runtime& runtime, const AppOptions& /*options*/)
{
    runtime.CreateObject("[ua-road]", &runtime.PersistentScene()).AddComponent<UARoad>();
}

void UARoad::LateUpdate()
{
    auto* object = GetRuntime().Find(Boot::Login::AppsFlyerManager::kObjectName);
    auto* wrapper = object != nullptr ? object->GetComponent<Corvane::Platform::Marketing::Ua::UAWrapper>() : nullptr;
    // Until a wrapper exists this simply retries next frame; the pointer comparison keeps the same
    // wrapper from being logged again.
    if (wrapper == nullptr || wrapper == m_seen)
        return;
    m_seen = wrapper;
    if (wrapper->IsSdkRunning())
        AppLog().Info("ua: SDK started");
    else
        AppLog().Info("ua: not started ({0})", wrapper->WhyNotRunning());
    // The lambda captures nothing, so it does not depend on this component's lifetime.
    wrapper->SetOnEnabledChanged([](bool enabled)
                                 { AppLog().Info("ua: SDK enabled {0}", enabled ? "true" : "false"); });
}

} // namespace Ruvadi::App
