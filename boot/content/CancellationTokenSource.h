#pragma once
// A caller's way to call off a load: it requests cancellation, the load reads the request on completion. Reading
// a disposed source fails, as it does on the platform. Main thread only.

#include <stdexcept>

namespace Ruvadi::Boot::Content
{

class CancellationTokenSource
{
public:
    void Cancel() { m_cancelled = true; }
    // Throws std::logic_error once the source is disposed.
    [[nodiscard]] bool IsCancellationRequested() const
    {
        if (m_disposed)
            throw std::logic_error("the cancellation source has been disposed");
        return m_cancelled;
    }
    void Dispose() { m_disposed = true; }
    [[nodiscard]] bool IsDisposed() const { return m_disposed; }

private:
    bool m_cancelled = false;
    bool m_disposed = false;
};

} // namespace Ruvadi::Boot::Content
