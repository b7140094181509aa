#pragma once
// A timed proc on an actor as the events see it. Implemented by ProcInstance.

#include <string>

namespace Ruvadi::Combat::Core
{

class IProcInstance
{
public:
    virtual ~IProcInstance() = default;

    [[nodiscard]] virtual int TurnsLeft() const = 0;
    [[nodiscard]] virtual const std::string& Name() const = 0;
    [[nodiscard]] virtual bool Expired() const = 0;
    [[nodiscard]] virtual bool Removed() const = 0;
    [[nodiscard]] virtual bool OnUse() const = 0;
    [[nodiscard]] virtual std::string ToString() const = 0;
};

} // namespace Ruvadi::Combat::Core
