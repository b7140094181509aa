#pragma once
// Anything that can be polled for being done.

namespace Corvane::Platform::Promises::Callback
{

class ICompletable
{
public:
    virtual ~ICompletable() = default;
    [[nodiscard]] virtual bool Completed() const = 0;
};

} // namespace Corvane::Platform::Promises::Callback
