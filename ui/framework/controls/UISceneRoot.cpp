/*
 * Walks the object trees of its scene to register view controls on waking, unregister them on
 * destruction and restart button groups after a load. All three walks start from SceneRoots and
 * include inactive objects. Each call on a control or group has its own try block, so one that
 * throws is logged and the walk continues.
 */
#include "ui/framework/controls/UISceneRoot.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/ISceneStartListener.h"

#include <algorithm>
#include <exception>
#include <string>

namespace Ruvadi::UI::Framework
{
namespace
{

// The scene root's own group, shared with the base scene root.
const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("core.scene_root_default", Core::LogLevel::Error);
    return s_log;
}

std::string RegisterFailure(const IUIControl& control)
{
    return std::string("Unable to register UIControl with ID [") + control.Id() + "]!";
}

std::string UnregisterFailure(const IUIControl& control)
{
    return std::string("Unable to unregister UIControl with ID [") + control.Id() + "]!";
}

} // namespace

void UISceneRoot::Awake()
{
    RegisterUIControlsRoutine();
}

void UISceneRoot::OnDestroy()
{
    UnregisterUIControls();
}

void UISceneRoot::OnLoaded()
{
    SceneRootDefault::OnLoaded();
    ReInitButtonGroups();
}

// Repeats the full walk done on waking, so controls that are already registered get
// Register(false) again as well.
void UISceneRoot::RegisterUIControls()
{
    RegisterUIControlsRoutine();
}

void UISceneRoot::RegisterUIControlsRoutine()
{
    for (Engine::GameObject* root : SceneRoots())
        for (IUIControl* control : root->GetComponentsInChildren<IUIControl>(Engine::IncludeInactive::Yes))
        {
            // One control's failure must not keep the rest of the scene unbound.
            try
            {
                // A refusal comes back as a failed result and other failures arrive as exceptions.
                // Both paths log the cause first and then the id of the control.
                if (auto registered = control->Register(false); !registered)
                {
                    Log().Log(Core::LogLevel::Exception, registered.Error().Message);
                    Log().Error("{0}", RegisterFailure(*control));
                }
            }
            catch (const std::exception& e)
            {
                Log().Exception(e);
                Log().Error("{0}", RegisterFailure(*control));
            }
            catch (...)
            {
                // Catches what does not derive from std::exception, which would otherwise leave
                // the loop and skip the remaining controls.
                Log().Exception(std::current_exception());
                Log().Error("{0}", RegisterFailure(*control));
            }
        }
}

void UISceneRoot::UnregisterUIControls()
{
    for (Engine::GameObject* root : SceneRoots())
        for (IUIControl* control : root->GetComponentsInChildren<IUIControl>(Engine::IncludeInactive::Yes))
        {
            try
            {
                control->Unregister();
            }
            catch (...)
            {
                // Only the control's id is logged here, not the exception. Nothing is rethrown, so
                // OnDestroy still reaches the other controls.
                Log().Error("{0}", UnregisterFailure(*control));
            }
        }
}

void UISceneRoot::ReInitButtonGroups()
{
    for (Engine::GameObject* root : SceneRoots())
        for (ISceneStartListener* group :
             root->GetComponentsInChildren<ISceneStartListener>(Engine::IncludeInactive::Yes))
        {
            try
            {
                group->OnSceneStart();
            }
            catch (const std::exception& e)
            {
                Log().Exception(e, "button group restart below {0}", root->Name());
            }
            catch (...)
            {
                Log().Exception(std::current_exception(), "button group restart below {0}", root->Name());
            }
        }
}

std::vector<Engine::GameObject*> UISceneRoot::SceneRoots() const
{
    Engine::Scene* scene = Owner().GetScene();
    // Without a scene the list is empty, and the walks that use it do nothing.
    if (scene == nullptr)
        return {};
    std::vector<Engine::GameObject*> roots = GetRuntime().RootObjects(*scene);
    // While the scene unloads, the engine no longer lists the object being destroyed, though its controls are still
    // there to be unregistered.
    Engine::Transform* top = &Owner().GetTransform();
    // This component may sit on a nested object, while the list holds top-level ones, so climb to
    // the topmost parent before comparing.
    while (top->Parent() != nullptr)
        top = top->Parent();
    Engine::GameObject* own = &top->Owner();
    // Added only when absent, since a root listed twice would have its controls registered or
    // unregistered twice in one walk. For a list of A and B and an own root R, the result is R, A,
    // B; if R is already listed, the order stays as the engine gave it.
    if (std::find(roots.begin(), roots.end(), own) == roots.end())
        roots.insert(roots.begin(), own);
    return roots;
}

} // namespace Ruvadi::UI::Framework
