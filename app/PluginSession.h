#pragma once
// The app's start of the plug-in client: loads libCorvaneLabsPlugin.so, starts the plug-in on the engine runtime,
// opens a server session with developer or guest credentials and prints the session's events. On our stand-in the
// plug-in's callbacks are delivered at the start of each frame, so a headless run is the same every time. Main
// thread.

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

    [[nodiscard]] Core::Result<void> Start();
    // Before each frame: hands over what the stand-in has ready.
    void BeforeFrame();
    void StopSession();
    [[nodiscard]] Corvane::Platform::Mirrin::IMirrinPlugin* Plugin() const;

private:
    struct Stand;
    Engine::Runtime& m_runtime;
    AppOptions m_options;
    std::unique_ptr<Corvane::Platform::Mirrin::MirrinPluginInitializer> m_initializer;
    std::unique_ptr<Stand> m_stand;
};

} // namespace Ruvadi::App
