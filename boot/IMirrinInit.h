#pragma once
// The marker under which the plug-in start ("mirrin_manager") is installed; it offers no operations.

namespace Ruvadi::Boot
{

class IMirrinInit
{
public:
    virtual ~IMirrinInit() = default;
};

} // namespace Ruvadi::Boot
