#pragma once
// The system that sends the game's log lines to the game server in batches. Installed at boot under this
// interface; main thread only.

#include "core/ISystem.h"

#include <string>

namespace Ruvadi::Core
{

class ILogPersistenceManager : public ISystem
{
public:
    ~ILogPersistenceManager() override = default;
    // The id of this run, written into every batch's header.
    [[nodiscard]] virtual const std::string& ExecId() const = 0;
};

} // namespace Ruvadi::Core
