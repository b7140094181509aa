#pragma once
// One owned unit of a consumable in a fight: its vault item (a deep copy) and a living id unique in the fight.

#include "combat/core/IConsumableInstance.h"
#include "protocol/heroes/VaultItem.msg.h"

#include <string>

namespace Ruvadi::Combat::Core
{

class CoreConsumableInstance final : public IConsumableInstance
{
public:
    CoreConsumableInstance(std::string name, int livingId, Protos::Gmt::VaultItemProto proto)
        : m_name(std::move(name)), m_livingId(livingId), DataProto(std::move(proto))
    {
    }

    [[nodiscard]] std::string ToString() const override { return m_name; }
    [[nodiscard]] int LivingID() const override { return m_livingId; }

private:
    std::string m_name;
    int m_livingId;

public:
    Protos::Gmt::VaultItemProto DataProto;
};

} // namespace Ruvadi::Combat::Core
