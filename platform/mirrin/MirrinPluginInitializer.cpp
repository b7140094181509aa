/*
 * Ties the plug-in to an engine object. Initialize creates the plug-in, places it in a component
 * that survives scene loads and resumes it; the component then passes on frames and pause changes
 * until Stop releases it. The component pointer is kept after that, so one initializer starts at
 * most one plug-in.
 */
#include "platform/mirrin/MirrinPluginInitializer.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"

namespace Corvane::Platform::Mirrin
{

void MirrinPluginComponent::Update()
{
    if (m_innerPlugin && !m_isPaused)
        m_innerPlugin->Update();
}

void MirrinPluginComponent::OnApplicationPause(bool paused)
{
    // Repeated reports of the same state are dropped, so the plug-in sees Pause and Resume
    // alternate.
    if (paused == m_isPaused)
        return;
    if (m_innerPlugin)
    {
        if (paused)
            m_innerPlugin->Pause();
        else
            m_innerPlugin->Resume();
    }
    m_isPaused = paused;
}

void MirrinPluginComponent::Stop()
{
    if (!m_innerPlugin)
        return;
    // Moved to a local first, so Plugin() is already null while the plug-in stops, and a second
    // Stop, as on quit and then destroy, returns early. The local is destroyed on return.
    auto plugin = std::move(m_innerPlugin);
    if (!m_isPaused)
    {
        plugin->Pause();
        m_isPaused = true;
    }
    plugin->Destroy();
}

Ruvadi::Core::Result<IMirrinPlugin*> MirrinPluginInitializer::Initialize(PluginStartInfo startInfo,
                                                                         Tasks::IAsyncTaskQueue& taskQueue)
{
    if (m_component)
    {
        LogApi::LogError("There can only be 1 MirrinPlugin");
        return static_cast<IMirrinPlugin*>(m_component->Plugin());
    }
    // Created before the engine object, so a failure leaves m_component empty and Initialize can
    // be tried again.
    auto plugin = MirrinPlugin::Create(std::move(startInfo), taskQueue);
    if (!plugin)
        return plugin.Error();
    auto& object = m_runtime.CreateObject("MirrinPlugin");
    m_runtime.DontDestroyOnLoad(object);
    object.AddComponent<MirrinPluginComponent>();
    m_component = object.GetComponentShared<MirrinPluginComponent>();
    m_component->SetPlugin(std::move(*plugin));
    m_component->Plugin()->Resume();
    return static_cast<IMirrinPlugin*>(m_component->Plugin());
}

void MirrinPluginInitializer::Shutdown()
{
    if (m_component)
        m_component->Stop();
}

IMirrinPlugin* MirrinPluginInitializer::PluginInstance() const
{
    return m_component ? m_component->Plugin() : nullptr;
}

} // namespace Corvane::Platform::Mirrin
