/*
 * Recomputes a rect's height some frames after being asked, then raises an event that makes each
 * listening parent do the same. Rebuild schedules RebuildStep, whose event calls the parents'
 * Rebuild, so a change climbs one level at a time. The scheduler, rect, group and children are
 * held weakly, so each is looked up again when needed. OnLastRebuild measures the pending chain
 * through the children to choose its delay.
 */
#include "login/gui/DynamicHeightController.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "login/gui/Scheduler.h"
#include "login/gui/UiExt.h"
#include "platform/promises/Exceptions.h"
#include "platform/promises/PromiseUtil.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace Corvane::Platform::GuiFrameworkCommon
{

using Ruvadi::Engine::MakeWeakRef;

void DynamicHeightController::Awake()
{
    // A scheduler already on the object is shared; a second one is not added.
    auto* scheduler = Owner().GetComponent<Scheduler>();
    m_scheduler = MakeWeakRef(scheduler != nullptr ? scheduler : &Owner().AddComponent<Scheduler>());
}

DynamicHeightController* DynamicHeightController::AddSizedToOwnLayout(Ruvadi::Engine::GameObject* object)
{
    if (object == nullptr)
        return nullptr;
    auto& height = object->AddComponent<DynamicHeightController>();
    height.SetParent(object->GetComponent<Ruvadi::Engine::RectTransform>());
    height.SetLayoutGroup(object->GetComponent<Ruvadi::Engine::LayoutGroup>());
    return &height;
}

void DynamicHeightController::SetParent(Ruvadi::Engine::RectTransform* parent)
{
    m_parent = MakeWeakRef(parent);
}

void DynamicHeightController::SetLayoutGroup(Ruvadi::Engine::LayoutGroup* layoutGroup)
{
    m_layoutGroup = MakeWeakRef(layoutGroup);
}

void DynamicHeightController::ListenToChild(DynamicHeightController& child)
{
    // A child that went may have left its address to a new one.
    std::erase_if(m_children, [](const auto& entry) { return entry.second.first.Get() == nullptr; });
    if (m_children.contains(&child))
        return;
    // The child may outlive this controller, so its listener holds it weakly and does nothing once
    // it is gone.
    const std::uint64_t id = child.OnHeightChanged().AddListener(
        [life = MakeWeakRef(this)]
        {
            if (DynamicHeightController* self = life.Get())
                self->Rebuild();
        });
    m_children.emplace(&child, std::make_pair(MakeWeakRef(&child), id));
}

void DynamicHeightController::RemoveChild(DynamicHeightController& child)
{
    const auto found = m_children.find(&child);
    if (found == m_children.end())
        return;
    child.OnHeightChanged().RemoveListener(found->second.second);
    m_children.erase(found);
}

void DynamicHeightController::Rebuild()
{
    RebuildWithPromise().Dispose();
}

Promises::Future<> DynamicHeightController::RebuildWithPromise()
{
    m_rebuilding = true;
    Scheduler* scheduler = GetScheduler();
    // With no scheduler the step would never run, so the caller gets a cancelled future and not
    // one that stays pending.
    if (scheduler == nullptr)
        return Promises::PromiseUtil::GetFailedFuture(std::make_shared<Promises::PromiseCancelledException>());
    return scheduler->RunInFrames(RebuildFrames,
                                  [life = MakeWeakRef(this)]
                                  {
                                      if (DynamicHeightController* self = life.Get())
                                          self->RebuildStep();
                                  });
}

void DynamicHeightController::RebuildStep()
{
    Ruvadi::Engine::LayoutGroup* group = m_layoutGroup.Get();
    Ruvadi::Engine::RectTransform* parent = m_parent.Get();
    if (group != nullptr && parent != nullptr)
    {
        // The preferred height is read after this calculation, and the forced rebuild comes last
        // so that the content is arranged within the new height.
        group->CalculateLayoutInputVertical();
        UiExt::SetHeight(*parent, group->PreferredHeight());
        Ruvadi::Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
    }
    // Raised even when the sizing was skipped. Listening parents mark themselves as rebuilding
    // during this call, before this flag is cleared, so the chain does not look finished between
    // two levels.
    m_onHeightChanged.Invoke();
    m_rebuilding = false;
}

// A depth of 3 gives a delay of 2 * 3 = 6 frames, and with nothing pending the delay is 0. Without
// a scheduler the action is dropped.
void DynamicHeightController::OnLastRebuild(std::function<void()> action)
{
    if (Scheduler* scheduler = GetScheduler())
        scheduler->RunInFrames(RebuildFrames * LongestRebuildSequenceDepth(), std::move(action)).Dispose();
}

// A pending descendant counts every level up to this one, even idle ones, because its change will
// climb through them. If only a grandchild is rebuilding, it returns 1, the child 2 and this
// controller 3.
int DynamicHeightController::LongestRebuildSequenceDepth() const
{
    int deepest = 0;
    for (const auto& [key, child] : m_children)
        if (const DynamicHeightController* live = child.first.Get())
            deepest = std::max(deepest, live->LongestRebuildSequenceDepth());
    if (deepest > 0)
        return deepest + 1;
    return m_rebuilding ? 1 : 0;
}

void DynamicHeightController::OnDestroy()
{
    // Children that are still alive keep their events, so this controller's listeners are taken
    // off them by id.
    for (auto& [key, child] : m_children)
        if (DynamicHeightController* live = child.first.Get())
            live->OnHeightChanged().RemoveListener(child.second);
    m_children.clear();
}

Scheduler* DynamicHeightController::GetScheduler() const
{
    return m_scheduler.Get();
}

} // namespace Corvane::Platform::GuiFrameworkCommon
