#pragma once
// How a handle calls the native upload library: the entry point from the loaded table, then the pending failure of
// the calling thread raised (Checked) or, for the operations whose callers are told no failure comes, logged under
// the operation's name and cleared (Logged); and how flat buffers cross: a lent table as the address of its first
// byte (Lend), a finished buffer from the library copied and verified before anything reads it (CopyFinished).

#include "arupload/ChaffwindLibrary.h"
#include "arupload/PendingFailure.h"
#include "arupload/schema/ByteBuffer.h"
#include "arupload/schema/Table.h"
#include "arupload/schema/UploadTables.h"
#include "platform/native/ChaffwindNative.h"

#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

namespace Chaffwind
{

template <auto Entry, typename... Args> auto Checked(Args&&... args)
{
    const auto& entries = ChaffwindLibrary::Entries();
    if constexpr (std::is_void_v<decltype((entries.*Entry)(std::forward<Args>(args)...))>)
    {
        (entries.*Entry)(std::forward<Args>(args)...);
        PendingFailure::RaiseIfPending();
    }
    else
    {
        auto result = (entries.*Entry)(std::forward<Args>(args)...);
        PendingFailure::RaiseIfPending();
        return result;
    }
}

template <auto Entry, typename... Args> auto Logged(const char* operation, Args&&... args)
{
    const auto& entries = ChaffwindLibrary::Entries();
    if constexpr (std::is_void_v<decltype((entries.*Entry)(std::forward<Args>(args)...))>)
    {
        (entries.*Entry)(std::forward<Args>(args)...);
        PendingFailure::LogIfPending(operation);
    }
    else
    {
        auto result = (entries.*Entry)(std::forward<Args>(args)...);
        PendingFailure::LogIfPending(operation);
        return result;
    }
}

// The table lent for one call: its first byte inside its buffer, size 0, hasSize 0. A table without a buffer is a
// null-reference failure before anything reaches the library.
[[nodiscard]] ChaffwindFBIntermediateBuffer Lend(const Tulm::Schema::Table& table);

// The largest buffer accepted from the library (a chunk answer or request is far smaller; a chunk body stays under
// the service's 64 MiB maximum).
inline constexpr std::uint64_t kMaxBufferFromLibrary = 80ull * 1024 * 1024;

using BufferCheck = bool (*)(std::span<const std::uint8_t>);
// A copy of a whole finished buffer from the library, owned by this side, or no value when the record holds no
// bytes, no size, more than kMaxBufferFromLibrary, or bytes that fail the check.
[[nodiscard]] std::optional<Tulm::Schema::ByteBuffer> CopyFinished(const ChaffwindFBIntermediateBuffer& buffer,
                                                                   BufferCheck check);

// A chunk response from the library (response and request bridges): a verified copy of its whole buffer, or no
// value when the record is no finished UploadChunkResponse (the out-of-range failure of such a buffer).
[[nodiscard]] std::optional<Tulm::Schema::Upload::UploadChunkResponse>
ResponseFromLibrary(const ChaffwindFBIntermediateBuffer& buffer);

} // namespace Chaffwind
