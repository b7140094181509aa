#pragma once
// Marks the installed addressable content start-up (AddressablesManager); it declares no operations.

namespace Ruvadi::Boot::Content
{

class IAddressablesManager
{
public:
    virtual ~IAddressablesManager() = default;
};

} // namespace Ruvadi::Boot::Content
