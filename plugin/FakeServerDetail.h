#pragma once
// What the fake server's files share: copying a text out through the C boundary, and the status numbers of the
// plug-in's wire that the fake reports. Any thread.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace Corvane::Platform::Mirrin::Fake::Detail
{

// The RpcStatus values of the plug-in's wire.
inline constexpr std::int32_t kRpcSuccess = 1;
inline constexpr std::int32_t kRpcActionError = 4;
inline constexpr std::int32_t kRpcNoRetriesError = 12;

// Copies text into out (at most capacity - 1 bytes and a terminating zero); returns the text's full length.
inline std::int32_t CopyOut(const std::string& text, char* out, std::int32_t capacity)
{
    if (out != nullptr && capacity > 0)
    {
        const auto n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<std::int32_t>(text.size());
}

} // namespace Corvane::Platform::Mirrin::Fake::Detail
