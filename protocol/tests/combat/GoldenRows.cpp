// The two table-driven tests that every golden-byte table of the template messages instantiates.

#include "protocol/tests/combat/GoldenRows.h"

namespace Ruvadi::Protocol::TemplateTests
{

TEST_P(TemplateEncodesTo, WritesTheExpectedBytes)
{
    EXPECT_EQ(Hex(GetParam().Encode()), GetParam().ExpectedHex);
}

TEST_P(TemplateDecodesFrom, ReadsTheExpectedMessage)
{
    GetParam().Check(FromHex(GetParam().InputHex));
}

} // namespace Ruvadi::Protocol::TemplateTests
