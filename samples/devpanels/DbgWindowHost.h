#pragma once
// The developer panels' host: the object "[DbgWindow]" at the root of the persistent scene, holding the panels (the
// experiments, the object finder and the hierarchy browser), listing them by menu entry and drawing the open one in
// every GUI pass. Only the app's --dev-panels run makes it. Main thread only.
//
//     auto& host = DbgWindowHost::Create(runtime);
//     host.Open("Hierarchy");   // shown now, drawn in each GUI pass until closed

#include "core/IDbgPanel.h"
#include "core/TypeRegistry.h"
#include "engine/Component.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::App
{

class DbgWindowHost final : public Engine::Component
{
public:
    static constexpr const char* kObjectName = "[DbgWindow]";

    DbgWindowHost();
    // Makes the host's object in the persistent scene with the three panels.
    static DbgWindowHost& Create(Engine::Runtime& runtime);

    void AddPanel(std::unique_ptr<Core::IDbgPanel> panel);
    [[nodiscard]] const std::vector<std::unique_ptr<Core::IDbgPanel>>& Panels() const { return m_panels; }
    // Hides the open panel and shows the one of that menu entry; false (nothing changed) for an unknown entry.
    bool Open(std::string_view menuEntry);
    void Close();
    [[nodiscard]] Core::IDbgPanel* OpenPanel() const { return m_open; }
    // The engine's types, which the panels resolve type names through.
    [[nodiscard]] const Core::TypeRegistry& Types() const { return m_types; }

protected:
    // The menu (a button per panel; pressing one opens it), then the open panel's pass.
    void OnGUI() override;
    void OnDestroy() override { Close(); }

private:
    Core::TypeRegistry m_types; // before the panels, which borrow it
    std::vector<std::unique_ptr<Core::IDbgPanel>> m_panels;
    Core::IDbgPanel* m_open = nullptr;
};

} // namespace Ruvadi::App
