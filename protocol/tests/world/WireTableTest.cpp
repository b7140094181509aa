// The one check that every golden-byte table of the world template schemas runs on its rows.

#include "protocol/tests/world/WireRow.h"

namespace Ruvadi::Protos::Gmt::WorldTests
{

TEST_P(WireTable, WritesExpectedBytes)
{
    const std::string bytes = GetParam().Produce();
    EXPECT_EQ(Hex(bytes), GetParam().ExpectedHex);
}

} // namespace Ruvadi::Protos::Gmt::WorldTests
