#pragma once
// A completion callback with a flag, of the callback promise library (not pooled). Every Complete sets the flag
// and calls the callback. Empty is one shared receipt that does nothing.

#include "platform/promises/callback/ICompletable.h"
#include "platform/promises/callback/PromiseErrors.h"

#include <functional>

namespace Corvane::Platform::Promises::Callback
{

class IReceipt : public ICompletable
{
public:
    virtual void Complete() = 0;
};

class Receipt final : public IReceipt
{
public:
    explicit Receipt(std::function<void()> onComplete) : m_onComplete(std::move(onComplete))
    {
        if (!m_onComplete)
            throw ArgumentNullException("onComplete");
    }
    void Complete() override
    {
        m_completed = true;
        m_onComplete();
    }
    [[nodiscard]] bool Completed() const override { return m_completed; }

    static Receipt Empty;

private:
    std::function<void()> m_onComplete;
    bool m_completed = false;
};

} // namespace Corvane::Platform::Promises::Callback
