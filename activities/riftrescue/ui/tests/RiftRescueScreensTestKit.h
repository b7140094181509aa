#pragma once
// Doubles for the rift rescue screens' tests: the element registry and frame loop the elements need, a UI manager
// whose current screen the test sets, an empty text manager for the keys, the player's "Charge" and what the screens
// send (the encounter lookups and the encounter manager are the map entity screens' doubles). Test-only; main thread.

#include "activities/api/RiftRescueEvents.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "map/api/EntityInteraction.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/SettableClock.h"
#include "ui/framework/text/TextManager.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Activities::RiftRescue::UI::Testing
{

// The player's "Charge" record; none until Hold is called.
class ChargeInventory final : public State::Testing::ReadOnlyInventory
{
public:
    // Sets the quantity and tells the listeners, as a reply's delta would.
    void Hold(std::int32_t charges)
    {
        Charges.emplace();
        Charges->RefViId = "Charge";
        Charges->Quantity = charges;
        Core::StaticCh<State::EvtInventoryUpdated>::Send(State::EvtInventoryUpdated{});
    }
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerVaultItem>() || !Charges || key != "Charge")
            return std::nullopt;
        return Protocol::RefTo(*Charges);
    }

    std::optional<Protos::Inventory::PlayerVaultItem> Charges;
};

// What the screens sent to the others.
struct Sent
{
    int Starts = 0;
    int Stops = 0;
    int Resolves = 0;
    std::vector<std::string> Declined; // the spawn ids of EvtRiftRescueStartDeclined, in order
    Core::ChList Subscriptions = [this]
    {
        auto list = Core::StaticCh<Activities::EvtRiftRescueStart>::Subscribe([this](const auto&) { ++Starts; });
        list.Move(Core::StaticCh<Map::EntityStopInteraction>::Subscribe([this](const auto&) { ++Stops; }));
        list.Move(
            Core::StaticCh<Activities::EvtRiftRescueRequestResolve>::Subscribe([this](const auto&) { ++Resolves; }));
        list.Move(Core::StaticCh<Activities::EvtRiftRescueStartDeclined>::Subscribe(
            [this](const Activities::EvtRiftRescueStartDeclined& evt) { Declined.push_back(evt.SpawnId); }));
        return list;
    }();
};

// The services every screen element and controller here needs: the map entity screens' stage, the texts, the
// player's charges and what was sent.
struct ScreenStage
{
    Map::Screens::Testing::ElementStage Elements;
    Ruvadi::UI::Framework::Text::TextManager Texts; // no table: every text shows its key
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore TextsSwap =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(Texts);
    Ruvadi::UI::Framework::Testing::SettableClock Clock; // a started tween's watch reads it
    Core::Singleton<State::IClockManager>::Restore ClockSwap = Core::Singleton<State::IClockManager>::Temp(Clock);
    ChargeInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    Sent Events;

    // The top of the screen stack is this screen.
    void Show(std::string screenId)
    {
        Elements.Ui.Current = std::make_shared<Ruvadi::UI::Framework::UIScreenData>(
            std::move(screenId), Ruvadi::UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, "");
    }
};

} // namespace Ruvadi::Activities::RiftRescue::UI::Testing
