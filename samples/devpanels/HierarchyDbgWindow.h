#pragma once
// The developer panel that browses the loaded scenes, their object trees and each object's components, switches
// objects and components on and off, shows a smoothed frame-rate readout, and lists the frame loop's registered
// callbacks. The persistent scene is offered only when the debug window host's object "[DbgWindow]" is found at its
// root. The view state is shared by every browser of the runtime. Main thread only, inside the host's GUI pass.

#include "core/IDbgPanel.h"
#include "samples/devpanels/DbgPager.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::Core
{
class TypeRegistry;
}

namespace Ruvadi::Engine
{
class Component;
class GameObject;
class Runtime;
class Scene;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class HierarchyDbgWindow final : public Core::IDbgPanel
{
public:
    static constexpr int PAGE_SIZE = DbgPager::PAGE_SIZE;
    static constexpr const char* kHostPath = "/[DbgWindow]";

    // What the browsers of one runtime share (Runtime::Extension). Objects are kept by instance id and scenes by
    // handle, so a selection that went away reads as none.
    struct Shared
    {
        explicit Shared(Engine::Runtime& /*runtime*/) {}
        float _deltaTime = 0.0f; // smoothed frame time, seconds
        std::uint64_t dbgWindow = 0;
        int dontDestroyOnLoadScene = 0;
        int selectedScene = 0;
        bool m_showTree = false;
        bool m_showDetails = false;
        std::uint64_t lastTransformModified = 0;
        bool m_showBehaviourDetails = false;
        std::weak_ptr<Engine::Component> lastBehaviourModified;
        int currentPage = 0;
    };

    // The registry is borrowed from the host, which keeps it while its panels live.
    HierarchyDbgWindow(Engine::Runtime& runtime, const Core::TypeRegistry& registry);

    [[nodiscard]] std::string PanelId() const override { return "hierarchy"; }
    [[nodiscard]] std::string MenuEntry() const override { return "Hierarchy"; }
    [[nodiscard]] int PanelHeight() const override { return 0; }
    void OnShow() override;
    void OnHide() override {}
    void Draw() override;

    // The registered full name of the component's type, else its C++ name; "NULL" for a missing one.
    [[nodiscard]] std::string TypeNameOf(const Engine::Component* component) const;

    [[nodiscard]] const Shared& State() const { return m_shared; }

private:
    void DrawSceneList();
    void DrawTree(const Engine::Scene& scene);
    void DrawDetails(const Engine::Scene& scene);
    void DrawComponent(Engine::GameObject& object, Engine::Component& component);
    void SelectScene(int handle);
    void ClearSelection();

    Engine::Runtime& m_runtime;
    const Core::TypeRegistry& m_registry;
    Shared& m_shared;
};

} // namespace Ruvadi::App
