#pragma once
// Whether the tracker can obtain the player's location while the app is in the background. Main thread.

namespace Corvane::Platform::StrideLink
{

class ILocationService
{
public:
    virtual ~ILocationService() = default;
    [[nodiscard]] virtual bool LocationDataIsAvailableInBackground() = 0;
};

} // namespace Corvane::Platform::StrideLink
