/*
 * Adds children to the owner from element records, one asynchronous load per spawn request. Each
 * load carries its own copy of the record to OnLoaded, which places the child, registers its
 * active controls and runs the callback. No request state is kept in the control, so loads that
 * overlap do not replace each other.
 */
#include "ui/controls/PrefabSpawnerUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "ui/framework/api/IUIControl.h"

#include <exception>
#include <vector>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& PrefabSpawnerUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void PrefabSpawnerUIControl::OnNewElement()
{
    if (Element() != nullptr)
        OnDataUpdated();
}

void PrefabSpawnerUIControl::OnDataUpdated()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData());
}

void PrefabSpawnerUIControl::ProcessNewData(const Framework::PrefabSpawnerElementData& record)
{
    Owner().SetActive(record._isActive);
    // The unload comes before the spawn, so a record with both flags clears the present children
    // and then adds its own. A load started by an earlier record is not cancelled and still adds
    // its child afterwards.
    if (record._shouldUnloadChildren)
        TemplateChildren::DestroyChildren(GetRuntime(), Owner().GetTransform());
    if (record._shouldSpawn)
        AsyncSpawnChildFromPrefab(record);
}

void PrefabSpawnerUIControl::AsyncSpawnChildFromPrefab(const Framework::PrefabSpawnerElementData& record)
{
    if (record._prefabPath.empty())
        return;
    // The record is captured by value because the caller's record may be gone or changed when the
    // load ends; the weak reference covers the control itself being gone.
    const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(this);
    (void)TemplateChildren::Start(record._prefabPath,
                                  [self, record](const TemplateChildren::Load& done)
                                  {
                                      // The cast holds because the reference was made from this
                                      // very control.
                                      auto* spawner = static_cast<PrefabSpawnerUIControl*>(self.Get());
                                      if (spawner != nullptr && !spawner->Owner().IsDestroyed())
                                          spawner->OnLoaded(done, record);
                                      else
                                          done.Release();
                                  });
}

void PrefabSpawnerUIControl::OnLoaded(const TemplateChildren::Load& load,
                                      const Framework::PrefabSpawnerElementData& record)
{
    const Engine::ObjectTemplate* objectTemplate = TemplateChildren::Loaded(load);
    if (objectTemplate == nullptr)
    {
        // A failed load is logged and released, and the record's callback does not run.
        Log().Error("{0}", TemplateChildren::LoadFailure(Id(), record._prefabPath));
        load.Release();
        return;
    }
    try
    {
        Engine::GameObject& instance = TemplateChildren::Place(GetRuntime(), *objectTemplate, Owner().GetTransform(),
                                                               record._localPosition, record._localRotation);
        // Every copy is built afresh: the template is not needed once the object is made.
        load.Release();
        const std::string ownId = Id();
        const std::vector<Framework::IUIControl*> controls =
            instance.GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::No);
        for (Framework::IUIControl* control : controls)
        {
            // A control with the spawner's own id is left out, so it does not register under the
            // id this control uses.
            if (control->Id() == ownId)
                continue;
            // A refused registration is only logged; the remaining controls still register and the
            // callback still runs.
            if (auto registered = control->Register(false); !registered)
                Log().Error("{0}: control {1} not registered: {2}", ownId, control->Id(), registered.Error().Message);
        }
        // Runs last, so it can rely on the child being in place. An exception it throws is caught
        // and logged below, and the child stays.
        if (record._callBack)
            record._callBack();
    }
    catch (const std::exception& failure)
    {
        load.Release();
        Log().Error("{0}: spawning {1} failed: {2}", Id(), record._prefabPath, failure.what());
    }
}

} // namespace Ruvadi::UI::Controls
