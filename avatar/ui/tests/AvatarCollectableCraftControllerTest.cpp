/*
 * Exercises the craft popup against in-memory doubles of the services it looks up as singletons. A
 * test sets holdings and templates, opens the popup with a tier card or a blueprint card, and
 * reads the popup's elements back. A tier craft lands in the training double and a blueprint craft
 * in the server double; both keep the callbacks until the test answers, so the state between
 * request and reply can be checked too. The popup's two owner callbacks count into Closed and
 * Crafted.
 */
#include "avatar/ui/AvatarCollectableCraftController.h"

#include "avatar/api/IAvatarManager.h"
#include "avatar/tests/AvatarTestKit.h"
#include "avatar/tests/StubAvatarManager.h"
#include "avatar/ui/CostItemSubController.h"
#include "core/tests/FakeFrameLoop.h"
#include "platform/network/IGameRpc.h"
#include "progression/api/ITrainingManager.h"
#include "protocol/core/MessageRef.h"
#include "protocol/gamerpc/BlueprintRpc.msg.h"
#include "protocol/gmt/CostBoxGmt.msg.h"
#include "protocol/heroes/TrainingNodeTier.msg.h"
#include "protocol/inventory/PlayerAvatarCollectable.msg.h"
#include "protocol/inventory/PlayerVaultItem.msg.h"
#include "state/VaultManager.h"
#include "state/api/IInventoryManager.h"
#include "state/api/tests/ReadOnlyInventory.h"
#include "ui/framework/controls/UIAssetLoadHelper.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ElementTestKit.h"
#include "ui/framework/tests/RequirementTestKit.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::Avatar::UI
{
namespace
{

using Progression::AvatarCollectableUIData;
using Progression::TierUIState;
using testing::ElementsAre;
using Type = Protos::Gmt::AvPartProto_Type;

// No test reads this reference, hence maybe_unused; the initializer matters for its call to Create
// with the Warning level.
[[maybe_unused]] const Core::LogGroup& s_craftLog =
    Core::LogGroup::Create("ui.avatar_collectable_craft", Core::LogLevel::Warning);

// Vault stacks by item id.
class Vault final : public State::Testing::ReadOnlyInventory
{
public:
    // Sets the quantity rather than adding to it: holding 4 and then 5 of one item leaves 5, which
    // lets a test loop over holdings.
    void Hold(const std::string& id, std::int32_t quantity)
    {
        auto& stack = Stacks[id];
        stack.RefViId = id;
        stack.Quantity = quantity;
    }
    [[nodiscard]] std::optional<Protocol::MessageRef> FindRecord(std::int32_t kind, std::string_view key) const override
    {
        // The map compares plain strings, so the view has to be copied into one for the lookup.
        const auto found = Stacks.find(std::string(key));
        // The kind is checked as well as the key, so a request for another record type under an
        // item's id finds nothing.
        if (kind != Protos::Inventory::Type2Enum<Protos::Inventory::PlayerVaultItem>() || found == Stacks.end())
            return std::nullopt;
        return Protocol::RefTo(found->second);
    }

    std::map<std::string, Protos::Inventory::PlayerVaultItem> Stacks;
};

// Tiers by (hero, node, index); completions wait for the test's answer.
class Training final : public Progression::ITrainingManager
{
public:
    // One recorded CompleteTier call. The test plays the server by calling one of the two stored
    // callbacks.
    struct Completion
    {
        std::string Hero;
        std::string Node;
        int Tier;
        std::function<void()> OnSuccess;
        TierFailure OnFailure;
    };

    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> GetAllAvatarItemsNodeIdsForCharacter(std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] const Protos::Gmt::TrainingNodeTierProto*
    GetTrainingNodeTier(std::string_view hero, std::string_view node, int tier) const override
    {
        const auto found = Tiers.find({std::string(hero), std::string(node), tier});
        // Points into Tiers: adding further tiers leaves the pointer valid, while Tiers.clear()
        // ends it.
        return found != Tiers.end() ? &found->second : nullptr;
    }
    // Returns without calling either callback, so the popup stays in its waiting state until the
    // test answers.
    void CompleteTier(const std::string& hero, const std::string& node, int tier, std::function<void()> onSuccess,
                      TierFailure onFailure) override
    {
        Completions.push_back({hero, node, tier, std::move(onSuccess), std::move(onFailure)});
    }

    [[nodiscard]] std::vector<std::string> GetAllNodeIdsForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> GetAllRankNodeIdsForCharacter(std::string_view) const override { return {}; }
    [[nodiscard]] std::vector<std::string> GetAllVisibleNodeIdsForCharacter(std::string_view) const override
    {
        return {};
    }
    [[nodiscard]] std::int32_t GetNumTiersForNode(std::string_view, std::string_view) const override { return 0; }

    std::map<std::tuple<std::string, std::string, int>, Protos::Gmt::TrainingNodeTierProto> Tiers;
    std::vector<Completion> Completions;
};

// Blueprint crafts wait for the test's answer.
class BlueprintServer final : public Platform::Network::IGameRpc
{
public:
    // One sent request: its decoded body, the reader that takes the reply bytes, and the callback
    // for a call that failed without a reply.
    struct Call
    {
        Protos::Rpc::CraftBlueprintRequestProto Request;
        Platform::Network::ReplyReader Reader;
        Platform::Network::ErrorCallback OnError;
    };
    void SetInventoryUpdate(InventoryUpdateFn) override {}
    void SetInventoryUpdateTime(InventoryUpdateTimeFn) override {}
    [[nodiscard]] bool HasInventoryUpdate() const override { return true; }
    [[nodiscard]] bool HasInventoryUpdateTime() const override { return true; }
    [[nodiscard]] Core::Result<void> ApplyInventoryDelta(const Platform::Network::InventoryDeltaProto&) override
    {
        return Core::Result<void>::Ok();
    }
    [[nodiscard]] Core::Result<std::int32_t> SendRequest(const Protocol::MessageInfo& type, std::string bytes,
                                                         Platform::Network::ReplyReader reader,
                                                         Platform::Network::ErrorCallback onError,
                                                         Platform::Network::CancelTokenPtr) override
    {
        // Compares addresses, not contents: the popup has to send with the message info of the
        // craft request type itself.
        EXPECT_EQ(&type, &Protos::Rpc::CraftBlueprintRequestProto::kMessageInfo);
        // A body that does not parse is recorded as an empty request, so the mistake surfaces
        // where a test compares the request's fields.
        auto request = Protos::Rpc::CraftBlueprintRequestProto::ParseFrom(bytes);
        Calls.push_back(
            {request ? *request : Protos::Rpc::CraftBlueprintRequestProto{}, std::move(reader), std::move(onError)});
        // Request ids count up from 1, as the call has already been added to the list.
        return static_cast<std::int32_t>(Calls.size());
    }
    [[nodiscard]] Corvane::Platform::Mirrin::Rpc::ActionRequestPtr
    BuildActionRequest(std::string, std::int32_t, bool, std::string_view, Platform::Network::ReplyReader,
                       Platform::Network::ErrorCallback, Platform::Network::CancelTokenPtr) override
    {
        return nullptr;
    }
    // Replies to the latest call through its reader, as serialized bytes. At least one call must
    // have been recorded, since back() on an empty list is undefined. The reader has to return
    // nullopt for a refusal too: an ERR result is still a well-formed reply, unlike a call that
    // ends in OnError.
    void Answer(Protos::StatusCode result)
    {
        Protos::Rpc::CraftBlueprintResponseProto reply;
        reply.Result = result;
        EXPECT_EQ(Calls.back().Reader(reply.ToByteArray()), std::nullopt);
    }

    std::vector<Call> Calls;
};

// The avatar system as the equip flow reads it: the player's look, their map avatars, and the saves.
class LookAvatars final : public Avatar::Testing::StubAvatarManager
{
public:
    // Hands out a copy, so a change the equip flow makes to the look reaches the test through
    // Saved and leaves Look as it was.
    [[nodiscard]] std::optional<PlayerAvatar> GetPlayerAvatar() const override { return Look; }
    // Ignores the name and the feature state. With Instances left empty, the equip flow has no
    // avatar to query for conflicting parts.
    [[nodiscard]] std::vector<std::shared_ptr<IAvatarInstance>> GetAvatarInstances(const std::string&,
                                                                                   State::FeatureState) const override
    {
        return Instances;
    }
    // Records the look and calls neither callback, so a page change seen after equipping did not
    // wait for the save to be confirmed.
    void UpdateSavedAvatarData(const PlayerAvatar& look, const Engine::Texture2D*, std::int32_t, Callback,
                               Callback) override
    {
        Saved.push_back(look);
    }

    PlayerAvatar Look;
    std::vector<std::shared_ptr<IAvatarInstance>> Instances;
    std::vector<PlayerAvatar> Saved;
};

// Member order matters here. Each double is declared before the Restore that installs it, so on
// teardown the singleton is put back before the double is destroyed. The popup comes last: it is
// built with the doubles in place and is the first to go.
class CraftPopup : public Avatar::Testing::AvatarTest
{
protected:
    // The body runs after the popup member has been built, so the templates arrive later than the
    // popup does. The default tier, Node1 tier 1 of Vexa, costs 3 Scrap and 2 Thread and has no
    // availability condition.
    CraftPopup()
    {
        Collectable("AVCO_VexaJacket", Type::UPPER_BODY, {"VexaJacket_Model"});
        Collectable("AVCO_FieldVest", Type::UPPER_BODY, {"FieldVest_Model"});
        CostBox("Node1Cost", {{"Scrap", 3}, {"Thread", 2}});
        CostBox("SingleCost", {{"Scrap", 1}});
        Protos::Gmt::TrainingNodeTierProto tier;
        tier.RefCbpCostBox = "Node1Cost";
        Train.Tiers[{"Vexa", "Node1", 1}] = tier;
    }

    // Registers a box under "CBP_" plus the id, while tiers and cards refer to it by the bare id:
    // "Node1Cost" is found as "CBP_Node1Cost". Repeated items stay separate lines.
    void CostBox(const std::string& id, std::vector<std::pair<std::string, std::int32_t>> items)
    {
        Protos::Gmt::CostBoxProto box;
        for (const auto& [item, count] : items)
        {
            Protos::Gmt::CostItem line;
            line.RefViItem = item;
            line.Count = count;
            box.Items.push_back(line);
        }
        Protos::Gmt::RuvadiGMTProto envelope;
        envelope.TemplateId = "CBP_" + id;
        envelope.SetCostBox(std::move(box));
        Envelopes.push_back(std::move(envelope));
        RefreshTemplates();
    }
    void RefreshTemplates()
    {
        // The kit's own collectables stay: the cost boxes go in beside them.
        auto all = Envelopes;
        // Added to the copy and not to Envelopes, which would otherwise gain both collectables
        // again at each refresh. Just these two ids are carried over; a test that adds another
        // collectable has to list it here or add it after the last refresh.
        for (const auto& id : {"AVCO_VexaJacket", "AVCO_FieldVest"})
            if (const auto* held = Templates.FindTemplate(id))
                all.push_back(*held);
        Templates.SetTemplates(std::move(all));
    }

    // A card for the fixture's one tier. Its collectable id lacks the "AVCO_" prefix that the
    // template id has.
    static AvatarCollectableUIData TierCard(TierUIState state)
    {
        AvatarCollectableUIData card("Vexa", "Node1", 1, true);
        card.AvatarCollectableId = "VexaJacket";
        card.TierUIState = state;
        return card;
    }
    // A card that names no hero or node. Its cost comes from the collectable's own template
    // instead of a tier, and crafting it goes to the game server double rather than to the
    // training one.
    AvatarCollectableUIData BlueprintCard(const std::string& costBox)
    {
        Protos::Gmt::AvatarCollectableProto proto;
        proto.RefCbpBlueprintCraftingCost = costBox;
        return AvatarCollectableUIData("FieldVest", &proto, TierUIState::IN_PROGRESS);
    }

    bool Shown(std::string_view suffix) const { return Popup.Rect(suffix)->Visible(); }
    // Both parts are needed, as a button can be hidden while its data still says interactable.
    bool CraftUsable() const
    {
        const auto* craft = Popup.Button(".btn_craft_costume");
        return craft->Visible() && craft->GetData()._isInteractable;
    }

    Ruvadi::UI::Framework::Testing::ListingRegistry Registry;
    Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Restore m_registrySwap =
        Core::Singleton<Ruvadi::UI::Framework::IElementRegistry>::Temp(Registry);
    Ruvadi::UI::Framework::Testing::RecordingTriggers Triggers;
    Core::Singleton<State::Rules::ITriggerManager>::Restore m_triggersSwap =
        Core::Singleton<State::Rules::ITriggerManager>::Temp(Triggers);
    Core::Testing::FakeFrameLoop Loop;
    std::vector<Protos::Gmt::RuvadiGMTProto> Envelopes;
    Vault Inventory;
    Training Train;
    BlueprintServer Server;
    LookAvatars Avatars;
    Core::Singleton<State::IInventoryManager>::Restore m_inventorySwap =
        Core::Singleton<State::IInventoryManager>::Temp(Inventory);
    std::shared_ptr<State::VaultManager> Vaults = std::make_shared<State::VaultManager>();
    Core::Singleton<State::IVaultManager>::Restore m_vaultsSwap = Core::Singleton<State::IVaultManager>::Temp(Vaults);
    Core::Singleton<Progression::ITrainingManager>::Restore m_trainingSwap =
        Core::Singleton<Progression::ITrainingManager>::Temp(Train);
    Core::Singleton<Platform::Network::IGameRpc>::Restore m_rpcSwap =
        Core::Singleton<Platform::Network::IGameRpc>::Temp(Server);
    Core::Singleton<Avatar::IAvatarManager>::Restore m_avatarsSwap =
        Core::Singleton<Avatar::IAvatarManager>::Temp(Avatars);
    int Closed = 0;
    int Crafted = 0;
    // Both callbacks capture this and write to the counters, so the counters have to be declared
    // above the popup.
    AvatarCollectableCraftController Popup{AvatarCollectableCraftController::kControllerId, "Char_Info_Controller",
                                           [this] { ++Closed; },
                                           [this]
                                           {
                                               ++Crafted;
                                           }};
};

// --- Pages by the card's state

TEST_F(CraftPopup, ALockedTierShowsTheLevelUpPromptAndNoCraftButton)
{
    Popup.ShowCraftPopup(TierCard(TierUIState::LOCKED));
    EXPECT_TRUE(Popup.Text(".level_up_prompt")->Visible());
    EXPECT_FALSE(Popup.Button(".btn_craft_costume")->Visible());
    EXPECT_TRUE(Shown(".rect_costume_craft"));
    EXPECT_TRUE(Shown(".costume_craft_ally_info"));
    // The fixture's tier names no availability condition, so there is no level to show.
    EXPECT_EQ(Popup.Text(".gear_level_req")->GetData()._text, "Lv ?");
}

// The level is read out of the tier's availability condition, also when it sits inside an And: the
// test "level >= 12" gives "Lv 12". The other two cases have no level to find and fall back to the
// question mark.
TEST_F(CraftPopup, TheTiersHeroLevelRequirementShowsItsValueOrAQuestionMark)
{
    namespace R = Ruvadi::UI::Framework::Testing;
    using Op = R::Op;
    struct Case
    {
        const char* Name;
        std::optional<Protos::Gmt::ConditionalProto> Condition;
        const char* Shown;
    };
    const Case cases[] = {
        {"a hero level among other requirements",
         R::And({R::IsHero("Vexa"), R::NumericTest(R::Level("GenericHero"), Op::OP_GREATER_EQUAL, R::Constant(12))}),
         "Lv 12"},
        {"a condition without a hero level", R::IsHero("Vexa"), "Lv ?"},
        {"no condition template", std::nullopt, "Lv ?"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        R::RequirementServices services;
        // Drops the template of the case before. Otherwise the last case would still find the hero
        // condition and read "Lv ?" for the wrong reason.
        Envelopes.erase(std::remove_if(Envelopes.begin(), Envelopes.end(),
                                       [](const auto& envelope) { return envelope.TemplateId == "COND_Node1Gate"; }),
                        Envelopes.end());
        if (c.Condition)
        {
            Protos::Gmt::RuvadiGMTProto envelope;
            envelope.TemplateId = "COND_Node1Gate";
            envelope.SetConditional(*c.Condition);
            Envelopes.push_back(std::move(envelope));
        }
        RefreshTemplates();
        // The reference is set in all three cases, so the last one covers a condition that is
        // named but has no template.
        Train.Tiers[{"Vexa", "Node1", 1}].RefCondAvailabilityCond = "COND_Node1Gate";
        Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
        EXPECT_TRUE(Shown(".costume_craft_ally_info"));
        EXPECT_EQ(Popup.Text(".gear_level_req")->GetData()._text, c.Shown);
        // The expected path comes from the same helper, which keeps the portrait naming scheme out
        // of this test.
        EXPECT_EQ(Popup.Image(".ally_icon")->GetData()._imagePath,
                  Ruvadi::UI::Framework::UIAssetLoadHelper::GetPortraitId("Vexa"));
    }
}

TEST_F(CraftPopup, ACompletedTierShowsTheCraftedMarkAndNoCraftButton)
{
    Popup.ShowCraftPopup(TierCard(TierUIState::COMPLETED));
    EXPECT_TRUE(Popup.Image(".costume_crafted")->Visible());
    EXPECT_FALSE(Popup.Button(".btn_craft_costume")->Visible());
    EXPECT_FALSE(Popup.Text(".level_up_prompt")->Visible());
}

// --- Cost lines

struct CostCase
{
    // Doubles as the suffix of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* Name;
    // Held quantities, set against a cost of 3 Scrap and 2 Thread.
    std::int32_t Scrap;
    std::int32_t Thread;
    const char* ScrapText;
    // Concerns the Scrap line alone, whereas CraftUsable depends on both lines.
    bool ScrapShort;
    bool CraftUsable;
};

class CostLines : public CraftPopup, public testing::WithParamInterface<CostCase>
{
};

// The holdings go in before the popup opens, because the lines read them while they are being
// built.
TEST_P(CostLines, ShowTheHoldingsClampedToTheCountAndGateTheCraft)
{
    Inventory.Hold("Scrap", GetParam().Scrap);
    Inventory.Hold("Thread", GetParam().Thread);
    Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
    // Stops the test on a wrong count, as the next line indexes into the list.
    ASSERT_EQ(Popup.CostLines().size(), 2u);
    const auto& scrap = *Popup.CostLines()[0];
    EXPECT_EQ(scrap.CostText().GetData()._text, GetParam().ScrapText);
    EXPECT_EQ(scrap.CostText().GetData()._color, GetParam().ScrapShort ? Engine::Color::Red() : Engine::Color::White());
    EXPECT_EQ(scrap.IconVeil().Visible(), GetParam().ScrapShort);
    EXPECT_EQ(CraftUsable(), GetParam().CraftUsable);
    EXPECT_TRUE(Shown(".rect_craft_cost"));
}

// The last case separates the line's look from the button: Scrap at 3 of 3 stays white and
// unveiled, yet Thread at 0 of 2 blocks the craft.
INSTANTIATE_TEST_SUITE_P(Cases, CostLines,
                         testing::Values(CostCase{"MoreThanNeeded", 9, 2, "3 / 3", false, true},
                                         CostCase{"ExactlyEnough", 3, 2, "3 / 3", false, true},
                                         CostCase{"OneLineShort", 1, 2, "1 / 3", true, false},
                                         CostCase{"AnotherLineShort", 3, 0, "3 / 3", false, false}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Checking line by line is not enough when an item repeats. With counts of 3 and 2, a holding of 4
// covers either line alone but not the 5 needed together, so both lines stay white while the
// button is blocked; 5 is the first holding that allows it.
TEST_F(CraftPopup, TwoLinesOfOneItemNeedTheirCountsTogetherToCraft)
{
    CostBox("TwiceScrap", {{"Scrap", 3}, {"Scrap", 2}});
    struct Case
    {
        std::int32_t Held;
        bool CraftUsable;
    };
    for (const Case c : {Case{4, false}, Case{5, true}})
    {
        SCOPED_TRACE(c.Held);
        Inventory.Hold("Scrap", c.Held);
        Popup.ShowCraftPopup(BlueprintCard("TwiceScrap"));
        ASSERT_EQ(Popup.CostLines().size(), 2u);
        for (const auto& line : Popup.CostLines())
            EXPECT_EQ(line->CostText().GetData()._color, Engine::Color::White()) << "each line alone is covered";
        EXPECT_EQ(CraftUsable(), c.CraftUsable);
    }
}

// Reopening with a smaller box has to drop the surplus line: two lines become one, and the one
// left has the id of index 0. The new text "0 / 1" shows that the line took the new cost and did
// not keep "0 / 3".
TEST_F(CraftPopup, AShorterCostBoxLeavesExactlyItsLines)
{
    Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
    ASSERT_EQ(Popup.CostLines().size(), 2u);
    Popup.ShowCraftPopup(BlueprintCard("SingleCost"));
    ASSERT_EQ(Popup.CostLines().size(), 1u);
    EXPECT_EQ(Popup.CostLines()[0]->Id(), "AvatarCollectablePopup_Controller.cost_list.list_sub_0");
    EXPECT_EQ(Popup.CostLines()[0]->CostText().GetData()._text, "0 / 1");
    // The tier card opened first shows the hero panel; a blueprint card has no hero, so the panel
    // has to be hidden again.
    EXPECT_FALSE(Shown(".costume_craft_ally_info"));
}

// A cost reference that finds no template hides the panel and its materials text instead of
// leaving an empty list on screen.
TEST_F(CraftPopup, AMissingCostBoxHidesTheCostPanel)
{
    Popup.ShowCraftPopup(BlueprintCard("NoSuchBox"));
    EXPECT_FALSE(Shown(".rect_craft_cost"));
    EXPECT_FALSE(Popup.Text(".costume_craft_materials_req")->Visible());
}

// The count of -4 is raised to 0 and the 2 held are then clamped to that 0, which gives "0 / 0".
TEST_F(CraftPopup, ANegativeCostCountReadsZero)
{
    CostBox("Odd", {{"Scrap", -4}});
    Inventory.Hold("Scrap", 2);
    Popup.ShowCraftPopup(BlueprintCard("Odd"));
    ASSERT_EQ(Popup.CostLines().size(), 1u);
    EXPECT_EQ(Popup.CostLines()[0]->CostText().GetData()._text, "0 / 0");
}

// Builds the line directly, without the popup. The constructor already refreshes the line, so the
// single log entry appears without a further call, and the text keeps its initial empty value.
TEST_F(CraftPopup, ALineWithoutACostItemShowsNothingAndLogs)
{
    CostItemSubController line("line", "Char_Info_Controller", std::nullopt);
    EXPECT_EQ(line.CostText().GetData()._text, "");
    EXPECT_EQ(Log.Containing("Error: trying to display an invalid cost").size(), 1u);
}

// --- Name and picture

TEST_F(CraftPopup, TheNameIsKeyedByTheTemplateIdAndThePictureByTheReference)
{
    struct Case
    {
        const char* Name;
        const char* CollectableId;
        const char* NameKey;
        const char* Icon;
    };
    const Case cases[] = {
        {"a tier's reference, without the kind prefix", "VexaJacket", "AvatarCollectable.AVCO_VexaJacket.Name",
         "UI_Icon_VexaJacket"},
        {"an id that is the template id already", "AVCO_FieldVest", "AvatarCollectable.AVCO_FieldVest.Name",
         "UI_Icon_AVCO_FieldVest"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.Name);
        auto card = TierCard(TierUIState::IN_PROGRESS);
        card.AvatarCollectableId = c.CollectableId;
        Popup.ShowCraftPopup(card);
        EXPECT_EQ(Popup.Text(".txt_costume_craft_name")->GetData()._text, c.NameKey);
        EXPECT_EQ(Popup.Image(".img_costume")->GetData()._imagePath, c.Icon);
    }
}

// --- Gear stats

TEST_F(CraftPopup, ShowsUpToThreeGearStatsAndLogsTheRest)
{
    auto card = BlueprintCard("SingleCost");
    for (const auto& [type, points] :
         std::vector<std::pair<Protos::Gmt::GearAttributeTypes, int>>{{Protos::Gmt::GearAttributeTypes::Might, 5},
                                                                      {Protos::Gmt::GearAttributeTypes::Agility, 2},
                                                                      {Protos::Gmt::GearAttributeTypes::Genius, 1},
                                                                      {Protos::Gmt::GearAttributeTypes::Charisma, 4}})
    {
        Protos::Gmt::AvatarCollectableProto::Types::GearAttributeWrapper attribute;
        attribute.AttributeType = type;
        attribute.PointsForAttribute = points;
        card.AvatarCollectableProto.GearAttributes.push_back(attribute);
    }
    Popup.ShowCraftPopup(card);
    EXPECT_TRUE(Shown(".gear_effect_rect"));
    EXPECT_EQ(Popup.Text(".gear_on_collect1")->GetData()._text, "Might +5");
    EXPECT_EQ(Popup.Text(".gear_on_collect3")->GetData()._text, "Genius +1");
    EXPECT_EQ(Log.Containing("Too many gear stat effects").size(), 1u);
}

// --- The three server paths

TEST_F(CraftPopup, ACompletedTierRunsTheCraftedStep)
{
    Inventory.Hold("Scrap", 3);
    Inventory.Hold("Thread", 2);
    Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
    Popup.CraftCostume();
    // An assertion that stops the test, since the lines below index the first completion.
    ASSERT_EQ(Train.Completions.size(), 1u);
    EXPECT_FALSE(Popup.Button(".btn_craft_costume")->GetData()._isInteractable);
    EXPECT_EQ(Train.Completions[0].Node, "Node1");
    EXPECT_EQ(Train.Completions[0].Tier, 1);
    Train.Tiers.clear(); // the reply moved the tier on: still a craft, and the button is usable again
    Train.Completions[0].OnSuccess();
    EXPECT_EQ(Crafted, 1);
    EXPECT_FALSE(Shown(".rect_costume_craft"));
    EXPECT_TRUE(Popup.Button(".btn_craft_costume")->GetData()._isInteractable);
}

// An empty failure text stands for a refusal, a filled one for a failed call. Both have to free
// the button, keep the page and leave Crafted at 0.
TEST_F(CraftPopup, ARefusedOrFailedTierCompletionKeepsTheCraftPageUsable)
{
    Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
    // Nothing is held in this test. The completion is sent all the same, because the direct call
    // does not go through the button's state.
    Popup.CraftCostume();
    Train.Completions.back().OnFailure("");
    EXPECT_EQ(Crafted, 0);
    EXPECT_TRUE(Shown(".rect_costume_craft"));
    EXPECT_TRUE(Popup.Button(".btn_craft_costume")->GetData()._isInteractable);
    Popup.CraftCostume();
    Train.Completions.back().OnFailure("RPC error (7): ServerError");
    // The log gathers entries over the whole test: both failures share this opening, but just the
    // second carries the error text checked next.
    EXPECT_EQ(Log.Containing("Crafting avatar collectable VexaJacket failed").size(), 2u);
    EXPECT_EQ(Log.Containing("failed RPC error (7)").size(), 1u);
}

// Three attempts on one open popup: a reply with an error result, a call that fails without a
// reply, and a success. The arrival of a reply is not enough to count as a craft, so Crafted stays
// 0 until the third.
TEST_F(CraftPopup, ABlueprintReplyIsCheckedBeforeTheCraftedStep)
{
    Inventory.Hold("Scrap", 1);
    Popup.ShowCraftPopup(BlueprintCard("SingleCost"));
    Popup.CraftCostume();
    ASSERT_EQ(Server.Calls.size(), 1u);
    // The request carries the collectable id as the card has it, without the template prefix.
    EXPECT_EQ(Server.Calls[0].Request.AvcoRef, "FieldVest");
    Server.Answer(Protos::StatusCode::ERR);
    EXPECT_EQ(Crafted, 0);
    EXPECT_TRUE(Popup.Button(".btn_craft_costume")->GetData()._isInteractable);
    EXPECT_EQ(Log.Containing("Crafting avatar collectable FieldVest failed ERR").size(), 1u);

    Popup.CraftCostume();
    // Each press adds a new call, so back() is the second one here and the third when Answer runs
    // below.
    Server.Calls.back().OnError(
        Platform::Network::RpcException(3, Corvane::Platform::Mirrin::Rpc::RpcStatus::ServerError));
    EXPECT_EQ(Crafted, 0);
    Popup.CraftCostume();
    Server.Answer(Protos::StatusCode::SUCCESS);
    EXPECT_EQ(Crafted, 1);
}

// The failure has to be handled inside CraftCostume itself: there is no call to answer later, so
// the button must be usable again as soon as the method returns.
TEST_F(CraftPopup, ABlueprintCraftWithoutAGameServerFailsAtOnceAndKeepsTheCraftPageUsable)
{
    Inventory.Hold("Scrap", 1);
    Popup.ShowCraftPopup(BlueprintCard("SingleCost"));
    {
        // An empty pointer takes the server's place for this block; leaving it restores the
        // double.
        Core::Singleton<Platform::Network::IGameRpc>::Restore noServer =
            Core::Singleton<Platform::Network::IGameRpc>::Temp(std::shared_ptr<Platform::Network::IGameRpc>());
        Popup.CraftCostume();
    }
    EXPECT_TRUE(Server.Calls.empty());
    EXPECT_EQ(Crafted, 0);
    EXPECT_TRUE(Popup.Button(".btn_craft_costume")->GetData()._isInteractable);
    EXPECT_EQ(Log.Containing("Crafting avatar collectable FieldVest failed no game server").size(), 1u);
}

// --- Equipping and closing

TEST_F(CraftPopup, EquippingReplacesThePartOfItsTypeAndSavesTheLook)
{
    PartTemplate("VexaJacket_Model", Type::UPPER_BODY);
    Avatar::AvatarInstance& avatar = NewAvatar();
    // The deleter does nothing because the test has just a reference to the avatar and must not
    // destroy it through this pointer.
    Avatars.Instances.push_back(std::shared_ptr<Avatar::IAvatarInstance>(&avatar, [](Avatar::IAvatarInstance*) {}));
    // The look as the server keeps it, by template id; the saved look names the jacket as the avatar models read it.
    Avatars.Look.BodyPart = {"AVCO_FieldVest", "AVCO_Cap"};
    Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
    Popup.ShowCostumeEquip();
    EXPECT_TRUE(Shown(".rect_costume_equip"));
    Popup.OnEquipCostume();
    ASSERT_EQ(Avatars.Saved.size(), 1u);
    EXPECT_THAT(Avatars.Saved[0].BodyPart, ElementsAre("AVCO_Cap", "AVCO_VexaJacket"));
    EXPECT_TRUE(Shown(".rect_costume_equipped"));
    EXPECT_FALSE(Shown(".rect_costume_equip"));
}

// Without an answer on which parts conflict, the jacket could end up beside another upper body
// part, so nothing is saved. The equip page stays open and the reason is logged.
TEST_F(CraftPopup, AFailedConflictQuerySavesNothingAndKeepsTheEquipPage)
{
    Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
    Popup.ShowCostumeEquip();
    Popup.OnEquipCostume(); // no map avatar to ask
    EXPECT_TRUE(Avatars.Saved.empty());
    EXPECT_FALSE(Shown(".rect_costume_equipped"));
    EXPECT_TRUE(Shown(".rect_costume_equip"));
    EXPECT_EQ(Log.Containing("Unsuccessful in attempting to find conflicting parts.").size(), 1u);
}

TEST_F(CraftPopup, ClosingHidesEveryPageAndTellsTheOwner)
{
    Popup.ShowCraftPopup(TierCard(TierUIState::IN_PROGRESS));
    // Moves on to the equip page first, so that closing has a later page to hide and not just the
    // one the popup opened with.
    Popup.ShowCostumeEquip();
    Popup.OnCloseOverlay();
    EXPECT_FALSE(Shown(".rect_costume_craft"));
    EXPECT_FALSE(Shown(".rect_costume_equip"));
    EXPECT_FALSE(Shown(".rect_costume_equipped"));
    // Exactly one call, even though the popup went through two pages.
    EXPECT_EQ(Closed, 1);
}

} // namespace
} // namespace Ruvadi::Avatar::UI
