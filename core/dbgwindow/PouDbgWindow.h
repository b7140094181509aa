#pragma once
// Placeholder of the point-of-use debug window; nothing creates it in this client.

namespace Ruvadi::Core::DbgWindow
{

class PouDbgWindow
{
public:
    PouDbgWindow() = default;
};

} // namespace Ruvadi::Core::DbgWindow
