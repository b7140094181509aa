/*
 * Checks the object tree under the UI: sibling order, lookup by path, change notices, activation,
 * component searches and weak references. Make creates an object and parents it at once, so
 * children stand in the order of the Make calls and the expected lists follow from that order.
 * Small tag components carry a number, so a search result can be compared as a list of numbers.
 */
#include "engine/WeakRef.h"
#include "engine/ui/tests/UiTestScene.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// Writes each notice with its owner's name into a list shared by several recorders, so one
// comparison covers both who was told and in which order.
class HierarchyRecorder final : public Component
{
public:
    // Keeps a reference to the caller's list, not a copy, so the list has to outlive the notices.
    explicit HierarchyRecorder(std::vector<std::string>& events) : m_events(events) {}

protected:
    void OnTransformParentChanged() override { m_events.push_back(Owner().Name() + " parent"); }
    void OnTransformChildrenChanged() override { m_events.push_back(Owner().Name() + " children"); }

private:
    std::vector<std::string>& m_events;
};

class Hierarchy : public UiTestScene
{
protected:
    // A null parent leaves the object at the top level.
    Transform& Make(const std::string& name, Transform* parent = nullptr)
    {
        Transform& t = Runtime->CreateObject(name).GetTransform();
        t.SetParent(parent);
        return t;
    }
    static std::vector<std::string> ChildNames(const Transform& parent)
    {
        std::vector<std::string> names;
        for (const auto* child : parent.Children())
            names.push_back(child->Owner().Name());
        return names;
    }
};

// Indices out of range are clamped to the ends instead of refused: with three children, -5 becomes
// 0 and 99 becomes 2.
TEST_F(Hierarchy, SiblingIndexMovesChildrenAndClamps)
{
    Transform& root = Make("root");
    Make("a", &root);
    Transform& b = Make("b", &root);
    Make("c", &root);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"b", "a", "c"}));
    b.SetAsLastSibling();
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "c", "b"}));
    b.SetSiblingIndex(-5);
    EXPECT_EQ(b.GetSiblingIndex(), 0);
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
}

// Each part of the path is looked up among the direct children of the node reached so far. Two
// nodes are called b, and "b/b" finds nothing because the b under the root has no children. An
// empty path gives the starting node itself.
TEST_F(Hierarchy, FindFollowsDirectChildrenAtEachStep)
{
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& b = Make("b", &a);
    Make("b", &root);
    EXPECT_EQ(root.Find("a/b"), &b);
    EXPECT_EQ(root.Find("a"), &a);
    EXPECT_EQ(root.Find("b/b"), nullptr);
    EXPECT_EQ(root.Find("a/missing"), nullptr);
    EXPECT_EQ(root.Find(""), &root);
}

// On a move the subtree hears first, from the top down, then the old parent and then the new one.
TEST_F(Hierarchy, ReparentingTellsTheSubtreeAndBothParents)
{
    std::vector<std::string> events;
    Transform& left = Make("left");
    Transform& right = Make("right");
    Transform& child = Make("child", &left);
    Transform& grandchild = Make("grandchild", &child);
    // The recorders join after the tree is built, so the SetParent calls inside Make leave nothing
    // in the list.
    for (Transform* t : {&left, &right, &child, &grandchild})
        t->Owner().AddComponent<HierarchyRecorder>(events);

    child.SetParent(&right);
    EXPECT_EQ(events,
              (std::vector<std::string>{"child parent", "grandchild parent", "left children", "right children"}));

    events.clear();
    // Destroying the child tells the parent that lost it; neither the child nor the grandchild
    // reports a parent change.
    Runtime->Destroy(child.Owner());
    EXPECT_EQ(events, std::vector<std::string>{"right children"});
}

TEST_F(Hierarchy, DeepChainsNeitherRecurseNorBreakActivation)
{
    // Deep enough to exhaust a small stack were the walks recursive.
    Transform* at = &Make("root");
    // Taken before the loop moves the pointer down, since the root is needed again for activation
    // and destruction.
    GameObject& root = at->Owner();
    for (int i = 0; i < 20000; ++i)
        at = &Make("n", at);
    GameObject& leaf = at->Owner();
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    // The leaf's state depends on an ancestor 20000 levels up, so this change has to reach or be
    // found through the whole chain.
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    root.SetActive(true);
    // The chain is active again at this point, so destroying the root has to take down every level
    // of an active tree, and the object count must end at 0.
    Runtime->Destroy(root);
    EXPECT_EQ(Runtime->ObjectCount(), 0u);
}

// A final type with a number, used to tell found components apart.
class Tag final : public Component
{
public:
    explicit Tag(int id) : Id(id) {}
    int Id;
};

// The downward search goes depth first and lists a parent before its children and siblings in
// their order; two tags on one object come in the order they were added. The upward search starts
// at the object itself, so from a1 it gives 3, then 1 and 2, then 0.
TEST_F(Hierarchy, FindsComponentsBelowAndAboveInHierarchyOrder)
{
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& a1 = Make("a1", &a);
    Transform& b = Make("b", &root);
    root.Owner().AddComponent<Tag>(0);
    a.Owner().AddComponent<Tag>(1);
    a.Owner().AddComponent<Tag>(2);
    a1.Owner().AddComponent<Tag>(3);
    b.Owner().AddComponent<Tag>(4);
    const auto ids = [](const std::vector<Tag*>& tags)
    {
        std::vector<int> out;
        for (const Tag* tag : tags)
            out.push_back(tag->Id);
        return out;
    };
    EXPECT_EQ(ids(root.Owner().GetComponentsInChildren<Tag>(IncludeInactive::No)), (std::vector<int>{0, 1, 2, 3, 4}));
    // Makes a1 inactive in the hierarchy as well, so tags 1, 2 and 3 drop out unless inactive
    // objects are included.
    a.Owner().SetActive(false);
    EXPECT_EQ(ids(root.Owner().GetComponentsInChildren<Tag>(IncludeInactive::No)), (std::vector<int>{0, 4}));
    EXPECT_EQ(ids(root.Owner().GetComponentsInChildren<Tag>(IncludeInactive::Yes)), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ids(a1.Owner().GetComponentsInParent<Tag>(IncludeInactive::Yes)), (std::vector<int>{3, 1, 2, 0}));
    // a1 and a are inactive with a: only the root's counts.
    EXPECT_EQ(a1.Owner().GetComponentInParent<Tag>(IncludeInactive::No)->Id, 0);
    EXPECT_EQ(b.Owner().GetComponentInParent<Tag>(IncludeInactive::No)->Id, 4);
}

// A type others derive from, and a final one derived from it.
class OpenTag : public Component
{
public:
    explicit OpenTag(int id) : Id(id) {}
    int Id;
};
// Inherits the constructor, so it carries an Id like its base and can stand in a list of OpenTag.
class DerivedTag final : public OpenTag
{
public:
    using OpenTag::OpenTag;
};

// Finding one component must agree with the front of the matching list. That is compared for each
// of the four objects, with and without inactive ones, and with a active and inactive. The mix
// covers final and open types, because a search may treat the two differently.
TEST_F(Hierarchy, OneFindGivesTheFirstOfTheListForFinalAndOpenTypes)
{
    Transform& root = Make("root");
    Transform& a = Make("a", &root);
    Transform& a1 = Make("a1", &a);
    Transform& b = Make("b", &root);
    a.Owner().AddComponent<OpenTag>(1);
    a1.Owner().AddComponent<DerivedTag>(2);
    a1.Owner().AddComponent<OpenTag>(3);
    b.Owner().AddComponent<DerivedTag>(4);
    root.Owner().AddComponent<Tag>(0);
    // Returns -1 for nothing found, a value that no tag here uses, so two empty results compare
    // equal.
    const auto id = [](const auto* tag)
    {
        return tag != nullptr ? tag->Id : -1;
    };
    // Generic, because the lists hold pointers to different component types.
    const auto first = [&](const auto& list)
    {
        return list.empty() ? -1 : id(list.front());
    };
    for (const bool aActive : {true, false})
    {
        a.Owner().SetActive(aActive);
        for (Transform* t : {&root, &a, &a1, &b})
            for (const IncludeInactive include : {IncludeInactive::No, IncludeInactive::Yes})
            {
                const GameObject& object = t->Owner();
                SCOPED_TRACE(object.Name() + (aActive ? " with a active" : " with a inactive") +
                             (include == IncludeInactive::Yes ? ", inactive included" : ""));
                EXPECT_EQ(id(object.GetComponentInChildren<OpenTag>(include)),
                          first(object.GetComponentsInChildren<OpenTag>(include)));
                EXPECT_EQ(id(object.GetComponentInChildren<DerivedTag>(include)),
                          first(object.GetComponentsInChildren<DerivedTag>(include)));
                EXPECT_EQ(id(object.GetComponentInParent<OpenTag>(include)),
                          first(object.GetComponentsInParent<OpenTag>(include)));
                EXPECT_EQ(id(object.GetComponentInParent<Tag>(include)),
                          first(object.GetComponentsInParent<Tag>(include)));
            }
    }
    // An open type finds what derives from it; a final type only itself.
    EXPECT_EQ(id(a1.Owner().GetComponent<OpenTag>()), 2);
    // The derived tag with id 2 was added to a1 before the open one with id 3, so both searches
    // stop at 2.
    EXPECT_EQ(id(a1.Owner().GetComponent<DerivedTag>()), 2);
    // An object that holds just the base type has no derived one.
    EXPECT_EQ(id(a.Owner().GetComponent<DerivedTag>()), -1);
    EXPECT_EQ(a1.Owner().GetComponent<Tag>(), nullptr);
}

TEST_F(Hierarchy, WeakReferencesReadAsGoneOnceDestroyed)
{
    GameObject& object = Runtime->CreateObject("camera");
    object.AddComponent<Camera>();
    // A plain std::weak_ptr would still lock while this pointer is held. The reference has to look
    // at whether the component was destroyed, not at whether its memory is still owned.
    const auto shared = object.GetComponentShared<Camera>();
    WeakRef<Camera> weak(shared);
    EXPECT_EQ(weak.Get(), shared.get());
    Runtime->Destroy(object);
    EXPECT_EQ(weak.Get(), nullptr); // the test still holds it, yet it reads as gone
}

} // namespace
} // namespace Ruvadi::Engine
