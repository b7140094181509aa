/*
 * Takes a snapshot of the loaded objects that match a type name and shows it as a paged list or as
 * one entry in detail. Refresh builds the snapshot with names and sizes fixed at that moment,
 * while the tints are read from the live objects in each pass. Draw picks the view by
 * m_showDetails, which a row's button sets and the detail view's back button clears. The snapshot,
 * view and page sit in the runtime's Shared extension; the search text and the on/off switch
 * belong to the panel.
 */
#include "samples/devpanels/FindObjectsDbgWindow.h"

#include "core/Format.h"
#include "core/TypeRegistry.h"
#include "engine/GameObject.h"
#include "engine/GuiRecorder.h"
#include "engine/Material.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/Shader.h"
#include "engine/SkinnedMeshRenderer.h"
#include "samples/devpanels/DbgPager.h"

#include <algorithm>

namespace Ruvadi::App
{

FindObjectsDbgWindow::FindObjectsDbgWindow(Engine::Runtime& runtime, const Core::TypeRegistry& registry)
    : m_findType(Engine::SkinnedMeshRenderer::kTypeName), m_findAssembly(Engine::SkinnedMeshRenderer::kModuleName),
      m_runtime(runtime), m_registry(registry), m_shared(runtime.Extension<Shared>())
{
}

Engine::GameObject* FindObjectsDbgWindow::SceneObjectOf(const Engine::LoadedObject& entry)
{
    // An object freed since the list was made maps to nothing.
    return entry.IsAlive() ? entry.SceneObject : nullptr;
}

bool FindObjectsDbgWindow::InScene(const Engine::GameObject* object)
{
    return object != nullptr && object->GetScene() != nullptr && !object->GetScene()->Name().empty();
}

// Liveness is tested before the entry's pointers are followed. The component is asked before the
// scene object, so an entry for a disabled component on an active object reads as disabled.
bool FindObjectsDbgWindow::IsEnabled(const Engine::LoadedObject& entry)
{
    if (!entry.IsAlive())
        return false;
    if (entry.Part != nullptr)
        return !entry.Part->IsDestroyed() && entry.Part->Enabled();
    if (entry.SceneObject != nullptr)
        return entry.SceneObject->ActiveInHierarchy();
    return false;
}

std::string FindObjectsDbgWindow::GetObjectName(const Engine::LoadedObject& entry)
{
    const Engine::GameObject* object = SceneObjectOf(entry);
    if (object == nullptr)
        return entry.Asset != nullptr ? entry.Asset->Name() : std::string("null");
    // Collected from the object up to its root and read backwards: Sword under Hand under Hero in
    // scene Arena gives "Arena: Hero->Hand->Sword".
    std::vector<const Engine::Transform*> chain;
    for (const Engine::Transform* t = &object->GetTransform(); t != nullptr; t = t->Parent())
        chain.push_back(t);
    std::string name;
    for (auto t = chain.rbegin(); t != chain.rend(); ++t)
    {
        if (!name.empty())
            name += "->";
        name += (*t)->Owner().Name();
    }
    if (InScene(object))
        return object->GetScene()->Name() + ": " + name;
    return name;
}

// Drops the snapshot and the selection for all finders of the runtime, but keeps the page and the
// search text, so showing the panel again returns to the same search.
void FindObjectsDbgWindow::OnHide()
{
    m_shared.m_allObjects.clear();
    m_shared.m_totalObjectSize = 0;
    m_shared.m_showDetails = false;
    m_shared.lastObjectModified.reset();
}

void FindObjectsDbgWindow::Refresh()
{
    m_shared.m_allObjects.clear();
    m_shared.m_totalObjectSize = 0;
    // A null type means no filter: an empty or unknown name lets every entry through the loop.
    const Core::TypeInfo* type = m_findType.empty() ? nullptr : m_registry.FindByName(m_findType, m_findAssembly);
    for (const Engine::LoadedObject& entry : Engine::LoadedObjects::All(m_runtime))
    {
        if (type != nullptr && !m_registry.IsAssignableTo(entry.Type, type->Type))
            continue;
        ObjectDetailsAsset details{entry, Engine::LoadedObjects::RuntimeMemorySize(entry), GetObjectName(entry)};
        // The size is added up before the entry is moved into the list.
        m_shared.m_totalObjectSize += details.size;
        m_shared.m_allObjects.push_back(std::move(details));
    }
    std::sort(m_shared.m_allObjects.begin(), m_shared.m_allObjects.end(), &ObjectDetailsAsset::Before);
}

void FindObjectsDbgWindow::Draw()
{
    if (m_shared.m_showDetails)
        DrawDetails();
    else
        DrawList();
    // The switch request lives for one pass only; left set, it would force the rows to allEnable
    // again in later passes.
    stateChanged = false;
}

void FindObjectsDbgWindow::DrawDetails()
{
    auto& gui = m_runtime.Gui();
    // Nothing is selected, so the next pass draws the list instead.
    if (!m_shared.lastObjectModified.has_value())
    {
        m_shared.m_showDetails = false;
        return;
    }
    const ObjectDetailsAsset entry = *m_shared.lastObjectModified;
    gui.SetColor(IsEnabled(entry.obj) ? DbgTints::kGreen : DbgTints::kRed);
    const bool back = gui.Button("◀: " + entry.name);
    gui.SetColor(DbgTints::kWhite);
    if (back)
    {
        m_shared.m_showDetails = false;
        m_shared.lastObjectModified.reset();
        // Objects may have come or gone while the detail view was open, so the list is built anew.
        Refresh();
        return;
    }
    if (SceneObjectOf(entry.obj) != nullptr && !InScene(SceneObjectOf(entry.obj)))
        gui.SetColor(DbgTints::kYellow);
    gui.Label(entry.name + " " + GroupedNumber(entry.size));
    gui.SetColor(DbgTints::kWhite);
}

void FindObjectsDbgWindow::DrawList()
{
    auto& gui = m_runtime.Gui();
    gui.Label("Type: ");
    m_findType = gui.TextField(m_findType);
    gui.Label("Assembly: ");
    m_findAssembly = gui.TextField(m_findAssembly);
    stateChanged = false;
    // The button names the action to come. It starts as "Disable All"; the first press turns
    // allEnable to false, and the rows drawn below in this pass are switched off with that value.
    gui.SetColor(allEnable ? DbgTints::kRed : DbgTints::kGreen);
    const bool flip = gui.Button(allEnable ? "Disable All" : "Enable All");
    gui.SetColor(DbgTints::kWhite);
    if (flip)
    {
        stateChanged = true;
        allEnable = !allEnable;
    }
    // Handled before the rows, so they already show the new list in this pass.
    if (gui.Button("Refresh"))
        Refresh();

    const auto& all = m_shared.m_allObjects;
    gui.Label(Core::Format("Count: {0}", all.size()));
    gui.Label("Total Size: " + GroupedNumber(m_shared.m_totalObjectSize) + " B");
    DbgPager::Draw(gui, m_shared.currentPage, all.size());
    // Read after the pager has moved or limited it. With 250 entries, page index 1 draws rows 100
    // to 199 and index 2 draws rows 200 to 249.
    const int page = m_shared.currentPage;
    for (std::size_t i = DbgPager::First(page); i < DbgPager::Last(page, all.size()); ++i)
        if (!DrawRow(i, all[i]))
            return;
}

bool FindObjectsDbgWindow::DrawRow(std::size_t index, const ObjectDetailsAsset& entry)
{
    auto& gui = m_runtime.Gui();
    Engine::GameObject* object = SceneObjectOf(entry.obj);
    if (object != nullptr && !InScene(object))
        gui.SetColor(DbgTints::kYellow);
    gui.Label(std::to_string(index) + ": " + entry.name + " " + GroupedNumber(entry.size));
    gui.SetColor(DbgTints::kWhite);
    if (object != nullptr)
    {
        // Reached only for rows being drawn, so the switch touches the shown page alone; objects
        // outside a named scene are left as they are.
        if (stateChanged && InScene(object))
            object->SetActive(allEnable);
        gui.SetColor(IsEnabled(entry.obj) ? DbgTints::kGreen : DbgTints::kRed);
        const bool open = gui.Button("▶");
        gui.SetColor(DbgTints::kWhite);
        if (open)
        {
            m_shared.m_showDetails = true;
            // Stored as a copy, so a later Refresh that clears the list does not take the detail
            // entry with it.
            m_shared.lastObjectModified = entry;
            return false;
        }
    }
    else if (const auto* material = dynamic_cast<const Engine::Material*>(entry.obj.Asset))
    {
        // A material without a shader gets an empty label.
        gui.Label(material->GetShader() != nullptr ? material->GetShader()->Name() : std::string());
    }
    return true;
}

} // namespace Ruvadi::App
