/*
 * Checks that a decoded text passes the gate once until Reset, and that a text unfit to be a
 * friend code is refused without being remembered.
 */
#include "social/friends/FriendCodeScanGate.h"

#include <gtest/gtest.h>

#include <string>

namespace Ruvadi::Social::Friends
{
namespace
{

TEST(FriendCodeScanGate, ACodeDecodedFiveTimesWhileInFlightIsSearchedOnce)
{
    FriendCodeScanGate gate;
    int searches = 0;
    // Five decodes of one code: the first Admit adds 1, the other four add 0.
    for (int frame = 0; frame < 5; ++frame)
        searches += gate.Admit("BRINDLE101") ? 1 : 0;
    EXPECT_EQ(searches, 1);
}

// A code the search rejects is not searched again on every decode: once per opening.
TEST(FriendCodeScanGate, ACodeIsTriedOncePerOpeningAndAgainAfterTheScreenReopens)
{
    FriendCodeScanGate gate;
    EXPECT_TRUE(gate.Admit("NOPE1"));
    EXPECT_FALSE(gate.Admit("NOPE1"));
    // A different code passes while NOPE1 stays barred, so the gate tells codes apart.
    EXPECT_TRUE(gate.Admit("QUILL102"));
    gate.Reset();
    // Asked before the next Admit, which would record the code again.
    EXPECT_FALSE(gate.WasTried("NOPE1"));
    EXPECT_TRUE(gate.Admit("NOPE1"));
}

struct TextCase
{
    const char* Name;
    std::string Text;
    bool Admitted;
};

class DecodedTexts : public testing::TestWithParam<TextCase>
{
};

TEST_P(DecodedTexts, OnlyATextThatCouldBeAFriendCodeIsAdmittedAndNothingElseIsRemembered)
{
    FriendCodeScanGate gate;
    EXPECT_EQ(gate.Admit(GetParam().Text), GetParam().Admitted);
    // The same flag answers both calls: a refused text leaves no trace.
    EXPECT_EQ(gate.WasTried(GetParam().Text), GetParam().Admitted);
}

// The length limit lies between 64 and 65 bytes. The truncated case stops inside a three-byte
// UTF-8 sequence, and the Thai one shows that whole multi-byte characters pass.
INSTANTIATE_TEST_SUITE_P(FriendCodeScanGate, DecodedTexts,
                         testing::Values(TextCase{"FriendCode", "RAVEL100", true},
                                         TextCase{"SixtyFourBytes", std::string(64, 'R'), true},
                                         TextCase{"SixtyFiveBytes", std::string(65, 'R'), false},
                                         TextCase{"Empty", "", false}, TextCase{"Truncated", "RAVEL\xe2\x82", false},
                                         TextCase{"Overlong", "\xc0\xaf", false},
                                         TextCase{"Thai", "\xe0\xb8\xa3\xe0\xb8\xb2", true}),
                         [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::Social::Friends
