#pragma once
// A restartable walk over the current records of one inventory kind (IInventoryManager::EnumerateKind). When the
// kind changes while the walk is open, its next step fails with a clear error; it never reads a stale entry.

#include "core/Result.h"
#include "protocol/core/MessageRef.h"

namespace Ruvadi::State
{

class IRecordCursor
{
public:
    virtual ~IRecordCursor() = default;
    // true when Current holds the next record, false at the end; an error when the kind changed since the walk
    // began (or was reset).
    [[nodiscard]] virtual Core::Result<bool> MoveNext() = 0;
    // Only valid after MoveNext gave true.
    [[nodiscard]] virtual Protocol::MessageRef Current() const = 0;
    virtual void Reset() = 0;
};

} // namespace Ruvadi::State
