#pragma once
// One request of the native upload library for a chunk: the chunk's index (from 0) and the three holders into which
// the application puts the chunk's service information, authorisation and body. The library lends it for the
// length of one chunk-fetcher call (a borrowed handle); every read of a holder gives a new borrowed holder handle,
// or none when the request has no holder. Runs on the library's callback thread.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/FlatBufferReturn.h"
#include "arupload/NativeHandle.h"

#include <cstdint>
#include <memory>

namespace Chaffwind
{

class ChunkFetcherParams
{
public:
    // A new request of the library's, owned (nothing in the upload client makes one).
    ChunkFetcherParams();
    ChunkFetcherParams(ChaffwindChunkFetcherParams* cPtr, bool cMemoryOwn);
    virtual ~ChunkFetcherParams() = default;
    ChunkFetcherParams(const ChunkFetcherParams&) = delete;
    ChunkFetcherParams& operator=(const ChunkFetcherParams&) = delete;

    [[nodiscard]] static ChaffwindChunkFetcherParams* getCPtr(const ChunkFetcherParams* params)
    {
        return params == nullptr ? nullptr : params->m_params.Get();
    }

    [[nodiscard]] std::uint64_t index() const;
    [[nodiscard]] std::unique_ptr<UploadChunkBody_Ret> bodyReturn() const;
    [[nodiscard]] std::unique_ptr<UploadAuth_Ret> authReturn() const;
    [[nodiscard]] std::unique_ptr<UploadServiceInfo_Ret> serviceInfoReturn() const;
    // Replaces the request's service-information holder.
    void serviceInfoReturn(const UploadServiceInfo_Ret* holder);
    virtual void Dispose() { m_params.Dispose(); }

private:
    NativeHandle<ChaffwindChunkFetcherParams> m_params;
};

} // namespace Chaffwind
