#pragma once
// Doubles for the rift rescue screens' tests: the element registry and frame loop the elements need, a UI manager
// whose current screen the test sets, the player's "Charge", encounter lookups by kind, the encounter manager's
// clears and what the screens send. Test-only; main thread.

#include "activities/api/RiftRescueEvents.h"
#include "combat/presentation/api/IEncounterHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "map/api/EntityInteraction.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IInventoryManager.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/api/UIScreenData.h"
#include "ui/framework/tests/ElementTestKit.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::RiftRescue::UI::Testing
{

// The screen stack's top, as the test sets it.
class ScreenUi final : public Ruvadi::UI::Framework::IUIManager
{
public:
    void Show(std::string screenId)
    {
        Current = std::make_shared<Ruvadi::UI::Framework::UIScreenData>(
            std::move(screenId), Ruvadi::UI::Framework::UIScreenData::ContextMap{}, true, std::nullopt, false, "");
    }
    void Pop(bool) override {}
    void Push(std::shared_ptr<Ruvadi::UI::Framework::UIScreenData>) override {}
    [[nodiscard]] std::shared_ptr<Ruvadi::UI::Framework::UIScreenData> CurrScreen() const override { return Current; }
    Core::Result<void> RegisterUIControl(Ruvadi::UI::Framework::IUIControl&,
                                         const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(Ruvadi::UI::Framework::IUIControl&) override {}
    [[nodiscard]] const Ruvadi::UI::Framework::ColorConfig* ColorConfig() const override { return nullptr; }
    [[nodiscard]] Ruvadi::UI::Framework::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return {}; }
    void RegisterController(std::shared_ptr<Ruvadi::UI::Framework::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<Ruvadi::UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const Ruvadi::UI::Framework::IElementId&) override {}
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}

    std::shared_ptr<Ruvadi::UI::Framework::UIScreenData> Current;
};

// The player's "Charge" record; none until Hold is called.
class ChargeInventory final : public State::IInventoryManager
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
    [[nodiscard]] std::unique_ptr<State::IRecordCursor> EnumerateKind(std::int32_t) const override { return nullptr; }
    [[nodiscard]] Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>
    LocalChangeRecords(std::vector<Protos::Inventory::RuvadiInventoryItemProto>) override
    {
        return Core::Result<std::unique_ptr<State::IInventoryLocalChanges>>::Fail(Core::ErrorCode::InvalidInput,
                                                                                  "read only");
    }
    [[nodiscard]] std::int64_t LastTimestamp() const override { return 0; }

    std::optional<Protos::Inventory::PlayerVaultItem> Charges;
};

enum class EncounterKind
{
    RiftRescue,
    Combat,
    Incident,
    QuestGiver,
};

// Encounter templates by id and kind.
class KindEncounters final : public Combat::Presentation::IEncounterHelper
{
public:
    std::map<std::string, EncounterKind> Kinds;

    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override
    {
        const auto found = Kinds.find(std::string(id));
        if (found == Kinds.end())
            return std::nullopt;
        Protos::Gmt::EncounterProto encounter;
        switch (found->second)
        {
        case EncounterKind::RiftRescue:
            encounter.SetRefRrRiftRescue("RescueWardens");
            break;
        case EncounterKind::Combat:
            encounter.SetRefEncoCombat("combat");
            break;
        case EncounterKind::Incident:
            encounter.SetRefIncIncident("incident");
            break;
        case EncounterKind::QuestGiver:
            encounter.SetRefQgQuestGiver("giver");
            break;
        }
        return encounter;
    }
    [[nodiscard]] std::optional<std::string> GetAssociatedMission(const Protos::EncounterSpawnProto&) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::optional<Protos::Gmt::Combat::CombatCoreDataProto>
    GetCcodProtoFromEncId(std::string_view) const override
    {
        return std::nullopt;
    }
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view) const override { return 0; }
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty&) const override { return 1; }
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory) const override
    {
        return std::nullopt;
    }
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto*, Ruvadi::UI::Framework::IImageElement& icon,
                              Ruvadi::UI::Framework::ITextElement& title,
                              Ruvadi::UI::Framework::IImageElement& photo) const override
    {
        icon.SetActive(false);
        title.SetActive(false);
        photo.SetActive(false);
    }
};

class CountingEncounters final : public Combat::Presentation::IEncounterManager
{
public:
    void HandleEncounter(const std::string&, const State::EncounterSourceWrapper&, EncounterComplete, bool,
                         std::function<void()>) override
    {
    }
    void ClearActiveEncounter() override { ++Clears; }
    int Clears = 0;
};

// What the screens sent to the others.
struct Sent
{
    int Starts = 0;
    int Stops = 0;
    int Resolves = 0;
    Core::ChList Subscriptions = [this]
    {
        auto list = Core::StaticCh<Activities::EvtRiftRescueStart>::Subscribe([this](const auto&) { ++Starts; });
        list.Move(Core::StaticCh<Map::EntityStopInteraction>::Subscribe([this](const auto&) { ++Stops; }));
        list.Move(
            Core::StaticCh<Activities::EvtRiftRescueRequestResolve>::Subscribe([this](const auto&) { ++Resolves; }));
        return list;
    }();
};

// The services every screen element and controller here needs.
struct ScreenStage
{
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    Ruvadi::UI::Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Temp(Registry);
    Core::Testing::FakeFrameLoop Loop;
    ScreenUi Ui;
    Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Restore UiSwap =
        Core::Singleton<Ruvadi::UI::Framework::IUIManager>::Temp(Ui);
    Map::Screens::Testing::RecordingNotices Notices;
    Core::Singleton<Ruvadi::UI::Screens::IMapInteractionNoticeManager>::Restore NoticesSwap =
        Core::Singleton<Ruvadi::UI::Screens::IMapInteractionNoticeManager>::Temp(Notices);
    ChargeInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    Sent Events;
};

} // namespace Ruvadi::RiftRescue::UI::Testing
