#pragma once
// The settings that IapManagerComponent::Initialize takes; the caller makes one for the call. The library has no
// setting of its own yet: the object keeps the facade's signature stable when one arrives.

namespace Corvane::Platform::InAppPurchases
{

struct IapSettings
{
};

} // namespace Corvane::Platform::InAppPurchases
