#pragma once
// A part of the content system stepped once per frame while it is registered (AssetTable::AddUpdateReceiver): a
// running bundle download watching for stalls. Main thread only.

namespace Ruvadi::Engine
{

class IUpdateReceiver
{
public:
    virtual ~IUpdateReceiver() = default;
    virtual void Update(float unscaledDeltaTime) = 0;
};

} // namespace Ruvadi::Engine
