#pragma once
// IInventoryManager::Enumerate<T>: the cursor over one kind with its records typed as T.
//
//     auto walk = inventory.Enumerate<PlayerCharacter>();
//     for (auto step = walk.MoveNext(); step && *step; step = walk.MoveNext())
//         Show(walk.Current());

#include "state/api/IRecordCursor.h"

#include <memory>
#include <utility>

namespace Ruvadi::State
{

template <class T> class InventoryEnumeration
{
public:
    explicit InventoryEnumeration(std::unique_ptr<IRecordCursor> cursor) : m_cursor(std::move(cursor)) {}
    [[nodiscard]] Core::Result<bool> MoveNext() { return m_cursor->MoveNext(); }
    // The kind's map holds records of type T only.
    [[nodiscard]] const T& Current() const { return *m_cursor->Current().template As<T>(); }
    void Reset() { m_cursor->Reset(); }

private:
    std::unique_ptr<IRecordCursor> m_cursor;
};

} // namespace Ruvadi::State
