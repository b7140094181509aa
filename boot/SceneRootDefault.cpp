/*
 * Switches the root objects of the component's scene on at load and off at unload; the list
 * captured at load is the only state that links the two calls. Unload compares the scene's current
 * roots with that list to tell later additions from originals. Dropping the list at the end means
 * that another unload without a load in between sends its event and changes nothing else.
 */
#include "boot/SceneRootDefault.h"

#include "boot/EvtSceneUnloaded.h"
#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

#include <algorithm>

namespace Ruvadi::Boot
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.scene_root_default", Core::LogLevel::Error);
    return s_log;
}

} // namespace

void SceneRootDefault::OnLoaded()
{
    Engine::Scene* scene = Owner().GetScene();
    if (scene == nullptr)
        return;
    auto& runtime = GetRuntime();
    // Captured before the name check, so an "Env_" scene still gets its clean-up at unload.
    m_captured = runtime.RootObjects(*scene);
    if (scene->Name().starts_with("Env_"))
        return;
    for (Engine::GameObject* object : *m_captured)
        object->SetActive(true);
}

void SceneRootDefault::OnUnload()
{
    Engine::Scene* scene = Owner().GetScene();
    const std::string name = scene != nullptr ? scene->Name() : std::string();
    Core::StaticCh<EvtSceneUnloaded>::Send(EvtSceneUnloaded{name});
    if (!m_captured)
    {
        // Never told that the scene loaded: there is no record of what the scene was, so nothing is taken away.
        Log().Debug("scene {0} retired without having loaded; its objects stay as they are", name);
        return;
    }
    auto& runtime = GetRuntime();
    // With A and B captured and A, B and C present now, C alone is destroyed.
    if (scene != nullptr)
        for (Engine::GameObject* object : runtime.RootObjects(*scene))
            if (std::find(m_captured->begin(), m_captured->end(), object) == m_captured->end())
                runtime.Destroy(*object);
    // A captured pointer may dangle by now, so Owns has to come before the first dereference.
    for (Engine::GameObject* object : *m_captured)
        if (runtime.Owns(object) && !object->IsDestroyed())
            object->SetActive(false);
    m_captured.reset();
}

} // namespace Ruvadi::Boot
