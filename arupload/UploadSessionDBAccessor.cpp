/*
 * Holds a local session database through two native handles, one for its own type and one for the
 * base type that other calls take. The private constructor derives the second from the first, and
 * each handle is released separately with its own function.
 */
#include "arupload/UploadSessionDBAccessor.h"

#include "arupload/NativeCall.h"

namespace Chaffwind
{

namespace
{

ChaffwindUploadSessionDBAccessor* BasePart(ChaffwindLocalUploadSessionDBAccessor* local)
{
    // When creation gave nothing there is nothing to convert, so both handles end up empty without
    // another native call.
    if (local == nullptr)
        return nullptr;
    return Logged<&ChaffwindEntryPoints::LocalUploadSessionDBAccessor_asUploadSessionDBAccessor>(
        "LocalUploadSessionDBAccessor.asUploadSessionDBAccessor", local);
}

} // namespace

UploadSessionDBAccessor::UploadSessionDBAccessor(ChaffwindUploadSessionDBAccessor* cPtr, bool cMemoryOwn)
    : m_database(cPtr, cMemoryOwn, cMemoryOwn ? ChaffwindLibrary::Entries().UploadSessionDBAccessor_release : nullptr,
                 "UploadSessionDBAccessor.Dispose")
{
}

LocalUploadSessionDBAccessor::LocalUploadSessionDBAccessor()
    : LocalUploadSessionDBAccessor(
          Logged<&ChaffwindEntryPoints::LocalUploadSessionDBAccessor_new>("LocalUploadSessionDBAccessor constructor"))
{
}

// The base is initialised before m_local, so the conversion works on the raw pointer while no
// handle owns it yet.
LocalUploadSessionDBAccessor::LocalUploadSessionDBAccessor(ChaffwindLocalUploadSessionDBAccessor* local)
    : UploadSessionDBAccessor(BasePart(local), true),
      m_local(local, true, ChaffwindLibrary::Entries().LocalUploadSessionDBAccessor_release,
              "LocalUploadSessionDBAccessor.Dispose")
{
}

// This order matches destruction, where the derived member also goes before the base's handle.
void LocalUploadSessionDBAccessor::Dispose()
{
    m_local.Dispose();
    UploadSessionDBAccessor::Dispose();
}

} // namespace Chaffwind
