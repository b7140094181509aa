#pragma once
// Placeholder of the roster manager's debug window; nothing creates it in this client.

namespace Ruvadi::Core::DbgWindow
{

class RosterManagerDbgWindow
{
public:
    RosterManagerDbgWindow() = default;
};

} // namespace Ruvadi::Core::DbgWindow
