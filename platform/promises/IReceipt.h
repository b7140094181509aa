#pragma once
// A one-shot clean-up handle of the pooled promise library: the holder calls Complete once when done.

namespace Corvane::Platform::Promises
{

class IReceipt
{
public:
    virtual ~IReceipt() = default;
    virtual void Complete() = 0;
    [[nodiscard]] virtual bool Completed() const = 0;
};

} // namespace Corvane::Platform::Promises
