#pragma once
// The one persistent engine object "StrideLink" that carries the tracker's per-frame components (the native
// bridge, the permission dialogs, the debug facility and the settings deep link). Instance makes it on first use,
// or again after it was destroyed, in the runtime's persistent scene so it survives scene changes; Dispose
// destroys it. The object is found by name on the runtime, so there is no process-wide pointer to go stale.
// Main thread.
//
//     auto& bridge = StrideLinkHost::Instance(runtime).AddComponent<BackgroundApiServiceImpl>(library);

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::StrideLink
{

class StrideLinkHost
{
public:
    static constexpr const char* kObjectName = "StrideLink";

    [[nodiscard]] static Ruvadi::Engine::GameObject& Instance(Ruvadi::Engine::Runtime& runtime);
    // Null when there is no host object.
    [[nodiscard]] static Ruvadi::Engine::GameObject* Find(const Ruvadi::Engine::Runtime& runtime);
    static void Dispose(Ruvadi::Engine::Runtime& runtime);
};

} // namespace Corvane::Platform::StrideLink
