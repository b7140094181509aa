/*
 * Moves flat buffers across the library boundary: outgoing tables are lent by address, incoming
 * buffers are copied, then verified.
 */
#include "arupload/NativeCall.h"

#include "arupload/schema/UploadVerifier.h"

#include <vector>

namespace Chaffwind
{

ChaffwindFBIntermediateBuffer Lend(const Tulm::Schema::Table& table)
{
    if (!table.ByteBuffer().HasBytes())
        throw NativeFailure(FailureKind::NullReference, "the table has no byte buffer");
    return ChaffwindFBIntermediateBuffer{.ptr = table.Address(), .size = 0, .hasSize = 0};
}

std::optional<Tulm::Schema::ByteBuffer> CopyFinished(const ChaffwindFBIntermediateBuffer& buffer, BufferCheck check)
{
    // A record made by Lend is refused here too, since its hasSize is 0. A size of exactly
    // kMaxBufferFromLibrary, 83886080 bytes, passes.
    if (buffer.ptr == nullptr || buffer.hasSize == 0 || buffer.size > kMaxBufferFromLibrary)
        return std::nullopt;
    std::vector<std::uint8_t> copy(buffer.ptr, buffer.ptr + buffer.size);
    // Checking the copy means the verified bytes are the ones read later, whatever happens to the
    // library's memory.
    if (!check(copy))
        return std::nullopt;
    return Tulm::Schema::ByteBuffer::Adopt(std::move(copy));
}

std::optional<Tulm::Schema::Upload::UploadChunkResponse>
ResponseFromLibrary(const ChaffwindFBIntermediateBuffer& buffer)
{
    const auto copy = CopyFinished(buffer, &Tulm::Schema::Upload::VerifyUploadChunkResponseBuffer);
    if (!copy)
        return std::nullopt;
    return Tulm::Schema::Upload::UploadChunkResponse::GetRootAsUploadChunkResponse(*copy);
}

} // namespace Chaffwind
