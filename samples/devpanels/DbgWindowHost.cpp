/*
 * Owns the developer panels and routes each GUI pass to the menu and to the one panel that is
 * open. The constructor fills the type table before Create adds the panels that borrow it. Open
 * and Close pair OnShow with OnHide, and m_open only points into m_panels, which keeps the
 * ownership.
 */
#include "samples/devpanels/DbgWindowHost.h"

#include "engine/GameObject.h"
#include "engine/GuiRecorder.h"
#include "engine/Runtime.h"
#include "samples/devpanels/EngineTypes.h"
#include "samples/devpanels/ExperimentDbgWindow.h"
#include "samples/devpanels/FindObjectsDbgWindow.h"
#include "samples/devpanels/HierarchyDbgWindow.h"

#include <algorithm>

namespace Ruvadi::App
{

DbgWindowHost::DbgWindowHost()
{
    EngineTypes::Register(m_types);
}

DbgWindowHost& DbgWindowHost::Create(Engine::Runtime& runtime)
{
    auto& host = runtime.CreateObject(kObjectName, &runtime.PersistentScene()).AddComponent<DbgWindowHost>();
    host.AddPanel(std::make_unique<ExperimentDbgWindow>(runtime.Gui()));
    host.AddPanel(std::make_unique<FindObjectsDbgWindow>(runtime, host.m_types));
    host.AddPanel(std::make_unique<HierarchyDbgWindow>(runtime, host.m_types));
    return host;
}

void DbgWindowHost::AddPanel(std::unique_ptr<Core::IDbgPanel> panel)
{
    if (panel != nullptr)
        m_panels.push_back(std::move(panel));
}

bool DbgWindowHost::Open(std::string_view menuEntry)
{
    const auto found = std::find_if(m_panels.begin(), m_panels.end(),
                                    [menuEntry](const auto& panel) { return panel->MenuEntry() == menuEntry; });
    if (found == m_panels.end())
        return false;
    // The old panel is hidden before the new one is shown; opening the panel already open hides
    // and shows it again.
    Close();
    m_open = found->get();
    m_open->OnShow();
    return true;
}

void DbgWindowHost::Close()
{
    if (m_open != nullptr)
        m_open->OnHide();
    m_open = nullptr;
}

void DbgWindowHost::OnGUI()
{
    auto& gui = GetRuntime().Gui();
    std::string chosen;
    for (const auto& panel : m_panels)
        if (gui.Button(panel->MenuEntry()))
            chosen = panel->MenuEntry();
    // Opened after the loop, so the whole menu is drawn first and the new panel draws in this same
    // pass.
    if (!chosen.empty())
        Open(chosen);
    if (m_open != nullptr)
        m_open->Draw();
}

} // namespace Ruvadi::App
