#pragma once
// A component of an object held on an attach point (a weapon, an effect). Dispose detaches and releases it.
// Main thread only.

namespace Ruvadi::Avatar
{

class IAttachable
{
public:
    virtual ~IAttachable() = default;
    virtual void Dispose() = 0;
};

} // namespace Ruvadi::Avatar
