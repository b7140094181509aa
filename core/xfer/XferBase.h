#pragma once
// The failure bookkeeping shared by the concrete transfers: the first recorded failure wins.

#include "core/xfer/IXfer.h"

namespace Ruvadi::Core::Xfer
{

class XferBase : public IXfer
{
public:
    [[nodiscard]] const std::optional<Core::Error>& Failure() const override { return m_failure; }
    void Fail(Core::Error error) override
    {
        if (!m_failure)
            m_failure = std::move(error);
    }

private:
    std::optional<Core::Error> m_failure;
};

} // namespace Ruvadi::Core::Xfer
