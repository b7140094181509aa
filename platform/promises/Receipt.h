#pragma once
// A pooled one-shot clean-up handle: a service hands it out with a result or a registration, the holder calls
// Complete once and the service's clean-up runs. The receipt then goes back to its pool at once; a Complete
// through a handle of an earlier use is reported and ignored, so it never runs another holder's clean-up.
//
//     auto receipt = Receipt::Create([this] { RemoveListener(id); });
//     ...
//     receipt.Complete();
//
// Main thread only.

#include "platform/promises/IReceipt.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvane::Platform::Promises
{

namespace Internal
{
class ReceiptCore;
}

class Receipt final : public IReceipt
{
public:
    Receipt() = default;
    [[nodiscard]] static Receipt Create(std::function<void()> onComplete);

    // Runs the clean-up (a throw is logged, and the receipt is pooled all the same).
    void Complete() override;
    [[nodiscard]] bool Completed() const override;

    [[nodiscard]] const void* Identity() const { return m_core.get(); }
    [[nodiscard]] static std::size_t PoolSize();

private:
    Receipt(std::shared_ptr<Internal::ReceiptCore> core, std::uint32_t gen);

    std::shared_ptr<Internal::ReceiptCore> m_core;
    std::uint32_t m_generation = 0;
};

} // namespace Corvane::Platform::Promises
