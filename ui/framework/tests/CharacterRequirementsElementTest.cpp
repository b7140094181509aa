// The character requirements element: its record at construction, each operation's field and notification, the
// lines that replace the earlier ones, and a failure on the way that leaves the shown lines alone.

#include "ui/framework/elements/CharacterRequirementsElement.h"

#include "state/rules/SimpleExpressionVariableProvider.h"
#include "ui/framework/tests/ElementProbe.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using namespace Testing;
using Protos::Common::CharacterFaction;
using Protos::Common::CharacterSkillType;
using Protos::Common::CharacterTrait;
using Strings = std::vector<std::string>;

// The names of the record's lines, in order.
Strings Names(const CharacterRequirementsData& record)
{
    // Requirements is dereferenced without a check, so the record must carry a list, even an empty
    // one. The order is kept because the tests compare whole lists.
    Strings names;
    for (const auto& line : *record.Requirements)
        names.push_back(line.Name());
    return names;
}

class CharacterRequirements : public testing::Test
{
protected:
    // Two lines: a skill rating of at least 30 and a faction.
    static Gmt::ConditionalProto SkillAndFaction()
    {
        // Yields the lines named "CST_AGILITY" and "F_VESSIK", in the order of the operands, which
        // the tests below rely on.
        return And({NumericTest(SkillRating(CharacterSkillType::CST_AGILITY), Op::OP_GREATER_EQUAL, Constant(30)),
                    Faction(CharacterFaction::F_VESSIK)});
    }

    // Declared before m_fixture, so the services stand before the fixture is built and are
    // destroyed after it. The last test switches one of them to failing through this member.
    RequirementServices m_services;
    ElementFixture m_fixture;
    State::Rules::SimpleExpressionVariableProvider m_hero;
};

TEST_F(CharacterRequirements, StartsShownWithoutLinesAndTellsItsControlInTheNextPass)
{
    auto element = m_fixture.Make<CharacterRequirementsElement>("requirements");
    auto& probe = m_fixture.Probe(element);
    const CharacterRequirementsData record = element->GetData();
    EXPECT_EQ(record.ElementId(), "requirements");
    EXPECT_TRUE(record.IsActive);
    EXPECT_TRUE(element->Visible());
    // An assertion that ends the test, since the next line dereferences the pointer. A new element
    // has an empty list, not a null one.
    ASSERT_NE(record.Requirements, nullptr);
    EXPECT_TRUE(record.Requirements->empty());
    // Construction queues its notification. The probe sees it once Pass has run, as the single
    // kind "deferred".
    EXPECT_TRUE(probe.Notifications.empty());
    m_fixture.Pass();
    EXPECT_EQ(probe.Kinds(), Strings{"deferred"});
}

struct OperationCase
{
    const char* Name;
    std::function<void(ICharacterRequirementsElement&)> Operation;
    bool Active;   // the record's active flag afterwards
    Strings Lines; // the names of its lines afterwards
};

TEST_F(CharacterRequirements, EachOperationWritesItsFieldAndNotifiesInTheNextPass)
{
    // The lambdas capture the fixture to reach m_hero, so this table has to be built inside the
    // test body.
    const std::vector<OperationCase> cases = {
        {"hide", [](ICharacterRequirementsElement& e) { e.SetActive(false); }, false, {}},
        {"show", [](ICharacterRequirementsElement& e) { e.SetActive(true); }, true, {}},
        {"requirements",
         [this](ICharacterRequirementsElement& e) { e.SetRequirements(SkillAndFaction(), &m_hero); },
         true,
         {"CST_AGILITY", "F_VESSIK"}},
        {"requirements that show nothing",
         [this](ICharacterRequirementsElement& e) { e.SetRequirements(Or({SkillAndFaction()}), &m_hero); },
         true,
         {}},
        {"several in one frame: the last values",
         [this](ICharacterRequirementsElement& e)
         {
             // Three calls before one pass give one notification with the final state: the second
             // set of lines replaces the first, and the flag stays false although requirements are
             // set after it.
             e.SetRequirements(SkillAndFaction(), &m_hero);
             e.SetActive(false);
             e.SetRequirements(Trait(CharacterTrait::CT_COSMIC), &m_hero);
         },
         false,
         {"CT_COSMIC"}},
    };
    for (const OperationCase& c : cases)
    {
        auto element = m_fixture.Make<CharacterRequirementsElement>(std::string("requirements_") + c.Name);
        // Without this pass the construction's own notification would still be pending and would
        // blur the check on what the operation itself sends.
        m_fixture.Pass(); // the construction's notification
        auto& probe = m_fixture.Probe(element);
        c.Operation(*element);
        EXPECT_TRUE(probe.Notifications.empty()) << c.Name << ": nothing within the operation";
        EXPECT_EQ(element->Visible(), c.Active) << c.Name;
        m_fixture.Pass();
        // Exactly one notification is needed before index 0 is read below.
        ASSERT_EQ(probe.Kinds(), Strings{"deferred"}) << c.Name;
        EXPECT_EQ(probe.Notifications[0].Data.IsActive, c.Active) << c.Name;
        EXPECT_EQ(Names(probe.Notifications[0].Data), c.Lines) << c.Name;
    }
}

TEST_F(CharacterRequirements, NewRequirementsReplaceTheEarlierLinesAndACopyReadBeforeKeepsItsOwn)
{
    auto element = m_fixture.Make<CharacterRequirementsElement>("requirements");
    element->SetRequirements(SkillAndFaction(), &m_hero);
    // Taken before the second call. Requirements is reached through a pointer, so editing a list
    // in place that this copy shares would change the copy too; the last check guards against
    // that.
    const CharacterRequirementsData before = element->GetData();
    element->SetRequirements(IsHero("Ace"), &m_hero);
    EXPECT_EQ(Names(element->GetData()), Strings{"Ace"});
    EXPECT_EQ(Names(before), (Strings{"CST_AGILITY", "F_VESSIK"}));
}

TEST_F(CharacterRequirements, AFailingConditionServiceLeavesTheShownLinesAlone)
{
    auto element = m_fixture.Make<CharacterRequirementsElement>("requirements");
    element->SetRequirements(SkillAndFaction(), &m_hero);
    m_fixture.Pass();
    auto& probe = m_fixture.Probe(element);
    // Set after the first requirements were accepted and announced, so there are shown lines to
    // keep and no notification is left from the setup.
    m_services.Conditions->Broken = true;
    EXPECT_THROW(element->SetRequirements(IsHero("Ace"), &m_hero), std::runtime_error);
    // Runs a full pass after the throw, to show that the failed call left no notification queued.
    m_fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());
    EXPECT_EQ(Names(element->GetData()), (Strings{"CST_AGILITY", "F_VESSIK"}));
}

} // namespace
} // namespace Ruvadi::UI::Framework
