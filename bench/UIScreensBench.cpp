// The key panel's countdown: one frame of the loop with the panel visible, the countdown ticking and the timer text
// written, against one frame of an empty loop. The key manager answers from fixed figures with a next key a year
// away, so no frame asks for an update; the timer text changes once a second of frame time, as on a device.
//
// The in-game link parser over links from 64 bytes to 64 KiB: pairs of a short key and value, as a toast or an
// outside link carries them, so the time should grow in step with the length (the complexity fit reports it).
//
// The map's pacing check: a popup scan and a toast check over 1,000 client messages of mixed kinds, against sorting
// the same ids once (the goal: the check under a millisecond).
//
// The badge refresh: over 2,000 badge messages of ten features, a numerical badge counting ten requirements and the
// badge displays' refresh of the ten features with 50 displays, against one pass that reads each message from the
// inventory (the goal: the refresh under 2 ms).

#include "bench/TakingTurns.h"
#include "core/StaticCh.h"
#include "core/UpdateManager.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "state/ClockManager.h"
#include "state/KeyManager.h"
#include "state/MessageManager.h"
#include "state/api/EvtOpenKeyCollect.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/screens/BadgeDisplayManager.h"
#include "ui/screens/BadgeSubController.h"
#include "ui/screens/KeyScreenController.h"
#include "ui/screens/PopupManager.h"
#include "ui/screens/ToastManager.h"
#include "ui/screens/api/NavigationUtils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace Ruvadi;
using namespace std::chrono_literals;
namespace Rpc = Protos::Rpc;

constexpr float kFrameSeconds = 1.0F / 60;

// Answers from fixed figures; the first tracker update succeeds at once.
class FixedKeys final : public State::IKeyManager
{
public:
    void UpdateAllFreeKeysTrackers(UpdateSuccess onSuccess, Failure) override
    {
        ++Updates;
        onSuccess(Rpc::UpdateAllowanceTrackerByIdResponseProto{});
    }
    void CollectFreeKeysByTrackerId(std::string_view, CollectSuccess, Failure) override {}
    [[nodiscard]] std::int32_t GetNumFreeKeysAvailable() const override { return 2; }
    [[nodiscard]] std::chrono::milliseconds GetTimeUntilNextFreeKey() const override { return 24h * 365; }
    int Updates = 0;
};

// The key panel opened over five keys held of ten, its countdown in the fake frame loop.
struct OpenPanel
{
    OpenPanel()
    {
        stage.SetTemplates({State::Testing::Envelope("VT_Keys", [](Protos::Gmt::RuvadiGMTProto& e)
                                                     { e.MutableVaultType().SoftLimit = 10; })});
        Protos::Inventory::RuvadiInventoryItemProto item;
        item.MutablePlayerVaultItem().RefViId = "Key_Briefcase_Default";
        item.MutablePlayerVaultItem().Quantity = 5;
        (void)stage.Apply({State::Testing::Entry(item)});
        controller = std::make_unique<UI::Screens::KeyScreenController>();
        Core::StaticCh<State::EvtOpenKeyCollect>::Send(State::EvtOpenKeyCollect{});
    }
    ~OpenPanel() { controller.reset(); }
    OpenPanel(const OpenPanel&) = delete;
    OpenPanel& operator=(const OpenPanel&) = delete;

    Core::Testing::RecordingSystems systems;
    Core::Singleton<Core::ISystemManager>::Restore systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    UI::Framework::Testing::ListingRegistry registry;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    State::Testing::ManagerStage stage;
    Core::Testing::FakeFrameLoop loop;
    FixedKeys keys;
    Core::Singleton<State::IKeyManager>::Restore keysSwap = Core::Singleton<State::IKeyManager>::Temp(keys);
    std::unique_ptr<UI::Screens::KeyScreenController> controller;
};

void CountdownFramePaired(benchmark::State& state)
{
    OpenPanel panel;
    Core::UpdateManager::Impl empty;
    if (!panel.controller->CountdownRunning() || !panel.controller->Main().Visible())
    {
        state.SkipWithError("the panel is not open with its countdown running");
        return;
    }
    const auto before = panel.controller->TimeUntilNextKey();
    std::int64_t frames = 0;
    Bench::TakeTurns(
        state, "panel_ns",
        [&]
        {
            panel.loop.Frame(kFrameSeconds);
            ++frames;
        },
        "empty_ns", [&] { empty.Pass(kFrameSeconds); }, {.Chunk = 256, .UnitsPerSecond = 1e9});
    // Every frame must have ticked the countdown and none asked for an update.
    const auto ticked = before - panel.controller->TimeUntilNextKey();
    const auto expected = frames * State::FreeKeyCountdown::FrameMillis(kFrameSeconds);
    if (ticked != expected || panel.keys.Updates != 1 || panel.controller->Timer().Data()._text.empty())
        state.SkipWithError("the countdown did not tick once a frame");
}
BENCHMARK(CountdownFramePaired);

// A link of about `length` bytes: "ruvadi://" then pairs "kN=vN;" with distinct keys.
std::string LinkOfLength(std::int64_t length)
{
    std::string link = "ruvadi://";
    for (int i = 0; static_cast<std::int64_t>(link.size()) < length; ++i)
        link += "k" + std::to_string(i) + "=v" + std::to_string(i) + ";";
    return link;
}

void DeconstructSchemaByLength(benchmark::State& state)
{
    const std::string link = LinkOfLength(state.range(0));
    const auto parsed = UI::Screens::NavigationUtils::DeconstructSchema(link);
    if (!parsed || parsed->empty())
    {
        state.SkipWithError("the link does not parse");
        return;
    }
    for (auto _ : state)
    {
        auto parameters = UI::Screens::NavigationUtils::DeconstructSchema(link);
        benchmark::DoNotOptimize(parameters);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(link.size()));
    state.SetComplexityN(static_cast<std::int64_t>(link.size()));
    state.counters["pairs"] = static_cast<double>(parsed->size());
}
BENCHMARK(DeconstructSchemaByLength)->RangeMultiplier(4)->Range(64, 64 << 10)->Complexity(benchmark::oN);

// A popup scan and a toast check over 1,000 client messages of mixed kinds (badges, toasts scheduled later, vault
// notices: the last kind the popup order asks for, so the scan asks every kind), against sorting the same ids once.
// The popup manager and the toast manager read the real message manager over the real inventory.
struct MixedMessages
{
    static constexpr int kMessages = 1000;
    static constexpr std::int64_t kNowSeconds = 1'800'000'000;

    MixedMessages()
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (int i = 0; i < kMessages; ++i)
        {
            Protos::Inventory::RuvadiInventoryItemProto record;
            auto& message = record.MutableClientMessage();
            message.Id = "msg_" + std::to_string((i * 7919) % kMessages);
            message.TimeStamp = i;
            if (i % 10 < 5)
                message.MutableBadge().FeatureBadge = "VAULT";
            else if (i % 10 < 9)
            {
                auto& toast = message.MutableSimpleTextToast();
                toast.ToastType = "TOAST_QUEST_COMPLETED";
                toast.ScheduledTime = kNowSeconds + 3600; // due later: the check walks them all
            }
            else
                message.MutableVaultOverflowPopup();
            ids.push_back(message.Id);
            entries.push_back(State::Testing::Entry(record));
        }
        ok = stage.Apply(std::move(entries)) && messages.Startup(0) == Core::RepeatCall::Done;
    }
    ~MixedMessages() { messages.Dispose(); }
    MixedMessages(const MixedMessages&) = delete;
    MixedMessages& operator=(const MixedMessages&) = delete;

    Core::Testing::RecordingSystems systems;
    Core::Singleton<Core::ISystemManager>::Restore systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    State::Testing::ManagerStage stage;
    State::ClockManager clock{[] { return kNowSeconds * 1000; },
                              [](std::int64_t)
                              {
                                  return std::int64_t{0};
                              }};
    State::MessageManager messages;
    Core::Singleton<State::IMessageManager>::Restore messagesSwap =
        Core::Singleton<State::IMessageManager>::Temp(messages);
    Core::Singleton<State::IClockManager>::Restore clockSwap = Core::Singleton<State::IClockManager>::Temp(clock);
    UI::Screens::PopupManager popups;
    UI::Screens::ToastManager toasts{&messages, stage.Inventory.get(), &clock};
    std::vector<std::string> ids;
    bool ok = false;
};

void PopupScanAndToastCheckPaired(benchmark::State& state)
{
    MixedMessages fixture;
    if (!fixture.ok || !fixture.popups.HasContentToDisplay() || fixture.toasts.CheckForToasts() ||
        fixture.popups.GetPopupState() != UI::Framework::PopupState::IDLE)
    {
        state.SkipWithError("the fixture's messages are not waiting as set");
        return;
    }
    std::vector<std::string> sorted;
    bool anyToast = false;
    Bench::TakeTurns(
        state, "scan_ms",
        [&]
        {
            bool content = fixture.popups.HasContentToDisplay();
            anyToast = fixture.toasts.CheckForToasts() || anyToast;
            benchmark::DoNotOptimize(content);
        },
        "sort_ms",
        [&]
        {
            sorted = fixture.ids;
            std::sort(sorted.begin(), sorted.end());
            benchmark::DoNotOptimize(sorted.data());
        });
    if (anyToast)
        state.SkipWithError("a toast due later was shown");
}
BENCHMARK(PopupScanAndToastCheckPaired)->Unit(benchmark::kMillisecond);

// A display that only counts how often it is lit.
class CountingBadge final : public Ruvadi::UI::Screens::IBadgeableController
{
public:
    void SetBadgeStatus(bool status) override { lit += status ? 1 : 0; }
    int lit = 0;
};

struct BadgeMessages
{
    static constexpr int kMessages = 2000;
    static constexpr int kFeatures = 10;
    static constexpr int kDisplays = 50;
    static constexpr std::int64_t kNowSeconds = 1'800'000'000;

    static std::string Feature(int i) { return "FEATURE_" + std::to_string(i % kFeatures); }

    BadgeMessages()
    {
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> entries;
        for (int i = 0; i < kMessages; ++i)
        {
            Protos::Inventory::RuvadiInventoryItemProto record;
            auto& message = record.MutableClientMessage();
            message.Id = "badge_" + std::to_string(i);
            message.TimeStamp = i;
            auto& badge = message.MutableBadge();
            badge.FeatureBadge = Feature(i);
            badge.ContextualData = "item_" + std::to_string(i % 100);
            ids.push_back(message.Id);
            entries.push_back(State::Testing::Entry(record));
        }
        ok = stage.Apply(std::move(entries)) && messages.Startup(0) == Core::RepeatCall::Done;
        std::vector<UI::Screens::BadgeEntry> requirements;
        for (int f = 0; f < kFeatures; ++f)
        {
            requirements.push_back({.FeatureBadge = Feature(f), .Context = ""});
            features.push_back(Feature(f));
        }
        counter = std::make_unique<UI::Screens::BadgeSubController>(
            "badge", "Map_Controller", UI::Screens::UIBadgeStyle::Numerical, std::move(requirements),
            UI::Screens::BadgeSubController::Sources{
                .Messages = &messages, .Inventory = stage.Inventory.get(), .Clock = &clock});
        for (int d = 0; d < kDisplays; ++d)
        {
            auto display = std::make_shared<CountingBadge>();
            displays.push_back(display);
            const std::string feature = Feature(d);
            if (d % 2 == 0)
                manager.AddOrUpdateBadgeDisplay(feature, "item_" + std::to_string(d), display);
            else
                manager.AddFeatureBadgeDisplay(feature, "tab_" + std::to_string(d), display, std::nullopt);
        }
    }
    ~BadgeMessages() { messages.Dispose(); }
    BadgeMessages(const BadgeMessages&) = delete;
    BadgeMessages& operator=(const BadgeMessages&) = delete;

    Core::Testing::RecordingSystems systems;
    Core::Singleton<Core::ISystemManager>::Restore systemsSwap = Core::Singleton<Core::ISystemManager>::Temp(systems);
    UI::Framework::Testing::ListingRegistry registry;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore registrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(registry);
    Core::Testing::FakeFrameLoop loop;
    State::Testing::ManagerStage stage;
    State::ClockManager clock{[] { return kNowSeconds * 1000; },
                              [](std::int64_t)
                              {
                                  return std::int64_t{0};
                              }};
    State::MessageManager messages;
    UI::Screens::BadgeDisplayManager manager{&messages};
    std::unique_ptr<UI::Screens::BadgeSubController> counter;
    std::vector<std::shared_ptr<CountingBadge>> displays;
    std::vector<std::string> features;
    std::vector<std::string> ids;
    bool ok = false;
};

void BadgeRefreshPaired(benchmark::State& state)
{
    BadgeMessages fixture;
    if (!fixture.ok || fixture.counter->TotalBadgeCount() != BadgeMessages::kMessages)
    {
        state.SkipWithError("the fixture's badges are not waiting as set");
        return;
    }
    std::size_t contexts = 0;
    Bench::TakeTurns(
        state, "refresh_ms",
        [&]
        {
            fixture.counter->UpdateBadgeStatus();
            fixture.manager.UpdateBadges(fixture.features);
            benchmark::DoNotOptimize(fixture.counter->TotalBadgeCount());
        },
        "pass_ms",
        [&]
        {
            for (const std::string& id : fixture.ids)
                if (const auto* message = fixture.stage.Inventory->Get<Protos::Inventory::ClientMessageProto>(id))
                    contexts += message->Badge().ContextualData.size();
            benchmark::DoNotOptimize(contexts);
        });
    if (fixture.counter->TotalBadgeCount() != BadgeMessages::kMessages)
        state.SkipWithError("the badge count changed while refreshing");
}
BENCHMARK(BadgeRefreshPaired)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
