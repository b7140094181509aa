// The inbox screen's refresh and its countdown rows, against the real template and inventory managers.
// InboxRefreshOverOverflowMessages: one refresh (news, messages, overflow and read tabs) over 200 vault-overflow
// messages (claim open, claim over, consumed), the rows already made, so the refresh is the tab rules plus every
// row's refill. InboxCountdownFrame: one frame of the frame loop while 50 rows count their open claims down (each
// row reads its record and writes its timer text).

#include "core/Singleton.h"
#include "device/api/INewsfeedManager.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"
#include "social/inbox/InboxController.h"
#include "state/tests/FakeMessageManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{

namespace Inbox = Ruvadi::Social::Inbox;
namespace Testing = Ruvadi::State::Testing;
using Plexo::Newsfeed::NewsArticle;
using Ruvadi::Core::Singleton;
using Ruvadi::Protos::Inventory::RuvadiInventoryItemProto;
using VaultOverflowKind = Ruvadi::Protos::Inventory::Messages::VaultOverflowMessage;

constexpr std::int64_t kNowMs = 1'700'000'000'000;

class NoNews final : public Ruvadi::Device::INewsfeedManager
{
public:
    [[nodiscard]] bool IsPlexoEnabled() const override { return true; }
    void RegisterFetchCallback(FetchCallback) override {}
    void UnregisterFetchCallback(const FetchCallback&) override {}
    std::shared_ptr<const NewsArticle> GetUnreadInAppMessage() override { return nullptr; }
    [[nodiscard]] std::optional<std::vector<NewsArticle>> NewsFeed() const override { return std::nullopt; }
};

// Message i: claim open, claim over or consumed in turn (`allOpen`: every claim open), two vault items each.
struct Fixture
{
    Fixture(int count, bool allOpen)
    {
        Screens.Clock->Seconds = static_cast<std::uint64_t>(kNowMs / 1000);
        std::vector<Corvane::Platform::Internal::Protos::InventoryItemProto> held;
        for (int i = 0; i < count; ++i)
        {
            const int kind = allOpen ? 0 : i % 3;
            RuvadiInventoryItemProto record;
            auto& message = record.MutableClientMessage();
            message.Id = "overflow-" + std::to_string(i);
            message.Expiry = kNowMs + 86'400'000;
            message.TimeStamp = kNowMs - i;
            message.Consumed = kind == 2;
            auto& overflow = message.MutableVaultOverflow();
            overflow.ClaimExpiry = static_cast<std::uint64_t>(kind == 1 ? kNowMs - 1 : kNowMs + 3'600'000);
            for (const char* item : {"Medkit", "Credits"})
            {
                Ruvadi::Protos::Inventory::Messages::ClientMessageItem entry;
                entry.MutablePlayerVaultItem().RefViId = item;
                entry.MutablePlayerVaultItem().Quantity = 2;
                overflow.Items.push_back(std::move(entry));
            }
            Messages->Add(VaultOverflowKind::kMessageInfo, message.Id);
            held.push_back(Testing::Entry(record));
        }
        (void)Stage.Apply(std::move(held));
    }

    Ruvadi::UI::Screens::Testing::ScreenStage Screens;
    Testing::ManagerStage Stage;
    std::shared_ptr<Testing::FakeMessageManager> Messages = std::make_shared<Testing::FakeMessageManager>();
    Singleton<Ruvadi::State::IMessageManager>::Restore MessagesSwap =
        Singleton<Ruvadi::State::IMessageManager>::Temp(Messages);
    std::shared_ptr<NoNews> News = std::make_shared<NoNews>();
    Singleton<Ruvadi::Device::INewsfeedManager>::Restore NewsSwap =
        Singleton<Ruvadi::Device::INewsfeedManager>::Temp(News);
};

void InboxRefreshOverOverflowMessages(benchmark::State& state)
{
    const auto count = static_cast<int>(state.range(0));
    Fixture fixture(count, false);
    Inbox::InboxController inbox; // its first refresh makes the rows
    for (auto _ : state)
        inbox.UpdateInfo();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["overflow_rows"] = static_cast<double>(inbox.RowCount(Inbox::InboxTabs::OVERFLOW));
    state.counters["read_rows"] = static_cast<double>(inbox.RowCount(Inbox::InboxTabs::READ));
}
BENCHMARK(InboxRefreshOverOverflowMessages)->Arg(200)->Unit(benchmark::kMicrosecond);

void InboxCountdownFrame(benchmark::State& state)
{
    const auto rows = static_cast<int>(state.range(0));
    Fixture fixture(rows, true);
    Inbox::InboxController inbox;
    for (auto _ : state)
        fixture.Screens.Loop.Frame(0.016f);
    state.SetItemsProcessed(state.iterations() * rows);
    int counting = 0;
    for (const auto& row : inbox.MessageRows(Inbox::InboxTabs::OVERFLOW))
        counting += row->CountingDown() ? 1 : 0;
    state.counters["counting_rows"] = counting;
}
BENCHMARK(InboxCountdownFrame)->Arg(50)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
