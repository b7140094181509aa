#include "protocol/gmt/RewardBoxExpansion.h"

#include "protocol/gmt/RewardBox.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Ruvadi::Protos::Gmt
{
namespace
{

// A template store of boxes by name, and what the previews of its boxes list.
class RewardBoxExpansionTest : public testing::Test
{
protected:
    RewardBoxProto& Box(const std::string& name) { return m_boxes[name]; }

    // "B3" for ('B', 3): the names of a chain of boxes.
    static std::string Numbered(char prefix, std::size_t number)
    {
        std::string name(1, prefix);
        name += std::to_string(number);
        return name;
    }

    static void AddItem(RewardBoxProto& box, const std::string& vaultItem)
    {
        box.Items.emplace_back().MutableItem().MutablePlayerVaultItem().RefViId = vaultItem;
    }

    static void AddNested(RewardBoxProto& box, const std::string& name)
    {
        box.Items.emplace_back().MutableNestedBox().RefRbBoxId = name;
    }

    [[nodiscard]] Protocol::OperationResult<std::vector<const Inventory::RuvadiInventoryItemProto*>>
    Expand(const std::string& name) const
    {
        return ExpandRewardBox(m_boxes.at(name),
                               [this](std::string_view n) -> const RewardBoxProto*
                               {
                                   const auto found = m_boxes.find(std::string(n));
                                   return found != m_boxes.end() ? &found->second : nullptr;
                               });
    }

    [[nodiscard]] std::vector<std::string> Names(const std::string& name) const
    {
        std::vector<std::string> names;
        const auto items = Expand(name);
        EXPECT_TRUE(items.HasValue()) << items.Message();
        if (items)
        {
            for (const auto* item : *items)
            {
                names.push_back(item->PlayerVaultItem().RefViId);
            }
        }
        return names;
    }

private:
    std::map<std::string, RewardBoxProto> m_boxes;
};

TEST_F(RewardBoxExpansionTest, NestedBoxesTakeThePlaceOfTheirEntry)
{
    AddItem(Box("Outer"), "A");
    AddNested(Box("Outer"), "Middle");
    AddItem(Box("Outer"), "D");
    AddItem(Box("Middle"), "B");
    AddNested(Box("Middle"), "Inner");
    AddItem(Box("Inner"), "C");
    EXPECT_EQ(Names("Outer"), (std::vector<std::string>{"A", "B", "C", "D"}));
}

TEST_F(RewardBoxExpansionTest, EntriesWithoutCaseAreDroppedAndEmptyBoxesGiveNothing)
{
    Box("Outer").Items.emplace_back().Weight = 5;
    AddNested(Box("Outer"), "Empty");
    Box("Empty");
    EXPECT_TRUE(Names("Outer").empty());
}

TEST_F(RewardBoxExpansionTest, TheSameBoxTwiceIsListedTwice)
{
    AddNested(Box("Outer"), "Inner");
    AddNested(Box("Outer"), "Inner");
    AddItem(Box("Inner"), "A");
    EXPECT_EQ(Names("Outer"), (std::vector<std::string>{"A", "A"}));
}

TEST_F(RewardBoxExpansionTest, MissingBoxFailsWithNotFound)
{
    AddNested(Box("Outer"), "Gone");
    const auto items = Expand("Outer");
    ASSERT_FALSE(items.HasValue());
    EXPECT_EQ(items.Error(), Protocol::OperationError::KeyNotFound);
    EXPECT_EQ(items.Message(), "No RewardBoxProto entry named 'Gone' found");
}

TEST_F(RewardBoxExpansionTest, CycleFailsInsteadOfOverflowingTheStack)
{
    AddNested(Box("A"), "B");
    AddNested(Box("B"), "A");
    const auto items = Expand("A");
    ASSERT_FALSE(items.HasValue());
    EXPECT_EQ(items.Error(), Protocol::OperationError::ArgumentOutOfRange);
}

TEST_F(RewardBoxExpansionTest, DeepChainFails)
{
    for (std::size_t i = 0; i <= kMaxRewardBoxNesting; ++i)
    {
        AddNested(Box(Numbered('B', i)), Numbered('B', i + 1));
    }
    AddItem(Box(Numbered('B', kMaxRewardBoxNesting + 1)), "A");
    EXPECT_FALSE(Expand("B0").HasValue());
    EXPECT_EQ(Names("B1"), std::vector<std::string>{"A"});
}

TEST_F(RewardBoxExpansionTest, ExponentialFanOutFailsAtTheItemLimit)
{
    // Each level holds the next twice: 2^20 items at the bottom.
    for (int i = 0; i < 20; ++i)
    {
        AddNested(Box(Numbered('L', i)), Numbered('L', i + 1));
        AddNested(Box(Numbered('L', i)), Numbered('L', i + 1));
    }
    AddItem(Box("L20"), "A");
    const auto items = Expand("L0");
    ASSERT_FALSE(items.HasValue());
    EXPECT_EQ(items.Error(), Protocol::OperationError::ArgumentOutOfRange);
}

} // namespace
} // namespace Ruvadi::Protos::Gmt
