#pragma once
// The handle of one IInventoryManager::LocalChange: undoes exactly the local versions that change added, unless a
// server update of a record has dropped them already. Main thread only.

namespace Ruvadi::State
{

class IInventoryLocalChanges
{
public:
    virtual ~IInventoryLocalChanges() = default;
    virtual void Rollback() = 0;
};

} // namespace Ruvadi::State
