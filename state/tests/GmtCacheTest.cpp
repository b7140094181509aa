/*
 * Tests the GMT cache file format and the loading and saving of such files on disk. Helpers build
 * valid files through GmtCache::Serialize, and the corruption cases then change one detail of a
 * good file, so the parser has a single reason to refuse it. The disk tests use a folder of their
 * own per process and separate three outcomes by error code: NotFound for a missing file, Corrupt
 * for bad bytes and Io for a file that must not be read.
 */
#include "state/GmtCache.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

namespace Ruvadi::State
{
namespace
{
using Protos::Gmt::RuvadiGMTProto;

// The id and one number are enough to tell envelopes apart, so an equality check notices a swapped
// or altered template.
RuvadiGMTProto Settings(const std::string& id, std::uint32_t pollSeconds)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = id;
    envelope.MutableClientSettings().UpdateGmtPollFrequency = pollSeconds;
    return envelope;
}

std::string FileOf(std::int64_t basis, std::vector<std::int32_t> experiments, std::vector<RuvadiGMTProto> templates)
{
    std::vector<const RuvadiGMTProto*> pointers;
    // The loop variable must be a reference: the pointers then lead into the templates parameter,
    // which lives until Serialize has returned. A copy would leave each pointer dangling after its
    // iteration.
    for (const auto& envelope : templates)
        pointers.push_back(&envelope);
    return GmtCache::Serialize(basis, experiments, pointers);
}

Core::Result<GmtCacheData> ParseText(const std::string& bytes)
{
    // The span only views the string. Callers pass temporaries that die with the full expression,
    // so the parsed data has to own what it keeps.
    return GmtCache::Parse(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// Overwrites four bytes in little-endian order: 7 becomes 07 00 00 00 and -1 becomes four FF
// bytes. The string must already reach at + 4, since nothing is appended.
void PutInt32(std::string& bytes, std::size_t at, std::int32_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xFF);
}

// A good file: basis 7001, two experiments, two templates. Offsets: version 0, basis 1, N 9, ids 13 and 17, M 21,
// the first record's length 25.
std::string GoodFile()
{
    return FileOf(7001, {4, 9}, {Settings("CSET_ClientSettings", 10), Settings("CSET_Other", 20)});
}

TEST(GmtCache, SavedBytesReadBackAsTheSameBasisExperimentsAndEnvelopes)
{
    const auto data = ParseText(GoodFile());
    ASSERT_TRUE(data) << data.Error().Message;
    EXPECT_EQ(data->BasisBatchId, 7001);
    EXPECT_EQ(data->Experiments, (std::vector<std::int32_t>{4, 9}));
    ASSERT_EQ(data->Templates.size(), 2u);
    EXPECT_EQ(data->Templates[0], Settings("CSET_ClientSettings", 10));
    EXPECT_EQ(data->Templates[1], Settings("CSET_Other", 20));
}

TEST(GmtCache, LaysTheFileOutAsVersionBasisExperimentsAndLengthPrefixedEnvelopes)
{
    // The expected bytes are written out by hand, so a change made to both the writer and the
    // reader, which a round trip would not notice, fails here.
    const auto envelope = Settings("CSET_A", 1);
    const auto bytes = FileOf(-2, {7}, {envelope});
    const auto body = envelope.ToByteArray();
    std::string expected;
    expected += '\x03';
    // The basis is a signed 64-bit value with the low byte first, so -2 is FE followed by seven
    // FF. Lengths are passed explicitly here and below because the counts contain zero bytes.
    expected += std::string("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8);
    expected += std::string("\x01\x00\x00\x00", 4) + std::string("\x07\x00\x00\x00", 4);
    expected += std::string("\x01\x00\x00\x00", 4);
    // Writes the low byte of the length, and the next line adds three zeros for the rest; this
    // holds while the envelope is shorter than 256 bytes.
    expected += static_cast<char>(body.size());
    expected += std::string(3, '\0') + body;
    EXPECT_EQ(bytes, expected);
}

// Many ids of one shape, some repeated: the load keeps every distinct one in order, or names the first template whose
// id an earlier one has.
std::vector<RuvadiGMTProto> NumberedSettings(const std::vector<int>& numbers)
{
    std::vector<RuvadiGMTProto> templates;
    for (const int number : numbers)
        templates.push_back(Settings("CSET_Settings" + std::to_string(number), static_cast<std::uint32_t>(number)));
    return templates;
}

TEST(GmtCache, ManyDistinctIdsReadBackInOrder)
{
    std::vector<int> numbers;
    for (int i = 0; i < 3000; ++i)
        numbers.push_back(i);
    const auto templates = NumberedSettings(numbers);
    const auto data = ParseText(FileOf(1, {}, templates));
    ASSERT_TRUE(data) << data.Error().Message;
    EXPECT_EQ(data->Templates, templates);
}

TEST(GmtCache, NamesTheFirstRepeatedIdAmongMany)
{
    std::vector<int> numbers;
    for (int i = 0; i < 500; ++i)
        numbers.push_back(i);
    // Position 200 repeats the id at position 7, and 300 repeats the one at 41. The error must
    // follow file order: a check that sorted the ids as text would meet CSET_Settings41 before
    // CSET_Settings7 and name the wrong one.
    numbers[200] = 7; // the first repeat in the file
    numbers[201] = 8; // the record right after it repeats too
    numbers[300] = 41;
    const auto data = ParseText(FileOf(1, {}, NumberedSettings(numbers)));
    ASSERT_FALSE(data);
    EXPECT_EQ(data.Error().Code, Core::ErrorCode::Corrupt);
    EXPECT_EQ(data.Error().Message, "template 'CSET_Settings7' appears twice");
}

// The good file with the 32-bit value at byte at replaced.
std::function<std::string()> GoodFileWith(std::size_t at, std::int32_t value)
{
    // Captures by value, because the function runs later, inside the test, when this call's
    // parameters are gone.
    return [at, value]
    {
        auto bytes = GoodFile();
        PutInt32(bytes, at, value);
        return bytes;
    };
}

// One damaged file. Name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores; Bytes is called only when the test runs.
struct CorruptCase
{
    const char* Name;
    std::function<std::string()> Bytes;
};

class CorruptCacheFile : public testing::TestWithParam<CorruptCase>
{
};

TEST_P(CorruptCacheFile, IsRefusedAsCorrupt)
{
    const auto data = ParseText(GetParam().Bytes());
    ASSERT_FALSE(data);
    EXPECT_EQ(data.Error().Code, Core::ErrorCode::Corrupt);
}

// The count and length rows use the offsets listed at GoodFile: 9, 21 and 25. The large values
// also probe the arithmetic: the first record's body starts at 29, and 29 + 0x7FFFFFF0 exceeds the
// signed 32-bit range, so a bounds check done in that width would wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, CorruptCacheFile,
    testing::Values(CorruptCase{"Empty",
                                []
                                {
                                    return std::string();
                                }},
                    CorruptCase{"OtherVersion",
                                []
                                {
                                    auto bytes = GoodFile();
                                    // Everything after the version byte stays valid, so the
                                    // version alone must cause the refusal.
                                    bytes[0] = '\x02';
                                    return bytes;
                                }},
                    CorruptCase{"TruncatedHeader",
                                []
                                {
                                    // Six bytes hold the version and five of the eight basis
                                    // bytes.
                                    return GoodFile().substr(0, 6);
                                }},
                    CorruptCase{"NegativeExperimentCount", GoodFileWith(9, -1)},
                    CorruptCase{"HugeExperimentCount", GoodFileWith(9, 0x7FFFFFFF)},
                    CorruptCase{"NegativeTemplateCount", GoodFileWith(21, -3)},
                    CorruptCase{"HugeTemplateCount", GoodFileWith(21, 0x7FFFFFFF)},
                    CorruptCase{"NegativeRecordLength", GoodFileWith(25, -1)},
                    CorruptCase{"RecordLengthPastTheEnd", GoodFileWith(25, 0x7FFFFFF0)},
                    CorruptCase{"CutInsideARecord",
                                []
                                {
                                    // The last record's length is intact but now points three
                                    // bytes past the end.
                                    return GoodFile().substr(0, GoodFile().size() - 3);
                                }},
                    CorruptCase{"RepeatedId",
                                []
                                {
                                    // The two envelopes carry different values, so it is the
                                    // shared id that counts as the repeat, not equal content.
                                    return FileOf(1, {}, {Settings("CSET_Same", 1), Settings("CSET_Same", 2)});
                                }},
                    CorruptCase{"EnvelopeThatDoesNotParse",
                                []
                                {
                                    std::string bytes = FileOf(1, {}, {});
                                    // With no experiments the template count sits at 1 + 8 + 4 =
                                    // 13; raising it to 1 announces the record appended next.
                                    PutInt32(bytes, 13, 1);
                                    // A length of 2 followed by exactly two bytes: the framing is
                                    // right, so the failure has to come from parsing the envelope.
                                    bytes += std::string("\x02\x00\x00\x00\x0a\x7f", 6);
                                    return bytes;
                                }},
                    CorruptCase{"BytesAfterTheLastRecord",
                                []
                                {
                                    return GoodFile() + "x";
                                }}),
    [](const auto& info) { return std::string(info.param.Name); });

class GmtCacheFile : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time out of each other's folder;
        // the removal below clears leftovers from an earlier process with the same id.
        m_folder = std::filesystem::path(testing::TempDir()) / ("gmt-cache-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder;
};

TEST_F(GmtCacheFile, AMissingFileIsNotFoundAndASavedOneLoadsBack)
{
    const auto file = m_folder / "gmt.dat";
    const auto missing = GmtCache::Load(file);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.Error().Code, Core::ErrorCode::NotFound);
    ASSERT_TRUE(GmtCache::Save(file, GoodFile()));
    const auto loaded = GmtCache::Load(file);
    ASSERT_TRUE(loaded) << loaded.Error().Message;
    EXPECT_EQ(loaded->BasisBatchId, 7001);
}

TEST_F(GmtCacheFile, ACrashBeforeTheRenameLeavesTheOldCacheReadable)
{
    const auto file = m_folder / "gmt.dat";
    ASSERT_TRUE(GmtCache::Save(file, GoodFile()));
    // What a save cut short leaves: a half-written temporary file beside the cache, never a half cache.
    std::ofstream(m_folder / "gmt.dat.tmp", std::ios::binary) << GoodFile().substr(0, 20);
    // The load must use the finished file and ignore the temporary one beside it.
    const auto loaded = GmtCache::Load(file);
    ASSERT_TRUE(loaded) << loaded.Error().Message;
    EXPECT_EQ(loaded->Templates.size(), 2u);
}

// A file that Load must refuse: Make creates it at the given path, and Said is a fragment the
// error message has to contain, which ties the refusal to the expected reason.
struct UnreadCase
{
    const char* Name;
    std::function<void(const std::filesystem::path& file)> Make;
    const char* Said;
};

// A file of that many bytes of holes: no disk is used however large it is.
std::function<void(const std::filesystem::path&)> SparseFile(off_t size)
{
    return [size](const std::filesystem::path& file)
    {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        // A failed assertion here leaves only this function; the test body goes on and fails at
        // its own checks.
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ::close(fd);
    };
}

// Found by GoogleTest when it prints a parameter, which then shows as its name and not as a dump
// of the struct's bytes.
void PrintTo(const UnreadCase& c, std::ostream* out)
{
    *out << c.Name;
}

// Takes WithParamInterface and not TestWithParam, since GmtCacheFile already derives from
// testing::Test and a second such base would be ambiguous.
class GmtCacheUnread : public GmtCacheFile, public testing::WithParamInterface<UnreadCase>
{
};

// None of these is read: a FIFO would block, a link may lead anywhere, and a file beyond the cap (an 8 GiB sparse
// one costs no disk) would be taken into memory whole. Each is a failure other than NotFound, so the manager drops it.
TEST_P(GmtCacheUnread, IsRefusedWithoutBeingRead)
{
    const auto file = m_folder / "gmt.dat";
    GetParam().Make(file);
    const auto loaded = GmtCache::Load(file);
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error().Code, Core::ErrorCode::Io);
    EXPECT_NE(loaded.Error().Message.find(GetParam().Said), std::string::npos) << loaded.Error().Message;
}

// The cap is 33554432 bytes, or 32 MiB, and the second row is exactly one byte above it. In the
// first row off_t{8} makes the shift run in the wide type, as 8 << 30 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    Rows, GmtCacheUnread,
    testing::Values(
        UnreadCase{"HugeSparse", SparseFile(off_t{8} << 30), "larger than the 33554432 bytes allowed"},
        UnreadCase{"OneByteOverTheCap", SparseFile(off_t{GmtCache::kMaxFileBytes} + 1), "(33554433 bytes or more)"},
        UnreadCase{"Fifo", [](const std::filesystem::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                   "is a FIFO"},
        UnreadCase{"Link",
                   [](const std::filesystem::path& file)
                   {
                       // The link's target is a valid cache, so following the link would load it;
                       // the refusal can only come from the link itself.
                       ASSERT_TRUE(GmtCache::Save(file.string() + "-elsewhere", GoodFile()));
                       std::filesystem::create_symlink(file.string() + "-elsewhere", file);
                   },
                   "is a symbolic link"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::State
