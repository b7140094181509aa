/*
 * Pins the exact integers XHash hands to a transfer: a recorder collects them across chained
 * calls, and whole hashes are compared for colours and strings.
 */
#include "cinematics/XHash.h"

#include "cinematics/actors/tests/IntRecorder.h"
#include "core/xfer/IXfer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Cinematics::Actors
{
namespace
{

TEST(XHash, TransfersOneIntPerValueAndChains)
{
    IntRecorder xfer;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::shared_ptr<int> none;
    // Nested calls run innermost first, so the ints land as {1,0,0}, zero, negative zero, NaN.
    Core::Xfer::IXfer& same = XHash(XHash(XHash(XHash(xfer, Engine::Vector3{1.0f, 0.0f, 0.0f}), Engine::Vector3{}),
                                          Engine::Vector3{-0.0f, 0.0f, 0.0f}),
                                    nan);
    EXPECT_EQ(&same, &xfer);
    XHash(XHash(xfer, -0.0f), none);
    XHash(xfer, Engine::Vector2{0.0f, 1.0f});
    XHash(xfer, Engine::Vector3{0.0f, 0.0f, 1.0f});
    // Negative zero (bits 0x80000000) must give 0 like positive zero, NaN gives infinity's bits,
    // and the null pointer gives 0.
    const std::vector<std::int32_t> expected{
        0x3F800000,
        0,
        0,
        0x7F800000,
        0,
        0,
        static_cast<std::int32_t>(0x3F800000u << 2), // y shifted left
        0x3F800000 >> 2,                             // z shifted right
    };
    EXPECT_EQ(xfer.Ints, expected);
}

TEST(XHash, ColoursMixTheirChannelsAndStringsHashByText)
{
    const Engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    const std::int32_t one = 0x3F800000;
    // Shifting unsigned avoids signed overflow: the terms 0x3F800000, 0xFE000000, 0x0FE00000 and
    // 0x1FC00000 XOR to 0xD1A00000.
    EXPECT_EQ(HashOf(white),
              one ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(one) << 2) ^ (one >> 2) ^ (one >> 1));
    // Two separate string objects, so a hash of the address would fail here.
    EXPECT_EQ(HashOf(std::string("Hero")), HashOf(std::string("Hero")));
    EXPECT_NE(HashOf(std::string("Hero")), HashOf(std::string("Hera")));
}

} // namespace
} // namespace Ruvadi::Cinematics::Actors
