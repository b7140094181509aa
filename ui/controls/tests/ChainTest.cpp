// The carousel's chain links: linking both ways and the refusal of a missing link, the pull of both sides with the
// wrap of a looping line, the re-arrangement around a chosen link, and the bounds on the links walked.

#include "ui/controls/Chain.h"

#include "core/tests/LogCapture.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/TopCharacterManager.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Strings = std::vector<std::string>;

// Adds nothing to its base. The links need a manager component whose object is the row, because
// they become that object's children and its width sets where a link counts as having left.
class RowManager final : public Controls::TopCharacterManager
{
};

// A carousel row at local x 0, 700 wide (links within 350 of its x are visible), holding links one step (100 wide,
// no gap) apart.
class ChainLine : public testing::Test
{
protected:
    static constexpr float kStep = 100.0f;

    // The row object carries the 700 wide rect and the manager together, so the bounds the links
    // are tested against are -350 to 350 in the row's local x.
    ChainLine()
    {
        auto& row = m_runtime.CreateObject("row");
        (void)row.AddComponent<Engine::RectTransform>().SetSizeDelta({700, 200});
        m_manager = &row.AddComponent<RowManager>();
    }
    // Links named by the letters, in line and child order.
    std::vector<Chain*> Line(const std::string& names, bool looping, float offset = 0.0f)
    {
        std::vector<Chain*> links;
        for (const char name : names)
        {
            auto& object = m_runtime.CreateObject(std::string(1, name));
            object.GetTransform().SetParent(&m_manager->Owner().GetTransform());
            auto& link = object.AddComponent<Chain>();
            link.SetManager(m_manager);
            link.SetWidth(kStep);
            link.SetLooping(looping);
            link.SetVerticalOffset(offset);
            if (!links.empty())
            {
                // One call per pair is enough, since setting the left link also sets the right
                // link of the neighbour. The check is an EXPECT because ASSERT needs a function
                // that returns void.
                EXPECT_TRUE(link.SetLeftLink(links.back()));
            }
            links.push_back(&link);
        }
        return links;
    }
    // The names from the leftmost link on, following right links from the link given.
    static std::string Order(const Chain& from)
    {
        const Chain* link = &from;
        // Both walks stop after 100 steps, so links joined into a ring by mistake give a wrong
        // string and a failed test instead of an endless loop. Lines longer than that can't be
        // read with this helper.
        for (int i = 0; i < 100 && link->GetLeftLink() != nullptr; ++i)
            link = link->GetLeftLink();
        std::string names;
        for (int i = 0; i < 100 && link != nullptr; ++i, link = link->GetRightLink())
            names += link->Owner().Name();
        return names;
    }
    // The row's children by name, in drawing order.
    [[nodiscard]] std::string Siblings() const
    {
        std::string names;
        // Sibling order is kept apart from link order: a wrap has to change both, so the tests
        // compare this string as well as the one from Order.
        for (const auto* child : m_manager->Owner().GetTransform().Children())
            names += child->Owner().Name();
        return names;
    }
    static float X(const Chain* link) { return link->Owner().GetTransform().LocalPosition.x; }
    static float Y(const Chain* link) { return link->Owner().GetTransform().LocalPosition.y; }
    // Writes the position of this one link only. Its neighbours stay where they were until a call
    // to Arrange, PullChain or FinalizeChain.
    static void Place(Chain* link, float x, float y = 0.0f) { link->Owner().GetTransform().LocalPosition = {x, y, 0}; }

    std::shared_ptr<Engine::ManualClock> m_clock = std::make_shared<Engine::ManualClock>();
    // Declared after the clock because members are initialised in the order of declaration and the
    // runtime takes the clock in its constructor.
    Engine::Runtime m_runtime{m_clock, Engine::AppInfo{}, Engine::DeviceInfo{}};
    RowManager* m_manager = nullptr;
};

using ChainLinks = ChainLine;

TEST_F(ChainLinks, SettingOneSideSetsTheNeighboursOppositeSideAndUnlinkingClearsOnlyOneSide)
{
    const auto links = Line("ABC", false);
    EXPECT_EQ(links[0]->GetRightLink(), links[1]);
    EXPECT_EQ(links[1]->GetLeftLink(), links[0]);
    EXPECT_EQ(links[0]->GetLeftLink(), nullptr);
    EXPECT_EQ(Order(*links[2]), "ABC");

    // Only B's left pointer is cleared. A still names B as its right link, so after an unlink the
    // two sides may disagree until one of them is set again.
    links[1]->UnlinkLeft();
    EXPECT_EQ(links[1]->GetLeftLink(), nullptr);
    EXPECT_EQ(links[0]->GetRightLink(), links[1]) << "the neighbour keeps its pointer";

    // The direction forms: next is the left side when left, previous the right side when right.
    EXPECT_EQ(links[1]->GetNextLink(false), links[2]);
    EXPECT_EQ(links[1]->GetPreviousLink(true), links[2]);
    EXPECT_EQ(links[2]->GetNextLink(true), links[1]);
    EXPECT_EQ(links[2]->GetPreviousLink(false), links[1]);
    EXPECT_TRUE(links[2]->SetNextLink(links[0], false)); // C's right link is A, A's left link C
    EXPECT_EQ(links[0]->GetLeftLink(), links[2]);
    // For a link whose direction is right, previous is the left side and for left it is the right
    // one, so this clears the link from C to A. A's pointer back to C remains and is cleared on
    // its own below.
    links[2]->UnlinkPrevious(true);
    EXPECT_EQ(links[2]->GetRightLink(), nullptr);
    links[0]->UnlinkNext(true);
    EXPECT_EQ(links[0]->GetLeftLink(), nullptr);
}

TEST_F(ChainLinks, AMissingDestroyedOrOwnLinkIsRefusedWithAnErrorAndTheLineStays)
{
    const auto links = Line("ABCD", false);
    // D goes away while C is still linked to it. C must then report no right neighbour, which is
    // also why the walk in Order ends at C and gives ABC.
    m_runtime.Destroy(links[3]->Owner());
    struct Case
    {
        const char* Name;
        Chain* Link;
        bool Left;
    };
    const Case cases[] = {{"missing left", nullptr, true},
                          {"missing right", nullptr, false},
                          {"destroyed left", links[3], true},
                          {"destroyed right", links[3], false},
                          {"itself", links[1], true}};
    for (const Case& c : cases)
    {
        // A new capture for each case, so the count of one line below belongs to this refusal and
        // not to earlier ones.
        Framework::Testing::GroupLog log{Chain::kLogGroup};
        const bool set = c.Left ? links[1]->SetLeftLink(c.Link) : links[1]->SetRightLink(c.Link);
        EXPECT_FALSE(set) << c.Name;
        EXPECT_EQ(log.Lines.size(), 1u) << c.Name;
        // B sits between A and C, so a refused call that had already cleared or overwritten one
        // side would show here or in the order.
        EXPECT_EQ(links[1]->GetLeftLink(), links[0]) << c.Name;
        EXPECT_EQ(links[1]->GetRightLink(), links[2]) << c.Name;
        EXPECT_EQ(Order(*links[1]), "ABC") << c.Name;
    }
    EXPECT_EQ(links[2]->GetRightLink(), nullptr) << "a destroyed neighbour counts as none";
}

using ChainPull = ChainLine;

TEST_F(ChainPull, ALoopingLineOfSixWrapsTheLinkLeavingOnTheLeftToTheRightEnd)
{
    const auto links = Line("ABCDEF", true);
    // B at -100 is the anchor: arranging the left side puts A at -200, and arranging the right
    // side puts C at 0, D at 100, E at 200 and F at 300. The whole line is then inside the row
    // before the drag starts.
    Place(links[1], -100);
    links[1]->Arrange(true);
    links[1]->Arrange(false);
    EXPECT_EQ(X(links[0]), -200.0f);
    EXPECT_EQ(X(links[5]), 300.0f);

    Place(links[1], -260); // A would stand at -360, outside the row's half width of 350
    // With B at -260 the right side follows in steps of 100: C -160, D -60, E 40, F 140, and A,
    // now linked after F, 240.
    links[1]->PullChain();
    EXPECT_EQ(Order(*links[1]), "BCDEFA");
    EXPECT_EQ(links[0]->GetLeftLink(), links[5]);
    EXPECT_EQ(links[0]->GetRightLink(), nullptr);
    EXPECT_EQ(links[1]->GetLeftLink(), nullptr);
    // A went one step beyond F's place then, and the right side's pull placed it after F's new place.
    const std::vector<float> xs = {240, -260, -160, -60, 40, 140};
    for (std::size_t i = 0; i < links.size(); ++i)
    {
        EXPECT_EQ(X(links[i]), xs[i]) << links[i]->Owner().Name();
    }
    EXPECT_EQ(Siblings(), "BCDEFA") << "the wrapped link is the last sibling";
}

TEST_F(ChainPull, TheRightSideWrapsToTheLeftEndAsTheFirstSibling)
{
    const auto links = Line("ABCDEF", true);
    // The mirror of the case before: with E at 100, F stands at 200 and the left side runs D 0, C
    // -100, B -200, A -300.
    Place(links[4], 100);
    links[4]->Arrange(true);
    links[4]->Arrange(false);
    Place(links[4], 260); // F would stand at 360
    // F leaves on the right and is linked before A. With E at 260 the left side is D 160, C 60, B
    // -40, A -140, so F ends one step further at -240.
    links[4]->PullChain();
    EXPECT_EQ(Order(*links[4]), "FABCDE");
    EXPECT_EQ(X(links[5]), -240.0f);
    EXPECT_EQ(Siblings(), "FABCDE");
}

TEST_F(ChainPull, ALineThatDoesNotLoopNeverReLinks)
{
    const auto links = Line("ABCDEF", false);
    Place(links[1], -260);
    // Pulled three times, so that a re-link on a later pull would show too. A stays linked at -360
    // although that is outside the half width of 350.
    for (int i = 0; i < 3; ++i)
        links[1]->PullChain();
    EXPECT_EQ(Order(*links[1]), "ABCDEF");
    EXPECT_EQ(X(links[0]), -360.0f);
    EXPECT_EQ(X(links[5]), 140.0f);
    EXPECT_EQ(Siblings(), "ABCDEF");
}

TEST_F(ChainPull, RepeatedPullsWithAnOffsetPlaceEveryLinkAtTheDraggedLinksYPlusTheOffset)
{
    const auto links = Line("ABC", false, 10.0f);
    Place(links[0], -100, 7);
    Place(links[2], 100, -40);
    Place(links[1], 0, 50);
    // The offset is added to the dragged link's y, 50 + 10 = 60, and not to the neighbour's own y.
    // Were it added to the latter, the second pull would already give 70.
    for (int pull = 1; pull <= 3; ++pull)
    {
        links[1]->PullChain();
        EXPECT_EQ(Y(links[0]), 60.0f) << "pull " << pull;
        EXPECT_EQ(Y(links[2]), 60.0f) << "pull " << pull;
        EXPECT_EQ(Y(links[1]), 50.0f) << "pull " << pull;
    }
}

TEST_F(ChainPull, AtMostNinetyNineLinksASideAreMoved)
{
    // 101 links leave 100 to the left of the last one, one more than a pull moves. The names may
    // repeat because the test finds links by index.
    std::string names;
    for (int i = 0; i < 101; ++i)
        names += 'a';
    const auto links = Line(names, false);
    for (Chain* link : links)
        Place(link, 5, 5);
    // The dragged link stands at x 5, so the 99th on its left, index 1, lands at 5 - 9900 = -9895,
    // while index 0 keeps the 5 it was placed at.
    links[100]->PullChain(); // the rightmost: 100 links on its left
    EXPECT_EQ(X(links[1]), 5.0f - 99 * kStep) << "the 99th link to the left";
    EXPECT_EQ(X(links[0]), 5.0f) << "the 100th stays";
}

TEST_F(ChainPull, FinalizeOnTheMiddleOfALoopingLineMovesTheRightPartToTheLeftEnd)
{
    const auto links = Line("ABC", true, 5.0f);
    Place(links[1], 0, 20);
    // C, the part right of B, is linked before A, which makes B the right end. From B at 0, A
    // stands at -100 and C at -200. Both get y 20 + 5 = 25: the offset does not add up from link
    // to link.
    links[1]->FinalizeChain();
    EXPECT_EQ(Order(*links[1]), "CAB");
    EXPECT_EQ(links[1]->GetRightLink(), nullptr);
    EXPECT_EQ(X(links[0]), -100.0f);
    EXPECT_EQ(X(links[2]), -200.0f);
    EXPECT_EQ(Y(links[0]), 25.0f);
    EXPECT_EQ(Y(links[2]), 25.0f);
    EXPECT_EQ(Siblings(), "CAB");
}

TEST_F(ChainPull, FinalizeOnALineThatDoesNotLoopOnlyArrangesIt)
{
    const auto links = Line("ABC", false);
    Place(links[1], 50);
    // No link changes sides here: the neighbours of B at 50 are just set one step away, A at -50
    // and C at 150.
    links[1]->FinalizeChain();
    EXPECT_EQ(Order(*links[1]), "ABC");
    EXPECT_EQ(X(links[0]), -50.0f);
    EXPECT_EQ(X(links[2]), 150.0f);
    EXPECT_EQ(Siblings(), "ABC");
}

} // namespace
} // namespace Ruvadi::UI::Controls
