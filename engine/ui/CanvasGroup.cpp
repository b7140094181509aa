/*
 * Answers alpha, interaction and hit queries by walking from an object up its parents and folding
 * in the flags of the active groups found there. Nothing is cached, so each query reads the tree
 * as it stands. The setters and the enable and disable hooks end in Changed, which calls
 * OnCanvasGroupChanged over the group's subtree.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiKinds.h"

#include <algorithm>

namespace Ruvadi::Engine
{
namespace
{

// Calls visit(group) for every active group that counts for the object, nearest first.
template <typename Visit> void ForEachGroup(const GameObject& object, Visit visit)
{
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent())
    {
        // Tested only after the object's whole component list, so a group that ignores its parents
        // still counts itself and the other groups beside it.
        bool stop = false;
        for (const auto& component : t->Owner().Components())
            if (const auto* group = (UiKind::Of(*component) & UiKind::kCanvasGroup) != 0
                                        ? static_cast<const CanvasGroup*>(component.get())
                                        : nullptr;
                group != nullptr && group->IsActive())
            {
                visit(*group);
                stop = stop || group->IgnoreParentGroups();
            }
        if (stop)
            return;
    }
}

} // namespace

bool CanvasGroup::SetAlpha(float alpha)
{
    if (!AcceptFinite(*this, "canvas group", "Alpha", {alpha}))
        return false;
    // The finite check comes first because a NaN would not be caught by the clamp. 1.5 is stored
    // as 1.
    m_alpha = std::clamp(alpha, 0.0f, 1.0f);
    Changed();
    return true;
}

void CanvasGroup::SetInteractable(bool interactable)
{
    m_interactable = interactable;
    Changed();
}

void CanvasGroup::SetBlocksRaycasts(bool blocks)
{
    m_blocksRaycasts = blocks;
    Changed();
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore)
{
    m_ignoreParentGroups = ignore;
    Changed();
}

float CanvasGroup::GroupAlpha(const GameObject& object)
{
    float alpha = 1.0f;
    // Two nested groups at 0.5 give 0.25; no group at all gives 1.
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.Alpha(); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object)
{
    bool allowed = true;
    ForEachGroup(object, [&allowed](const CanvasGroup& group) { allowed = allowed && group.Interactable(); });
    return allowed;
}

bool CanvasGroup::BlocksHits(const GameObject& object)
{
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.BlocksRaycasts(); });
    return blocks;
}

void CanvasGroup::Changed()
{
    if (IsDestroyed())
        return;
    CallBehaviours(Subtree(Owner()), "OnCanvasGroupChanged", &UIBehaviour::OnCanvasGroupChanged);
}

} // namespace Ruvadi::Engine
