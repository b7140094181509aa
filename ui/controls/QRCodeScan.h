#pragma once
// One decode of a camera frame on a thread of its own, and the runtime's joiner of scans that their scanner gave up.
// The scan owns its copy of the frame and shares only its result slot with the thread; whoever holds the scan (the
// scanner control on the main thread, or the joiner) reads the slot once Finished() says so, and the slot outlives
// both sides, so a scanner that goes during a decode leaves nothing for the thread to write into.
//
//     auto scan = std::make_unique<QRCodeScan>(camera.GetPixels32(), width, height, decode);   // thread starts
//     if (scan->Finished()) { scan->Join(); auto text = scan->TakeResult(); }                 // main thread, later
//     runtime.Extension<QRCodeScanJoiner>().Adopt(std::move(scan));                           // or give it up

#include "engine/Color32.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::Engine
{
class Runtime;
}

namespace Ruvadi::UI::Controls
{

class QRCodeScan
{
public:
    // Runs on the scan thread: the text of a code in the frame (RGBA pixels, rows from the top), or none.
    using Decoder = std::function<std::optional<std::string>(std::span<const Engine::Color32> pixels,
                                                             std::int32_t width, std::int32_t height)>;

    // Takes the frame and starts the thread at once.
    QRCodeScan(std::vector<Engine::Color32> pixels, std::int32_t width, std::int32_t height, Decoder decode);
    // Joins the thread (waits for a decode in flight).
    ~QRCodeScan();
    QRCodeScan(const QRCodeScan&) = delete;
    QRCodeScan& operator=(const QRCodeScan&) = delete;

    // Whether the decode has ended (its result is in the slot). Any thread.
    [[nodiscard]] bool Finished() const;
    // Waits for the thread to end.
    void Join();
    // The decoded text once Finished (none: no code, or the decoder failed); the slot is empty afterwards.
    [[nodiscard]] std::optional<std::string> TakeResult();
    // Why the decoder failed (it threw), empty when it did not.
    [[nodiscard]] std::string TakeFailure();

    // Scan threads that have not yet ended, over the whole process (a diagnostic; no behaviour reads it).
    [[nodiscard]] static int Running();

private:
    // The one thing the thread writes; shared by ownership, so it lives as long as either side needs it.
    struct Slot
    {
        std::optional<std::string> text;
        std::string failure;
        std::atomic<bool> finished{false}; // set last, with release order: the fields above are complete then
    };

    std::shared_ptr<Slot> m_slot = std::make_shared<Slot>();
    std::thread m_thread;
};

// Holds the scans that their scanner stopped or left while they were decoding, joins each once it has ended and the
// rest when the runtime goes, so a stop never waits for a decode on the main thread and no thread outlives the run.
// One per runtime (Runtime::Extension); main thread only.
class QRCodeScanJoiner
{
public:
    QRCodeScanJoiner() = default;
    explicit QRCodeScanJoiner(Engine::Runtime& /*runtime*/) {}
    ~QRCodeScanJoiner();
    QRCodeScanJoiner(const QRCodeScanJoiner&) = delete;
    QRCodeScanJoiner& operator=(const QRCodeScanJoiner&) = delete;

    // Takes a scan whose result nobody will read (it is dropped).
    void Adopt(std::unique_ptr<QRCodeScan> scan);
    // Joins and frees the scans that have ended.
    void JoinFinished();
    [[nodiscard]] std::size_t Held() const { return m_scans.size(); }

private:
    std::vector<std::unique_ptr<QRCodeScan>> m_scans;
};

} // namespace Ruvadi::UI::Controls
