#pragma once
// StrideLink, the background step tracking of the device's fitness services: whether it runs, a try to switch it
// on (the tracker's permission flow with its dialogs), and switching it off (after its confirmation). Implemented by
// the step-tracking game system ("stride_link_manager", device/stridelink). Installed at boot as
// Singleton<IStrideLinkManager>; main thread only.
//
//     if (auto* strideLink = Core::Singleton<IStrideLinkManager>::Get(); strideLink && !strideLink->IsEnabled())
//         strideLink->TryEnable();

#include "core/Singleton.h"

namespace Ruvadi::Device
{

class IStrideLinkManager
{
public:
    virtual ~IStrideLinkManager() = default;

    [[nodiscard]] virtual bool IsEnabled() const = 0;
    // Asks the device to start tracking; whether it did shows in IsEnabled afterwards.
    virtual void TryEnable() = 0;
    virtual void DisableStrideLink() = 0;
};

} // namespace Ruvadi::Device
