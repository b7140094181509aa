/*
 * Checks how an installation's id is kept in a file of its data folder: drawn from random words
 * when there is none, read back on later starts, replaced when the content is malformed, and
 * refused with an error when the file cannot be read. Each test works in a folder of its own, made
 * before it and removed after it. A counting random source gives a predictable id, and its count
 * tells whether a new one was drawn.
 */
#include "app/DeviceIdentifier.h"

#include "app/tests/FreshDataDir.h"
#include "engine/FileStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace Ruvadi::App
{
namespace
{

// Counts its calls and gives 0x01234567, 0x89abcdef, ... so an id shows where its digits came from.
struct CountingRandom
{
    int Calls = 0;
    // The returned function points back to this object, which must therefore outlive it. Sources
    // taken from one object share its count, so a second call of LoadOrCreate goes on where the
    // first stopped.
    DeviceIdentifier::RandomSource Source()
    {
        return [this]
        {
            // The id takes each word's lowest four bits first: 0x76543210 becomes "01234567" and
            // 0xfedcba98 becomes "89abcdef". The pair used twice makes the 32 digits.
            static constexpr std::uint32_t kWords[] = {0x76543210u, 0xfedcba98u};
            return kWords[Calls++ % 2];
        };
    }
};

// A fixed time in milliseconds in place of the clock's, so every run passes the same value.
constexpr std::int64_t kMillis = 1'798'000'000'000;

class DeviceIdentifierTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder = Testing::FreshDataDir(std::string("ruvadi-device-id-") +
                                         testing::UnitTest::GetInstance()->current_test_info()->name());
        // Makes missing parents as well: the name of a parameterised test holds a slash, as in
        // "IsMovedAsideAndReplacedByANewId/Empty".
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    void WriteIdFile(const std::string& text) const
    {
        // Binary mode writes the bytes as given. The stream is a temporary that closes at the end
        // of the statement, so the file is complete before it is read.
        std::ofstream(m_folder / DeviceIdentifier::kFileName, std::ios::binary) << text;
    }
    [[nodiscard]] int DamagedCopies() const
    {
        int copies = 0;
        // Only the start of the name is compared, which leaves the rest of a copy's name open.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder))
            copies += entry.path().filename().string().starts_with("device.id.damaged-") ? 1 : 0;
        return copies;
    }

    std::filesystem::path m_folder;
    CountingRandom m_random;
};

TEST_F(DeviceIdentifierTest, IsMadeOnTheFirstStartAndKeptForEveryLaterOne)
{
    const auto first = DeviceIdentifier::LoadOrCreate(m_folder, m_random.Source(), kMillis);
    ASSERT_TRUE(first) << first.Error().Message;
    EXPECT_EQ(*first, "0123456789abcdef0123456789abcdef");
    // Eight digits from each word, so 32 digits take four calls.
    EXPECT_EQ(m_random.Calls, 4);
    const auto kept = Engine::FileStore::Read(m_folder / DeviceIdentifier::kFileName);
    ASSERT_TRUE(kept.Result.Ok());
    EXPECT_EQ(kept.Bytes, *first + "\n");
    // The mask drops the special bits, and what remains must be exactly read and write for the
    // owner (0600).
    EXPECT_EQ(std::filesystem::status(m_folder / DeviceIdentifier::kFileName).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    const auto second = DeviceIdentifier::LoadOrCreate(m_folder, m_random.Source(), kMillis);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, *first);
    EXPECT_EQ(m_random.Calls, 4) << "a kept id needs no new randomness";
}

TEST_F(DeviceIdentifierTest, TwoInstallationsGetDifferentIds)
{
    const auto other = Testing::FreshDataDir("ruvadi-device-id-other");
    // Both calls get the same time, so only the random words can make the ids differ.
    const auto a = DeviceIdentifier::LoadOrCreate(m_folder, DeviceIdentifier::SystemRandom(), kMillis);
    const auto b = DeviceIdentifier::LoadOrCreate(other, DeviceIdentifier::SystemRandom(), kMillis);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(DeviceIdentifier::IsWellFormed(*a));
    EXPECT_NE(*a, *b);
    std::filesystem::remove_all(other);
}

// Name becomes the end of the test's name, so it may hold only letters, digits and underscores.
struct DamagedCase
{
    const char* Name;
    std::string Content;
};
class DeviceIdentifierDamaged : public DeviceIdentifierTest, public testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DeviceIdentifierDamaged, IsMovedAsideAndReplacedByANewId)
{
    WriteIdFile(GetParam().Content);
    const auto id = DeviceIdentifier::LoadOrCreate(m_folder, m_random.Source(), kMillis);
    ASSERT_TRUE(id) << id.Error().Message;
    EXPECT_EQ(*id, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(DamagedCopies(), 1);
    const auto again = DeviceIdentifier::LoadOrCreate(m_folder, m_random.Source(), kMillis);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *id);
}
// Short has 16 digits instead of 32, and TwoNewlines has a good id with one newline too many.
// Binary passes its length of 3, since the leading zero byte would otherwise end the text at once.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceIdentifierDamaged,
                         testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Short", "0123456789abcdef\n"},
                                         DamagedCase{"UpperCase", "0123456789ABCDEF0123456789ABCDEF\n"},
                                         DamagedCase{"TwoNewlines", "0123456789abcdef0123456789abcdef\n\n"},
                                         DamagedCase{"Binary", std::string("\0\xff\x01", 3)},
                                         DamagedCase{"Huge", std::string(100'000, 'a')}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DeviceIdentifierTest, AnIdWithoutItsNewlineIsStillRead)
{
    WriteIdFile("00112233445566778899aabbccddeeff");
    const auto id = DeviceIdentifier::LoadOrCreate(m_folder, m_random.Source(), kMillis);
    ASSERT_TRUE(id);
    EXPECT_EQ(*id, "00112233445566778899aabbccddeeff");
    // No call means the file's own id was accepted, not replaced by a new one.
    EXPECT_EQ(m_random.Calls, 0);
}

TEST_F(DeviceIdentifierTest, AnIdFileThatCannotBeReadStopsTheStartAndIsLeftAlone)
{
    // A folder where the file belongs: nothing a new id could safely replace.
    std::filesystem::create_directories(m_folder / DeviceIdentifier::kFileName);
    const auto id = DeviceIdentifier::LoadOrCreate(m_folder, m_random.Source(), kMillis);
    ASSERT_FALSE(id);
    EXPECT_NE(id.Error().Message.find("device id cannot be read"), std::string::npos) << id.Error().Message;
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / DeviceIdentifier::kFileName));
    // The error comes before any random word is drawn.
    EXPECT_EQ(m_random.Calls, 0);
}

} // namespace
} // namespace Ruvadi::App
