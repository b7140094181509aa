#pragma once
// The return holders through which the application hands the native upload library one finished table of a fixed
// kind: UploadServiceInfo_Ret, UploadAuth_Ret, UploadChunkBody_Ret and UploadChunkRequest_Ret. A holder made here
// owns its native holder; one read from a chunk request (ChunkFetcherParams) is borrowed and never deletes it.
// `ret` lends the table (the address of its first byte inside its buffer) for the length of the call; the caller
// may drop or reuse the buffer afterwards. `ret` runs on the library's callback thread; Dispose on any.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeHandle.h"
#include "arupload/schema/UploadTables.h"

namespace Chaffwind
{

template <typename Traits> class FlatBufferReturn
{
public:
    using Native = typename Traits::Native;
    using TableType = typename Traits::TableType;

    // A new empty native holder, owned.
    FlatBufferReturn();
    // Wraps an existing holder; with cMemoryOwn false the handle is borrowed.
    FlatBufferReturn(Native* cPtr, bool cMemoryOwn);
    ~FlatBufferReturn() = default;
    FlatBufferReturn(const FlatBufferReturn&) = delete;
    FlatBufferReturn& operator=(const FlatBufferReturn&) = delete;

    [[nodiscard]] static Native* getCPtr(const FlatBufferReturn* holder)
    {
        return holder == nullptr ? nullptr : holder->m_handle.Get();
    }

    // Hands the table to the native holder. Whatever the library reports meanwhile is logged under "ret" and
    // cleared: the callers of ret expect no failure, and none may be blamed on a later call.
    void ret(const TableType& newValue);
    void Dispose() { m_handle.Dispose(); }

private:
    NativeHandle<Native> m_handle;
};

struct UploadServiceInfoRetTraits
{
    using Native = ChaffwindUploadServiceInfo_Ret;
    using TableType = Tulm::Schema::Upload::UploadServiceInfo;
    static constexpr auto New = &ChaffwindEntryPoints::UploadServiceInfo_Ret_new;
    static constexpr auto Release = &ChaffwindEntryPoints::UploadServiceInfo_Ret_release;
    static constexpr auto Ret = &ChaffwindEntryPoints::UploadServiceInfo_Ret_ret;
    static constexpr const char* kName = "UploadServiceInfo_Ret";
};

struct UploadAuthRetTraits
{
    using Native = ChaffwindUploadAuth_Ret;
    using TableType = Tulm::Schema::Upload::UploadAuth;
    static constexpr auto New = &ChaffwindEntryPoints::UploadAuth_Ret_new;
    static constexpr auto Release = &ChaffwindEntryPoints::UploadAuth_Ret_release;
    static constexpr auto Ret = &ChaffwindEntryPoints::UploadAuth_Ret_ret;
    static constexpr const char* kName = "UploadAuth_Ret";
};

struct UploadChunkBodyRetTraits
{
    using Native = ChaffwindUploadChunkBody_Ret;
    using TableType = Tulm::Schema::Upload::UploadChunkBody;
    static constexpr auto New = &ChaffwindEntryPoints::UploadChunkBody_Ret_new;
    static constexpr auto Release = &ChaffwindEntryPoints::UploadChunkBody_Ret_release;
    static constexpr auto Ret = &ChaffwindEntryPoints::UploadChunkBody_Ret_ret;
    static constexpr const char* kName = "UploadChunkBody_Ret";
};

struct UploadChunkRequestRetTraits
{
    using Native = ChaffwindUploadChunkRequest_Ret;
    using TableType = Tulm::Schema::Upload::UploadChunkRequest;
    static constexpr auto New = &ChaffwindEntryPoints::UploadChunkRequest_Ret_new;
    static constexpr auto Release = &ChaffwindEntryPoints::UploadChunkRequest_Ret_release;
    static constexpr auto Ret = &ChaffwindEntryPoints::UploadChunkRequest_Ret_ret;
    static constexpr const char* kName = "UploadChunkRequest_Ret";
};

using UploadServiceInfo_Ret = FlatBufferReturn<UploadServiceInfoRetTraits>;
using UploadAuth_Ret = FlatBufferReturn<UploadAuthRetTraits>;
using UploadChunkBody_Ret = FlatBufferReturn<UploadChunkBodyRetTraits>;
using UploadChunkRequest_Ret = FlatBufferReturn<UploadChunkRequestRetTraits>;

extern template class FlatBufferReturn<UploadServiceInfoRetTraits>;
extern template class FlatBufferReturn<UploadAuthRetTraits>;
extern template class FlatBufferReturn<UploadChunkBodyRetTraits>;
extern template class FlatBufferReturn<UploadChunkRequestRetTraits>;

} // namespace Chaffwind
