#pragma once
// One owned unit of a consumable as the events see it. Implemented by CoreConsumableInstance.

#include <string>

namespace Ruvadi::Combat::Core
{

class IConsumableInstance
{
public:
    virtual ~IConsumableInstance() = default;

    [[nodiscard]] virtual std::string ToString() const = 0;
    [[nodiscard]] virtual int LivingID() const = 0;
};

} // namespace Ruvadi::Combat::Core
