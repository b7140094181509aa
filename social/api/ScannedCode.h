#pragma once
// What a text decoded from a camera frame must be before any call is made with it: a friend code or a team-up id of
// at most kMaxScannedCodeBytes bytes of valid UTF-8. Anything else (a long or binary QR code held up to the
// camera) is dropped, so camera frames never become calls the server has to refuse. Any thread.

#include "protocol/runtime/Utf8.h"

#include <cstddef>
#include <string_view>

namespace Ruvadi::Social
{

inline constexpr std::size_t kMaxScannedCodeBytes = 64;

[[nodiscard]] inline bool IsUsableScannedCode(std::string_view text) noexcept
{
    return !text.empty() && text.size() <= kMaxScannedCodeBytes && Protocol::IsValidUtf8(text);
}

} // namespace Ruvadi::Social
