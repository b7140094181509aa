#pragma once
// The view of an object template loader element: shows exactly one object template at a time under the control's
// transform. A new address removes the shown object at once and shows the new one when its load completes; an empty
// address removes it; the controls inside the loaded object take the sub-controller form of their ids for the
// element's sub-controller and register as list-registered controls. Only the newest request is shown: a load that
// completes after a newer request (or after an unload) is released and instantiates nothing. Main thread only.
//
//     auto& panel = object.AddComponent<PrefabLoaderUIControl>();
//     panel.SetId("Store_Controller.loader");
//     panel.Register(/*registerFromList*/ false);
//     element->LoadPrefab("panel_offer", "offer", {}, {0, 90, 0}, [] { ... });

#include "ui/controls/TemplateChildren.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/PrefabLoaderElement.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::UI::Controls
{

class PrefabLoaderUIControl final : public WorldUIControl<Framework::PrefabLoaderElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.prefab_loader_control";

    void OnDataUpdated();
    void ProcessNewData(const Framework::PrefabLoaderElementData& record);
    void LoadPrefab(const Framework::PrefabLoaderElementData& record);
    // Removes the shown object and drops a load under way.
    void UnloadPrefab();
    void RegisterUIControls(Engine::GameObject& object, const Framework::PrefabLoaderElementData& record);

    // The address whose object is shown; empty when none is.
    [[nodiscard]] const std::string& LoadedPrefab() const { return loadedPrefab; }
    // The address of the load under way; empty when none is.
    [[nodiscard]] const std::string& PendingPrefab() const { return m_pendingPath; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override { OnDataUpdated(); }
    void OnCleanup() override { UnloadPrefab(); }
    // The children go with the object: the clean-up then leaves them to the engine.
    void OnDestroy() override
    {
        m_destroying = true;
        WorldUIControl::OnDestroy();
    }

private:
    void OnLoaded(const TemplateChildren::Load& load, std::uint64_t generation);

    std::string loadedPrefab;
    // Each request that starts a load takes the next generation; only the newest one's completion is shown.
    std::uint64_t m_generation = 0;
    std::string m_pendingPath;
    Framework::PrefabLoaderElementData m_pendingRecord;
    bool m_destroying = false;
};

} // namespace Ruvadi::UI::Controls
