#pragma once
// A type that transfers itself through an IXfer: X hands every field, always in the same order, to the transfer.

namespace Ruvadi::Core::Xfer
{

class IXfer;

class IXferable
{
public:
    virtual ~IXferable() = default;
    virtual void X(IXfer& xfer) = 0;
};

} // namespace Ruvadi::Core::Xfer
