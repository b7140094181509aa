#pragma once
// The developer panel that lists every object the engine holds of a type (inactive objects and assets included)
// with its memory size, 100 a page, can switch the scene objects of the shown page on and off, and shows one entry
// in detail. The type is named by its full name and module and resolved through the program's type table; a name
// that resolves to nothing lists every object. The list and the view state are shared by every finder of the
// runtime. Main thread only, inside the host's GUI pass.

#include "core/IDbgPanel.h"
#include "samples/devpanels/DbgPager.h"
#include "samples/devpanels/ObjectDetailsAsset.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class TypeRegistry;
}

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::App
{

class FindObjectsDbgWindow final : public Core::IDbgPanel
{
public:
    static constexpr int PAGE_SIZE = DbgPager::PAGE_SIZE;

    // What the finders of one runtime share (Runtime::Extension).
    struct Shared
    {
        explicit Shared(Engine::Runtime& /*runtime*/) {}
        std::vector<ObjectDetailsAsset> m_allObjects;
        std::int64_t m_totalObjectSize = 0;
        bool m_showDetails = false;
        std::optional<ObjectDetailsAsset> lastObjectModified;
        int currentPage = 0;
    };

    // The registry is borrowed from the host, which keeps it while its panels live.
    FindObjectsDbgWindow(Engine::Runtime& runtime, const Core::TypeRegistry& registry);

    [[nodiscard]] std::string PanelId() const override { return "object"; }
    [[nodiscard]] std::string MenuEntry() const override { return "Find Objects"; }
    [[nodiscard]] int PanelHeight() const override { return 0; }
    void OnShow() override { Refresh(); }
    void OnHide() override;
    void Draw() override;

    // Lists every loaded object of the named type (every object when it names none) and sorts the list.
    void Refresh();

    // The scene object of an entry: itself, the object a component is on, else none.
    [[nodiscard]] static Engine::GameObject* SceneObjectOf(const Engine::LoadedObject& entry);
    // Whether the scene object belongs to a scene with a name (not a template).
    [[nodiscard]] static bool InScene(const Engine::GameObject* object);
    // Active in the hierarchy for a scene object, enabled for a component; false for anything else.
    [[nodiscard]] static bool IsEnabled(const Engine::LoadedObject& entry);
    // The root-to-object names joined by "->", after the scene's name and ": " when it has one; an asset's name;
    // "null" for nothing.
    [[nodiscard]] static std::string GetObjectName(const Engine::LoadedObject& entry);

    std::string m_findType;
    std::string m_findAssembly;
    bool stateChanged = false;
    bool allEnable = true;

    [[nodiscard]] const Shared& State() const { return m_shared; }

private:
    void DrawDetails();
    void DrawList();
    // Draws one entry's row; false when its button opened the detail view (the pass ends).
    bool DrawRow(std::size_t index, const ObjectDetailsAsset& entry);

    Engine::Runtime& m_runtime;
    const Core::TypeRegistry& m_registry;
    Shared& m_shared;
};

} // namespace Ruvadi::App
