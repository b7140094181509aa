// The chunked upload service's chunk fetch: the split of a file into chunks, the chunk's three tables, and the
// fetches that give no chunk (an index outside the count or the description, a count below 1, a chunk above the
// maximum, a read that comes up short) so the library's holders stay empty.

#include "arupload/ChunkFetch.h"

#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Spatik::Chaffwind
{
namespace
{

using namespace Tulm::Schema::Upload; // NOLINT: the schema's tables are the test's vocabulary

// One row of the split table: the three arguments, then the span expected for them. Rows are
// filled by position, and Index, Offset and Length share a type, so swapped values would still
// compile.
struct SpanCase
{
    // Becomes part of the generated test's name, so it must be unique among the rows and hold just
    // letters, digits and underscores.
    const char* Name;
    std::uint64_t FileLength;
    std::int32_t Chunks;
    std::uint64_t Index;
    std::uint64_t Offset;
    std::uint64_t Length;
};

class ChunkSpans : public testing::TestWithParam<SpanCase>
{
};

// Ten bytes in three chunks give 10 / 3 = 3 bytes each at offsets 0, 3 and 6; the last chunk runs
// to the end of the file and so holds 10 - 6 = 4.
TEST_P(ChunkSpans, SplitTheFileWithTheRemainderInTheLastChunk)
{
    const auto& c = GetParam();
    const auto span = SpanOfChunk(c.FileLength, c.Chunks, c.Index);
    // An empty result ends the test here, before the checks below dereference it.
    ASSERT_TRUE(span);
    EXPECT_EQ(span->Offset, c.Offset);
    EXPECT_EQ(span->Length, c.Length);
}

// With fewer bytes than chunks the rounded size is 2 / 3 = 0, so the first two chunks are empty at
// offset 0 and the last holds both bytes. An empty file still has a span for each index, of length
// 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChunkSpans,
    testing::Values(SpanCase{"TenInThreeFirst", 10, 3, 0, 0, 3}, SpanCase{"TenInThreeSecond", 10, 3, 1, 3, 3},
                    SpanCase{"TenInThreeLast", 10, 3, 2, 6, 4}, SpanCase{"TwoInThreeFirst", 2, 3, 0, 0, 0},
                    SpanCase{"TwoInThreeSecond", 2, 3, 1, 0, 0}, SpanCase{"TwoInThreeLast", 2, 3, 2, 0, 2},
                    SpanCase{"OneChunkIsTheWholeFile", 10, 1, 0, 0, 10}, SpanCase{"EmptyFile", 0, 2, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ChunkSpan, RefusesACountBelowOneAndAnIndexOutsideTheCount)
{
    EXPECT_FALSE(SpanOfChunk(10, 0, 0));
    // Converted to an unsigned type, -2 would be a huge count with index 0 well inside it, so the
    // sign has to be tested first.
    EXPECT_FALSE(SpanOfChunk(10, -2, 0));
    EXPECT_FALSE(SpanOfChunk(10, 3, 3));
    // The low 32 bits of this index are all zero: cut down to 32 bits it would pass as index 0.
    EXPECT_FALSE(SpanOfChunk(10, 3, 1ull << 40));
}

// Gives each test a folder of its own with a ten-byte file, which a test may overwrite with other
// content.
class ChunkFetchTest : public testing::Test
{
protected:
    ChunkFetchTest() { Ruvadi::Engine::Testing::WriteFile(m_file, "0123456789"); }

    // Describes the given number of chunks, numbered from 0. The number is part of every string of
    // an entry, and write and delete strings differ, so a fetch that took the wrong entry or
    // swapped the two authorisations would show.
    static ChaffwindUploadData Description(int chunks)
    {
        std::vector<ChunkData> entries;
        for (int i = 0; i < chunks; ++i)
            entries.emplace_back("/scans/room.part-" + std::to_string(i),
                                 Authentication("write-" + std::to_string(i), "date-w" + std::to_string(i)),
                                 Authentication("delete-" + std::to_string(i), "date-d" + std::to_string(i)));
        return ChaffwindUploadData("captures", chunks, ComposeData("/scans/room", Authentication("c", "d")),
                                   std::move(entries));
    }

    static std::string BodyOf(const FetchedChunk& chunk)
    {
        const auto bytes = chunk.Body.Table.GetDataBytes();
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("<none>");
    }

    // Must stay declared before m_file, whose initialiser reads its path; both are ready when the
    // constructor body writes the file.
    Ruvadi::Engine::Testing::ScratchFolder m_folder{"chunk_fetch"};
    std::filesystem::path m_file = m_folder.Path() / "capture.bin";
};

TEST_F(ChunkFetchTest, HandsBackTheChunksBytesItsAuthorisationAndItsTarget)
{
    const auto data = Description(3);
    const std::vector<std::string> expected = {"012", "345", "6789"};
    for (std::uint64_t i = 0; i < 3; ++i)
    {
        const auto chunk = ChunkFetch::Fetch(m_file, data, 3, i);
        ASSERT_TRUE(chunk) << i;
        EXPECT_EQ(BodyOf(*chunk), expected[i]);
        // The union's type is checked before the union is read as that type.
        ASSERT_EQ(chunk->ServiceInfo.Table.ServiceInfoType(), ServiceInfos::GCSServiceInfo);
        const auto target = chunk->ServiceInfo.Table.ServiceInfo<GCSServiceInfo>();
        ASSERT_TRUE(target);
        EXPECT_EQ(target->Bucket(), "captures");
        // The described path begins with a slash, the object name does not: "/scans/room.part-0"
        // becomes "scans/room.part-0".
        EXPECT_EQ(target->Object(), "scans/room.part-" + std::to_string(i));
        ASSERT_EQ(chunk->Auth.Table.ServiceAuthType(), ServiceAuths::GCSSignedWriteURL);
        const auto write = chunk->Auth.Table.ServiceAuth<GCSSignedWriteURL>();
        ASSERT_TRUE(write);
        EXPECT_EQ(write->WriteAuth()->Authorization(), "write-" + std::to_string(i));
        EXPECT_EQ(write->WriteAuth()->Date(), "date-w" + std::to_string(i));
        EXPECT_EQ(write->DeleteAuth()->Authorization(), "delete-" + std::to_string(i));
        EXPECT_EQ(write->DeleteAuth()->Date(), "date-d" + std::to_string(i));
        // Description gives each authorisation two strings and no payload, so the field must be
        // absent.
        EXPECT_FALSE(write->WriteAuth()->SignedPayload());
    }
}

TEST_F(ChunkFetchTest, AFileShorterThanItsCountGivesEmptyBodiesBeforeTheLast)
{
    Ruvadi::Engine::Testing::WriteFile(m_file, "ab");
    const auto data = Description(3);
    const auto first = ChunkFetch::Fetch(m_file, data, 3, 0);
    ASSERT_TRUE(first);
    // Present and empty: a vector of length 0, its count equal to the bytes it holds.
    EXPECT_EQ(BodyOf(*first), "");
    const auto last = ChunkFetch::Fetch(m_file, data, 3, 2);
    ASSERT_TRUE(last);
    EXPECT_EQ(BodyOf(*last), "ab");
}

TEST_F(ChunkFetchTest, ChunksOfSeveralMegabytesAreReadWholeAndLaidOutAsThroughAGivenReader)
{
    // Two chunks above the size whose builders take memory of their own, and one below it.
    for (const std::size_t chunkBytes : {std::size_t{5} * 1024 * 1024 + 7, std::size_t{1024} * 1024})
    {
        // The odd length makes the two chunks differ by a byte: for 1048576 the content is 2097155
        // bytes, split into 1048577 and 1048578.
        std::string content(2 * chunkBytes + 3, '\0');
        // The product alone repeats every 256 bytes; the shifted term changes every 2048, so data
        // read 2048 bytes off its place does not match.
        for (std::size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>((i * 131) ^ (i >> 11));
        Ruvadi::Engine::Testing::WriteFile(m_file, content);
        const auto data = Description(2);
        const ChunkFetch::RangeReader given = &Ruvadi::Engine::FileStore::ReadRange;
        for (std::uint64_t i = 0; i < 2; ++i)
        {
            const auto chunk = ChunkFetch::Fetch(m_file, data, 2, i);
            const auto through = ChunkFetch::Fetch(m_file, data, 2, i, ChunkFetch::kDefaultMaxChunkBytes, given);
            ASSERT_TRUE(chunk && through) << chunkBytes << " " << i;
            // Each chunk is half the file rounded down, the last with the remainder.
            const std::size_t size = content.size() / 2;
            // Compared inside EXPECT_TRUE so that a mismatch does not print megabytes of content.
            EXPECT_TRUE(BodyOf(*chunk) == content.substr(i * size, i == 0 ? size : content.size() - size))
                << chunkBytes << " " << i;
            const auto& built = *chunk->Body.Builder;
            const auto& other = *through->Body.Builder;
            // Equal sizes are required before memcmp, which reads that many bytes from both
            // buffers.
            ASSERT_EQ(built.GetSize(), other.GetSize()) << chunkBytes << " " << i;
            EXPECT_EQ(std::memcmp(built.GetBufferPointer(), other.GetBufferPointer(), built.GetSize()), 0)
                << chunkBytes << " " << i;
        }
    }
}

TEST_F(ChunkFetchTest, GivesNoChunkWhereTheFetchCannotBeAnswered)
{
    struct Case
    {
        const char* Name;
        int Described;
        std::int32_t Count;
        std::uint64_t Index;
        std::uint64_t Max;
    };
    // Each row breaks one condition. Index 3 has an entry among the four described, so the count
    // of 3 must refuse it; index 2 lies inside the count of 3 but has no entry among two; the last
    // row sets a maximum of 9 against a chunk of 10 bytes.
    const std::vector<Case> cases = {
        {"a count of 0", 3, 0, 0, ChunkFetch::kDefaultMaxChunkBytes},
        {"an index outside the count", 4, 3, 3, ChunkFetch::kDefaultMaxChunkBytes},
        {"a description shorter than the count", 2, 3, 2, ChunkFetch::kDefaultMaxChunkBytes},
        {"a chunk above the maximum", 1, 1, 0, 9},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(ChunkFetch::Fetch(m_file, Description(c.Described), c.Count, c.Index, c.Max)) << c.Name;
    EXPECT_FALSE(ChunkFetch::Fetch(m_folder.Path() / "missing.bin", Description(1), 1, 0));
}

TEST_F(ChunkFetchTest, AShortReadGivesNoChunkRatherThanZeros)
{
    // The file is 10 bytes when measured, then gives only 2 of the chunk's 10.
    const auto shortRead = [](const std::filesystem::path& file, std::uint64_t offset, std::size_t length)
    {
        auto range = Ruvadi::Engine::FileStore::ReadRange(file, offset, length);
        // A request for no bytes is passed on as it came, since resize would add two zero bytes to
        // an empty result. For the ten-byte chunk just the vector is cut; the rest of the range
        // stays as ReadRange gave it.
        if (length > 0)
            range.Bytes.resize(2);
        return range;
    };
    EXPECT_FALSE(ChunkFetch::Fetch(m_file, Description(1), 1, 0, ChunkFetch::kDefaultMaxChunkBytes, shortRead));
}

} // namespace
} // namespace Spatik::Chaffwind
