#pragma once
// A named instance of a stage in our stand-in of the native upload library: the stage's GUID and the name, copied
// when made. Any thread; never changed after construction.

#include "plugin/spatik/SpatikObject.h"
#include "plugin/spatik/SpatikSession.h"

#include <string>

namespace Spatik::Chaffwind::Fake
{

class StageInstance final : public Object
{
public:
    StageInstance(const Guid& stage, std::string name) : Stage(stage), Name(std::move(name)) {}
    const Guid Stage;
    const std::string Name;
};

// A ticket that carries an application function: the function runs when the ticket ends, then the hold on its
// bridge is given back.
class FunctionTicket final : public Ticket
{
public:
    explicit FunctionTicket(BridgeHold<FunctionBridge> bridge) : m_bridge(std::move(bridge)) {}
    ~FunctionTicket() override
    {
        if (const Ref<FunctionBridge> bridge = m_bridge.Share())
            bridge->Call();
    }

private:
    BridgeHold<FunctionBridge> m_bridge;
};

} // namespace Spatik::Chaffwind::Fake
