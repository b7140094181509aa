// One scan on its own thread: the result crosses over through the scan's slot only, the thread works on its own
// copy of the frame, a failing decoder is reported, and a scan given up during its decode is joined by the joiner
// without anyone reading it. Depends on nothing but the standard library, so it also runs under ThreadSanitizer.

#include "ui/controls/QRCodeScan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Engine::Color32;

// Polls until the condition holds, for at most 30 s (generous: only a broken scan takes that long).
template <typename F> bool PollUntil(F&& condition)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A decoder that holds its thread until opened (or 30 s pass) and says when it has entered.
class Gate
{
public:
    QRCodeScan::Decoder Decoder(std::string answer)
    {
        return [this, answer](std::span<const Color32>, std::int32_t, std::int32_t) -> std::optional<std::string>
        {
            std::unique_lock lock(m_lock);
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_open; });
            return answer;
        };
    }
    bool WaitEntered()
    {
        std::unique_lock lock(m_lock);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_entered; });
    }
    void Open()
    {
        std::lock_guard lock(m_lock);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
};

std::vector<Color32> Frame(int width, int height, Color32 colour)
{
    return std::vector<Color32>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), colour);
}

TEST(QRCodeScan, TheTextCrossesOverOnceTheDecodeEnded)
{
    Gate gate;
    QRCodeScan scan(Frame(4, 3, {1, 2, 3, 255}), 4, 3, gate.Decoder("code text"));
    ASSERT_TRUE(gate.WaitEntered());
    EXPECT_FALSE(scan.Finished());
    EXPECT_EQ(scan.TakeResult(), std::nullopt) << "nothing is read before the end";
    EXPECT_GE(QRCodeScan::Running(), 1);
    gate.Open();
    ASSERT_TRUE(PollUntil([&] { return scan.Finished(); }));
    scan.Join();
    EXPECT_EQ(scan.TakeResult(), std::optional<std::string>("code text"));
    EXPECT_EQ(scan.TakeResult(), std::nullopt) << "the slot is empty once taken";
    EXPECT_EQ(scan.TakeFailure(), "");
}

TEST(QRCodeScan, TheThreadDecodesItsOwnCopyOfTheFrame)
{
    std::vector<Color32> frame = Frame(5, 2, {10, 20, 30, 255});
    std::atomic<std::size_t> seenPixels{0};
    std::atomic<int> seenSize{0};
    std::atomic<bool> allOriginal{false};
    auto scan = std::make_unique<QRCodeScan>(
        frame, 5, 2,
        [&](std::span<const Color32> pixels, std::int32_t width, std::int32_t height) -> std::optional<std::string>
        {
            seenPixels = pixels.size();
            seenSize = width * 100 + height;
            bool original = true;
            for (Color32 pixel : pixels)
                original = original && pixel == Color32{10, 20, 30, 255};
            allOriginal = original;
            return std::nullopt;
        });
    // The caller's frame changes while the thread may be reading: the thread has its own.
    for (Color32& pixel : frame)
        pixel = {0, 0, 0, 0};
    ASSERT_TRUE(PollUntil([&] { return scan->Finished(); }));
    scan->Join();
    EXPECT_EQ(seenPixels.load(), 10U);
    EXPECT_EQ(seenSize.load(), 502);
    EXPECT_TRUE(allOriginal.load());
    EXPECT_EQ(scan->TakeResult(), std::nullopt);
}

TEST(QRCodeScan, ADecoderThatThrowsIsReportedWithoutAText)
{
    QRCodeScan scan(Frame(2, 2, {}), 2, 2,
                    [](std::span<const Color32>, std::int32_t, std::int32_t) -> std::optional<std::string>
                    { throw std::runtime_error("decoder broke"); });
    ASSERT_TRUE(PollUntil([&] { return scan.Finished(); }));
    EXPECT_EQ(scan.TakeFailure(), "decoder broke");
    EXPECT_EQ(scan.TakeResult(), std::nullopt);
}

TEST(QRCodeScan, AScanGivenUpDuringItsDecodeIsJoinedByTheJoinerAndNeverRead)
{
    const int runningBefore = QRCodeScan::Running();
    Gate gate;
    QRCodeScanJoiner joiner;
    {
        auto scan = std::make_unique<QRCodeScan>(Frame(3, 3, {}), 3, 3, gate.Decoder("late"));
        ASSERT_TRUE(gate.WaitEntered());
        joiner.Adopt(std::move(scan)); // returns at once: the decode is still running
    }
    EXPECT_EQ(joiner.Held(), 1U);
    joiner.JoinFinished();
    EXPECT_EQ(joiner.Held(), 1U) << "a scan still decoding is kept";
    gate.Open();
    ASSERT_TRUE(PollUntil([&] { return QRCodeScan::Running() == runningBefore; }));
    joiner.JoinFinished();
    EXPECT_EQ(joiner.Held(), 0U);
}

TEST(QRCodeScan, TheJoinerWaitsForItsScansWhenItGoes)
{
    const int runningBefore = QRCodeScan::Running();
    Gate gate;
    {
        QRCodeScanJoiner joiner;
        joiner.Adopt(std::make_unique<QRCodeScan>(Frame(1, 1, {}), 1, 1, gate.Decoder("x")));
        ASSERT_TRUE(gate.WaitEntered());
        std::thread opener([&] { gate.Open(); });
        opener.join();
    } // the joiner's end joins the scan
    EXPECT_EQ(QRCodeScan::Running(), runningBefore);
}

} // namespace
} // namespace Ruvadi::UI::Controls
