#include "device/marketing/NrbfArticleCodec.h"

#include "device/marketing/tests/ArticleFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace Plexo::IO
{
namespace
{

using Plexo::Newsfeed::Channel;
using Plexo::Newsfeed::DateTime;
using Plexo::Newsfeed::DateTimeKind;
using Plexo::Newsfeed::NewsArticle;
using Plexo::Newsfeed::StringDictionary;
using Plexo::Newsfeed::TimeMetadata;
using Ruvadi::Core::ErrorCode;

// Pieces of a stream as the format's description lays them out: little-endian integers and length-prefixed
// UTF-8 strings (the length in 7-bit groups, low group first).
struct Bytes
{
    std::string Out;
    Bytes& U8(std::uint8_t value)
    {
        Out.push_back(static_cast<char>(value));
        return *this;
    }
    Bytes& I32(std::int32_t value)
    {
        for (int i = 0; i < 4; ++i)
            U8(static_cast<std::uint8_t>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& I64(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i)
            U8(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& Str(const std::string& text)
    {
        auto length = static_cast<std::uint32_t>(text.size());
        do
        {
            std::uint8_t group = length & 0x7F;
            length >>= 7;
            U8(length != 0 ? group | 0x80 : group);
        } while (length != 0);
        Out += text;
        return *this;
    }
};

const std::string kLibrary = std::string(NrbfArticleCodec::kLibraryName);
const std::string kString =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kArticleList = "System.Collections.Generic.List`1[[Plexo.Newsfeed.NewsArticle, " + kLibrary + "]]";
const std::string kChannelList = "System.Collections.Generic.List`1[[Plexo.Newsfeed.Channel, " + kLibrary + "]]";
const std::string kDictionary = "System.Collections.Generic.Dictionary`2[[" + kString + "],[" + kString + "]]";
const std::string kComparer = "System.Collections.Generic.GenericEqualityComparer`1[[" + kString + "]]";
const std::string kPair = "System.Collections.Generic.KeyValuePair`2[[" + kString + "],[" + kString + "]]";

NewsArticle OneArticle()
{
    NewsArticle article;
    article.ID = "a1";
    article.Title = "T";
    article.Channels = std::vector{Channel::IN_APP_MESSAGE_CHANNEL};
    article.IsPriority = true;
    article.KeyValuePairs = StringDictionary{{"url", "u"}};
    article.TimeMetadata =
        TimeMetadata{DateTime{DateTime::kUnixEpochTicks, DateTimeKind::Utc},
                     DateTime{DateTime::kUnixEpochTicks + DateTime::kTicksPerDay, DateTimeKind::Utc}};
    return article;
}

// The records of OneArticle's list, in the order the objects are met (breadth first from the root) and with the
// ids they get: root 1, library 2, the item array 3, the article 4 and its strings and members 5 to 12, then the
// channel array 13, the shared comparer 14, the pair array 15, the value-type elements with negative ids.
std::vector<std::pair<const char*, std::string>> ExpectedRecords()
{
    constexpr std::uint64_t kUtc = 1ull << 62;
    std::vector<std::pair<const char*, std::string>> records;
    records.emplace_back("SerializedStreamHeader", Bytes().U8(0).I32(1).I32(-1).I32(1).I32(0).Out);
    records.emplace_back("BinaryLibrary", Bytes().U8(12).I32(2).Str(kLibrary).Out);
    records.emplace_back("SystemClassWithMembersAndTypes list", Bytes()
                                                                    .U8(4)
                                                                    .I32(1)
                                                                    .Str(kArticleList)
                                                                    .I32(3)
                                                                    .Str("_items")
                                                                    .Str("_size")
                                                                    .Str("_version")
                                                                    .U8(4)
                                                                    .U8(0)
                                                                    .U8(0)
                                                                    .Str("Plexo.Newsfeed.NewsArticle[]")
                                                                    .I32(2)
                                                                    .U8(8)
                                                                    .U8(8)
                                                                    .U8(9)
                                                                    .I32(3)
                                                                    .I32(1)
                                                                    .I32(1)
                                                                    .Out);
    records.emplace_back("BinaryArray of articles", Bytes()
                                                        .U8(7)
                                                        .I32(3)
                                                        .U8(0)
                                                        .I32(1)
                                                        .I32(4)
                                                        .U8(4)
                                                        .Str("Plexo.Newsfeed.NewsArticle")
                                                        .I32(2)
                                                        .U8(9)
                                                        .I32(4)
                                                        .U8(13)
                                                        .U8(3)
                                                        .Out);
    Bytes article;
    article.U8(5).I32(4).Str("Plexo.Newsfeed.NewsArticle").I32(10);
    for (const char* name : {"ID", "Title", "PreviewText", "ThumbnailImageUrl", "Channels", "Content", "IsPriority",
                             "IsRead", "KeyValuePairs", "TimeMetadata"})
        article.Str(name);
    for (std::uint8_t type : {1, 1, 1, 1, 3, 1, 0, 0, 3, 4})
        article.U8(type);
    article.Str(kChannelList).U8(1).U8(1).Str(kDictionary).Str("Plexo.Newsfeed.TimeMetadata").I32(2).I32(2);
    article.U8(6).I32(5).Str("a1").U8(6).I32(6).Str("T").U8(6).I32(7).Str("").U8(6).I32(8).Str("");
    article.U8(9).I32(9).U8(6).I32(10).Str("").U8(1).U8(0).U8(9).I32(11).U8(9).I32(12);
    records.emplace_back("ClassWithMembersAndTypes article", article.Out);
    records.emplace_back("SystemClassWithMembersAndTypes channel list", Bytes()
                                                                            .U8(4)
                                                                            .I32(9)
                                                                            .Str(kChannelList)
                                                                            .I32(3)
                                                                            .Str("_items")
                                                                            .Str("_size")
                                                                            .Str("_version")
                                                                            .U8(4)
                                                                            .U8(0)
                                                                            .U8(0)
                                                                            .Str("Plexo.Newsfeed.Channel[]")
                                                                            .I32(2)
                                                                            .U8(8)
                                                                            .U8(8)
                                                                            .U8(9)
                                                                            .I32(13)
                                                                            .I32(1)
                                                                            .I32(1)
                                                                            .Out);
    records.emplace_back("SystemClassWithMembersAndTypes dictionary", Bytes()
                                                                          .U8(4)
                                                                          .I32(11)
                                                                          .Str(kDictionary)
                                                                          .I32(4)
                                                                          .Str("Version")
                                                                          .Str("Comparer")
                                                                          .Str("HashSize")
                                                                          .Str("KeyValuePairs")
                                                                          .U8(0)
                                                                          .U8(3)
                                                                          .U8(0)
                                                                          .U8(3)
                                                                          .U8(8)
                                                                          .Str(kComparer)
                                                                          .U8(8)
                                                                          .Str(kPair + "[]")
                                                                          .I32(1)
                                                                          .U8(9)
                                                                          .I32(14)
                                                                          .I32(3)
                                                                          .U8(9)
                                                                          .I32(15)
                                                                          .Out);
    records.emplace_back("ClassWithMembersAndTypes time metadata",
                         Bytes()
                             .U8(5)
                             .I32(12)
                             .Str("Plexo.Newsfeed.TimeMetadata")
                             .I32(2)
                             .Str("CreatedTime")
                             .Str("ExpiredTime")
                             .U8(0)
                             .U8(0)
                             .U8(13)
                             .U8(13)
                             .I32(2)
                             .I64(DateTime::kUnixEpochTicks | kUtc)
                             .I64((DateTime::kUnixEpochTicks + DateTime::kTicksPerDay) | kUtc)
                             .Out);
    Bytes channels;
    channels.U8(7).I32(13).U8(0).I32(1).I32(4).U8(4).Str("Plexo.Newsfeed.Channel").I32(2);
    channels.U8(5).I32(-16).Str("Plexo.Newsfeed.Channel").I32(1).Str("value__").U8(0).U8(8).I32(2).I32(2);
    for (std::int32_t id : {-17, -18, -19})
        channels.U8(1).I32(id).I32(-16).I32(0);
    records.emplace_back("BinaryArray of channels", channels.Out);
    records.emplace_back("SystemClassWithMembersAndTypes comparer", Bytes().U8(4).I32(14).Str(kComparer).I32(0).Out);
    records.emplace_back("BinaryArray of pairs", Bytes()
                                                     .U8(7)
                                                     .I32(15)
                                                     .U8(0)
                                                     .I32(1)
                                                     .I32(1)
                                                     .U8(3)
                                                     .Str(kPair)
                                                     .U8(4)
                                                     .I32(-20)
                                                     .Str(kPair)
                                                     .I32(2)
                                                     .Str("key")
                                                     .Str("value")
                                                     .U8(1)
                                                     .U8(1)
                                                     .U8(6)
                                                     .I32(21)
                                                     .Str("url")
                                                     .U8(6)
                                                     .I32(22)
                                                     .Str("u")
                                                     .Out);
    records.emplace_back("MessageEnd", Bytes().U8(11).Out);
    return records;
}

TEST(NrbfArticleCodec, WritesTheRecordsTheFormatDescribesForOneArticle)
{
    const std::string bytes = NrbfArticleCodec::Encode({OneArticle()});
    std::size_t at = 0;
    for (const auto& [name, expected] : ExpectedRecords())
    {
        ASSERT_LE(at + expected.size(), bytes.size()) << "the stream ends before the record " << name;
        EXPECT_EQ(bytes.substr(at, expected.size()), expected) << "record " << name << " at byte " << at;
        at += expected.size();
    }
    EXPECT_EQ(at, bytes.size()) << "bytes after the message end";
}

TEST(NrbfArticleCodec, ReadsTheRecordsTheFormatDescribes)
{
    std::string stream;
    for (const auto& record : ExpectedRecords())
        stream += record.second;
    const auto decoded = NrbfArticleCodec::Decode(stream);
    ASSERT_TRUE(decoded) << decoded.Error().Message;
    ASSERT_EQ(decoded->size(), 1u);
    EXPECT_EQ(decoded->front(), OneArticle());
    EXPECT_EQ(decoded->front().TimeMetadata->CreatedTime.Kind, DateTimeKind::Utc);
}

TEST(NrbfArticleCodec, KeepsEveryFieldMissingValuesAndKindsThroughARoundTrip)
{
    const auto articles = Testing::VariedArticles();
    const auto decoded = NrbfArticleCodec::Decode(NrbfArticleCodec::Encode(articles));
    ASSERT_TRUE(decoded) << decoded.Error().Message;
    ASSERT_EQ(*decoded, articles);
    for (std::size_t i = 0; i < articles.size(); ++i)
    {
        EXPECT_EQ((*decoded)[i].Channels.has_value(), articles[i].Channels.has_value()) << i;
        EXPECT_EQ((*decoded)[i].KeyValuePairs.has_value(), articles[i].KeyValuePairs.has_value()) << i;
        if (articles[i].TimeMetadata)
        {
            EXPECT_EQ((*decoded)[i].TimeMetadata->CreatedTime, articles[i].TimeMetadata->CreatedTime) << i;
            EXPECT_EQ((*decoded)[i].TimeMetadata->ExpiredTime, articles[i].TimeMetadata->ExpiredTime) << i;
        }
        if (articles[i].KeyValuePairs)
        {
            const std::vector<StringDictionary::Entry> read((*decoded)[i].KeyValuePairs->begin(),
                                                            (*decoded)[i].KeyValuePairs->end());
            const std::vector<StringDictionary::Entry> written(articles[i].KeyValuePairs->begin(),
                                                               articles[i].KeyValuePairs->end());
            EXPECT_EQ(read, written) << "the pairs keep their order, article " << i;
        }
    }
}

TEST(NrbfArticleCodec, ReadsAnEmptyListBack)
{
    const auto decoded = NrbfArticleCodec::Decode(NrbfArticleCodec::Encode({}));
    ASSERT_TRUE(decoded) << decoded.Error().Message;
    EXPECT_TRUE(decoded->empty());
}

TEST(NrbfArticleCodec, RefusesAStreamCutAtAnyByte)
{
    const std::string bytes = NrbfArticleCodec::Encode(Testing::VariedArticles());
    for (std::size_t length = 0; length < bytes.size(); ++length)
    {
        const auto decoded = NrbfArticleCodec::Decode(std::string_view(bytes).substr(0, length));
        ASSERT_FALSE(decoded) << "cut at " << length;
        EXPECT_EQ(decoded.Error().Code, ErrorCode::Corrupt) << "cut at " << length;
    }
}

struct ForeignCase
{
    const char* Name;
    std::string From;
    std::string To;
    bool LastOccurrence = false; // the class record itself, not a member's type that names it first
};

class NrbfForeignNames : public testing::TestWithParam<ForeignCase>
{
};

TEST_P(NrbfForeignNames, RefusesAStreamNamingAnotherClassOrLibrary)
{
    std::string bytes = NrbfArticleCodec::Encode({OneArticle()});
    // Same-length replacements keep every length prefix valid, so only the name differs.
    const auto& c = GetParam();
    ASSERT_EQ(c.From.size(), c.To.size());
    const auto at = c.LastOccurrence ? bytes.rfind(c.From) : bytes.find(c.From);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, c.From.size(), c.To);
    const auto decoded = NrbfArticleCodec::Decode(bytes);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.Error().Code, ErrorCode::Unsupported) << decoded.Error().Message;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NrbfForeignNames,
    testing::Values(ForeignCase{"Library", "Corvane.Platform.Marketing", "Corvane.Platform.Evil12345"},
                    ForeignCase{"RootClass", "System.Collections.Generic.List`1", "System.Collections.Generic.Set`1X"},
                    ForeignCase{"ArticleClass", "Plexo.Newsfeed.NewsArticle\x0a", "Plexo.Newsfeed.NewsVirusXX\x0a"},
                    ForeignCase{"TimeClass", "Plexo.Newsfeed.TimeMetadata", "System.Diagnostics.Process1", true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(NrbfArticleCodec, RefusesARootThatIsNotAnArticleList)
{
    const std::string stream = Bytes().U8(0).I32(1).I32(-1).I32(1).I32(0).U8(6).I32(1).Str("just a string").U8(11).Out;
    const auto decoded = NrbfArticleCodec::Decode(stream);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.Error().Code, ErrorCode::Unsupported) << "the store's load failure, not a damaged stream";
}

TEST(NrbfArticleCodec, RefusesAReferenceToAMissingObject)
{
    std::string bytes = NrbfArticleCodec::Encode({OneArticle()});
    // The root's reference to its item array (id 3) is the first MemberReference; point it at id 99.
    const std::string reference = Bytes().U8(9).I32(3).Out;
    const auto at = bytes.find(reference);
    ASSERT_NE(at, std::string::npos);
    bytes.replace(at, reference.size(), Bytes().U8(9).I32(99).Out);
    const auto decoded = NrbfArticleCodec::Decode(bytes);
    ASSERT_FALSE(decoded);
    EXPECT_NE(decoded.Error().Message.find("missing object 99"), std::string::npos) << decoded.Error().Message;
}

TEST(NrbfArticleCodec, RefusesDeeplyNestedInlineArrays)
{
    Bytes stream;
    stream.U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(2).Str(kLibrary);
    for (int depth = 0; depth < 64; ++depth)
        stream.U8(7).I32(100 + depth).U8(0).I32(1).I32(1).U8(4).Str("Plexo.Newsfeed.Channel").I32(2);
    const auto decoded = NrbfArticleCodec::Decode(stream.Out);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.Error().Code, ErrorCode::Corrupt);
}

TEST(NrbfArticleCodec, RefusesAHugeNullRunWithoutAllocatingIt)
{
    // An item array claiming two billion slots, covered by one null run, with the list's size above the slots held.
    Bytes stream;
    stream.U8(0).I32(1).I32(-1).I32(1).I32(0).U8(12).I32(2).Str(kLibrary);
    stream.U8(4).I32(1).Str(kArticleList).I32(3).Str("_items").Str("_size").Str("_version");
    stream.U8(4).U8(0).U8(0).Str("Plexo.Newsfeed.NewsArticle[]").I32(2).U8(8).U8(8).U8(9).I32(3).I32(2000000000).I32(1);
    stream.U8(7).I32(3).U8(0).I32(1).I32(2000000000).U8(4).Str("Plexo.Newsfeed.NewsArticle").I32(2);
    stream.U8(14).I32(2000000000).U8(11);
    const auto decoded = NrbfArticleCodec::Decode(stream.Out);
    ASSERT_FALSE(decoded);
    EXPECT_EQ(decoded.Error().Code, ErrorCode::Corrupt);
}

} // namespace
} // namespace Plexo::IO
