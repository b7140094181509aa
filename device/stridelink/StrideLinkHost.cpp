/*
 * Finds, makes and destroys the tracker's host object by its fixed name. Instance and Dispose both
 * go through Find, so a second Dispose does nothing.
 */
#include "device/stridelink/StrideLinkHost.h"

#include "device/stridelink/SlLog.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Corvane::Platform::StrideLink
{

Ruvadi::Engine::GameObject* StrideLinkHost::Find(const Ruvadi::Engine::Runtime& runtime)
{
    auto* object = runtime.Find(kObjectName);
    // An object already marked destroyed counts as absent, so Instance makes a fresh one instead
    // of returning it.
    return object != nullptr && !object->IsDestroyed() ? object : nullptr;
}

Ruvadi::Engine::GameObject& StrideLinkHost::Instance(Ruvadi::Engine::Runtime& runtime)
{
    if (auto* existing = Find(runtime))
        return *existing;
    return runtime.CreateObject(kObjectName, &runtime.PersistentScene());
}

void StrideLinkHost::Dispose(Ruvadi::Engine::Runtime& runtime)
{
    auto* object = Find(runtime);
    if (object == nullptr)
        return;
    SlLog::Info("Destroying StrideLinkHost");
    runtime.Destroy(*object);
}

} // namespace Corvane::Platform::StrideLink
