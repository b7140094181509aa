#pragma once
// Runs a table of golden-bytes rows: each row's encoding must be exactly its bytes, and its bytes must decode
// to an equal message.

#include "protocol/tests/core/HexBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace Ruvadi::Protocol::Testing
{

inline void ExpectWireCases(const std::vector<WireCase>& cases)
{
    for (const WireCase& row : cases)
    {
        SCOPED_TRACE(row.Name);
        EXPECT_EQ(Hex(row.Encoded), Hex(row.Expected));
        EXPECT_TRUE(row.DecodesEqual) << "the bytes do not decode to an equal message";
    }
}

} // namespace Ruvadi::Protocol::Testing
