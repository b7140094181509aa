#pragma once
// The marker under which the boot sequence ("boot_sequence_manager") is installed; it offers no operations.

namespace Ruvadi::Boot
{

class IBootSequenceManager
{
public:
    virtual ~IBootSequenceManager() = default;
};

} // namespace Ruvadi::Boot
