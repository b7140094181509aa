/*
 * Lets a screen test run without the real game services and then read back what the screen did.
 * ElementStage owns the shared doubles and puts them in place for its own lifetime, so the code
 * under test finds them by itself. The encounter lookups, the encounter manager, the vault and the
 * reward parts are not on the stage; a test creates those it needs. A test sets public fields to
 * choose the answers, drives the screen, for instance with Click, and then checks the recorded
 * lists and counters.
 */
#pragma once
// Doubles for the map entity screens' tests: the element registry and frame loop the elements need, a UI manager
// with cost colours, the notices, the encounter lookups and the encounter manager, the vault and the quests, the
// shared screens' reward rows and the road hook, each recording what the screens asked of it. Test-only.

#include "combat/presentation/api/IEncounterHelper.h"
#include "combat/presentation/api/IEncounterManager.h"
#include "core/Singleton.h"
#include "core/tests/FakeFrameLoop.h"
#include "core/tests/RecordingSystems.h"
#include "map/screens/IMapScreenRoadObserver.h"
#include "state/api/IVaultManager.h"
#include "state/tests/ListedQuestGivers.h"
#include "ui/framework/api/ColorConfig.h"
#include "ui/framework/api/ISubController.h"
#include "ui/framework/api/IUIManager.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/screens/api/IMapInteractionNoticeManager.h"
#include "ui/screens/api/ISharedScreenParts.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens::Testing
{

using State::Testing::ListedQuests;

// Answers with the current screen and the colours a test has set; the other calls do nothing or
// return an empty answer.
class ColoursUi final : public UI::Framework::IUIManager
{
public:
    void Pop(bool) override {}
    void Push(std::shared_ptr<UI::Framework::UIScreenData>) override {}
    // Push and Pop do not change this: a test that needs a screen on top assigns Current itself.
    [[nodiscard]] std::shared_ptr<UI::Framework::UIScreenData> CurrScreen() const override { return Current; }
    Core::Result<void> RegisterUIControl(UI::Framework::IUIControl&, const Protos::Gmt::UIElementProto*) override
    {
        return Core::Result<void>::Ok();
    }
    void UnregisterUIControl(UI::Framework::IUIControl&) override {}
    [[nodiscard]] const UI::Framework::ColorConfig* ColorConfig() const override
    {
        // Clearing WithColours lets a test run a screen that finds no colour configuration.
        return WithColours ? &Colours : nullptr;
    }
    [[nodiscard]] UI::Framework::IController* GetController(std::string_view) const override { return nullptr; }
    void SetCurrentFeature(State::FeatureState) override {}
    [[nodiscard]] State::FeatureState GetCurrentFeature() const override { return {}; }
    void RegisterController(std::shared_ptr<UI::Framework::IController>) override {}
    void RegisterFloatingElement(std::shared_ptr<UI::Framework::IElementId>) override {}
    void RemoveFloatingElement(const UI::Framework::IElementId&) override {}
    // The delayed action is dropped and never runs, so a test cannot wait for its effect.
    void InvokeActionOnUIControlOnDelay(int, std::function<void()>) override {}
    [[nodiscard]] std::vector<std::string> ScreenIds() const override { return {}; }
    [[nodiscard]] std::size_t ControllerCount() const override { return 0; }

    UI::Framework::ColorConfig Colours;
    bool WithColours = true;
    std::shared_ptr<UI::Framework::UIScreenData> Current; // the top of the stack; none by default
};

struct Notice
{
    std::string Header;
    std::string Body;
    UI::Framework::MapInteractionType Type;
};

// Keeps the notices in the order they were shown, so a test can check the count, the texts and the
// type.
class RecordingNotices final : public UI::Screens::IMapInteractionNoticeManager
{
public:
    void ShowMapInteractionNotice(std::string headerText, std::string bodyText,
                                  UI::Framework::MapInteractionType type) override
    {
        Shown.push_back({std::move(headerText), std::move(bodyText), type});
    }
    std::vector<Notice> Shown;
};

// The road hook's calls as lines.
class RoadLines final : public IMapScreenRoadObserver
{
public:
    // The object hooks itself in on construction. The destructor sets the hook to null instead of
    // restoring an earlier observer, so keep only one alive at a time.
    RoadLines() { SetMapScreenRoadObserver(this); }
    ~RoadLines() override { SetMapScreenRoadObserver(nullptr); }
    // Not copyable, because the hook holds this object's address and a destroyed copy would clear
    // it for the original.
    RoadLines(const RoadLines&) = delete;
    RoadLines& operator=(const RoadLines&) = delete;

    void OnMapScreenButton(std::string_view button) override
    {
        Lines.push_back(std::string("button ") + std::string(button));
    }
    void OnVillainOverviewOpened(std::string_view spawnId) override
    {
        Lines.push_back(std::string("opened ") + std::string(spawnId));
    }
    void OnVillainOverviewClosed(std::string_view spawnId) override
    {
        Lines.push_back(std::string("closed ") + std::string(spawnId));
    }
    void OnVillainOverviewState(std::string_view spawnId, std::string_view cost, bool affordable,
                                bool goEnabled) override
    {
        // The cost is quoted so that an empty one stays visible. Spawn "s1" with cost "5",
        // affordable and with go disabled, gives: state s1 cost '5' affordable go disabled.
        Lines.push_back(std::string("state ") + std::string(spawnId) + " cost '" + std::string(cost) + "' " +
                        (affordable ? "affordable" : "unaffordable") + " go " + (goEnabled ? "enabled" : "disabled"));
    }
    void OnCommunication(int shown) override { Lines.push_back(std::string("communication ") + std::to_string(shown)); }
    void OnFactionBaseState(std::string_view poiId, std::int64_t health, std::int64_t maxHealth,
                            std::string_view supplyDrop) override
    {
        // Goes to States, not Lines, so that the reports repeated each frame do not bury the
        // single events. Base "b1" at 40 of 100 with supply drop "ready" gives: b1 40/100 ready.
        States.push_back(std::string(poiId) + " " + std::to_string(health) + "/" + std::to_string(maxHealth) + " " +
                         std::string(supplyDrop));
    }
    void OnSupplyDrop(std::string_view poiId, std::string_view status) override
    {
        Lines.push_back(std::string("supply drop ") + std::string(poiId) + " -> " + std::string(status));
    }
    void OnFactionBaseRoomDefeated(std::string_view poiId, std::string_view floor, std::int32_t room) override
    {
        // Floor "f2" and room 3 of base "b1" give: room b1 f2/3.
        Lines.push_back(std::string("room ") + std::string(poiId) + " " + std::string(floor) + "/" +
                        std::to_string(room));
    }
    void OnConstructionState(std::string_view poiId, std::int64_t level, std::int64_t progress,
                             std::int64_t needed) override
    {
        // Level 2 with 30 of 100 needed gives, for "b1": construction b1: level 2, progress
        // 30/100.
        Lines.push_back(std::string("construction ") + std::string(poiId) + ": level " + std::to_string(level) +
                        ", progress " + std::to_string(progress) + "/" + std::to_string(needed));
    }
    void OnContribute(std::string_view item, std::int32_t amount, std::string_view response) override
    {
        // Five of item "wood" answered with "ok" give: contribute wood x5 -> ok.
        Lines.push_back(std::string("contribute ") + std::string(item) + " x" + std::to_string(amount) + " -> " +
                        std::string(response));
    }

    std::vector<std::string> Lines;
    std::vector<std::string> States; // the faction-base states, apart: the screen reports one each frame
};

// Encounters by id: those listed in Combats are combats, those in Others a quest giver; levels by id.
class FakeEncounterLookups final : public Combat::Presentation::IEncounterHelper
{
public:
    [[nodiscard]] std::optional<Protos::Gmt::EncounterProto> GetEncounterProtoById(std::string_view id) const override
    {
        // The sets are tried in this order and the first match wins, so an id in both Combats and
        // Others is a combat. The reference written is a fixed text for each type, not the id; an
        // id in no set has no encounter.
        Protos::Gmt::EncounterProto encounter;
        if (Combats.contains(std::string(id)))
            encounter.SetRefEncoCombat("combat");
        else if (RiftRescues.contains(std::string(id)))
            encounter.SetRefRrRiftRescue("rift_rescue");
        else if (Incidents.contains(std::string(id)))
            encounter.SetRefIncIncident("incident");
        else if (Others.contains(std::string(id)))
            encounter.SetRefQgQuestGiver("giver");
        else
            return std::nullopt;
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
    [[nodiscard]] std::int32_t GetEncoMainEnemyLevelFromEncId(std::string_view id) const override
    {
        // Levels stand apart from the sets above: an id listed only here has a level but no
        // encounter, and an unlisted id has level 0.
        const auto found = Levels.find(std::string(id));
        return found != Levels.end() ? found->second : 0;
    }
    [[nodiscard]] std::int32_t GetCRFromEncounter(const Protos::Gmt::CRDifficulty&) const override { return 1; }
    [[nodiscard]] std::optional<std::string>
    GetLocationCategoryIdFromEnum(Protos::Common::RuvadiLocationCategory category) const override
    {
        // A category without a label gives no id, which lets a test take the path for an unknown
        // category.
        const auto found = Labels.find(category);
        return found != Labels.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    // Shows the photo when the wrapper has a POU image, as the real lookup does; records the wrapper seen.
    void PopulateLocationInfo(const Protos::LocationCategoryWrapperProto* wrapper, UI::Framework::IImageElement& icon,
                              UI::Framework::ITextElement& title, UI::Framework::IImageElement& photo) const override
    {
        // Counts calls with a null wrapper too.
        ++Populated;
        // Icon and title are hidden whatever the wrapper holds; only the photo depends on it.
        icon.SetActive(false);
        title.SetActive(false);
        // The order of the conditions matters: the null test guards the case test, and the case
        // test guards the read of PouInfo. A POU with an empty image address keeps its photo
        // hidden.
        photo.SetActive(wrapper != nullptr &&
                        wrapper->LocationCategoryTypeCase() ==
                            Protos::LocationCategoryWrapperProto::LocationCategoryTypeOneofCase::PouInfo &&
                        !wrapper->PouInfo().ImgUrl.empty());
    }

    std::set<std::string> Combats;
    std::set<std::string> RiftRescues;
    std::set<std::string> Incidents;
    std::set<std::string> Others; // quest givers
    std::map<std::string, std::int32_t> Levels;
    std::map<Protos::Common::RuvadiLocationCategory, std::string> Labels;
    mutable int Populated = 0;
};

// One call to HandleEncounter. The source is stored by value, so it can be checked after the
// caller's own is gone.
struct StartedEncounter
{
    std::string Id;
    State::EncounterSourceWrapper Source;
    // Tells only whether a completion callback was passed; the callback itself is neither kept nor
    // run.
    bool HasCompletion;
    bool IsPlayerExperienceQueue;
};

class StartedEncounters final : public Combat::Presentation::IEncounterManager
{
public:
    void HandleEncounter(const std::string& encounterId, const State::EncounterSourceWrapper& source,
                         EncounterComplete onComplete, bool isPlayerExperienceQueue,
                         std::function<void()> onFinished) override
    {
        Started.push_back({encounterId, source, static_cast<bool>(onComplete), isPlayerExperienceQueue});
        // Nothing finishes by itself: a test calls the stored function when the encounter should
        // end. It has the same index as its entry in Started. It may be empty, and calling an
        // empty std::function throws.
        Finishes.push_back(std::move(onFinished));
    }
    void ClearActiveEncounter() override { ++Clears; }

    std::vector<StartedEncounter> Started;
    int Clears = 0;
    std::vector<std::function<void()>> Finishes;
};

// A vault that can afford exactly the cost boxes it is told, and every cost item but those it lists.
class AffordingVault final : public State::IVaultManager
{
public:
    [[nodiscard]] bool CanPlayerAffordCost(const Protos::Gmt::CostBoxProto* cost) const override
    {
        // Counted before the answer is worked out, so refused and null costs count as well.
        ++Asked;
        // A null cost box is refused even when everything else is affordable. The Unaffordable
        // list is not consulted here; it applies to single cost items in CanAfford.
        return cost != nullptr && CanAffordAll;
    }

    bool CanAffordAll = true;
    // Cost items (by vault item id) that CanAfford refuses even when CanAffordAll is set.
    std::set<std::string> Unaffordable;
    mutable int Asked = 0;

    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem> GetAllInVaultType(std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllConsumablesWithTag(Protos::Gmt::ConsumableEffectTag) const override
    {
        return {};
    }
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem>
    GetAllOfVaultItemClass(std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem> GetAllConsumables() const override { return {}; }
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem> GetAllConsumablesWithEffectType(EffectKind,
                                                                                                  bool) const override
    {
        return {};
    }
    [[nodiscard]] std::vector<Protos::Inventory::PlayerVaultItem> GetAllItemsOfType(ItemKind, bool) const override
    {
        return {};
    }
    [[nodiscard]] int GetVaultTypeQuantity(std::string_view) const override { return 0; }
    [[nodiscard]] int GetSoftCapacityOfVaultType(std::string_view) const override { return -1; }
    [[nodiscard]] int GetHardCapacityOfVaultType(std::string_view) const override { return -1; }
    [[nodiscard]] int GetNextVaultExpansionAmount(std::string_view) const override { return 0; }
    [[nodiscard]] std::optional<Protos::Gmt::CostItem> GetNextVaultExpansionCost(std::string_view,
                                                                                 bool& costBoxExists) const override
    {
        // Written before returning, so the caller's flag has a defined value although there is no
        // cost.
        costBoxExists = false;
        return std::nullopt;
    }
    [[nodiscard]] const Protos::Gmt::VaultCapIncreaseProto* GetNextVaultExpansionProto(std::string_view) const override
    {
        return nullptr;
    }
    [[nodiscard]] bool CanAfford(const Protos::Gmt::CostItem* item) const override
    {
        // With CanAffordAll set and "gold" in Unaffordable, an item for "gold" is refused and one
        // for "wood" is granted. A null item is refused, and clearing CanAffordAll refuses them
        // all.
        return CanAffordAll && item != nullptr && !Unaffordable.contains(item->RefViItem);
    }
    [[nodiscard]] int GetRequiredItemAmountInCostBox(const Protos::Gmt::CostBoxProto*, std::string_view) const override
    {
        return 0;
    }
};

// A reward row as the list holds it.
class RowStandIn final : public UI::Framework::ISubController
{
public:
    explicit RowStandIn(std::string id) : m_id(std::move(id)) {}
    // Counts instead of setting a flag, so a test can tell one disposal from two.
    void Dispose() override { ++Disposed; }
    [[nodiscard]] const std::string& Id() const override { return m_id; }
    int Disposed = 0;

private:
    std::string m_id;
};

// What one call to MakeRewardListRow was given and what it handed out, so a test can follow the
// row afterwards.
struct MadeRow
{
    std::string Id;
    std::string Parent;
    std::optional<std::string> VaultItem; // the item's vault id; none for a row without an item
    // Shared with the caller, so the disposal count stays readable after the list has let go of
    // the row.
    std::shared_ptr<RowStandIn> Row;
    // Shared with the callback handed out with the row, which adds one on each call.
    std::shared_ptr<int> Shown;
};

// Reward rows and reward images of the shared screens, recorded.
class RecordingParts final : public UI::Screens::ISharedScreenParts
{
public:
    [[nodiscard]] std::shared_ptr<UI::Screens::IBadgeableController> MakeRectElementBadge(std::string, std::string,
                                                                                          bool) const override
    {
        return nullptr;
    }
    [[nodiscard]] UI::Screens::RewardListRow
    MakeRewardListRow(std::string id, const std::string& parentControllerId,
                      std::optional<Protos::Inventory::RuvadiInventoryItemProto> item) const override
    {
        // The row takes a copy of the id, because the id is moved into the record further down.
        auto row = std::make_shared<RowStandIn>(id);
        auto shown = std::make_shared<int>(0);
        std::optional<std::string> vaultItem;
        // An item with an empty vault id still gives a value, the empty string, and so differs
        // from a row without an item.
        if (item)
            vaultItem = item->PlayerVaultItem().RefViId;
        Made.push_back({std::move(id), parentControllerId, vaultItem, row, shown});
        // The callback captures the counter's pointer and not the record, since Made may move its
        // records as it grows.
        return {row, [shown]
                {
                    ++*shown;
                }};
    }
    [[nodiscard]] std::string GetRewardImagePath(std::string_view vaultItemRefId) const override
    {
        // Item "wood" gives the path "reward image of wood", so a test can see which item an image
        // was asked for.
        return std::string("reward image of ") + std::string(vaultItemRefId);
    }

    // Mutable because the interface's methods are const while the double has to record in them.
    mutable std::vector<MadeRow> Made;
};

// What the elements stand on; declare it before any controller so that it outlives it.
struct ElementStage
{
    // Members are destroyed in reverse order. Each Restore stands directly after the double it
    // installs, so it goes first and the singleton does not outlast its object; keep that pairing
    // when adding one.
    Core::Testing::RecordingSystems Systems;
    Core::Singleton<Core::ISystemManager>::Restore SystemsSwap = Core::Singleton<Core::ISystemManager>::Temp(Systems);
    UI::Framework::Testing::ListingRegistry Registry;
    Core::Singleton<UI::Framework::IElementRegistry>::Restore RegistrySwap =
        Core::Singleton<UI::Framework::IElementRegistry>::Temp(Registry);
    UI::Framework::Testing::RecordingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore TriggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    // Has no singleton swap next to it, unlike the doubles around it.
    Core::Testing::FakeFrameLoop Loop;
    ColoursUi Ui;
    Core::Singleton<UI::Framework::IUIManager>::Restore UiSwap = Core::Singleton<UI::Framework::IUIManager>::Temp(Ui);
    RecordingNotices Notices;
    Core::Singleton<UI::Screens::IMapInteractionNoticeManager>::Restore NoticesSwap =
        Core::Singleton<UI::Screens::IMapInteractionNoticeManager>::Temp(Notices);
    // Needs no Restore, since it hooks and unhooks itself. As the last member it stops listening
    // before the other doubles go.
    RoadLines Road;
};

// What the button's control does on a tap: runs the element's click action, when it has one.
inline bool Click(const UI::Framework::ButtonElement& button)
{
    // Taken as a copy, so the action can change or clear the button's data while it runs.
    const auto action = button.Data()._actionClick;
    // False tells the test that the button had nothing to run, which differs from an action that
    // ran without effect.
    if (!action)
        return false;
    action();
    return true;
}

} // namespace Ruvadi::Map::Screens::Testing
