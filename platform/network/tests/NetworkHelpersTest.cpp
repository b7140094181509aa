/*
 * Checks small stateless helpers that read ids, version tags and use limits out of messages, and
 * the exact bytes that chat messages serialize to. Each test builds its messages in memory, so no
 * fixture or fake server is involved. The character cases run from a table in which each row fills
 * a wrapper and names the id and tag expected from it.
 */
#include "platform/network/CharacterProtoWrapperExt.h"
#include "platform/network/UseLimitsTrackerHelper.h"
#include "protocol/network/Chat.msg.h"

#include <gtest/gtest.h>

namespace Ruvadi::Platform::Network
{
namespace
{
using namespace Ruvadi::Protos::Gmt::Combat;
using Tag = CharacterVersionTags;

// Both sources are filled with different names, so the result shows that the resolved record wins
// over the reference.
TEST(CharacterProtoWrapperExt, PrefersTheResolvedCharactersName)
{
    CharacterProtoWrapper wrapper;
    wrapper.CharacterGmt.Mutable().Name = "CCOC_hero";
    wrapper.MutableCharacter().RefCcocCharacterId = "CCOC_other";
    EXPECT_EQ(CharacterProtoWrapperExt::GetCharacterId(wrapper), "CCOC_hero");
}

// Fill puts the wrapper into one case of its one-of; an empty Fill leaves it unset and so tests
// the fallback values.
struct IdCase
{
    const char* Name;
    std::function<void(CharacterProtoWrapper&)> Fill;
    const char* Id;
    Tag VersionTag;
};

class CharacterIdentity : public testing::TestWithParam<IdCase>
{
};

TEST_P(CharacterIdentity, ReadsIdAndTagByTheOneOfCase)
{
    CharacterProtoWrapper wrapper;
    GetParam().Fill(wrapper);
    EXPECT_EQ(CharacterProtoWrapperExt::GetCharacterId(wrapper), GetParam().Id);
    EXPECT_EQ(CharacterProtoWrapperExt::GetVersionTag(wrapper), GetParam().VersionTag);
}

// Id and tag are resolved separately, and each has its own fallback: an empty id and CCO_NPC.
// Avatar and BotPreset share the fixed id PlayerAvatar but keep their own tags. AvatarAlly sets a
// tag, yet both of its results are the fallbacks.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterIdentity,
    testing::Values(IdCase{"None", [](CharacterProtoWrapper&) {}, "", Tag::CCO_NPC},
                    IdCase{"Avatar", [](CharacterProtoWrapper& w) { w.MutableAvatar().VersionTag = Tag::CCO_CUSTOM_3; },
                           "PlayerAvatar", Tag::CCO_CUSTOM_3},
                    IdCase{"Character",
                           [](CharacterProtoWrapper& w)
                           {
                               w.MutableCharacter().RefCcocCharacterId = "CCOC_x";
                               w.MutableCharacter().VersionTag = Tag::CCO_NPC_NUE;
                           },
                           "CCOC_x", Tag::CCO_NPC_NUE},
                    IdCase{"BotPreset",
                           [](CharacterProtoWrapper& w) { w.MutableBotPreset().VersionTag = Tag::CCO_NPC_SKIRMISH; },
                           "PlayerAvatar", Tag::CCO_NPC_SKIRMISH},
                    IdCase{"AvatarAlly",
                           [](CharacterProtoWrapper& w) { w.MutableAvatarAlly().VersionTag = Tag::CCO_CUSTOM_4; }, "",
                           Tag::CCO_NPC},
                    IdCase{"PlayerVariant",
                           [](CharacterProtoWrapper& w)
                           {
                               w.MutablePlayerVariant().RefPavvVariant = "PAVV_y";
                               // Set to something other than the expected CCO_NPC on purpose of
                               // the check: for this case the id is read but the tag is not.
                               w.MutablePlayerVariant().VersionTag = Tag::CCO_DEFAULT_COLLECTIBLE;
                           },
                           "PAVV_y", Tag::CCO_NPC}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(CharacterProtoWrapperExt, ReadsTheVersionIdFromEitherMember)
{
    VersioningWrapper inlineVersion;
    inlineVersion.MutableCharVersion().Name = "CCOCV_inline";
    VersioningWrapper reference;
    reference.SetRefCcocvVersion("CCOCV_ref");
    EXPECT_EQ(CharacterProtoWrapperExt::GetVersionID(inlineVersion), "CCOCV_inline");
    EXPECT_EQ(CharacterProtoWrapperExt::GetVersionID(reference), "CCOCV_ref");
    // With neither member set the result is an empty string, not an error.
    EXPECT_EQ(CharacterProtoWrapperExt::GetVersionID(VersioningWrapper{}), "");
}

// Entries b and c share a tag, so getting b shows that list order decides. A tag that no entry has
// gives an empty result.
TEST(CharacterProtoWrapperExt, FindsTheFirstVersionWithTheTag)
{
    CharacterProto character;
    for (const auto& [name, tag] :
         {std::pair{"a", Tag::CCO_NPC}, std::pair{"b", Tag::CCO_CUSTOM_5}, std::pair{"c", Tag::CCO_CUSTOM_5}})
    {
        VersioningWrapper version;
        version.SetRefCcocvVersion(name);
        version.Tag = tag;
        character.Version.push_back(version);
    }
    const auto found = CharacterProtoWrapperExt::GetCharacterVersionFromTag(character, Tag::CCO_CUSTOM_5);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->RefCcocvVersion(), "b");
    EXPECT_FALSE(CharacterProtoWrapperExt::GetCharacterVersionFromTag(character, Tag::CCO_NPC_NUE));
}

// For tier 2 the running value goes from -1 to 3 and then to 4, as both entries match and the last
// one stays. Tier 3 matches nothing and keeps -1.
TEST(UseLimitsTrackerHelper, TakesTheLastEntryOfTheTierOrMinusOne)
{
    Protos::Common::UseLimitsProto limits;
    for (const auto& [level, value] : {std::pair{1, 5}, std::pair{2, 3}, std::pair{2, 4}})
    {
        Protos::Common::LevelNumberInt::Types::LevelNumberIntEntry entry;
        entry.Level = level;
        entry.Value = value;
        limits.MaxUsages.Mutable().Entry.push_back(entry);
    }
    EXPECT_EQ(UseLimitsTrackerHelper::GetMaxUsages(limits, 2), 4);
    EXPECT_EQ(UseLimitsTrackerHelper::GetMaxUsages(limits, 3), -1);
    // MaxUsages was not set on this message; reading it acts like an empty list, so the answer is
    // again -1.
    EXPECT_EQ(UseLimitsTrackerHelper::GetMaxUsages(Protos::Common::UseLimitsProto{}, 1), -1);
}

TEST(ChatMessages, WriteOnlyTheFieldsThatAreSet)
{
    Brinefast::Core::ChatRequestProto request;
    request.Operation = Brinefast::Core::Operation::JOIN_ROOM;
    // The length is passed explicitly so that the comparison does not depend on a terminating
    // zero. Fields left unset add no bytes.
    EXPECT_EQ(request.ToByteArray(), std::string("\x08\x01", 2));
    Brinefast::Core::ChatResponseProto response;
    response.Response = Brinefast::Core::Response::OPERATION_FAIL;
    response.Content = "x";
    // The escape before the final x ends there only because x is not a hex digit; content starting
    // with a letter from a to f would have to go in a separate literal.
    EXPECT_EQ(response.ToByteArray(), std::string("\x08\x03\x12\x01x", 5));
    const auto parsed = Brinefast::Core::ChatResponseProto::ParseFrom(response.ToByteArray());
    ASSERT_TRUE(parsed);
    // Reading the bytes back must give an equal message, so the check covers the parser as well as
    // the writer.
    EXPECT_EQ(*parsed, response);
}

} // namespace
} // namespace Ruvadi::Platform::Network
