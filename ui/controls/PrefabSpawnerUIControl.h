#pragma once
// The view of an object template spawner element: each spawn request adds one more child made from an object
// template under the control's transform when its load completes (in completion order), and an unload request
// removes every child present then. The active controls inside a spawned child register as they are (their ids are
// not rewritten), before the request's callback runs. Main thread only.
//
//     auto& rewards = object.AddComponent<PrefabSpawnerUIControl>();
//     rewards.SetId("Reward_Controller.spawner");
//     rewards.Register(/*registerFromList*/ false);
//     element->AsyncSpawnChildFromPrefab("reward_row", {}, {}, [] { ... });

#include "ui/controls/TemplateChildren.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/PrefabSpawnerElement.h"

namespace Ruvadi::UI::Controls
{

class PrefabSpawnerUIControl final : public WorldUIControl<Framework::PrefabSpawnerElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.prefab_spawner_control";

    void OnDataUpdated();
    void ProcessNewData(const Framework::PrefabSpawnerElementData& record);
    void AsyncSpawnChildFromPrefab(const Framework::PrefabSpawnerElementData& record);

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override {}
    void OnNewElement() override;
    void OnElementData() override { OnDataUpdated(); }
    // The children stay.
    void OnCleanup() override {}

private:
    void OnLoaded(const TemplateChildren::Load& load, const Framework::PrefabSpawnerElementData& record);
};

} // namespace Ruvadi::UI::Controls
