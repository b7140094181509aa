/*
 * Checks that building PlayerConsumablesData from a map of vault items gives each key a list
 * holding that one item, keeps the map's insertion order, and that a default-constructed object
 * owns nothing.
 */
#include "state/rules/PlayerConsumablesData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using Ruvadi::Protos::Gmt::VaultItemProto;
using Ruvadi::State::Rules::PlayerConsumablesData;

TEST(PlayerConsumablesData, EachItemOfAMapIsOneOwnedUnitInTheMapsOrder)
{
    Ruvadi::Protocol::Map<std::string, VaultItemProto> items;
    const std::vector<std::string> ids = {"potion", "elixir", "bomb"};
    for (const auto& id : ids)
    {
        VaultItemProto item;
        item.ItemName = id + " name";
        items.Set(id, item);
    }
    const PlayerConsumablesData data(items);
    ASSERT_EQ(data.ConsumablesOwned.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const auto& entry = data.ConsumablesOwned.EntryAt(i);
        EXPECT_EQ(entry.Key, ids[i]);
        // Stops the test here on a wrong size, because the next line indexes the first element.
        ASSERT_EQ(entry.Value.size(), 1u) << ids[i];
        EXPECT_EQ(entry.Value[0].ItemName, ids[i] + " name");
    }
    EXPECT_TRUE(PlayerConsumablesData{}.ConsumablesOwned.empty());
}

} // namespace
