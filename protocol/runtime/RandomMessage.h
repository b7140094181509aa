#pragma once
// Seeded random messages for round-trip and differential tests of any generated type: the same seed gives the
// same message on every machine (own generator, no std distributions). Not for production data.
//
//     const auto message = Ruvadi::Protocol::RandomMessage<MutatingSasUpdate>(seed);
//     EXPECT_EQ(*MutatingSasUpdate::ParseFrom(message.ToByteArray()), message);

#include "protocol/runtime/FieldTable.h"

#include <cstddef>
#include <cstdint>

namespace Ruvadi::Protocol
{

struct RandomOptions
{
    int MaxDepth = 4;                 // sub-messages below this depth stay unset
    std::size_t MaxElements = 4;      // per repeated or map field at the top; halved at each level down
    std::size_t MaxStringLength = 12; // in characters; strings mix ASCII with two- to four-byte characters
    int FieldPercent = 60;            // chance that a singular field or a oneof is set
    bool UnnamedEnumValues = true;    // now and then an enum number that the enum does not name
    bool SpecialFloats = false;       // NaN, infinities and negative zero among floats
    bool FillMaps = true;             // false leaves map fields empty (for byte comparisons with other encoders)
};

// Fills every field of message at random (replacing what it held in set fields, appending to containers).
void FillRandomMessage(void* message, const MessageInfo& info, std::uint64_t seed, const RandomOptions& options);

template <class T> void FillRandom(T& message, std::uint64_t seed, const RandomOptions& options = {})
{
    FillRandomMessage(&message, T::kMessageInfo, seed, options);
}

template <class T> [[nodiscard]] T RandomMessage(std::uint64_t seed, const RandomOptions& options = {})
{
    T message;
    FillRandom(message, seed, options);
    return message;
}

} // namespace Ruvadi::Protocol
