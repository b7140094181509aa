/*
 * Queues layout roots in the canvas update and runs their layout passes. A mark climbs from the
 * rect through the layout groups above it and registers a Root for the topmost one. The Layout
 * stage then reaches Run through that Root, and LayoutComplete lets it be queued again; a forced
 * rebuild goes straight to Run. Run sweeps the tree for inputs and then for controllers, once per
 * axis, and m_running tells Mark which roots are in the middle of that.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiKinds.h"

#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// The active components of the object of a kind; shared so that a step that destroys one is safe.
std::vector<std::shared_ptr<Component>> ActiveOf(const GameObject& object, std::uint32_t kind)
{
    // The list is a snapshot: a step may disable a component that still waits in it, which is why
    // both callers test IsActiveAndEnabled again before the call.
    std::vector<std::shared_ptr<Component>> found;
    for (const auto& component : object.Components())
        if ((UiKind::Of(*component) & kind) != 0 && component->IsActiveAndEnabled())
            found.push_back(component);
    return found;
}

std::vector<RectTransform*> ChildRects(const RectTransform& rect)
{
    std::vector<RectTransform*> children;
    // A child without a RectTransform is left out, and with it whatever hangs below it.
    for (const auto* child : rect.Owner().GetTransform().Children())
        if (auto* childRect = RectTransform::Of(child->Owner()))
            children.push_back(childRect);
    return children;
}

// The inputs of every element below the root that takes part, children before parents, without recursion.
void CalculateInputs(RectTransform& root, void (ILayoutElement::*step)())
{
    // The flag tells the two visits to a rect apart. With leaf children A and B, the root goes
    // back in marked true, then B, then A, so the steps run in the order A, B, root.
    std::vector<std::pair<RectTransform*, bool>> pending{{&root, false}};
    while (!pending.empty())
    {
        auto [rect, childrenDone] = pending.back();
        pending.pop_back();
        const GameObject& object = rect->Owner();
        if (!UiKind::Has(object, UiKind::kLayoutElement, true) && !UiKind::Has(object, UiKind::kLayoutGroup, false))
            continue; // nothing here reports sizes, so nothing below matters
        if (!childrenDone)
        {
            pending.emplace_back(rect, true);
            const auto children = ChildRects(*rect);
            for (auto child = children.rbegin(); child != children.rend(); ++child)
                pending.emplace_back(*child, false);
            continue;
        }
        for (const auto& component : ActiveOf(object, UiKind::kLayoutElement))
            if (component->IsActiveAndEnabled())
                GuardedCall("layout input", [&component, step] { (UiKind::AsLayoutElement(*component)->*step)(); });
    }
}

// The layout steps from the root down: self controllers before the others on each object; the children of an
// object without controllers are not controlled from here.
void RunControllers(RectTransform& root, void (ILayoutController::*step)())
{
    std::vector<RectTransform*> pending{&root};
    while (!pending.empty())
    {
        RectTransform* rect = pending.back();
        pending.pop_back();
        const GameObject& object = rect->Owner();
        const auto controllers = ActiveOf(object, UiKind::kLayoutController);
        if (controllers.empty())
            continue;
        // Two passes over the same list keep the order whatever way the components stand: a group
        // followed by a self controller still runs the self controller first.
        for (const bool selfPass : {true, false})
            for (const auto& component : controllers)
            {
                const bool isSelf = (UiKind::Of(*component) & UiKind::kLayoutSelfController) != 0;
                if (isSelf == selfPass && component->IsActiveAndEnabled())
                    GuardedCall("layout step",
                                [&component, step] { (UiKind::AsLayoutController(*component)->*step)(); });
            }
        // The children are read after the steps, so a change that a step made to them is taken in.
        // Pushed in reverse, the first child is popped first.
        const auto children = ChildRects(*rect);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            pending.push_back(*child);
    }
}

// The group must sit on the direct parent; a plain node in between breaks the chain.
bool IsDrivenByGroup(const RectTransform& rect)
{
    const Transform* parent = rect.Owner().GetTransform().Parent();
    return parent != nullptr && RectTransform::Of(parent->Owner()) != nullptr &&
           UiKind::Has(parent->Owner(), UiKind::kLayoutGroup, true);
}

} // namespace

// A queued layout root in the canvas update.
class LayoutRebuilder::Root final : public ICanvasElement
{
public:
    // The rect is held weakly, so a stored root does not keep a destroyed rect alive.
    Root(LayoutRebuilder& owner, const std::shared_ptr<RectTransform>& rect) : m_owner(owner), m_rect(rect) {}

    void Rebuild(CanvasUpdate stage) override
    {
        // Run handles both axes in one go, so the other stages do nothing here.
        if (stage == CanvasUpdate::Layout)
            if (RectTransform* rect = m_rect.Get())
                m_owner.Run(*rect);
    }
    void LayoutComplete() override { Queued = false; }
    [[nodiscard]] bool IsDestroyedOrInactive() const override
    {
        const RectTransform* rect = m_rect.Get();
        return rect == nullptr || !rect->Owner().ActiveInHierarchy();
    }
    [[nodiscard]] GameObject* ElementObject() const override
    {
        RectTransform* rect = m_rect.Get();
        return rect != nullptr ? &rect->Owner() : nullptr;
    }
    [[nodiscard]] bool IsGone() const { return !m_rect.IsAlive(); }

    bool Queued = false;

private:
    LayoutRebuilder& m_owner;
    WeakRef<RectTransform> m_rect;
};

LayoutRebuilder::LayoutRebuilder(Runtime& runtime) : m_runtime(runtime) {}

LayoutRebuilder::~LayoutRebuilder()
{
    // Registered roots have to leave the registry before m_roots destroys them. The lookup may
    // give null, and then there is nothing to leave.
    if (auto* registry = m_runtime.FindExtension<CanvasUpdateRegistry>())
        for (const auto& [rect, root] : m_roots)
            registry->UnregisterElement(*root);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    if (rect.IsDestroyed())
        return;
    rect.GetRuntime().Extension<LayoutRebuilder>().Mark(rect);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    if (rect.IsDestroyed())
        return;
    rect.GetRuntime().Extension<LayoutRebuilder>().Run(rect);
}

void LayoutRebuilder::Rebuild(RectTransform& root)
{
    ForceRebuildLayoutImmediate(root);
}

void LayoutRebuilder::Mark(RectTransform& rect)
{
    if (!rect.Owner().ActiveInHierarchy())
    {
        // A node that went inactive leaves its group's arrangement: the group it stood in, when active, lays out
        // again without it.
        if (IsDrivenByGroup(rect))
            Mark(*RectTransform::Of(rect.Owner().GetTransform().Parent()->Owner()));
        return;
    }
    // A label in a row group in a list group climbs to the list; the first parent without a group
    // ends the climb.
    RectTransform* layoutRoot = &rect;
    while (IsDrivenByGroup(*layoutRoot))
        layoutRoot = RectTransform::Of(layoutRoot->Owner().GetTransform().Parent()->Owner());
    // With neither a group above it nor a controller of its own, the rect has nothing to arrange.
    if (layoutRoot == &rect && !UiKind::Has(rect.Owner(), UiKind::kLayoutController, true))
        return;
    if (m_running.contains(layoutRoot))
        return; // the rebuild under way covers it
    auto& entry = m_roots[layoutRoot];
    // The map is keyed by address, so an entry may be left from a rect that is gone. It is
    // unregistered before it is deleted, and a new one is made below.
    if (entry && entry->IsGone())
    {
        m_runtime.Extension<CanvasUpdateRegistry>().UnregisterElement(*entry);
        entry.reset();
    }
    if (!entry)
        entry = std::make_unique<Root>(*this, layoutRoot->Owner().GetComponentShared<RectTransform>());
    if (entry->Queued)
        return;
    // The flag takes the registry's answer: a refused request leaves it false, and the next mark
    // tries again.
    entry->Queued = m_runtime.Extension<CanvasUpdateRegistry>().RegisterForLayoutRebuild(*entry);
}

void LayoutRebuilder::Run(RectTransform& root)
{
    // The insert fails when the root is already in the set, as when a step forces a rebuild of the
    // root being rebuilt. The inner run then leaves the entry to the outer one; erasing it early
    // would let Mark queue the root in the middle of the outer pass.
    const bool nested = !m_running.insert(&root).second;
    ++m_rebuilds;
    // The vertical inputs come after the horizontal steps, so an element whose height depends on
    // its width can work from the new width.
    CalculateInputs(root, &ILayoutElement::CalculateLayoutInputHorizontal);
    RunControllers(root, &ILayoutController::SetLayoutHorizontal);
    CalculateInputs(root, &ILayoutElement::CalculateLayoutInputVertical);
    RunControllers(root, &ILayoutController::SetLayoutVertical);
    if (!nested)
        m_running.erase(&root);
}

} // namespace Ruvadi::Engine
