#include "engine/WeakRef.h"
#include "engine/ui/tests/UiTestScene.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

class HierarchyRecorder final : public Component
{
public:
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

TEST_F(Hierarchy, ReparentingTellsTheSubtreeAndBothParents)
{
    std::vector<std::string> events;
    Transform& left = Make("left");
    Transform& right = Make("right");
    Transform& child = Make("child", &left);
    Transform& grandchild = Make("grandchild", &child);
    for (Transform* t : {&left, &right, &child, &grandchild})
        t->Owner().AddComponent<HierarchyRecorder>(events);

    child.SetParent(&right);
    EXPECT_EQ(events,
              (std::vector<std::string>{"child parent", "grandchild parent", "left children", "right children"}));

    events.clear();
    Runtime->Destroy(child.Owner());
    EXPECT_EQ(events, std::vector<std::string>{"right children"});
}

TEST_F(Hierarchy, DeepChainsNeitherRecurseNorBreakActivation)
{
    // Deep enough to exhaust a small stack were the walks recursive.
    Transform* at = &Make("root");
    GameObject& root = at->Owner();
    for (int i = 0; i < 20000; ++i)
        at = &Make("n", at);
    GameObject& leaf = at->Owner();
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    root.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    root.SetActive(true);
    Runtime->Destroy(root);
    EXPECT_EQ(Runtime->ObjectCount(), 0u);
}

class Tag final : public Component
{
public:
    explicit Tag(int id) : Id(id) {}
    int Id;
};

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
    a.Owner().SetActive(false);
    EXPECT_EQ(ids(root.Owner().GetComponentsInChildren<Tag>(IncludeInactive::No)), (std::vector<int>{0, 4}));
    EXPECT_EQ(ids(root.Owner().GetComponentsInChildren<Tag>(IncludeInactive::Yes)), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ids(a1.Owner().GetComponentsInParent<Tag>(IncludeInactive::Yes)), (std::vector<int>{3, 1, 2, 0}));
    // a1 and a are inactive with a: only the root's counts.
    EXPECT_EQ(a1.Owner().GetComponentInParent<Tag>(IncludeInactive::No)->Id, 0);
    EXPECT_EQ(b.Owner().GetComponentInParent<Tag>(IncludeInactive::No)->Id, 4);
}

TEST_F(Hierarchy, WeakReferencesReadAsGoneOnceDestroyed)
{
    GameObject& object = Runtime->CreateObject("camera");
    object.AddComponent<Camera>();
    const auto shared = object.GetComponentShared<Camera>();
    WeakRef<Camera> weak(shared);
    EXPECT_EQ(weak.Get(), shared.get());
    Runtime->Destroy(object);
    EXPECT_EQ(weak.Get(), nullptr); // the test still holds it, yet it reads as gone
}

} // namespace
} // namespace Ruvadi::Engine
