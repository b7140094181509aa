/*
 * Turns element records into one loaded child object. A record sets the owner's active state and
 * then either unloads or reaches LoadPrefab, which starts an asynchronous load and notes its path,
 * record and generation. OnLoaded compares that generation with the current one before it places
 * the object, registers its controls and runs the callback. Both LoadPrefab and UnloadPrefab raise
 * the generation, which is how a completion that comes too late is told apart.
 */
#include "ui/controls/PrefabLoaderUIControl.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/WeakRef.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/UIControlHelper.h"

#include <exception>
#include <vector>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& PrefabLoaderUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void PrefabLoaderUIControl::OnNewElement()
{
    if (Element() != nullptr)
        OnDataUpdated();
}

void PrefabLoaderUIControl::OnDataUpdated()
{
    if (Element() != nullptr)
        ProcessNewData(Element()->GetData());
}

void PrefabLoaderUIControl::ProcessNewData(const Framework::PrefabLoaderElementData& record)
{
    // Applied before the path is looked at, so a record that repeats the shown path can still show
    // or hide the owner.
    Owner().SetActive(record._isActive);
    if (record._prefabPath.empty())
    {
        // Also a load under way: it must not show after the unload.
        if (!loadedPrefab.empty() || !m_pendingPath.empty())
            UnloadPrefab();
        return;
    }
    LoadPrefab(record);
}

void PrefabLoaderUIControl::LoadPrefab(const Framework::PrefabLoaderElementData& record)
{
    if (record._prefabPath.empty() || record._prefabPath == loadedPrefab)
        return;
    // The address already under way: the newest record is the one it completes with.
    if (record._prefabPath == m_pendingPath)
    {
        // No second load starts, but the position, rotation, sub-controller and callback of the
        // newest record replace the earlier ones.
        m_pendingRecord = record;
        return;
    }
    // This also clears loadedPrefab, so asking for the old path again while the new one loads
    // starts a fresh load instead of returning early.
    if (!loadedPrefab.empty())
        UnloadPrefab();
    // If A is requested as generation 1 and B as generation 2, A's completion finds 1 != 2 and is
    // released.
    const std::uint64_t generation = ++m_generation;
    m_pendingPath = record._prefabPath;
    m_pendingRecord = record;
    // The load may end after this control is gone, so the callback holds a weak reference and
    // releases the load itself when nobody is left to take it.
    const Engine::WeakRef<Engine::Component> self = Engine::MakeWeakRef<Engine::Component>(this);
    (void)TemplateChildren::Start(record._prefabPath,
                                  [self, generation](const TemplateChildren::Load& done)
                                  {
                                      if (auto* loader = static_cast<PrefabLoaderUIControl*>(self.Get()))
                                          loader->OnLoaded(done, generation);
                                      else
                                          done.Release();
                                  });
}

void PrefabLoaderUIControl::OnLoaded(const TemplateChildren::Load& load, std::uint64_t generation)
{
    if (generation != m_generation || m_destroying || Owner().IsDestroyed())
    {
        Log().Trace("{0}: a load superseded by a newer request was dropped", Id());
        load.Release();
        return;
    }
    // Copied because the member is reset just below, and because the record's callback may start
    // another request that overwrites it.
    const Framework::PrefabLoaderElementData record = m_pendingRecord;
    // Cleared before the result is checked, so a failed path does not count as under way and can
    // be requested again.
    m_pendingPath.clear();
    m_pendingRecord = {};
    const Engine::ObjectTemplate* objectTemplate = TemplateChildren::Loaded(load);
    if (objectTemplate == nullptr)
    {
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
        RegisterUIControls(instance, record);
        // Set before the callback runs, so a callback that requests another path finds this object
        // recorded as shown and unloads it first.
        loadedPrefab = record._prefabPath;
        if (record._callBack)
            record._callBack();
    }
    catch (const std::exception& failure)
    {
        load.Release();
        Log().Error("{0}: loading {1} failed: {2}", Id(), record._prefabPath, failure.what());
    }
}

void PrefabLoaderUIControl::RegisterUIControls(Engine::GameObject& object,
                                               const Framework::PrefabLoaderElementData& record)
{
    const std::string ownId = Id();
    // Inactive controls are included: they too get their new id and register now.
    const std::vector<Framework::IUIControl*> controls =
        object.GetComponentsInChildren<Framework::IUIControl>(Engine::IncludeInactive::Yes);
    for (Framework::IUIControl* control : controls)
    {
        if (control->Id().empty())
            continue;
        control->SetId(
            Framework::UIControlHelper::GenerateUIControlIdForSubController(*control, record._subControllerId, ownId));
        // The rewritten id is checked again, since a control registers only under a non-empty id.
        if (control->Id().empty())
            continue;
        if (auto registered = control->Register(true); !registered)
            Log().Error("{0}: control {1} not registered: {2}", ownId, control->Id(), registered.Error().Message);
    }
}

void PrefabLoaderUIControl::UnloadPrefab()
{
    // A load under way belongs to the request this unload ends.
    ++m_generation;
    m_pendingPath.clear();
    m_pendingRecord = {};
    // The bookkeeping around this is reset even while the object is being destroyed; only the
    // removal of the children is left out.
    if (!m_destroying && !IsDestroyed() && !Owner().IsDestroyed())
        TemplateChildren::DestroyChildren(GetRuntime(), Owner().GetTransform());
    loadedPrefab.clear();
}

} // namespace Ruvadi::UI::Controls
