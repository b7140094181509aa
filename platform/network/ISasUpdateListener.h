#pragma once
// The system that receives the server's pushes and hands each to the game. Installed at boot under this interface;
// main thread.

#include "core/ISystem.h"

#include <cstddef>

namespace Ruvadi::Platform::Network
{

class ISasUpdateListener : public Core::ISystem
{
public:
    ~ISasUpdateListener() override = default;
    // The number of push kinds that are parsed and published.
    [[nodiscard]] virtual std::size_t PushKindCount() const = 0;
};

} // namespace Ruvadi::Platform::Network
