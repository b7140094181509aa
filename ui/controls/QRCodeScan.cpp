/*
 * Runs one decode on its own thread and passes the outcome back through a shared slot. The thread
 * fills the text or the failure, frees its inputs and then sets the finished flag; the take
 * methods return nothing before that flag is seen. The joiner keeps abandoned scans alive until
 * their threads can be joined.
 */
#include "ui/controls/QRCodeScan.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace Ruvadi::UI::Controls
{
namespace
{

std::atomic<int> s_running{0};

} // namespace

QRCodeScan::QRCodeScan(std::vector<Engine::Color32> pixels, std::int32_t width, std::int32_t height, Decoder decode)
{
    // Counted before the thread exists, so its decrement cannot come first.
    s_running.fetch_add(1, std::memory_order_relaxed);
    m_thread = std::thread(
        [slot = m_slot, pixels = std::move(pixels), width, height, decode = std::move(decode)]() mutable
        {
            try
            {
                if (decode)
                    slot->text = decode(std::span<const Engine::Color32>(pixels), width, height);
            }
            catch (const std::exception& failure)
            {
                // An exception that left the thread function would end the process, so it becomes
                // a failure text.
                slot->text.reset();
                slot->failure = failure.what();
            }
            catch (...)
            {
                slot->text.reset();
                slot->failure = "unknown exception";
            }
            // The frame and the decoder go with the thread's work, before it reports the end.
            std::vector<Engine::Color32>().swap(pixels);
            decode = nullptr;
            // Pairs with the acquire load in Finished: a reader that sees true also sees the
            // completed text and failure.
            slot->finished.store(true, std::memory_order_release);
            s_running.fetch_sub(1, std::memory_order_acq_rel);
        });
}

QRCodeScan::~QRCodeScan()
{
    Join();
}

bool QRCodeScan::Finished() const
{
    return m_slot->finished.load(std::memory_order_acquire);
}

void QRCodeScan::Join()
{
    // Joining twice would throw, so a scan already joined by its holder passes through the
    // destructor unharmed.
    if (m_thread.joinable())
        m_thread.join();
}

std::optional<std::string> QRCodeScan::TakeResult()
{
    if (!Finished())
        return std::nullopt;
    // The exchange leaves the slot's optional empty, where a plain move would leave it holding a
    // moved-from string.
    return std::exchange(m_slot->text, std::nullopt);
}

std::string QRCodeScan::TakeFailure()
{
    if (!Finished())
        return {};
    return std::exchange(m_slot->failure, std::string());
}

int QRCodeScan::Running()
{
    return s_running.load(std::memory_order_acquire);
}

QRCodeScanJoiner::~QRCodeScanJoiner()
{
    m_scans.clear(); // each scan joins its thread
}

void QRCodeScanJoiner::Adopt(std::unique_ptr<QRCodeScan> scan)
{
    JoinFinished();
    if (scan != nullptr)
        m_scans.push_back(std::move(scan));
}

void QRCodeScanJoiner::JoinFinished()
{
    // Erasing a scan joins its thread, which here has at most its last few steps to go.
    std::erase_if(m_scans, [](const std::unique_ptr<QRCodeScan>& scan) { return scan->Finished(); });
}

} // namespace Ruvadi::UI::Controls
