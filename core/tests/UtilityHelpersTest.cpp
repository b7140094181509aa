/*
 * Checks a set of small independent helpers: hex dumps, colour packing, bounded array copies, bit
 * flags, disposal, tags, tooltip colours and image files. The tests share no state, and apart from
 * the image tests they work in memory only. The image tests use a fixture that gives them a folder
 * under the system's temporary directory and deletes it afterwards. Helpers that can fail report
 * it through a result that tests as false, so much of the checking is of ranges and paths that
 * must be refused without side effects.
 */
#include "core/ArrayExt.h"
#include "core/BitArrayExtensions.h"
#include "core/ColorHelper.h"
#include "core/DisposableExtensions.h"
#include "core/ImageHelper.h"
#include "core/MiscHelper.h"
#include "core/TagCat.h"
#include "core/ToHex.h"
#include "core/attributes/RuvadiTooltipAttribute.h"
#include "core/tags/TagAttribute.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace Ruvadi::Core
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// Spells out column padding as a count. In the dumps below a missing byte takes three blanks in
// the hex part, and one in the text part where that is padded.
std::string Blanks(int count)
{
    return std::string(static_cast<std::size_t>(count), ' ');
}

// Three of sixteen bytes are present, so 13 cells of three blanks follow the hex and 13 single
// blanks follow the text. The byte 0x0A is shown as a dot, since a real line break would split the
// row.
TEST(HexDump, DumpsOneRowWithPaddedColumns)
{
    EXPECT_EQ(MiscHelper::HexDump(Bytes{}), "<empty>");
    const Bytes abc{0x41, 0x42, 0x0A};
    EXPECT_EQ(MiscHelper::HexDump(abc), "0000 41 42 0A" + Blanks(13 * 3) + " AB." + Blanks(13) + "\n");
}

TEST(HexDump, StartsTheFirstRowAtTheAlignedPosition)
{
    Bytes data(40);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(0x80 + i);
    // The range covers bytes 20 to 33 in rows of 16. Its first row starts at 16 (0x10) with four
    // blank cells, then shows 0x94 to 0x9F. The second starts at 32 (0x20) and has two bytes left.
    // Values from 0x80 up appear as dots.
    const auto dump = MiscHelper::HexDump(data, 20, 14, 16);
    ASSERT_TRUE(dump);
    const std::string expected = "0010" + Blanks(4 * 3) + " 94 95 96 97 98 99 9A 9B 9C 9D 9E 9F " + Blanks(4) +
                                 "............\n" + "0020 A0 A1" + Blanks(14 * 3) + " .." + Blanks(14) + "\n";
    EXPECT_EQ(*dump, expected);
}

TEST(HexDump, FailsCleanlyOutsideTheData)
{
    const Bytes data(8);
    // 4 + 5 passes the end at 8, 9 starts beyond it, and a row width of 0 could make no progress.
    // For the fourth call, the sum of offset and length would wrap to 1 and look valid, so the
    // check cannot rely on that sum. A width of 3 is accepted, so it need not be a power of two.
    EXPECT_FALSE(MiscHelper::HexDump(data, 4, 5, 16));
    EXPECT_FALSE(MiscHelper::HexDump(data, 9, 1, 16));
    EXPECT_FALSE(MiscHelper::HexDump(data, 0, 8, 0));
    EXPECT_FALSE(MiscHelper::HexDump(data, std::size_t(-1), 2, 16)) << "no wrap-around of ofs + length";
    EXPECT_TRUE(MiscHelper::HexDump(data, 0, 8, 3));
}

// Unlike MiscHelper::HexDump, this dump counts offsets from the start of the range, writes
// lower-case digits and does not pad the text. Starting at byte 1 still prints 0000, and the byte
// 0xE9 comes out as the character U+00E9 in its two UTF-8 bytes. A length of 0 succeeds with an
// empty string, while 2 + 5 exceeds the three bytes and fails.
TEST(ToHexBytes, DumpsRelativeOffsetsWithoutCharacterPadding)
{
    const Bytes abc{0x41, 0x42, 0x0A};
    EXPECT_EQ(*ToHex::Bytes(abc, 0, 3), "0000 41 42 0a" + Blanks(13 * 3) + " AB.\n");
    EXPECT_EQ(*ToHex::Bytes(abc, 0, 0), "");
    const Bytes high{0x00, 0xE9, 0x7A};
    EXPECT_EQ(*ToHex::Bytes(high, 1, 2), "0000 e9 7a" + Blanks(14 * 3) + " \xC3\xA9z\n");
    EXPECT_FALSE(ToHex::Bytes(abc, 2, 5));
}

TEST(ColorHelper, PacksAndUnpacksArgb)
{
    // Alpha is the top byte, then red, green and blue. An alpha of 0x80 sets the sign bit, so this
    // value is negative as a signed integer and also tests unpacking in that case.
    const auto packed = static_cast<std::int32_t>(0x80FF8040u);
    EXPECT_EQ(ColorHelper::ConvertIntToColor32(packed), (Engine::Color32{0xFF, 0x80, 0x40, 0x80}));
    // This conversion ignores the stored alpha and returns an opaque colour; only the Color32
    // variants carry alpha both ways.
    EXPECT_EQ(ColorHelper::ConvertIntToColor(packed), (Engine::Color32{0xFF, 0x80, 0x40, 0xFF}));
    EXPECT_EQ(ColorHelper::ConvertColor32ToInt({0xFF, 0x80, 0x40, 0x80}), packed);
    // Alpha 0.3 is left out, so the top byte is 0. Green is 0.5 * 255 = 127.5, which is cut to 127
    // (0x7F) and not rounded up.
    EXPECT_EQ(ColorHelper::ConvertColorToInt({1.0f, 0.5f, 0.0f, 0.3f}), 0x00FF7F00);
    (void)ColorHelper::ConvertColorToInt({1e30f, 0.0f, 0.0f, 1.0f}); // no undefined conversion
}

TEST(ArrayExt, CopiesAndFillsWithinBoundsOnly)
{
    std::array<int, 5> dest{};
    const std::array<int, 3> src{1, 2, 3};
    // Three elements from index 2 end exactly at the size of 5. From index 3 they would need 6, so
    // the call is refused, and the comparison after it shows that nothing was copied before the
    // refusal.
    EXPECT_TRUE(ArrayExt::CopyArray<int>(src, dest, 2));
    EXPECT_EQ(dest, (std::array<int, 5>{0, 0, 1, 2, 3}));
    EXPECT_FALSE(ArrayExt::CopyArray<int>(src, dest, 3)) << "would run past the end";
    EXPECT_EQ(dest, (std::array<int, 5>{0, 0, 1, 2, 3}));
    // Here the numbers after the source are its start and count: elements 1 and 2, the values 2
    // and 3, go to the front. Start 2 with count 2 would read a fourth element and is refused.
    EXPECT_TRUE(ArrayExt::CopyArray<int>(src, 1, 2, dest, 0));
    EXPECT_EQ(dest, (std::array<int, 5>{2, 3, 1, 2, 3}));
    EXPECT_FALSE(ArrayExt::CopyArray<int>(src, 2, 2, dest, 0));
    // Copying nothing to the position just past the end is valid, so an empty source needs no
    // special case at the caller.
    EXPECT_TRUE(ArrayExt::CopyArray<int>(std::span<const int>(), dest, 5));
    // Without a count, Fill runs from the start index to the end. With one it must fit: 4 + 2
    // exceeds 5, and start 6 lies beyond the end. Both refusals leave the array as it was.
    EXPECT_TRUE(ArrayExt::Fill<int>(dest, 9, 3));
    EXPECT_EQ(dest, (std::array<int, 5>{2, 3, 1, 9, 9}));
    EXPECT_TRUE(ArrayExt::Fill<int>(dest, 7, 0, 2));
    EXPECT_EQ(dest, (std::array<int, 5>{7, 7, 1, 9, 9}));
    EXPECT_FALSE(ArrayExt::Fill<int>(dest, 0, 4, 2));
    EXPECT_FALSE(ArrayExt::Fill<int>(dest, 0, 6));
    EXPECT_EQ(dest, (std::array<int, 5>{7, 7, 1, 9, 9}));
}

TEST(BitArrayExtensions, FindsTheSingleSetBit)
{
    EXPECT_TRUE(BitArrayExtensions::IsAllUnset({}));
    EXPECT_TRUE(BitArrayExtensions::IsAllUnset({false, false}));
    EXPECT_FALSE(BitArrayExtensions::IsAllUnset({false, true}));
    // The result is the index of the only set bit, or -1 when several are set. With no bit set it
    // is 0, so 0 alone does not prove that a bit is set; IsAllUnset settles that.
    EXPECT_EQ(BitArrayExtensions::IsSingleSet({false, false, false}), 0);
    EXPECT_EQ(BitArrayExtensions::IsSingleSet({false, false, false, true}), 3);
    EXPECT_EQ(BitArrayExtensions::IsSingleSet({false, true, false, false, true}), -1);
}

// Writes its Id to a shared log when disposed, so the log shows both which objects were reached
// and in what order.
struct Disposable
{
    std::vector<int>* Log;
    int Id;
    void Dispose() { Log->push_back(Id); }
};

TEST(DisposableExtensions, DisposesInOrderAndStopsAtAnAbsentElement)
{
    std::vector<int> log;
    auto a = std::make_unique<Disposable>(Disposable{&log, 1});
    auto b = std::make_unique<Disposable>(Disposable{&log, 2});
    std::vector<Disposable*> all{a.get(), b.get()};
    EXPECT_TRUE(DisposableExtensions::DisposeAll(all));
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    log.clear();
    // The pointers do not own anything; a and b do. Disposal stops at the null entry and reports
    // failure, so the first object has already been disposed and the one after the gap has not. A
    // caller cannot treat false as nothing done.
    std::vector<Disposable*> gap{a.get(), nullptr, b.get()};
    EXPECT_FALSE(DisposableExtensions::DisposeAll(gap));
    EXPECT_EQ(log, (std::vector<int>{1}));
}

// Equals takes a pointer and answers false for null, while == compares values, and both parts have
// to match. A TagAttribute built from a single string holds a list of one.
TEST(TagCat, ComparesTagAndCategory)
{
    const TagCat ab("a", "b");
    EXPECT_TRUE(ab.Equals(&ab));
    EXPECT_FALSE(ab.Equals(nullptr));
    EXPECT_EQ(ab, TagCat("a", "b"));
    EXPECT_FALSE(ab == TagCat("a", "c"));
    const std::vector<std::string> tags{"x", "y"};
    EXPECT_EQ(Tags::TagAttribute(tags).Tags(), tags);
    EXPECT_EQ(Tags::TagAttribute("solo").Tags(), (std::vector<std::string>{"solo"}));
}

TEST(RuvadiTooltipAttribute, MapsTheNamedColours)
{
    EXPECT_EQ(Attributes::RuvadiTooltipAttribute("t").Color, Engine::Color::White());
    EXPECT_EQ(Attributes::RuvadiTooltipAttribute("t", Attributes::TooltipColor::Yellow).Color,
              Engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f));
    EXPECT_EQ(Attributes::RuvadiTooltipAttribute("t", Attributes::TooltipColor::Blue).Color, Engine::Color::Blue());
    // The number 7 is cast in, not named, and gives a default-constructed colour instead of
    // failing.
    EXPECT_EQ(Attributes::RuvadiTooltipAttribute("t", static_cast<Attributes::TooltipColor>(7)).Color, Engine::Color());
}

// The process id keeps test processes that run at the same time out of each other's folder. Tests
// within one process share the path, so TearDown removes it after each; remove_all accepts a
// folder that was never created. The fixture does not create it either: the first save does.
class ImageHelperTest : public testing::Test
{
protected:
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::filesystem::path m_folder =
        std::filesystem::temp_directory_path() / ("ruvadi_images_" + std::to_string(::getpid()));
};

TEST_F(ImageHelperTest, SavesAndLoadsPngInsideTheDataFolder)
{
    Engine::Texture2D texture(2, 2);
    texture.SetPixel(1, 1, {10, 20, 30, 40});
    // Neither the data folder nor its avatar subfolder exists yet, so saving has to create both.
    // The pixel has four different channel values, so a swapped channel or a lost alpha would show
    // after loading.
    const auto saved = ImageHelper::SaveToPath(texture, m_folder, "avatar/portrait.png");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(std::filesystem::exists(m_folder / "avatar" / "portrait.png"));
    Engine::Texture2D loaded;
    ASSERT_TRUE(ImageHelper::LoadFromPath(loaded, m_folder, "avatar/portrait.png"));
    EXPECT_EQ(loaded.GetPixel(1, 1), (Engine::Color32{10, 20, 30, 40}));
    EXPECT_FALSE(ImageHelper::LoadFromPath(loaded, m_folder, "missing.png"));
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load reads them.
    std::ofstream(m_folder / "junk.png") << "not an image";
    EXPECT_FALSE(ImageHelper::LoadFromPath(loaded, m_folder, "junk.png"));
}

// Images are files of the data folder: written privately, and never read through a link or from a FIFO.
TEST_F(ImageHelperTest, SavesOwnerOnlyAndReadsOnlyPlainFiles)
{
    Engine::Texture2D texture(2, 2);
    ASSERT_TRUE(ImageHelper::SaveToPath(texture, m_folder, "avatar/portrait.png"));
    struct stat info
    {
    };
    ASSERT_EQ(::stat((m_folder / "avatar").c_str(), &info), 0);
    // The mask drops the file-type bits of st_mode and leaves the permissions: the owner may enter
    // the folder and read or write the file, and nobody else may do either.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((m_folder / "avatar" / "portrait.png").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a plain open
    // would hang the test. The link leads to a valid image in the same folder, so its refusal is
    // due to the link and not to its target.
    ASSERT_EQ(::mkfifo((m_folder / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink(m_folder / "avatar" / "portrait.png", m_folder / "link.png");
    Engine::Texture2D loaded;
    EXPECT_FALSE(ImageHelper::LoadFromPath(loaded, m_folder, "pipe.png")); // must not block
    EXPECT_FALSE(ImageHelper::LoadFromPath(loaded, m_folder, "link.png"));
    EXPECT_TRUE(ImageHelper::LoadFromPath(loaded, m_folder, "avatar/portrait.png"));
}

TEST_F(ImageHelperTest, SaysWhyAnImageCannotBeLoaded)
{
    Engine::Texture2D texture(1, 1);
    ASSERT_TRUE(ImageHelper::SaveToPath(texture, m_folder, "good.png"));
    std::ofstream(m_folder / "junk.png") << "not an image";
    ASSERT_EQ(::mkfifo((m_folder / "pipe.png").c_str(), 0600), 0);
    std::filesystem::create_symlink(m_folder / "good.png", m_folder / "link.png");
    // The codes let a caller tell a missing file from a damaged one, and both from a file of the
    // wrong kind. A path that leaves the folder counts as bad input, whatever lies at its end.
    const struct
    {
        const char* Path;
        ErrorCode Code;
    } cases[] = {{"missing.png", ErrorCode::NotFound},
                 {"junk.png", ErrorCode::Corrupt},
                 {"pipe.png", ErrorCode::Io},
                 {"link.png", ErrorCode::Io},
                 {"../escape.png", ErrorCode::InvalidInput}};
    for (const auto& c : cases)
    {
        const auto loaded = ImageHelper::LoadFromPath(texture, m_folder, c.Path);
        ASSERT_FALSE(loaded) << c.Path;
        EXPECT_EQ(loaded.Error().Code, c.Code) << c.Path << ": " << loaded.Error().Message;
    }
    EXPECT_NE(ImageHelper::LoadFromPath(texture, m_folder, "junk.png").Error().Message.find("junk.png"),
              std::string::npos);
}

TEST_F(ImageHelperTest, RefusesPathsThatLeaveTheFolder)
{
    Engine::Texture2D texture(1, 1);
    // Covers a direct step up, an absolute path, which would replace the folder when joined to it,
    // a climb hidden behind a subfolder, and an empty path, which names no file. Saving and
    // loading must both refuse them.
    for (const char* path : {"../escape.png", "/tmp/escape.png", "a/../../escape.png", ""})
    {
        EXPECT_FALSE(ImageHelper::SaveToPath(texture, m_folder, path)) << path;
        EXPECT_FALSE(ImageHelper::LoadFromPath(texture, m_folder, path)) << path;
    }
    // Two dots are not refused as such: a/../b.png comes back to the folder itself and resolves,
    // while a/../../escape.png ends one level above it.
    EXPECT_TRUE(ImageHelper::Resolve(m_folder, "a/../b.png"));
    EXPECT_FALSE(std::filesystem::exists(m_folder.parent_path() / "escape.png"));
}

} // namespace
} // namespace Ruvadi::Core
