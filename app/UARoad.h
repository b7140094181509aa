#pragma once
// User acquisition on the app's road: each wrapper the attribution system starts on "[Appsflyer]" prints
// `ua: SDK started` or `ua: not started (REASON)` (the wrapper's refusal, or the condition that keeps the SDK off),
// and each later change prints `ua: SDK enabled true|false`. Watches every run; a component on a persistent
// object. Main thread only.
//
//     UARoad::Attach(runtime, options);

#include "app/AppOptions.h"
#include "engine/Component.h"

namespace Ruvadi::Engine
{
class Runtime;
}
namespace Corvane::Platform::Marketing::Ua
{
class UAWrapper;
}

namespace Ruvadi::App
{

class UARoad final : public Engine::Component
{
public:
    static void Attach(Engine::Runtime& runtime, const AppOptions& options);

    void LateUpdate() override;

private:
    Corvane::Platform::Marketing::Ua::UAWrapper* m_seen = nullptr;
};

} // namespace Ruvadi::App
