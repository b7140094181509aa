/*
 * Checks the thin layer between the client and the native plug-in: how failed calls turn into
 * defaults and log lines, where log lines go, and how streams, array handles and the developer
 * credential treat their limits. The tests on PluginFixture go through the fake plug-in and read
 * its call log; the others need no plug-in and work on plain values. The allocation and credential
 * tests are tables, so a new limit is covered by adding a row.
 */
#include "platform/mirrin/DeveloperTokenAuthSource.h"
#include "platform/mirrin/PluginBindings.h"
#include "platform/mirrin/PluginUtils.h"
#include "platform/mirrin/UnmanagedStream.h"
#include "platform/mirrin/ViewPoint.h"
#include "platform/mirrin/tests/PluginFixture.h"

#include <cmath>

namespace Corvane::Platform::Mirrin::Testing
{
namespace
{
using BindingsTest = PluginFixture;

TEST_F(BindingsTest, FailingEntryPointLogsItsLabelsAndKeepsTheDefault)
{
    // The first argument selects the entry point to fail; 9 is GetState, as the logged label
    // confirms.
    Fake.ForceError(9, Native::kApiPluginNotReady);
    EXPECT_EQ(PluginBindings::GetState(), 0);
    EXPECT_TRUE(Logged("Plugin API PluginBindings.GetState failed with PluginNotReady"));
}

TEST_F(BindingsTest, SlotLeftEmptyIsPluginNotReadyNotACallThroughNull)
{
    // The braces set the slots to null, so the call has to be refused before it is made.
    const Native::KestroNativeBindings empty{};
    // 7 differs from GetState's default of 0, so the check below shows that a refused call leaves
    // the output untouched.
    std::int32_t state = 7;
    EXPECT_EQ(KestroEntryPoints::InvokeOn(&empty, &Native::KestroNativeBindings::KestroPluginGetState, "PluginBindings",
                                          "GetState", &state),
              KestroEntryPoints::ApiError::PluginNotReady);
    EXPECT_EQ(state, 7);
    EXPECT_TRUE(Logged("Plugin API PluginBindings.GetState failed with PluginNotReady"));
    // A missing table gets the same answer as an empty slot.
    EXPECT_EQ(
        KestroEntryPoints::InvokeOn(nullptr, &Native::KestroNativeBindings::KestroPluginSync, "PluginBindings", "Sync"),
        KestroEntryPoints::ApiError::PluginNotReady);
}

// A null text is a valid answer meaning "nothing known", not a failure, so it must not produce a
// log line.
TEST_F(BindingsTest, NullDeviceTextIsEmptyWithoutALine)
{
    Fake.SetDeviceText(0, nullptr);
    Fake.SetDeviceText(1, "fr");
    EXPECT_EQ(PluginBindings::GetDeviceCountryCode(), "");
    EXPECT_EQ(PluginBindings::GetDeviceLanguageCode(), "fr");
    EXPECT_TRUE(Lines().empty());
}

// The two destinations filter separately. The level set here governs the handler: at Off it gets
// nothing, yet the warning still reaches the plug-in's capture, while a verbose line stays out of
// the capture even when the handler shows it.
TEST_F(BindingsTest, VerboseReachesOnlyTheHandlerAndWarningsAlwaysReachTheCapture)
{
    LogApi::SetLogLevelInternal(LogLevelInternal::Verbose);
    LogApi::LogVerbose("fine {0}", 1);
    EXPECT_TRUE(Logged("fine 1"));
    EXPECT_EQ(CallLog().find("fine 1"), std::string::npos);

    ClearLines();
    LogApi::SetLogLevelInternal(LogLevelInternal::Off);
    LogApi::LogTo("Grp", LogLevelInternal::Warning, "careful {0}", 2);
    EXPECT_TRUE(Lines().empty());
    EXPECT_NE(CallLog().find("KestroPluginAddHalvoLog Unity|Grp|3|careful 2"), std::string::npos);
}

TEST_F(BindingsTest, AssertWritesAnErrorOnlyWhenFalse)
{
    LogApi::Assert(true, "never");
    LogApi::Assert(false, "checked {0}", "x");
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].Level, LogLevelInternal::Error);
    EXPECT_EQ(lines[0].Text, "checked x");
}

TEST(ViewPointEquality, DiffersInTheLastBitOfTheGameRadius)
{
    const ViewPoint a{2.35, 48.85, 500, 200};
    ViewPoint b = a;
    EXPECT_TRUE(a.IsEqual(b));
    // The next double above 200 is about 2.8e-14 larger, so a comparison with even a tiny
    // tolerance would call the two equal.
    b.gameAreaRadiusM = std::nextafter(200.0, 300.0);
    EXPECT_FALSE(a.IsEqual(b));
}

TEST(UnmanagedStreamBounds, FullStreamRefusesMoreAndReadsNothingAtTheEnd)
{
    Tasks::UnmanagedStream stream(8);
    const std::uint8_t bytes[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    stream.Write(bytes, 0, 8);
    // The write needs 8 + 1 = 9 bytes of 8. The two checks that follow show that a refused write
    // moves neither position nor length.
    EXPECT_THROW(stream.Write(bytes, 0, 1), std::out_of_range);
    EXPECT_EQ(stream.Position(), 8);
    EXPECT_EQ(stream.Length(), 8);
    std::uint8_t out[4] = {};
    EXPECT_EQ(stream.Read(out, 0, 4), 0);
    // 8 - 3 = 5, which leaves three bytes: the read asks for four, gets 6, 7 and 8, and reports 3
    // instead of throwing.
    EXPECT_EQ(stream.Seek(-3, Tasks::SeekOrigin::End), 5);
    EXPECT_EQ(stream.Read(out, 0, 4), 3);
    EXPECT_EQ(out[0], 6);
    EXPECT_THROW(stream.Seek(1, Tasks::SeekOrigin::End), std::out_of_range);
    // The limit here is the capacity, 8, whereas Seek is limited by the length.
    EXPECT_THROW(stream.SetLength(9), std::out_of_range);
}

struct AllocationCase
{
    const char* Name;
    std::int32_t Size;
    bool Given;
};
class ArrayAllocation : public testing::TestWithParam<AllocationCase>
{
};

TEST_P(ArrayAllocation, RefusesNegativeAndHugeSizes)
{
    // Both outputs start with nonzero junk. A refusal must therefore write 0 to the handle;
    // leaving it alone would look like a success.
    std::uint8_t* raw = reinterpret_cast<std::uint8_t*>(0x1);
    std::uintptr_t handle = 1;
    PluginUtils::ArrayAllocator<std::uint8_t>(GetParam().Size, &raw, &handle);
    EXPECT_EQ(handle != 0, GetParam().Given);
    // Writing the last element shows that the block has its full size. An array of size zero has a
    // handle but no element to write.
    if (GetParam().Given && GetParam().Size > 0)
        raw[GetParam().Size - 1] = 9;
    // For a refused size the handle is 0, and recovering from 0 gives an empty array.
    const auto array = PluginUtils::RecoverArrayFromHandle<std::uint8_t>(handle);
    EXPECT_EQ(array.size(), GetParam().Given ? static_cast<std::size_t>(GetParam().Size) : 0u);
}
INSTANTIATE_TEST_SUITE_P(Cases, ArrayAllocation,
                         testing::Values(AllocationCase{"Zero", 0, true}, AllocationCase{"Small", 200, true},
                                         AllocationCase{"Negative", -5, false},
                                         AllocationCase{"Huge", PluginUtils::kMaxArrayElements + 1, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The handle remembers the type it was made for: asking for another throws, while handle 0 gives
// an empty result without a throw.
TEST(PluginUtilsHandles, RecoveringAnotherTypeIsABadCast)
{
    std::uint8_t* raw = nullptr;
    std::uintptr_t handle = 0;
    PluginUtils::ArrayAllocator<std::uint8_t>(4, &raw, &handle);
    EXPECT_THROW((void)PluginUtils::RecoverFromHandle<std::string>(handle), std::bad_cast);
    EXPECT_FALSE(PluginUtils::RecoverFromHandle<std::string>(0));
}

// Prefix holds the bytes expected before the token: one tag byte and the token's length.
struct CredentialCase
{
    const char* Name;
    std::size_t TokenSize;
    std::vector<std::uint8_t> Prefix;
};
class DeveloperCredential : public testing::TestWithParam<CredentialCase>
{
};

TEST_P(DeveloperCredential, IsTwoLengthDelimitedFields)
{
    const std::string token(GetParam().TokenSize, 't');
    const auto bytes = DeveloperTokenAuthSource::CreateRequest(token, "me");
    // Stops the test here if the result is too short, since std::equal would read past its end.
    ASSERT_GE(bytes.size(), GetParam().Prefix.size());
    EXPECT_TRUE(std::equal(GetParam().Prefix.begin(), GetParam().Prefix.end(), bytes.begin()));
    const std::vector<std::uint8_t> tail = {0x12, 0x02, 'm', 'e'};
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - 4));
    // Nothing else may be in the message: 2 + 3 + 4 = 9 bytes for the short token, 3 + 200 + 4 =
    // 207 for the long one.
    EXPECT_EQ(bytes.size(), GetParam().Prefix.size() + GetParam().TokenSize + 4);
}
// A length from 128 on takes more than one byte. For 200 the first, 0xC8, holds the low seven bits
// (72) plus the mark that another follows, and 0x01 adds 128.
INSTANTIATE_TEST_SUITE_P(Cases, DeveloperCredential,
                         testing::Values(CredentialCase{"ThreeBytes", 3, {0x0A, 0x03}},
                                         CredentialCase{"TwoHundredBytes", 200, {0x0A, 0xC8, 0x01}}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Corvane::Platform::Mirrin::Testing
