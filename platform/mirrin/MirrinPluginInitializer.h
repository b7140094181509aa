#pragma once
// Starts the one plug-in client of a run on an engine object that survives scene changes, and forwards the
// application's frames, pause, resume and quit to it. Main thread. The app owns the initializer.

#include "core/Result.h"
#include "engine/Component.h"
#include "platform/mirrin/MirrinPlugin.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Mirrin
{

class MirrinPluginComponent final : public Ruvadi::Engine::Component
{
public:
    void SetPlugin(std::unique_ptr<MirrinPlugin> plugin) { m_innerPlugin = std::move(plugin); }
    [[nodiscard]] MirrinPlugin* Plugin() const { return m_innerPlugin.get(); }
    [[nodiscard]] bool IsPaused() const { return m_isPaused; }
    // Pauses and destroys the plug-in; nothing when there is none.
    void Stop();

protected:
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    std::unique_ptr<MirrinPlugin> m_innerPlugin;
    bool m_isPaused = false;
};

class MirrinPluginInitializer
{
public:
    explicit MirrinPluginInitializer(Ruvadi::Engine::Runtime& runtime) : m_runtime(runtime) {}

    // A second call writes "There can only be 1 MirrinPlugin" and returns the plug-in that exists (null after a
    // quit). Fails when the library cannot be loaded.
    [[nodiscard]] Ruvadi::Core::Result<IMirrinPlugin*> Initialize(PluginStartInfo startInfo,
                                                                  Tasks::IAsyncTaskQueue& taskQueue);
    // Stops and destroys the plug-in now (its owner is going); the application's quit does the same.
    void Shutdown();
    [[nodiscard]] IMirrinPlugin* PluginInstance() const;
    [[nodiscard]] MirrinPluginComponent* Component() const { return m_component.get(); }

private:
    Ruvadi::Engine::Runtime& m_runtime;
    std::shared_ptr<MirrinPluginComponent> m_component;
};

} // namespace Corvane::Platform::Mirrin
