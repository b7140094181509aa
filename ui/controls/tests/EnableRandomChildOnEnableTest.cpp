// The random child: each enable leaves exactly one child active, the one a seeded source picks, and every child
// comes up over many enables; an object without children is left alone.

#include "ui/controls/EnableRandomChildOnEnable.h"

#include "engine/RandomSource.h"
#include "engine/Runtime.h"
#include "ui/controls/tests/TweenSequenceTestKit.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

class RandomChild : public testing::Test
{
protected:
    RandomChild()
    {
        m_parent.SetActive(false);
        for (int i = 0; i < 4; ++i)
            m_children.push_back(&m_scene.Object("child" + std::to_string(i), &m_parent));
    }
    // The indices of the active children.
    [[nodiscard]] std::vector<std::size_t> Active() const
    {
        std::vector<std::size_t> active;
        for (std::size_t i = 0; i < m_children.size(); ++i)
            if (m_children[i]->ActiveSelf())
                active.push_back(i);
        return active;
    }

    Tweens::Testing::SequenceScene m_scene;
    Engine::GameObject& m_parent = m_scene.Object("hints");
    std::vector<Engine::GameObject*> m_children;
};

TEST_F(RandomChild, EachEnableShowsTheChildTheSourcePicks)
{
    Engine::RandomSource source(7);
    Engine::RandomSource expected(7); // the same draws, to tell which child each enable must pick
    auto& pick = m_parent.AddComponent<EnableRandomChildOnEnable>();
    pick.SetRandom(&source);
    std::set<std::size_t> seen;
    for (int enable = 0; enable < 40; ++enable)
    {
        SCOPED_TRACE(enable);
        m_parent.SetActive(true);
        const auto want = static_cast<std::size_t>(expected.Value() * 4.0);
        ASSERT_EQ(Active(), std::vector<std::size_t>{want});
        seen.insert(want);
        m_parent.SetActive(false);
    }
    EXPECT_EQ(seen.size(), 4u) << "every child comes up";
}

TEST_F(RandomChild, DrawsFromTheRuntimesSourceUnlessGivenOne)
{
    m_scene.Runtime().Extension<Engine::RandomSource>().Seed(99);
    Engine::RandomSource expected(99);
    m_parent.AddComponent<EnableRandomChildOnEnable>();
    m_parent.SetActive(true);
    EXPECT_EQ(Active(), std::vector<std::size_t>{static_cast<std::size_t>(expected.Value() * 4.0)});
}

TEST_F(RandomChild, AnObjectWithoutChildrenIsLeftAlone)
{
    auto& empty = m_scene.Object("empty");
    Engine::RandomSource source(1);
    auto& pick = empty.AddComponent<EnableRandomChildOnEnable>();
    pick.SetRandom(&source);
    empty.SetActive(false);
    empty.SetActive(true);
    EXPECT_TRUE(empty.ActiveSelf());
    EXPECT_EQ(source.NextBits(), Engine::RandomSource(1).NextBits()) << "nothing was drawn";
}

} // namespace
} // namespace Ruvadi::UI::Controls
