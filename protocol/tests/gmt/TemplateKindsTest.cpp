#include "protocol/gmt/TemplateKinds.h"

#include "protocol/gmt/TemplateEnvelope.h"
#include "protocol/runtime/EnumNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <set>
#include <string>

namespace Ruvadi::Protos::Gmt
{
namespace
{

std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
    return out;
}

TEST(TemplateKinds, PrefixTableHasNoDuplicatePrefixKindOrCase)
{
    std::set<std::string> prefixes;
    std::set<std::int32_t> kinds;
    for (const auto& row : kTemplateKindPrefixes)
    {
        SCOPED_TRACE(std::string(row.Prefix));
        EXPECT_TRUE(prefixes.insert(Upper(row.Prefix)).second) << "prefix repeats, ignoring case";
        EXPECT_TRUE(kinds.insert(row.Number).second) << "kind has two rows";
        EXPECT_NE(FindTemplateKind(row.Number), nullptr) << "row of no kind";
        EXPECT_GE(row.Prefix.size(), 2U);
        EXPECT_LE(row.Prefix.size(), 10U);
        EXPECT_EQ(Upper(row.Prefix), row.Prefix);
    }
}

TEST(TemplateKinds, FourteenKindsHaveNoPrefix)
{
    std::set<std::string_view> without;
    for (const auto& kind : kTemplateKinds)
    {
        if (!FindTemplatePrefix(kind.Number))
        {
            without.insert(kind.Name);
        }
    }
    EXPECT_EQ(without, (std::set<std::string_view>{
                           "SpawnPointSetting", "UpgradesSpawnSettings", "UpgradesDropEntry", "CharacterUpgradesData",
                           "UpgradeSlotTemplate", "UpgradesGlobalSettings", "UpgradesCombatStatData",
                           "UpgradesCombatTierData", "CharacterUpgradesTierStatsData", "CharacterUpgradesSlotStatsData",
                           "PoiFactionSettings", "NueVersion", "CrimeTypeToRewardTableMapping", "LocalNotification"}));
}

// Every member that the envelope's schema declares must be the kind of its number, by name and payload type.
// The kinds not declared yet are listed, so that none is forgotten when their schemas land.
TEST(TemplateKinds, EnvelopeMembersMatchTheKindTableAndMissingKindsAreListed)
{
    std::string missing;
    int declared = 0;
    for (const auto& kind : kTemplateKinds)
    {
        SCOPED_TRACE(std::string(kind.Name));
        const auto* field = Protocol::FindField(RuvadiGMTProto::kMessageInfo, static_cast<std::uint32_t>(kind.Number));
        if (field == nullptr)
        {
            missing += missing.empty() ? "" : " ";
            missing += std::to_string(kind.Number);
            missing += ':';
            missing += kind.Name;
            continue;
        }
        ++declared;
        ASSERT_EQ(field->Shape, Protocol::FieldShape::Oneof);
        ASSERT_EQ(field->Kind, Protocol::FieldKind::Message);
        EXPECT_EQ(field->Name, kind.Name);
        EXPECT_EQ(field->Message->FullName, kind.MessageType);
        EXPECT_EQ(Protocol::EnumName(static_cast<TemplateKindCase>(kind.Number)), kind.Name);
    }
    // The envelope declares no member that is not a kind, besides its three plain fields.
    EXPECT_EQ(static_cast<int>(RuvadiGMTProto::kMessageInfo.FieldCount), declared + 3);
    RecordProperty("DeclaredKinds", declared);
    RecordProperty("MissingKinds", missing);
    std::cout << "template kinds not declared in the envelope yet (" << kTemplateKinds.size() - declared
              << "): " << missing << "\n";
}

TEST(TemplateKinds, LooksUpPrefixesWholeAndExactly)
{
    EXPECT_EQ(FindKindOfPrefix("CA"), 22);
    EXPECT_EQ(FindKindOfPrefix("CAC"), 133);
    EXPECT_EQ(FindKindOfPrefix("RB"), 1);
    for (const char* prefix : {"rb", "", "RB_", "XYZ", "C"})
    {
        SCOPED_TRACE(prefix);
        EXPECT_FALSE(FindKindOfPrefix(prefix).has_value());
    }
    EXPECT_EQ(FindTemplatePrefix(169), "SERICOCHET");
    EXPECT_FALSE(FindTemplatePrefix(16).has_value());
    EXPECT_FALSE(FindTemplatePrefix(0).has_value());
    EXPECT_EQ(FindTemplateKind(16), nullptr);
}

TEST(TemplateKinds, CrimeTypeIsRowFifteenBetweenSpawnTypeAndVaultItem)
{
    EXPECT_EQ(kTemplateKindPrefixes[13].Prefix, "SPWT");
    EXPECT_EQ(kTemplateKindPrefixes[14].Prefix, "CTP");
    EXPECT_EQ(kTemplateKindPrefixes[14].Number, 148);
    EXPECT_EQ(kTemplateKindPrefixes[15].Prefix, "VI");
}

} // namespace
} // namespace Ruvadi::Protos::Gmt
