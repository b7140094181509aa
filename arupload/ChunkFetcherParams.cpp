#include "arupload/ChunkFetcherParams.h"

#include "arupload/NativeCall.h"

namespace Chaffwind
{

namespace
{

template <typename Holder, typename Native> std::unique_ptr<Holder> Borrowed(Native* address)
{
    return address == nullptr ? nullptr : std::make_unique<Holder>(address, false);
}

} // namespace

ChunkFetcherParams::ChunkFetcherParams()
    : m_params(Checked<&ChaffwindEntryPoints::ChunkFetcherParams_new>(), true,
               ChaffwindLibrary::Entries().ChunkFetcherParams_release, "ChunkFetcherParams.Dispose")
{
}

ChunkFetcherParams::ChunkFetcherParams(ChaffwindChunkFetcherParams* cPtr, bool cMemoryOwn)
    : m_params(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().ChunkFetcherParams_release : nullptr,
               "ChunkFetcherParams.Dispose")
{
}

std::uint64_t ChunkFetcherParams::index() const
{
    return Checked<&ChaffwindEntryPoints::ChunkFetcherParams_index>(m_params.Get());
}

std::unique_ptr<UploadChunkBody_Ret> ChunkFetcherParams::bodyReturn() const
{
    return Borrowed<UploadChunkBody_Ret>(Checked<&ChaffwindEntryPoints::ChunkFetcherParams_bodyReturn>(m_params.Get()));
}

std::unique_ptr<UploadAuth_Ret> ChunkFetcherParams::authReturn() const
{
    return Borrowed<UploadAuth_Ret>(Checked<&ChaffwindEntryPoints::ChunkFetcherParams_authReturn>(m_params.Get()));
}

std::unique_ptr<UploadServiceInfo_Ret> ChunkFetcherParams::serviceInfoReturn() const
{
    return Borrowed<UploadServiceInfo_Ret>(
        Checked<&ChaffwindEntryPoints::ChunkFetcherParams_serviceInfoReturn>(m_params.Get()));
}

void ChunkFetcherParams::serviceInfoReturn(const UploadServiceInfo_Ret* holder)
{
    Checked<&ChaffwindEntryPoints::ChunkFetcherParams_setServiceInfoReturn>(m_params.Get(),
                                                                            UploadServiceInfo_Ret::getCPtr(holder));
}

} // namespace Chaffwind
