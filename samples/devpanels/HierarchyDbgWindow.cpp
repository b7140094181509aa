/*
 * Browses the running scenes in four steps: scene list, object tree, an object's components, one
 * component. Draw chooses the step from the flags m_showTree, m_showDetails and
 * m_showBehaviourDetails, and a button changes the flags or the selection, mostly to take effect
 * in the next pass. The Shared state outlives a single pass, so it keeps scene handles, instance
 * ids and a weak component pointer rather than raw pointers, and each pass resolves them again.
 * Toggles act on the live objects at once.
 */
#include "samples/devpanels/HierarchyDbgWindow.h"

#include "core/Format.h"
#include "core/TypeName.h"
#include "core/TypeRegistry.h"
#include "core/UpdateManager.h"
#include "engine/GameObject.h"
#include "engine/GuiRecorder.h"
#include "engine/MissingScript.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "samples/devpanels/DbgPager.h"

#include <cmath>
#include <string_view>
#include <typeindex>

namespace Ruvadi::App
{
namespace
{

Engine::Color ActiveTint(bool active)
{
    return active ? DbgTints::kGreen : DbgTints::kRed;
}

} // namespace

HierarchyDbgWindow::HierarchyDbgWindow(Engine::Runtime& runtime, const Core::TypeRegistry& registry)
    : m_runtime(runtime), m_registry(registry), m_shared(runtime.Extension<Shared>())
{
}

// Remembers the panel host's object and, through it, the handle of the scene it lives in, which
// DrawSceneList needs to offer that scene. A remembered host that still exists is kept.
void HierarchyDbgWindow::OnShow()
{
    if (m_shared.dbgWindow != 0 && m_runtime.FindByInstanceId(m_shared.dbgWindow) != nullptr)
        return;
    const std::string_view name = std::string_view(kHostPath).substr(1);
    const Engine::GameObject* host = m_runtime.Find(name);
    // Only a root object that belongs to a scene is accepted as the host; otherwise nothing is
    // remembered and the next OnShow tries again.
    if (host == nullptr || host->GetTransform().Parent() != nullptr || host->GetScene() == nullptr)
        return;
    m_shared.dbgWindow = host->InstanceId();
    m_shared.dontDestroyOnLoadScene = host->GetScene()->Handle();
}

std::string HierarchyDbgWindow::TypeNameOf(const Engine::Component* component) const
{
    // These cases come first because typeid below needs a real object. DrawDetails compares with
    // the text "NULL" to decide whether a row gets controls, so the two must stay the same.
    if (component == nullptr || component->IsDestroyed() || dynamic_cast<const Engine::MissingScript*>(component))
        return "NULL";
    if (const Core::TypeInfo* info = m_registry.Find(std::type_index(typeid(*component))))
        return info->FullName;
    // A type absent from the table still gets a name from its C++ type.
    return Core::TypeNameOf(*component);
}

// Forgets the object and the component but leaves the scene and m_showTree alone; callers set
// those themselves.
void HierarchyDbgWindow::ClearSelection()
{
    m_shared.m_showDetails = false;
    m_shared.lastTransformModified = 0;
    m_shared.m_showBehaviourDetails = false;
    m_shared.lastBehaviourModified.reset();
}

void HierarchyDbgWindow::SelectScene(int handle)
{
    m_shared.selectedScene = handle;
    m_shared.m_showTree = true;
    ClearSelection();
}

void HierarchyDbgWindow::Draw()
{
    auto& gui = m_runtime.Gui();
    // Moves a tenth of the way to the latest unscaled frame time on each draw, which steadies the
    // printed rate. Starting from 0 with frames of 0.02 s, the first value is 0.002 and prints
    // 500, and later draws settle towards 50.
    m_shared._deltaTime += (m_runtime.UnscaledDeltaTime() - m_shared._deltaTime) * 0.1f;
    // Guards the division below while no time has been measured yet.
    if (m_shared._deltaTime > 0.0f)
        gui.Label(std::to_string(std::lround(1.0f / m_shared._deltaTime)));
    if (!m_shared.m_showTree)
    {
        DrawSceneList();
        return;
    }
    const Engine::Scene* scene = m_runtime.GetSceneByHandle(m_shared.selectedScene);
    // The chosen scene is gone, so its selection is dropped and the next pass shows the scene
    // list.
    if (scene == nullptr)
    {
        m_shared.m_showTree = false;
        ClearSelection();
        return;
    }
    const bool active = scene == &m_runtime.ActiveScene();
    if (active)
        gui.SetColor(DbgTints::kCyan);
    const bool back = gui.Button("◀ Selected Scene: " + scene->Name());
    gui.SetColor(DbgTints::kWhite);
    if (back)
    {
        m_shared.m_showTree = false;
        ClearSelection();
        return;
    }
    if (m_shared.m_showDetails)
        DrawDetails(*scene);
    else
        DrawTree(*scene);
}

void HierarchyDbgWindow::DrawSceneList()
{
    auto& gui = m_runtime.Gui();
    for (const std::string& name : m_runtime.SceneNames())
    {
        const Engine::Scene* scene = m_runtime.GetScene(name);
        // The persistent scene is left out here because it has its own button at the end.
        if (scene == nullptr || scene->IsPersistent())
            continue;
        if (scene == &m_runtime.ActiveScene())
            gui.SetColor(DbgTints::kCyan);
        const bool pressed = gui.Button(scene->Name());
        // Reset before the press is handled, so the early return cannot leave the cyan tint on for
        // later drawing.
        gui.SetColor(DbgTints::kWhite);
        if (pressed)
        {
            SelectScene(scene->Handle());
            return;
        }
    }
    // Without a remembered host there is no scene handle to resolve, so the persistent scene is
    // not offered.
    if (m_shared.dbgWindow == 0)
        return;
    const Engine::Scene* persistent = m_runtime.GetSceneByHandle(m_shared.dontDestroyOnLoadScene);
    if (persistent != nullptr && gui.Button(persistent->Name()))
        SelectScene(persistent->Handle());
}

void HierarchyDbgWindow::DrawTree(const Engine::Scene& scene)
{
    auto& gui = m_runtime.Gui();
    // When the id resolves to no object, the rows below are the scene's root objects.
    Engine::GameObject* selected = m_runtime.FindByInstanceId(m_shared.lastTransformModified);
    if (selected != nullptr)
    {
        const Engine::Transform* parent = selected->GetTransform().Parent();
        if (parent == nullptr)
        {
            if (gui.Button("◄ {" + scene.Name() + " scene root}"))
            {
                // Leaving a root object clears the selection; the next pass lists the scene's
                // roots.
                m_shared.lastTransformModified = 0;
                return;
            }
        }
        else if (gui.Button("◄ " + selected->Name() + " Parent"))
        {
            // Moves up at once: the details button and the rows below already belong to the parent
            // in this pass.
            selected = &parent->Owner();
            m_shared.lastTransformModified = selected->InstanceId();
        }
        gui.SetColor(ActiveTint(selected->ActiveInHierarchy()));
        const bool open = gui.Button(selected->Name() + " Details ▶");
        gui.SetColor(DbgTints::kWhite);
        if (open)
        {
            m_shared.m_showDetails = true;
            return;
        }
    }
    // The rows are gathered into a separate list first, so switching an object while drawing does
    // not disturb the loop.
    std::vector<Engine::GameObject*> rows;
    if (selected != nullptr)
        for (const Engine::Transform* child : selected->GetTransform().Children())
            rows.push_back(&child->Owner());
    else
        rows = m_runtime.RootObjects(scene);
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        Engine::GameObject& row = *rows[i];
        // The toggle works on the object's own flag, the one SetActive changes, so a child can
        // read as on here while an inactive parent keeps it off. The details button's tint uses
        // the state in the hierarchy instead.
        const bool active = row.ActiveSelf();
        // Toggle returns the state after input, so a result that differs from the one passed in
        // means it was pressed.
        if (gui.Toggle(active, std::to_string(i + 1) + " . " + row.Name()) != active)
            row.SetActive(!active);
        // The rows are already gathered, so the chosen object's children appear from the next pass
        // on.
        if (gui.Button("►"))
            m_shared.lastTransformModified = row.InstanceId();
    }
}

void HierarchyDbgWindow::DrawDetails(const Engine::Scene& scene)
{
    auto& gui = m_runtime.Gui();
    Engine::GameObject* selected = m_runtime.FindByInstanceId(m_shared.lastTransformModified);
    if (selected == nullptr)
        return;
    if (gui.Button("◀ " + scene.Name() + ": " + selected->Name() + " Tree"))
    {
        // Only the component choice is dropped; the object stays selected, so the tree opens where
        // the user left it.
        m_shared.m_showDetails = false;
        m_shared.m_showBehaviourDetails = false;
        m_shared.lastBehaviourModified.reset();
        return;
    }
    // Locking keeps the component alive for this pass only. If it has expired or been destroyed,
    // the component list is drawn instead.
    const std::shared_ptr<Engine::Component> chosen = m_shared.lastBehaviourModified.lock();
    if (m_shared.m_showBehaviourDetails && chosen != nullptr && !chosen->IsDestroyed())
    {
        DrawComponent(*selected, *chosen);
        return;
    }
    // Copied: toggling a component may change the list.
    const auto components = selected->Components();
    for (std::size_t i = 0; i < components.size(); ++i)
    {
        const std::shared_ptr<Engine::Component>& component = components[i];
        const std::string text = std::to_string(i + 1) + ". " + TypeNameOf(component.get());
        // Tested before the component is used, since the pointer may be null here; such rows get a
        // label without a toggle or an arrow.
        if (TypeNameOf(component.get()) == "NULL")
        {
            gui.Label(text);
            continue;
        }
        const bool enabled = component->Enabled();
        if (gui.Toggle(enabled, text) != enabled)
            component->SetEnabled(!enabled);
        // Read again after the toggle, so the arrow shows the new state in the same pass.
        gui.SetColor(ActiveTint(component->Enabled()));
        const bool open = gui.Button("▶");
        gui.SetColor(DbgTints::kWhite);
        if (open)
        {
            m_shared.m_showBehaviourDetails = true;
            m_shared.lastBehaviourModified = component;
            return;
        }
    }
}

// Shows one component by name and state, and for an update manager also its registered callbacks,
// a page at a time.
void HierarchyDbgWindow::DrawComponent(Engine::GameObject& object, Engine::Component& component)
{
    auto& gui = m_runtime.Gui();
    gui.SetColor(ActiveTint(object.ActiveInHierarchy()));
    const bool back = gui.Button("◀ " + object.Name() + " Details");
    gui.SetColor(DbgTints::kWhite);
    if (back)
    {
        m_shared.m_showBehaviourDetails = false;
        m_shared.lastBehaviourModified.reset();
        return;
    }
    gui.SetColor(ActiveTint(component.Enabled()));
    gui.Label(TypeNameOf(&component));
    gui.SetColor(DbgTints::kWhite);
    const auto* loop = dynamic_cast<const Core::UpdateManager*>(&component);
    if (loop == nullptr)
        return;
    const auto& callbacks = loop->DebugFuncs();
    gui.Label(Core::Format("Count: {0}", callbacks.size()));
    // The page number is one shared field, not one per component, so the pager first fits it to
    // this list; the loop must read it afterwards.
    DbgPager::Draw(gui, m_shared.currentPage, callbacks.size());
    const int page = m_shared.currentPage;
    for (std::size_t i = DbgPager::First(page); i < DbgPager::Last(page, callbacks.size()); ++i)
        gui.Label(std::to_string(i) + ": " + std::string(callbacks[i].TargetName()) + " " +
                  std::string(callbacks[i].Name()));
}

} // namespace Ruvadi::App
