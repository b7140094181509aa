#include "arupload/FlatBufferReturn.h"

#include "arupload/NativeCall.h"

#include <string>

namespace Chaffwind
{

template <typename Traits>
FlatBufferReturn<Traits>::FlatBufferReturn()
    : m_handle(Logged<Traits::New>(Traits::kName), true, ChaffwindLibrary::Entries().*Traits::Release, Traits::kName)
{
}

template <typename Traits>
FlatBufferReturn<Traits>::FlatBufferReturn(Native* cPtr, bool cMemoryOwn)
    : m_handle(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().*Traits::Release : nullptr, Traits::kName)
{
}

template <typename Traits> void FlatBufferReturn<Traits>::ret(const TableType& newValue)
{
    const auto table = Lend(newValue);
    static const std::string operation = std::string(Traits::kName) + ".ret";
    Logged<Traits::Ret>(operation.c_str(), m_handle.Get(), table);
}

template class FlatBufferReturn<UploadServiceInfoRetTraits>;
template class FlatBufferReturn<UploadAuthRetTraits>;
template class FlatBufferReturn<UploadChunkBodyRetTraits>;
template class FlatBufferReturn<UploadChunkRequestRetTraits>;

} // namespace Chaffwind
