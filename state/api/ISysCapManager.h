#pragma once
// The device-capability settings that fit this device's graphics memory, merged from the capability templates.
// Installed at boot as Singleton<ISysCapManager>; main thread only.

#include "protocol/gmt/SysCap.msg.h"

namespace Ruvadi::State
{

class ISysCapManager
{
public:
    virtual ~ISysCapManager() = default;
    // null until first computed.
    [[nodiscard]] virtual const Protos::Gmt::SysCapProto* Current() const = 0;
};

} // namespace Ruvadi::State
