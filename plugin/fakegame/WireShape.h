#pragma once
// The fake server's strict reading of a request: every top-level field of the bytes must be a field of the
// expected type, written in the wire form its kind takes. The client's runtime reads leniently (unknown fields are
// dropped), so without this a request sent in the wrong envelope would often parse as something. Any thread.

#include "protocol/runtime/FieldTable.h"

#include <string_view>

namespace Ruvadi::Plugin::FakeGame
{

[[nodiscard]] bool MatchesShape(const Protocol::MessageInfo& type, std::string_view bytes);

} // namespace Ruvadi::Plugin::FakeGame
