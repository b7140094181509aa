/*
 * Draws QR codes from text and reads them back out of pixel arrays, so generator and reader are
 * checked against one another. Code() turns a text into pixels, the free functions turn, invert or
 * embed those pixels, and Read() hands the result to the reader with a claimed width and height. A
 * frame that holds no code, or whose claimed size does not fit its pixel count, must answer
 * nullopt. Pictures are flat arrays in row order, with pixel (x, y) at y * width + x.
 */
#include "boot/services/QRCodeManager.h"

#include "boot/tests/BootTestServices.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Boot::Services
{
namespace
{

using Pixels = std::vector<Engine::Color32>;

constexpr int kSide = QRCodeManager::kSide;

// A quarter turn clockwise of a square picture.
Pixels Turned(const Pixels& pixels, int side)
{
    // Pixel (x, y) lands in row x, column side - 1 - y. With side 3, index 2 (x 2, y 0) moves to 2
    // * 3 + 2 = 8 and index 0 moves to 2. The result needs its own array, since writing in place
    // would overwrite pixels not yet read.
    Pixels turned(pixels.size());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            turned[static_cast<std::size_t>(x * side + (side - 1 - y))] =
                pixels[static_cast<std::size_t>(y * side + x)];
    return turned;
}

// Works on its own copy, as the picture comes by value. Alpha is kept: inverting 255 would make
// the picture transparent.
Pixels Inverted(Pixels pixels)
{
    for (auto& p : pixels)
        p = {static_cast<std::uint8_t>(255 - p.r), static_cast<std::uint8_t>(255 - p.g),
             static_cast<std::uint8_t>(255 - p.b), p.a};
    return pixels;
}

// A camera-sized frame of mid grey with the picture at (left, top).
Pixels InFrame(const Pixels& picture, int side, int width, int height, int left, int top)
{
    // The indices below are not checked, so the caller must leave 16 pixels free on all four sides
    // of the picture; left and top must be at least 16.
    Pixels frame(static_cast<std::size_t>(width) * height, Engine::Color32{128, 128, 128, 255});
    // A white card around the code, as a printed or shown code has.
    for (int y = -16; y < side + 16; ++y)
        for (int x = -16; x < side + 16; ++x)
            frame[static_cast<std::size_t>((top + y) * width + left + x)] = {255, 255, 255, 255};
    // The picture goes on after the card, because the card's loop also paints the area under it.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            frame[static_cast<std::size_t>((top + y) * width + left + x)] =
                picture[static_cast<std::size_t>(y * side + x)];
    return frame;
}

class QRCodeManagerTest : public testing::Test
{
protected:
    // Uses EXPECT because ASSERT returns without a value and so cannot stand in a function that
    // returns pixels. After a null texture the test goes on with an empty array.
    [[nodiscard]] Pixels Code(const std::string& text)
    {
        const auto texture = m_qr.GenerateQRCode(text);
        EXPECT_NE(texture, nullptr) << text;
        return texture ? texture->Pixels() : Pixels{};
    }
    [[nodiscard]] std::optional<std::string> Read(const Pixels& pixels, int width, int height)
    {
        return m_qr.ProcessQRCodeImage(pixels, width, height);
    }

    // Declared before the manager, so the services are built first and destroyed last.
    Testing::BootTestServices m_services;
    QRCodeManager m_qr;
};

TEST_F(QRCodeManagerTest, IsASystemWithoutDependencies)
{
    // The fixture has built only its two members by now, so the single entry comes from them.
    // ASSERT also guards the index 0 used below.
    ASSERT_EQ(m_services.Systems.Systems.size(), 1u);
    EXPECT_EQ(m_services.Systems.Systems[0].Name, "qr_code_manager");
    EXPECT_TRUE(m_services.Systems.Systems[0].DependsOn.empty());
    EXPECT_EQ(m_qr.Startup(0), Core::RepeatCall::Done);
    EXPECT_EQ(m_qr.Shutdown(0), Core::RepeatCall::Done);
}

class QRRoundTrip : public QRCodeManagerTest, public testing::WithParamInterface<std::string>
{
};

TEST_P(QRRoundTrip, ReadsBackTheTextOfItsOwnCode)
{
    const auto texture = m_qr.GenerateQRCode(GetParam());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), kSide);
    EXPECT_EQ(texture->Height(), kSide);
    EXPECT_EQ(texture->Format(), Engine::TextureFormat::RGBA32);
    EXPECT_FALSE(texture->MipChain());
    EXPECT_GT(texture->ApplyCount(), 0);
    EXPECT_EQ(texture->Name(), "QRCodeManager_GenerateQRCode_" + GetParam());
    // No quiet zone: the corners are the finder patterns' dark modules.
    EXPECT_EQ(texture->GetPixel(0, 0), (Engine::Color32{0, 0, 0, 255}));
    // Both corners checked are in row 0. A QR code has finder patterns in three corners only, so
    // the fourth may be light.
    EXPECT_EQ(texture->GetPixel(kSide - 1, 0), (Engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(Read(texture->Pixels(), kSide, kSide), GetParam());
}

// The texts cover a single character, two- and three-byte UTF-8 sequences, a longer text of 64 +
// 10 = 74 characters, and an embedded nul. The last one passes its length of 10 (3 + 1 + 6),
// because a string built from the bare literal would end after "nul".
INSTANTIATE_TEST_SUITE_P(Texts, QRRoundTrip,
                         testing::Values(std::string("ruvadi-qr-check"), std::string("x"),
                                         std::string("caf\xC3\xA9 \xE2\x9C\x93 \xE5\x8F\x8B"),
                                         std::string(64, 'a') + "0123456789", std::string("nul\0inside", 10)));

TEST_F(QRCodeManagerTest, TheSameTextTwiceGivesTwoTexturesWithEqualPixelsAndNames)
{
    const auto first = m_qr.GenerateQRCode("friend-1234");
    const auto second = m_qr.GenerateQRCode("friend-1234");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->Pixels(), second->Pixels());
    EXPECT_EQ(first->Name(), second->Name());
    // The texts differ in their last character only, which must already change the picture.
    EXPECT_NE(first->Pixels(), m_qr.GenerateQRCode("friend-1235")->Pixels());
}

TEST_F(QRCodeManagerTest, TextsThatCannotBeACodeGiveNoTexture)
{
    EXPECT_EQ(m_qr.GenerateQRCode(""), nullptr);
    // The largest version at level H holds kMaxTextBytes and not one byte more (the command line refuses above it).
    EXPECT_NE(m_qr.GenerateQRCode(std::string(QRCodeManager::kMaxTextBytes, 'z')), nullptr);
    EXPECT_EQ(m_qr.GenerateQRCode(std::string(QRCodeManager::kMaxTextBytes + 1, 'z')), nullptr);
}

// The turns are chained, so quarter, half and three-quarter turns are all covered, and the
// light-on-dark form is tried both upright and turned.
TEST_F(QRCodeManagerTest, ReadsACodeTurnedOrShownLightOnDark)
{
    const std::string text = "teamup:ABCD-9876";
    const Pixels code = Code(text);
    const Pixels quarter = Turned(code, kSide);
    const Pixels half = Turned(quarter, kSide);
    EXPECT_EQ(Read(quarter, kSide, kSide), text);
    EXPECT_EQ(Read(half, kSide, kSide), text);
    EXPECT_EQ(Read(Turned(half, kSide), kSide, kSide), text);
    EXPECT_EQ(Read(Inverted(code), kSide, kSide), text);
    EXPECT_EQ(Read(Inverted(quarter), kSide, kSide), text);
}

TEST_F(QRCodeManagerTest, ReadsACodeInsideACameraFrame)
{
    const std::string text = "ruvadi-qr-check";
    // The white card starts at (684, 284), well off the centre, so the reader has to find the code
    // within the frame.
    const Pixels frame = InFrame(Code(text), kSide, 1280, 720, 700, 300);
    EXPECT_EQ(Read(frame, 1280, 720), text);
}

TEST_F(QRCodeManagerTest, AFrameWithoutACodeAnswersNone)
{
    const Pixels grey(static_cast<std::size_t>(640) * 480, Engine::Color32{128, 128, 128, 255});
    EXPECT_EQ(Read(grey, 640, 480), std::nullopt);
    // The runs are 7 pixels long and counted across row ends. As 320 leaves 12 when divided by 14,
    // the pattern moves 2 pixels to the right with each row and gives slanted stripes: strong
    // edges, but no code.
    Pixels stripes(static_cast<std::size_t>(320) * 240);
    for (std::size_t i = 0; i < stripes.size(); ++i)
        stripes[i] = (i / 7) % 2 == 0 ? Engine::Color32{0, 0, 0, 255} : Engine::Color32{255, 255, 255, 255};
    EXPECT_EQ(Read(stripes, 320, 240), std::nullopt);
}

// Pairs a real pixel count with a claimed size, so the two can disagree. Name becomes the test's
// suffix and must therefore be unique and free of spaces.
struct BadFrameCase
{
    const char* Name;
    std::size_t Pixels;
    std::int32_t Width;
    std::int32_t Height;
};

class QRBadFrame : public QRCodeManagerTest, public testing::WithParamInterface<BadFrameCase>
{
};

TEST_P(QRBadFrame, AnswersNoneWithoutReadingPastThePixels)
{
    // A frame that would read as a code if its size were believed.
    Pixels pixels = Code("bad-frame");
    // Cuts the array down to the case's count, or leaves it whole where the count is kSide *
    // kSide. In those cases only the claimed size is wrong.
    pixels.resize(GetParam().Pixels);
    EXPECT_EQ(Read(pixels, GetParam().Width, GetParam().Height), std::nullopt);
}

constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// BothNegative matters because its product is positive and equals the true count, so comparing
// products alone would accept it. ProductOverflows gives 65536 * 65537 = 2^32 + 65536, which wraps
// to 65536; the square of kMaxInt wraps to 1.
INSTANTIATE_TEST_SUITE_P(Frames, QRBadFrame,
                         testing::Values(BadFrameCase{"Empty", 0, kSide, kSide}, BadFrameCase{"EmptyZeroSize", 0, 0, 0},
                                         BadFrameCase{"OneRowShort", kSide*(kSide - 1), kSide, kSide},
                                         BadFrameCase{"OnePixelShort", kSide* kSide - 1, kSide, kSide},
                                         BadFrameCase{"ZeroWidth", kSide* kSide, 0, kSide},
                                         BadFrameCase{"NegativeHeight", kSide* kSide, kSide, -kSide},
                                         BadFrameCase{"BothNegative", kSide* kSide, -kSide, -kSide},
                                         // The product wraps to a small number in 32 bits.
                                         BadFrameCase{"ProductOverflows", kSide* kSide, 65536, 65537},
                                         BadFrameCase{"Largest", kSide* kSide, kMaxInt, kMaxInt}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(QRCodeManagerTest, ScansOnTwoThreadsOneAfterTheOther)
{
    const Pixels first = Code("first-scan");
    const Pixels second = Inverted(Turned(Code("second-scan"), kSide));
    std::optional<std::string> readFirst;
    std::optional<std::string> readSecond;
    // join() returns before the next thread starts, so the scans never overlap and the result can
    // be read without a lock. What is tested is one manager used from threads other than the one
    // that built it.
    std::thread([&] { readFirst = m_qr.ProcessQRCodeImage(first, kSide, kSide); }).join();
    std::thread([&] { readSecond = m_qr.ProcessQRCodeImage(second, kSide, kSide); }).join();
    EXPECT_EQ(readFirst, "first-scan");
    EXPECT_EQ(readSecond, "second-scan");
}

} // namespace
} // namespace Ruvadi::Boot::Services
