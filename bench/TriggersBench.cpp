// The trigger bus and the QR service. ActivateTrigger with 10 listeners that each queue one interruption, which the
// queue then plays (each ends inside its own start), against calling the same 10 listeners directly and starting
// each one's interruption at once: the difference is the bus's own cost. Writing a 64-character text as a code (goal:
// under 5 ms), and reading a 1280 x 720 camera frame on a scan thread of its own (goal: under 60 ms), with the code
// in it (found at the first attempt) and without (both attempts).

#include "boot/services/QRCodeManager.h"
#include "boot/tests/BootTestServices.h"
#include "core/Singleton.h"
#include "engine/Texture2D.h"
#include "state/rules/IInterruption.h"
#include "state/rules/ITriggerListener.h"
#include "state/rules/InterruptManager.h"
#include "state/rules/TriggerManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace
{

using namespace Ruvadi;
using State::Rules::IInterruption;
using State::Rules::InterruptionComplete;
using State::Rules::InterruptionCompleteEvent;

constexpr int kListeners = 10;

// The QR service registers itself as a system: here with a system manager that only records it.
struct RecordedSystems
{
    Boot::Testing::RecordingSystemManager Systems;
    Core::Singleton<Core::ISystemManager>::Restore Swap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
};

// Ends inside its own start, as a skipped cinematic does.
class InstantInterruption final : public IInterruption
{
public:
    InstantInterruption(std::string id, int priority, int& played)
        : m_id(std::move(id)), m_priority(priority), m_played(played)
    {
    }
    std::string Id() const override { return m_id; }
    int Priority() const override { return m_priority; }
    void StartInterruption() override
    {
        ++m_played;
        m_complete.Raise();
    }
    CompleteToken AddOnInterruptionComplete(InterruptionComplete handler) override
    {
        return m_complete.Add(std::move(handler));
    }
    void RemoveOnInterruptionComplete(CompleteToken token) override { m_complete.Remove(token); }
    void Dispose() override {}

private:
    std::string m_id;
    int m_priority;
    int& m_played;
    InterruptionCompleteEvent m_complete;
};

// Queues one interruption with the queue it is given, or starts it at once without one.
class QueueingListener final : public State::Rules::ITriggerListener
{
public:
    QueueingListener(int index, State::Rules::IInterruptManager* queue, int& played)
        : m_id("cine_" + std::to_string(index)), m_priority(index % 3), m_queue(queue), m_played(played)
    {
    }
    void TriggerAction(const Protos::Common::TriggerProto&) override
    {
        auto interruption = std::make_shared<InstantInterruption>(m_id, m_priority, m_played);
        if (m_queue != nullptr)
            m_queue->AddInterruption(std::move(interruption));
        else
            interruption->StartInterruption();
    }

private:
    std::string m_id;
    int m_priority;
    State::Rules::IInterruptManager* m_queue;
    int& m_played;
};

Protos::Common::TriggerProto WaveBegin()
{
    Protos::Common::TriggerProto trigger;
    trigger.MutableCombatTrigger().MutableOnWaveBegin().WaveNumberToCompare = 2;
    return trigger;
}

void ActivateTriggerThroughTheBus(benchmark::State& state)
{
    auto queue = std::make_shared<State::Rules::InterruptManager>();
    auto swap = Core::Singleton<State::Rules::IInterruptManager>::Temp(queue);
    State::Rules::TriggerManager bus;
    int played = 0;
    std::vector<std::unique_ptr<QueueingListener>> listeners;
    for (int i = 0; i < kListeners; ++i)
    {
        listeners.push_back(std::make_unique<QueueingListener>(i, queue.get(), played));
        bus.RegisterTriggerAction(Protos::Common::TriggerProto::TriggerTypeOneofCase::CombatTrigger, *listeners.back());
    }
    const auto trigger = WaveBegin();
    for (auto _ : state)
    {
        bus.ActivateTrigger(trigger);
        benchmark::DoNotOptimize(played);
    }
    if (played != static_cast<int>(state.iterations()) * kListeners)
        state.SkipWithError("not every interruption was played");
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(ActivateTriggerThroughTheBus);

void CallTheListenersDirectly(benchmark::State& state)
{
    int played = 0;
    std::vector<std::unique_ptr<QueueingListener>> listeners;
    for (int i = 0; i < kListeners; ++i)
        listeners.push_back(std::make_unique<QueueingListener>(i, nullptr, played));
    const auto trigger = WaveBegin();
    for (auto _ : state)
    {
        for (auto& listener : listeners)
            listener->TriggerAction(trigger);
        benchmark::DoNotOptimize(played);
    }
    state.SetItemsProcessed(state.iterations() * kListeners);
}
BENCHMARK(CallTheListenersDirectly);

void EncodeQrCode64(benchmark::State& state)
{
    const RecordedSystems systems;
    Boot::Services::QRCodeManager qr;
    const std::string text = "ruvadi:friend:0123456789abcdef0123456789abcdef0123456789abcdef";
    for (auto _ : state)
    {
        auto texture = qr.GenerateQRCode(text.substr(0, 64));
        benchmark::DoNotOptimize(texture);
    }
    state.SetBytesProcessed(state.iterations() * 64);
}
BENCHMARK(EncodeQrCode64)->Unit(benchmark::kMicrosecond);

// A 1280 x 720 grey frame, with (range 1) or without (range 0) a code on a white card in it, scaled up twice.
std::vector<Engine::Color32> CameraFrame(bool withCode)
{
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    std::vector<Engine::Color32> frame(static_cast<std::size_t>(kWidth) * kHeight, Engine::Color32{110, 120, 115, 255});
    if (!withCode)
        return frame;
    const RecordedSystems systems;
    Boot::Services::QRCodeManager writer;
    const auto code = writer.GenerateQRCode("ruvadi:teamup:4F2A-77C1-9B0D");
    constexpr int kSide = Boot::Services::QRCodeManager::kSide;
    constexpr int kLeft = 360;
    constexpr int kTop = 80;
    for (int y = -24; y < 2 * kSide + 24; ++y)
        for (int x = -24; x < 2 * kSide + 24; ++x)
        {
            const bool inside = x >= 0 && y >= 0 && x < 2 * kSide && y < 2 * kSide;
            frame[static_cast<std::size_t>((kTop + y) * kWidth + kLeft + x)] =
                inside ? code->GetPixel(x / 2, y / 2) : Engine::Color32{250, 250, 250, 255};
        }
    return frame;
}

void DecodeCameraFrameOnAScanThread(benchmark::State& state)
{
    const RecordedSystems systems;
    Boot::Services::QRCodeManager qr;
    const bool withCode = state.range(0) != 0;
    const auto frame = CameraFrame(withCode);
    std::optional<std::string> text;
    for (auto _ : state)
    {
        std::thread([&] { text = qr.ProcessQRCodeImage(frame, 1280, 720); }).join();
        benchmark::DoNotOptimize(text);
    }
    if (text.has_value() != withCode)
        state.SkipWithError("the frame did not read as expected");
    state.SetItemsProcessed(state.iterations());
}
// Real time: the work is on the scan thread, not the one that measures CPU time.
BENCHMARK(DecodeCameraFrameOnAScanThread)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
