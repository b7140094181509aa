#pragma once
// The app's owner of the plug-in client: opens libCorvaneLabsPlugin.so (the one place that does), starts the
// plug-in on the engine runtime with a task queue of its own, installs it in the service locator and clears it
// again, and prints the server session's events ("session event NAME") once asked to. The session itself is the
// authentication service's (app/Services). Main thread.

#include "app/AppOptions.h"
#include "core/Result.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Mirrin
{
class MirrinPluginInitializer;
class IMirrinPlugin;
namespace Tasks
{
class AsyncTaskQueueImpl;
class IAsyncTaskQueue;
} // namespace Tasks
} // namespace Corvane::Platform::Mirrin

namespace Ruvadi::App
{

class PluginSession
{
public:
    PluginSession(Engine::Runtime& runtime, const AppOptions& options);
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    // Opens the library; the value is its dlopen handle (what stands behind it may need it before the start).
    [[nodiscard]] Core::Result<void*> Load();
    // Starts the plug-in on the loaded library and installs it as Singleton<IMirrinPlugin>.
    [[nodiscard]] Core::Result<void> Start();
    // From now on, one line for each event of the server session, for the rest of the run.
    void PrintSessionEvents();
    // Ends the server session, whoever started it.
    void StopSession();
    // Clears the locator's slot and destroys the plug-in (before the queue it delivers through goes).
    void Shutdown();
    [[nodiscard]] Corvane::Platform::Mirrin::IMirrinPlugin* Plugin() const;
    // The queue through which the plug-in's parts deliver on the main thread (credential sources among them).
    [[nodiscard]] Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& Queue() const;

private:
    Engine::Runtime& m_runtime;
    AppOptions m_options;
    std::unique_ptr<Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl> m_queue;
    std::unique_ptr<Corvane::Platform::Mirrin::MirrinPluginInitializer> m_initializer;
    bool m_installed = false;
    bool m_printing = false;
};

} // namespace Ruvadi::App
