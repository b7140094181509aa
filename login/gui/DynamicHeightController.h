#pragma once
// Sizes a rect to the preferred height of the layout group that arranges its content, two frame ends after each
// Rebuild (so the texts and children have laid out first), and tells OnHeightChanged. Parents listen to their
// children, so a change deep down climbs to the top two frame ends per level. A Scheduler is added beside it when
// it is created. Main thread only.
//
//     auto& height = panel.AddComponent<DynamicHeightController>();
//     height.SetParent(&panelRect);
//     height.SetLayoutGroup(&column);
//     outer.ListenToChild(height);
//     height.Rebuild();

#include "engine/WeakRef.h"
#include "engine/ui/UiEvent.h"
#include "platform/promises/Future.h"

#include <cstdint>
#include <functional>
#include <map>

namespace Ruvadi::Engine
{
class GameObject;
class LayoutGroup;
class RectTransform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{

class Scheduler;

class DynamicHeightController final : public Ruvadi::Engine::Component
{
public:
    static constexpr int RebuildFrames = 2;

    // A controller added to the object that sizes the object's own rect to its own layout group, as a template's
    // block whose content is laid out by that block; null for no object.
    static DynamicHeightController* AddSizedToOwnLayout(Ruvadi::Engine::GameObject* object);

    // Set on the template: the rect whose height is set and the group that arranges the content.
    void SetParent(Ruvadi::Engine::RectTransform* parent);
    void SetLayoutGroup(Ruvadi::Engine::LayoutGroup* layoutGroup);

    // Once per child: this controller rebuilds whenever the child's height changed.
    void ListenToChild(DynamicHeightController& child);
    void RemoveChild(DynamicHeightController& child);
    [[nodiscard]] std::size_t ChildCount() const { return m_children.size(); }

    void Rebuild();
    // Succeeds after the rebuild step, RebuildFrames frame ends from now.
    [[nodiscard]] Promises::Future<> RebuildWithPromise();
    // Runs the action once the longest chain of pending rebuilds below and at this controller can have reached it.
    void OnLastRebuild(std::function<void()> action);
    [[nodiscard]] int LongestRebuildSequenceDepth() const;
    [[nodiscard]] bool IsRebuilding() const { return m_rebuilding; }

    [[nodiscard]] Ruvadi::Engine::UiEvent<>& OnHeightChanged() { return m_onHeightChanged; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RebuildStep();
    [[nodiscard]] Scheduler* GetScheduler() const;

    Ruvadi::Engine::WeakRef<Ruvadi::Engine::RectTransform> m_parent;
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::LayoutGroup> m_layoutGroup;
    Ruvadi::Engine::WeakRef<Scheduler> m_scheduler;
    Ruvadi::Engine::UiEvent<> m_onHeightChanged;
    bool m_rebuilding = false;
    // The children by their controller, with this controller's listener id on each child's event.
    std::map<const DynamicHeightController*, std::pair<Ruvadi::Engine::WeakRef<DynamicHeightController>, std::uint64_t>>
        m_children;
};

} // namespace Corvane::Platform::GuiFrameworkCommon
