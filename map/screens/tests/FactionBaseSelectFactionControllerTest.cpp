/*
 * Exercises the construction-site panel from the outside: a test publishes a point-of-interest
 * object on a static channel, moves the slider or presses a button, then reads the panel's
 * elements, the requests it sent and the lines it wrote to the road log. The fixture replaces the
 * game's singletons with in-memory ones and must fill the templates and the vault before it builds
 * the controller. Requests stay pending in the RPC double until a test answers or fails them, so
 * the state between press and reply can be checked too. The curve arithmetic is tested separately,
 * without the fixture.
 */
#include "map/screens/FactionBaseSelectFactionController.h"

#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "map/api/EvtCurrentPoiObject.h"
#include "map/api/PoiScreenEvents.h"
#include "map/entities/tests/MapEntitiesTestKit.h"
#include "map/screens/tests/EntityScreenTestKit.h"
#include "platform/mirrin/RpcStatus.h"
#include "platform/network/IGameRpc.h"
#include "protocol/core/EnemyPoiAttack.msg.h"
#include "protocol/gamerpc/PoiSystemRpc.msg.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "protocol/gmt/Valuecurve.msg.h"
#include "protocol/inventory/InventoryRecordKeys.h"
#include "protocol/world/ConstructionSite.msg.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CountDownElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/SliderElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/text/TextManager.h"

#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Map::Screens
{
namespace
{

using testing::ElementsAre;
using Panel = FactionBaseSelectFactionController;
using Corvane::Platform::Mirrin::Rpc::RpcStatus;
using Protos::Websocket::EnemyPOIAttackResponse;
using Protos::Websocket::EnemyPOIAttackResponseProto;
using Protos::Websocket::POIConstructionMessageProto;
using Row = Protos::Gmt::ValueCurveTableProto_TableEntryProto;

// In milliseconds, because the countdown test adds the bonus minutes to it by way of kMinuteMs.
constexpr std::uint64_t kStart = 1'700'000'000'000ULL;
constexpr std::uint64_t kBonusMinutes = 60;

// The player's vault stacks by item id.
class VaultInventory final : public State::Testing::ReadOnlyInventory
{
public:
    // A std::map does not move its elements on insertion, so a stack that FindRecord refers to
    // stays in place when Hold adds another.
    std::map<std::string, Protos::Inventory::PlayerVaultItem> Stacks;

    // Sets the quantity rather than adding to it: Hold("Bricks", 15) after Hold("Bricks", 20)
    // leaves 15. A quantity of 0 still leaves a record, which is a different case from an item
    // that was never held.
    void Hold(const std::string& id, std::int32_t quantity)
    {
        auto& stack = Stacks[id];
        stack.RefViId = id;
        stack.Quantity = quantity;
    }
    // Answers for vault items alone; another record kind gives nullopt even when the key matches a
    // stack, and so does an unknown id.
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        // The map's default comparison has no string_view lookup, so the key is copied into a
        // string first.
        const auto found = Stacks.find(std::string(key));
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerVaultItem>() || found == Stacks.end())
            return std::nullopt;
        return Protocol::RefTo(found->second);
    }
};

// Keeps each contribution, unanswered, until the test answers or fails it.
class HeldRpc final : public Platform::Network::IGameRpc
{
public:
    // One sent request, already parsed, with the two callbacks through which its outcome can reach
    // the panel later.
    struct Call
    {
        POIConstructionMessageProto Request;
        Platform::Network::ReplyReader Reader;
        Platform::Network::ErrorCallback OnError;
    };
    // In sending order, so index 0 is the first contribution. Answer and Fail leave the entry
    // here, which lets a test run both callbacks of the same call.
    std::vector<Call> Calls;

    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        // Reports success without touching any stack; a test that wants a changed vault calls Hold
        // itself.
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Platform::Network::ReplyReader reader,
                                                         Platform::Network::ErrorCallback onError,
                                                         Platform::Network::CancelTokenPtr) override
    {
        // Compares addresses, so the request must use the very message descriptor of the
        // contribution. EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_EQ(&type, &POIConstructionMessageProto::kMessageInfo);
        auto request = POIConstructionMessageProto::ParseFrom(bytes);
        EXPECT_TRUE(request);
        // A request that does not parse fails the test but is still recorded, as an empty message,
        // so the indexes keep matching the number of sends.
        Calls.push_back({request ? *request : POIConstructionMessageProto{}, std::move(reader), std::move(onError)});
        return static_cast<std::int32_t>(Calls.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        return nullptr;
    }

    // Serializes the reply and hands the bytes to the stored reader, so the panel's own decoding
    // runs as well. A response other than success also carries the ERR status. The reader must
    // return nullopt, and an index that was not sent makes at() throw.
    void Answer(std::size_t index, EnemyPOIAttackResponse response)
    {
        EnemyPOIAttackResponseProto reply;
        reply.Response = response;
        if (response != EnemyPOIAttackResponse::POI_ATTACK_SUCCESS)
            reply.ErrorStatus = Protos::StatusCode::ERR;
        EXPECT_EQ(Calls.at(index).Reader(reply.ToByteArray()), std::nullopt);
    }
    // Takes the other path out of a request: the error callback runs and the reader is not called.
    void Fail(std::size_t index)
    {
        Calls.at(index).OnError(Platform::Network::RpcException(7, RpcStatus::ServerError));
    }
};

// Builds an object with data for a single reality. The order of the contributions matters, as the
// panel's faction indexes follow it: the first pair is faction 0. An empty list still gives a
// construction site, just one without factions, and a startTime of 0 stands for a site without a
// start.
Protos::PoiObjectProto Site(const std::string& id, std::int32_t level,
                            std::vector<std::pair<std::string, std::uint32_t>> contributions,
                            std::uint64_t startTime = kStart, const std::string& reality = "Prime")
{
    Protos::PoiObjectProto poi;
    poi.Id = id;
    auto& data = poi.PoiDataPerReality[reality];
    data.Level = level;
    auto& site = data.MutableConstructionSite();
    site.StartTime = startTime;
    for (auto& [faction, amount] : contributions)
    {
        auto& entry = site.FactionContribution.emplace_back();
        entry.Faction = faction;
        entry.Contribution = amount;
    }
    return poi;
}

// Each pair is a contribution total and the level reached at it, so {100, 2} means level 2 starts
// at 100.
std::vector<Row> Rows(std::vector<std::pair<std::int32_t, std::int32_t>> pairs)
{
    std::vector<Row> rows;
    for (const auto& [in, out] : pairs)
    {
        auto& row = rows.emplace_back();
        row.In = in;
        row.Out = out;
    }
    return rows;
}

// Collects the keys of the references attached to a text, in order. A text without references
// gives an empty list, not a failure.
std::vector<std::string> TokenKeys(const UI::Framework::TextElement& text)
{
    std::vector<std::string> keys;
    if (const auto& references = text.Data()._references)
        for (const auto& reference : *references)
            keys.push_back(reference.Key());
    return keys;
}

class ConstructionPanel : public testing::Test
{
protected:
    // The curve sets level 2 at 100 and level 3 at 300. Bricks is the one usable stack: Stone has
    // a record with quantity 0, and Gold has none. The controller comes last because the
    // singletons and their data have to be in place by then.
    ConstructionPanel()
    {
        Fill(Rows({{0, 1}, {100, 2}, {300, 3}}));
        Inventory.Hold("Bricks", 20);
        Inventory.Hold("Stone", 0);
        Controller = std::make_unique<Panel>();
    }
    // The panel goes first, while the replaced singletons are still installed. The channel is
    // static and outlives the fixture, so its object is cleared to keep one test's site out of the
    // next.
    ~ConstructionPanel() override
    {
        Controller.reset();
        Core::StaticCh<EvtCurrentPoiObject>::Clear();
    }

    // Builds a whole new template set and puts it into the store. A test may call it again with
    // another curve, provided it does so before showing the site.
    void Fill(const std::vector<Row>& curveRows)
    {
        Entities::Testing::Templates templates;
        auto& settings =
            templates.Add<Protos::Gmt::ConstructionSiteProto>(Panel::kSettingsName).MutableConstructionSiteConfig();
        // Must equal the name under which the value curve is added below, since the settings refer
        // to the curve by name.
        settings.RefVcContributionToLvl = "ConstructionSiteLevels";
        settings.BonusContributionTime = kBonusMinutes;
        templates.Add<Protos::Gmt::ValueCurveProto>("ConstructionSiteLevels").MutableValueCurve().MutableTable().Rows =
            curveRows;
        // Wardens: an item the player lacks first, so the held one is the list's second entry.
        auto& wardens =
            templates.Add<Protos::Gmt::ConstructionSiteFactionProto>("Wardens").MutableConstructionSiteFactionGmt();
        wardens.Items.emplace_back().RefViItem = "Gold";
        wardens.Items.emplace_back().RefViItem = "Bricks";
        wardens.Items.emplace_back().RefViItem = "Stone";
        // Umbra takes nothing but Gold, which the fixture does not hold, so selecting it gives an
        // empty item list.
        templates.Add<Protos::Gmt::ConstructionSiteFactionProto>("Umbra")
            .MutableConstructionSiteFactionGmt()
            .Items.emplace_back()
            .RefViItem = "Gold";
        for (const auto& [id, name] : {std::pair{"Gold", "Gold bar"}, {"Bricks", "Brick stack"}, {"Stone", "Stone"}})
            templates.Add<Protos::Gmt::VaultItemProto>(id).MutableVaultItem().ItemName = name;
        templates.Into(Store);
    }

    void Show(const Protos::PoiObjectProto& poi) { Core::StaticCh<EvtCurrentPoiObject>::Set(EvtCurrentPoiObject{poi}); }
    // The standard site: 120 + 30 = 150 in total at level 2, which is 150 - 100 = 50 of the 300 -
    // 100 = 200 needed for level 3.
    void ShowSite() { Show(Site("site-450", 2, {{"Wardens", 120}, {"Umbra", 30}})); }

    Testing::ElementStage Stage;
    State::Rules::GmtStore Store;
    // Members are destroyed in reverse order, so each Restore has to be declared after the object
    // it installs; the singleton is then put back before that object is gone.
    Core::Singleton<State::IGmtManager>::Restore StoreSwap = Core::Singleton<State::IGmtManager>::Temp(Store);
    VaultInventory Inventory;
    Core::Singleton<State::IInventoryManager>::Restore InventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    // Equals the default reality of Site, so the sites built there count as belonging to the
    // current reality.
    Entities::Testing::FixedReality Reality{"Prime"};
    Core::Singleton<State::IAltRealitiesManager>::Restore RealitySwap =
        Core::Singleton<State::IAltRealitiesManager>::Temp(Reality);
    HeldRpc Rpc;
    Core::Singleton<Platform::Network::IGameRpc>::Restore RpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Rpc);
    UI::Framework::Text::TextManager Texts; // no tables: every key is shown for the display to resolve
    Core::Singleton<UI::Framework::ITextManager>::Restore TextsSwap =
        Core::Singleton<UI::Framework::ITextManager>::Temp(Texts);
    Testing::RoadLines Road;
    // Created in the constructor body, after every swap above, and held by pointer so that a test
    // can destroy the panel early.
    std::unique_ptr<Panel> Controller;
};

TEST(ConstructionProgress, FollowsTheCurveToTheNextLevel)
{
    struct Case
    {
        const char* Name;
        std::int64_t Total;
        std::vector<std::pair<std::int32_t, std::int32_t>> Rows;
        std::int32_t Level;
        // The progress within the current step, then the length of that step.
        Panel::LevelProgress Expected;
    };
    // The level is given and not derived from the total, so the two may disagree. At level 3 with
    // a total of 150, the step runs from 300 to 600 and 150 - 300 is raised to 0, giving 0 of 300.
    // At level 7 no row matches, so the last step of 100 - 0 is shown as 100 of 100 although the
    // total is 0.
    const std::vector<Case> cases{
        {"the worked example: 50 of the 200 from level 2 to 3", 150, {{0, 1}, {100, 2}, {300, 3}}, 2, {50, 200}},
        {"the first step", 40, {{0, 1}, {100, 2}, {300, 3}}, 1, {40, 100}},
        {"the highest level shows the last step full", 900, {{0, 1}, {100, 2}, {300, 3}}, 3, {200, 200}},
        {"a level beyond the curve also shows full", 0, {{0, 1}, {100, 2}}, 7, {100, 100}},
        {"a total below the steps passed is no progress", 150, {{0, 1}, {100, 2}, {300, 3}, {600, 4}}, 3, {0, 300}},
    };
    for (const auto& c : cases)
    {
        const auto progress = Panel::ComputeLevelProgress(c.Total, Rows(c.Rows), c.Level);
        ASSERT_TRUE(progress) << c.Name;
        EXPECT_EQ(*progress, c.Expected) << c.Name;
    }
}

TEST(ConstructionProgress, RefusesACurveWithoutAStep)
{
    // The single row does contain the requested level 2, yet it is refused as well: a step has a
    // length only between two rows.
    for (const auto& rows : {Rows({}), Rows({{100, 2}})})
    {
        const auto progress = Panel::ComputeLevelProgress(150, rows, 2);
        ASSERT_FALSE(progress);
        EXPECT_THAT(progress.Error().Message, testing::HasSubstr("at least two"));
    }
}

TEST_F(ConstructionPanel, ShowsTheSiteItsFactionsAndTheProgress)
{
    EXPECT_FALSE(Controller->ParentRect().Visible());
    // A third faction is neither shown nor counted.
    Show(Site("site-450", 2, {{"Wardens", 120}, {"Umbra", 30}, {"Others", 500}}));

    EXPECT_TRUE(Controller->ParentRect().Visible());
    EXPECT_EQ(Controller->FactionLabel(0).Data()._text, "Wardens");
    EXPECT_THAT(TokenKeys(Controller->FactionLabel(0)), ElementsAre("F_WARDENS"));
    EXPECT_EQ(Controller->FactionIcon(1).Data()._imagePath, "UI_Icon_Umbra_Faction");
    EXPECT_EQ(Controller->FactionAmount(0).Data()._text, "120");
    EXPECT_EQ(Controller->FactionAmount(1).Data()._text, "30");
    EXPECT_EQ(Controller->LevelText().Data()._text, "2");
    EXPECT_EQ(Controller->TotalText().Data()._text, Panel::kTotalContributionKey);
    EXPECT_THAT(TokenKeys(Controller->TotalText()), ElementsAre("50", "200"));
    // 50 / 200 = 0.25, applied as the horizontal scale of the bar.
    EXPECT_FLOAT_EQ(Controller->TotalFill().Data()._fillValueByScale.x, 0.25F);
    EXPECT_THAT(Road.Lines, ElementsAre("construction site-450: level 2, progress 50/200"));

    // Faction 0 is selected with its first held item; rows are numbered by the template's list.
    EXPECT_EQ(Controller->FactionName(), "Wardens");
    EXPECT_EQ(Controller->ContributeToText().Data()._text, "Wardens");
    // Of the three Wardens items, Gold has no record and Stone has quantity 0, so Bricks alone
    // gets a row.
    ASSERT_EQ(Controller->ItemRows().size(), 1U);
    // This reference is used again after the clicks below, so the test relies on the row not being
    // rebuilt by opening the drawer or selecting.
    const auto& row = *Controller->ItemRows().front();
    // Bricks is the first row shown but has index 1 in the template's list, counted from 0, hence
    // the suffix 1.
    EXPECT_EQ(row.Id(), "fbs_list_items.fbs_item_sub_1");
    EXPECT_EQ(row.NameText().FullId(), "faction_select.fbs_list_items.fbs_item_sub_1.txt_item_name");
    EXPECT_EQ(row.NameText().Data()._text, "Brick stack");
    EXPECT_EQ(row.QuantityText().Data()._text, "20");
    EXPECT_TRUE(row.SelectButton().Visible());
    EXPECT_EQ(Controller->SelectedItemId(), "Bricks");
    EXPECT_EQ(Controller->MaxAmountText().Data()._text, "20");
    EXPECT_EQ(Controller->ItemSelectButtonText().Data()._text, "Brick stack");
    // The slider's upper end is the size of the selected stack.
    EXPECT_EQ(Controller->Slider().GetData()._max, 20.0F);
    EXPECT_TRUE(Controller->ContributionParentRect().Visible());
    EXPECT_TRUE(Controller->ContributeEnabled());

    // The item drawer opens on its button and closes on a row's selection.
    EXPECT_TRUE(Testing::Click(Controller->ItemSelectButton()));
    EXPECT_TRUE(Controller->ItemParentRect().Visible());
    EXPECT_TRUE(Testing::Click(row.SelectButton()));
    EXPECT_FALSE(Controller->ItemParentRect().Visible());
    EXPECT_EQ(Road.Lines.back(), "button fbs_list_items.fbs_item_sub_1.btn_select");
}

TEST_F(ConstructionPanel, ContributeStaysDisabledWithoutAnItem)
{
    // Before any site, and for a faction none of whose items the player holds.
    EXPECT_FALSE(Controller->ContributeButton().Data()._isInteractable);
    ShowSite();
    // Index 1 is Umbra, the second contribution of the standard site.
    Controller->SelectFaction(1);
    EXPECT_EQ(Controller->FactionName(), "Umbra");
    EXPECT_TRUE(Controller->ItemRows().empty());
    EXPECT_EQ(Controller->SelectedItemId(), std::nullopt);
    EXPECT_FALSE(Controller->ContributionParentRect().Visible());
    EXPECT_FALSE(Controller->ContributeButton().Data()._isInteractable);
    EXPECT_FALSE(Controller->ContributeEnabled());

    // The slider's first range would have allowed 100: nothing is chosen, nothing is sent.
    Controller->OnSliderChanged(50.0F);
    EXPECT_EQ(Controller->Amount(), 0);
    // Click returns true although the button is not interactable, so the empty call list is what
    // proves that nothing was sent.
    EXPECT_TRUE(Testing::Click(Controller->ContributeButton()));
    EXPECT_TRUE(Rpc.Calls.empty());

    // Back to the faction with an item: it is selected again.
    Controller->SelectFaction(0);
    EXPECT_EQ(Controller->SelectedItemId(), "Bricks");
    EXPECT_TRUE(Controller->ContributeEnabled());
}

TEST_F(ConstructionPanel, ClampsTheAmountToTheSelectedStack)
{
    ShowSite();
    struct Case
    {
        float Value;
        std::int32_t Amount;
    };
    // Fractions round up, so 4.2 becomes 5; 500 is cut to the 20 held, and -3 is raised to 0. The
    // last case leaves the amount at 0, which the click after the loop depends on.
    for (const auto& c : {Case{4.2F, 5}, Case{500.0F, 20}, Case{-3.0F, 0}, Case{0.0F, 0}})
    {
        Controller->OnSliderChanged(c.Value);
        EXPECT_EQ(Controller->Amount(), c.Amount) << c.Value;
        EXPECT_EQ(Controller->CurrentSelectionText().Data()._text, std::to_string(c.Amount)) << c.Value;
    }
    // An amount of 0 sends nothing.
    EXPECT_TRUE(Testing::Click(Controller->ContributeButton()));
    EXPECT_TRUE(Rpc.Calls.empty());

    Controller->OnSliderChanged(500.0F);
    EXPECT_TRUE(Testing::Click(Controller->ContributeButton()));
    ASSERT_EQ(Rpc.Calls.size(), 1U);
    // Points into the Calls vector, so it is valid only until another request is appended; it is
    // not used after the second press.
    const auto& request = Rpc.Calls[0].Request;
    EXPECT_EQ(request.Id, "site-450");
    EXPECT_EQ(request.Faction, "Wardens");
    EXPECT_EQ(request.VaultItemId, "Bricks");
    EXPECT_EQ(request.Amount, 20);
    // Hidden until answered; a second press sends nothing more.
    EXPECT_FALSE(Controller->ContributeButton().Visible());
    // Calls the handler directly, since the button is hidden at this point; the pending request
    // alone has to stop a second send.
    Controller->OnContributePressed();
    EXPECT_EQ(Rpc.Calls.size(), 1U);
}

TEST_F(ConstructionPanel, ASuccessShowsTheButtonAndTheNewProgress)
{
    ShowSite();
    Controller->OnSliderChanged(5.0F);
    Controller->OnContributePressed();
    ASSERT_EQ(Rpc.Calls.size(), 1U);
    // The stack shrinks before the reply arrives, and the row then shows 15, so a success makes
    // the panel read the vault again.
    Inventory.Hold("Bricks", 15);
    Rpc.Answer(0, EnemyPOIAttackResponse::POI_ATTACK_SUCCESS);

    EXPECT_TRUE(Controller->ContributeButton().Visible());
    EXPECT_TRUE(Controller->ContributeEnabled());
    ASSERT_EQ(Controller->ItemRows().size(), 1U);
    EXPECT_EQ(Controller->ItemRows().front()->QuantityText().Data()._text, "15");

    // The server's object after the contribution: the subscribed-object push for this POI.
    Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto push;
    push.Id = "site-450";
    // 125 + 30 = 155, so the progress moves from 50 to 155 - 100 = 55 of 200.
    push.PoiObject = Site("site-450", 2, {{"Wardens", 125}, {"Umbra", 30}});
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(push);
    EXPECT_EQ(Controller->FactionAmount(0).Data()._text, "125");
    // The order shows that the reply itself writes no progress line; the new one comes with the
    // pushed object. The "button contribute" line appears although the handler was called directly
    // and not clicked.
    EXPECT_THAT(Road.Lines, ElementsAre("construction site-450: level 2, progress 50/200", "button contribute",
                                        "contribute Brick stack x5 -> POI_ATTACK_SUCCESS",
                                        "construction site-450: level 2, progress 55/200"));
}

// A refusal is a reply that arrived but was not a success. It differs from a transport failure in
// that the button does not come back by itself.
TEST_F(ConstructionPanel, ARefusalKeepsTheButtonHiddenUntilTheNextObject)
{
    Core::Testing::LogCapture logs;
    ShowSite();
    Controller->OnSliderChanged(5.0F);
    Controller->OnContributePressed();
    Rpc.Answer(0, EnemyPOIAttackResponse::POI_ATTACK_ERROR);

    EXPECT_FALSE(Controller->ContributeButton().Visible());
    EXPECT_EQ(logs.Containing(Panel::kRefusedError).size(), 1U);
    EXPECT_EQ(Road.Lines.back(), "contribute Brick stack x5 -> POI_ATTACK_ERROR");
    // The same object published again is enough to bring the button back; its contents need not
    // have changed.
    ShowSite();
    EXPECT_TRUE(Controller->ContributeButton().Visible());
}

// Here no reply was read at all, so the button returns at once, without waiting for another
// object, and the contribution can be tried again.
TEST_F(ConstructionPanel, ATransportFailureRestoresTheButton)
{
    Core::Testing::LogCapture logs;
    ShowSite();
    Controller->OnSliderChanged(5.0F);
    Controller->OnContributePressed();
    EXPECT_FALSE(Controller->ContributeButton().Visible());
    Rpc.Fail(0);

    EXPECT_TRUE(Controller->ContributeButton().Visible());
    EXPECT_TRUE(Controller->ContributeEnabled());
    EXPECT_EQ(logs.Containing("The contribution of Brick stack x5 failed").size(), 1U);
    EXPECT_EQ(Road.Lines.back(), std::string("contribute Brick stack x5 -> ") +
                                     Corvane::Platform::Mirrin::Rpc::ToString(RpcStatus::ServerError));
}

TEST_F(ConstructionPanel, AnAnswerAfterThePanelWentIsDropped)
{
    ShowSite();
    Controller->OnSliderChanged(5.0F);
    Controller->OnContributePressed();
    ASSERT_EQ(Rpc.Calls.size(), 1U);
    const auto before = Road.Lines.size();
    // The callbacks survive the panel because they are stored in the fixture's RPC double. Running
    // them now must neither reach the destroyed panel nor write a road line.
    Controller.reset();
    Rpc.Answer(0, EnemyPOIAttackResponse::POI_ATTACK_SUCCESS);
    Rpc.Fail(0);
    EXPECT_EQ(Road.Lines.size(), before);
}

TEST_F(ConstructionPanel, CountsDownTheBonusTimeOncePerVisibility)
{
    ShowSite();
    EXPECT_TRUE(Controller->CountDown().Visible());
    EXPECT_TRUE(Controller->TimeLeftLabel().Visible());
    // The start plus 60 bonus minutes, computed unsigned and then cast so that it compares with
    // the signed end time.
    const auto end = static_cast<std::int64_t>(kStart + kBonusMinutes * Panel::kMinuteMs);
    EXPECT_EQ(Controller->CountDown().GetData()._endTime, end);

    // A later object does not restart a running countdown.
    Show(Site("site-450", 2, {{"Wardens", 120}, {"Umbra", 30}}, kStart + 5000));
    EXPECT_EQ(Controller->CountDown().GetData()._endTime, end);

    // A site without a start time has none.
    Show(Site("site-450", 2, {{"Wardens", 120}, {"Umbra", 30}}, 0));
    EXPECT_FALSE(Controller->CountDown().Visible());
    EXPECT_FALSE(Controller->TimeLeftLabel().Visible());
}

TEST_F(ConstructionPanel, LeavesForAnythingButASiteOfThisReality)
{
    Protos::PoiObjectProto base;
    base.Id = "base-50";
    base.PoiDataPerReality["Prime"].MutableFactionBase().DefendingFaction = "Wardens";
    const std::vector<std::pair<const char*, std::optional<Protos::PoiObjectProto>>> others{
        {"a faction base", base},
        {"a site of another reality", Site("site-450", 2, {{"Wardens", 120}}, kStart, "Mirror")},
        {"no object", std::nullopt}};
    for (const auto& [name, other] : others)
    {
        // Shown again on each pass, so that every case starts from a panel that holds a site and
        // not from one the previous case emptied.
        ShowSite();
        ASSERT_TRUE(Controller->HoldsSite()) << name;
        Core::StaticCh<EvtCurrentPoiObject>::Set(EvtCurrentPoiObject{other});
        EXPECT_FALSE(Controller->HoldsSite()) << name;
        EXPECT_FALSE(Controller->ParentRect().Visible()) << name;
        EXPECT_TRUE(Controller->ItemRows().empty()) << name;
        EXPECT_FALSE(Controller->CountDown().Visible()) << name;
        EXPECT_FALSE(Controller->ContributeEnabled()) << name;
    }
}

// Pushes are matched by id. Level 3 and the 999 differ from what is shown, so applying the wrong
// push would be visible at once.
TEST_F(ConstructionPanel, APushForAnotherPoiChangesNothing)
{
    ShowSite();
    Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto push;
    push.Id = "site-451";
    push.PoiObject = Site("site-451", 3, {{"Wardens", 999}, {"Umbra", 1}});
    Core::StaticCh<Protos::Rpc::SubscribedPoiObjectSASUpdateMessageProto>::Send(push);
    EXPECT_EQ(Controller->FactionAmount(0).Data()._text, "120");
    EXPECT_EQ(Controller->LevelText().Data()._text, "2");
}

// The current object on the channel stays as it was; the deselection event by itself must both
// hide the panel and make it drop the site.
TEST_F(ConstructionPanel, ADeselectionOnThePoiScreenHidesIt)
{
    ShowSite();
    Core::StaticCh<EvtPoiDeselected>::Send(EvtPoiDeselected{});
    EXPECT_FALSE(Controller->ParentRect().Visible());
    EXPECT_FALSE(Controller->HoldsSite());
}

TEST_F(ConstructionPanel, ACurveOfOneRowShowsNoProgress)
{
    Core::Testing::LogCapture logs;
    // The controller already exists here, so the test also shows that the curve is read when a
    // site is shown and not when the panel is built.
    Fill(Rows({{100, 2}}));
    ShowSite();
    EXPECT_EQ(logs.Containing("is refused").size(), 1U);
    EXPECT_EQ(Controller->TotalText().Data()._text, "");
    // The level still comes from the site; a refused curve costs only the progress, which falls
    // back to 0 of 0.
    EXPECT_THAT(Road.Lines, ElementsAre("construction site-450: level 2, progress 0/0"));
    // The rest of the panel still works.
    EXPECT_TRUE(Controller->ContributeEnabled());
}

// The object does hold a construction site, but with no contribution entries there is no faction
// to select. That is logged once, and the panel is left without rows and unable to contribute.
TEST_F(ConstructionPanel, ASiteWithoutFactionsIsAnError)
{
    Core::Testing::LogCapture logs;
    Show(Site("site-450", 1, {}));
    EXPECT_EQ(logs.Containing(Panel::kNoChoicesError).size(), 1U);
    EXPECT_TRUE(Controller->ItemRows().empty());
    EXPECT_FALSE(Controller->ContributeEnabled());
}

} // namespace
} // namespace Ruvadi::Map::Screens
