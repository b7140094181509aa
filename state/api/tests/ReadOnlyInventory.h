#pragma once
// An inventory for tests that only read records: the test's double gives FindRecord; no kind enumerates, a local
// change is refused ("read only") and the last time stamp is 0.

#include "state/api/IInventoryManager.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::State::Testing
{

class ReadOnlyInventory : public IInventoryManager
{
public:
    [[nodiscard]] std::unique_ptr<IRecordCursor> EnumerateKind(std::int32_t) const override { return nullptr; }
    [[nodiscard]] Core::Result<std::unique_ptr<IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Core::Result<std::unique_ptr<IInventoryLocalChanges>>::Fail(Core::ErrorCode::InvalidInput, "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }
};

} // namespace Ruvadi::State::Testing
