#pragma once
// Upload session databases of the native upload library: UploadSessionDBAccessor, the kind a driver takes, and
// LocalUploadSessionDBAccessor, the one kind the application creates (kept on the device by the library). Shared
// native objects: a driver keeps its own reference, so the application object may go while the driver still uses
// the database. Neither class calls back. Any thread.

#include "arupload/ChaffwindEntryPoints.h"
#include "arupload/NativeHandle.h"

namespace Chaffwind
{

class UploadSessionDBAccessor
{
public:
    virtual ~UploadSessionDBAccessor() = default;
    UploadSessionDBAccessor(const UploadSessionDBAccessor&) = delete;
    UploadSessionDBAccessor& operator=(const UploadSessionDBAccessor&) = delete;

    [[nodiscard]] static ChaffwindUploadSessionDBAccessor* getCPtr(const UploadSessionDBAccessor* database)
    {
        return database == nullptr ? nullptr : database->m_database.Get();
    }
    virtual void Dispose() { m_database.Dispose(); }

protected:
    UploadSessionDBAccessor(ChaffwindUploadSessionDBAccessor* cPtr, bool cMemoryOwn);

private:
    NativeHandle<ChaffwindUploadSessionDBAccessor> m_database;
};

class LocalUploadSessionDBAccessor final : public UploadSessionDBAccessor
{
public:
    // A new local database, both handles owned. Creating raises nothing: a failure the library reports meanwhile is
    // logged and cleared, never left for the next call.
    LocalUploadSessionDBAccessor();
    // Its own reference first, then the base part's.
    void Dispose() override;

private:
    LocalUploadSessionDBAccessor(ChaffwindLocalUploadSessionDBAccessor* local);

    NativeHandle<ChaffwindLocalUploadSessionDBAccessor> m_local;
};

} // namespace Chaffwind
