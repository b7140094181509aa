#pragma once
// The app's owner of the plug-in client: opens libCorvaneLabsPlugin.so (the one place that does) and starts the
// plug-in on the engine runtime with a task queue of its own when the plug-in start ("mirrin_manager") asks
// (IMirrinPluginInitializer), installs the started plug-in and its device manager in the locator for as long as
// they live (IMirrinPlugin, IDeviceManager), and prints the server session's events ("session event NAME") once asked
// to. The session itself is the login system's. Main thread.

#include "app/common/AppOptions.h"
#include "boot/IMirrinPluginInitializer.h"
#include "core/Result.h"
#include "core/Singleton.h"

#include <memory>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Corvane::Platform::Mirrin
{
class MirrinPluginInitializer;
class IDeviceManager;
class IMirrinPlugin;
namespace Tasks
{
class AsyncTaskQueueImpl;
class IAsyncTaskQueue;
} // namespace Tasks
} // namespace Corvane::Platform::Mirrin

namespace Ruvadi::App
{

class PluginSession final : public Boot::IMirrinPluginInitializer
{
public:
    PluginSession(Engine::Runtime& runtime, const AppOptions& options);
    ~PluginSession() override;
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    // Opens the library; the value is its dlopen handle (what stands behind it may need it before the start).
    [[nodiscard]] Core::Result<void*> Load();
    // Starts the plug-in on the loaded library (once; a second call gives the one that exists).
    [[nodiscard]] Core::Result<Corvane::Platform::Mirrin::IMirrinPlugin*>
    Initialize(Corvane::Platform::Mirrin::PluginStartInfo startInfo) override;
    // From the start on (or now, when started), one line for each event of the server session, for the rest of the
    // run.
    void PrintSessionEvents();
    // Ends the server session, whoever started it.
    void StopSession();
    // Empties the locator's plug-in slots and destroys the plug-in (before the queue it delivers through goes).
    void Shutdown();
    [[nodiscard]] Corvane::Platform::Mirrin::IMirrinPlugin* Plugin() const;
    // The queue through which the plug-in's parts deliver on the main thread (credential sources among them).
    [[nodiscard]] Corvane::Platform::Mirrin::Tasks::IAsyncTaskQueue& Queue() const;

private:
    void AddSessionPrinter();

    Engine::Runtime& m_runtime;
    AppOptions m_options;
    std::unique_ptr<Corvane::Platform::Mirrin::Tasks::AsyncTaskQueueImpl> m_queue;
    std::unique_ptr<Corvane::Platform::Mirrin::MirrinPluginInitializer> m_initializer;
    Core::Singleton<Corvane::Platform::Mirrin::IMirrinPlugin>::Lease m_pluginSlot;
    Core::Singleton<Corvane::Platform::Mirrin::IDeviceManager>::Lease m_deviceSlot;
    bool m_printAsked = false;
    bool m_printing = false;
};

} // namespace Ruvadi::App
