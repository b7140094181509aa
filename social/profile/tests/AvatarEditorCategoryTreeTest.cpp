/*
 * Tests the avatar editor's tree of groups, categories and items by driving the real controller
 * over a test stage that holds the config, the templates and the ownership. Build installs the
 * top-level entries, opens the profile and sends the inventory update that makes the tree. The
 * tests then press items, refresh or randomise, step frames for the asynchronous work, and read
 * the outcome from the edited avatar, the elements' data and the captured log. A replaced conflict
 * search records which parts it was asked about.
 */
#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "engine/ManualClock.h"
#include "engine/Runtime.h"
#include "protocol/inventory/ClientMessage.msg.h"
#include "social/api/EvtPlayerProfileBadgesUpdated.h"
#include "social/profile/CollectableSubcontroller.h"
#include "social/profile/PlayerProfileAvatarController.h"
#include "social/profile/PlayerProfileCategoryContainsEditorSubController.h"
#include "social/profile/PlayerProfileCategoryNoEditorSubController.h"
#include "social/profile/PlayerProfileControllerHelper.h"
#include "social/profile/tests/AvatarEditorTestKit.h"
#include "social/profile/tests/ProfileTestKit.h"
#include "state/ClockManager.h"
#include "state/MessageManager.h"
#include "state/api/EvtInventoryUpdated.h"
#include "state/api/IConditionalManager.h"
#include "state/tests/ManagerTestKit.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ListElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/VFXElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Social::Profile
{
namespace
{

using namespace Testing;
using PartType = G::AvPartProto_Type;
using ColorCategory = G::AvColorProto_Category;
using O = Avatar::AvatarCollectableOwnership;
using EditorCategory_t = PlayerProfileCategoryContainsEditorSubController;

// Each test starts with a fresh stage and controller and a player who wears only a jacket, so an
// unchanged body part list shows that nothing was applied.
class AvatarEditorCategoryTreeTest : public testing::Test
{
protected:
    AvatarEditorCategoryTreeTest()
    {
        G::PlayerAvatar look;
        look.BodyPart = {"AVCO_Jacket"};
        m_avatars.Look = look;
        // Build writes through this optional with ->, so it must hold a value before the first
        // Build.
        m_avatars.Config.emplace();
        // This search is already complete when it returns, so choosing a part waits on frames
        // alone. With m_conflicting set it reports the worn jacket as a conflict for whichever
        // part is asked about.
        m_controller->SetConflictSearch(
            [this](const std::string& partId, std::shared_ptr<std::vector<std::string>> conflicts)
            {
                ++m_searches;
                if (m_conflicting)
                    *conflicts = {"AVCO_Jacket"};
                Engine::AsyncOperation search;
                search.Complete(nullptr);
                m_searched.push_back(partId);
                return search;
            });
    }

    void Frame() { m_editor.Frame(); }
    // The entries must be in the config before the update is sent, because the tree is built from
    // them; the frame lets the update take effect before a test looks at the tree.
    void Build(std::vector<G::AvatarUICategory> top)
    {
        m_avatars.Config->UiCategory = std::move(top);
        m_controller->OnPlayerProfileOpen();
        Core::StaticCh<State::EvtInventoryUpdated>::Send({});
        Frame();
    }
    // at() throws on a bad index and the reference cast throws on a controller of another kind, so
    // a wrongly built tree fails the test instead of reading past the end.
    [[nodiscard]] PlayerProfileCategoryNoEditorSubController& GroupAt(std::size_t index) const
    {
        return dynamic_cast<PlayerProfileCategoryNoEditorSubController&>(*m_controller->Categories().at(index));
    }
    [[nodiscard]] EditorCategory_t& CategoryAt(std::size_t group, std::size_t index) const
    {
        return *GroupAt(group).SubCategories().at(index);
    }
    const G::PlayerAvatar& Edited() { return *m_controller->ModifiedAvatar(); }

    Core::Testing::LogCapture m_log;
    // The stage comes before the references into it, which need it alive when they are bound. The
    // controller is the last member and so the first destroyed, while the stage and the counters
    // used by its search callback still exist.
    EditorStage m_editor;
    EditorAvatars& m_avatars = m_editor.Avatars;
    Collectables& m_collectables = m_editor.Templates;
    std::shared_ptr<Engine::Runtime>& m_runtime = m_editor.Runtime;
    int m_searches = 0;
    bool m_conflicting = false;
    std::vector<std::string> m_searched;
    std::shared_ptr<PlayerProfileAvatarController> m_controller = std::make_shared<PlayerProfileAvatarController>();
};

TEST_F(AvatarEditorCategoryTreeTest, BuildsOneGroupPerUsableTopLevelEntryAndNamesWhatItLeavesOut)
{
    // Body is usable, Loose is a category outside a group, Empty has no children, and Nested holds
    // an inner group next to a proper category. Two groups are therefore left, and three messages
    // are expected.
    Build({Group("Body", {EditorCategory("Skin", {ColourPicker(ColorCategory::SKIN)})}, true),
           EditorCategory("Loose", {ColourPicker(ColorCategory::EYE)}), Group("Empty", {}),
           Group("Nested", {Group("Inner", {}), EditorCategory("Hair", {ColourPicker(ColorCategory::HAIR)})})});

    ASSERT_TRUE(m_controller->ControllersInitialized());
    ASSERT_EQ(m_controller->Categories().size(), 2u);
    EXPECT_EQ(m_controller->Categories()[0]->Id(), "list_category.category_sub_0");
    // Ids keep the place an entry has in the config: Nested is second among the groups built, but
    // its id ends in 3 because two entries before it were dropped.
    EXPECT_EQ(m_controller->Categories()[1]->Id(), "list_category.category_sub_3");
    EXPECT_EQ(m_log.Containing("is not a group of categories").size(), 1u);
    EXPECT_EQ(m_log.Containing("has no categories").size(), 1u);
    EXPECT_EQ(m_log.Containing("doesn't currently support non-editor categories").size(), 1u);
    ASSERT_EQ(GroupAt(1).SubCategories().size(), 1u);
    // The same holds inside a group: Hair is the only category left in Nested, yet it keeps the 1
    // of its configured place behind Inner.
    EXPECT_EQ(CategoryAt(1, 0).Id(), "list_category_group.category_group_3.category_group.sub_category_1");
    EXPECT_EQ(CategoryAt(1, 0).Label().Data()._text, "UI.Hair.Name");
}

TEST_F(AvatarEditorCategoryTreeTest, EnteringTheEditorActivatesTheDefaultGroupAndItsDefaultCategory)
{
    // The closing true marks a default. The default group and its default category both sit at
    // index 1, so code that simply took the first entry would fail the checks below.
    Build({Group("Face", {EditorCategory("Eyes", {ColourPicker(ColorCategory::EYE)})}),
           Group("Body",
                 {EditorCategory("Skin", {ColourPicker(ColorCategory::SKIN)}),
                  EditorCategory("Hair", {ColourPicker(ColorCategory::HAIR)}, true)},
                 true)});
    m_controller->OnEnterState();
    EXPECT_EQ(m_controller->GetActiveCategoryIndex(), 1);
    EXPECT_EQ(GroupAt(1).ActiveSubCategoryIndex(), 1);
    EXPECT_TRUE(CategoryAt(1, 1).IsActive());
    EXPECT_FALSE(CategoryAt(1, 0).IsActive());

    // The click goes through the button element rather than a controller method, so the wiring
    // from the button to the group is tested too.
    ASSERT_TRUE(UI::Screens::Testing::Click(dynamic_cast<UI::Framework::ButtonElement&>(GroupAt(0).Button())));
    EXPECT_EQ(m_controller->GetActiveCategoryIndex(), 0) << "a group pressed deselects the others";
    EXPECT_FALSE(GroupAt(1).IsActive());
}

TEST_F(AvatarEditorCategoryTreeTest, HidesACategoryWhosePickerOffersOnlyEmptyPartsUnlessSomethingElseNeedsIt)
{
    // The name is all that marks HatEmpty as an empty part; its type and ownership are those of an
    // ordinary owned hat.
    m_collectables.Part("HatEmpty", PartType::HEAD, O::Owned);
    m_collectables.Part("CapLocked", PartType::HEAD, O::Locked);
    m_collectables.Part("Scarf", PartType::NECK, O::Owned);
    // Hats and HatsAndShape have the same head picker, so the slider is the only thing that can
    // make their visibility differ.
    Build({Group("Gear", {EditorCategory("Hats", {PartPicker({PartType::HEAD})}),
                          EditorCategory("Scarves", {PartPicker({PartType::NECK})}),
                          EditorCategory("HatsAndShape", {PartPicker({PartType::HEAD}),
                                                          PositiveNegativeSlider(G::BlendShape::TOP_NARROW,
                                                                                 G::BlendShape::TOP_WIDE)})}),
           Group("Arms", {EditorCategory("Weapons", {WeaponSelector()})})});

    const auto shown = [](const PlayerProfileCategorySubController& category)
    {
        return dynamic_cast<const UI::Framework::ButtonElement&>(category.Button()).Visible();
    };
    EXPECT_FALSE(shown(CategoryAt(0, 0))) << "only an Empty part is owned; the locked cap does not count";
    EXPECT_TRUE(shown(CategoryAt(0, 1)));
    EXPECT_TRUE(shown(CategoryAt(0, 2))) << "its slider needs it";
    EXPECT_TRUE(shown(GroupAt(0)));
    EXPECT_TRUE(shown(CategoryAt(1, 0))) << "a weapon selector shows its category";
    EXPECT_FALSE(shown(GroupAt(1))) << "but not its group";
    // Hiding a category affects its button, not its contents: the items for HatEmpty and CapLocked
    // are both made.
    ASSERT_EQ(CategoryAt(0, 0).PartPickerSubControllers().size(), 2u) << "the locked cap is listed with its frame";
}

TEST_F(AvatarEditorCategoryTreeTest, APartWithoutAWornColourGetsItsLastDefaultColourAndAWornOneIsKept)
{
    m_collectables.Part("Coat", PartType::OUTERWEAR, O::Owned);
    // The flag marks a default colour and the number gives the order. Grey (1) and blue (3) are
    // defaults and red (2) is not, so the last default is blue; taking the first default would
    // give grey.
    m_collectables.Colour("CoatGrey", ColorCategory::PART, O::Owned, "Coat", true, 1);
    m_collectables.Colour("CoatRed", ColorCategory::PART, O::Owned, "Coat", false, 2);
    m_collectables.Colour("CoatBlue", ColorCategory::PART, O::Owned, "Coat", true, 3);
    Build({Group(
        "Clothes",
        {EditorCategory("Outerwear", {PartPicker({PartType::OUTERWEAR}), ColourPicker(ColorCategory::PART)}, true)},
        true)});
    m_controller->OnEnterState();

    auto& category = CategoryAt(0, 0);
    const auto coat = m_avatars.Ownership.at("Coat");
    // The choice is an asynchronous operation that needs one frame here; the edited avatar is read
    // only once it is done.
    const auto chosen = category.OnSetCollectable(coat);
    Frame();
    ASSERT_TRUE(chosen.IsDone());
    ASSERT_EQ(Edited().CollectableColor.size(), 1u);
    EXPECT_EQ(Edited().CollectableColor[0].CollectableRef, "AVCO_Coat");
    EXPECT_EQ(Edited().CollectableColor[0].ColorRef, "AVCO_CoatBlue");

    // Red is not a default, so finding it after the coat is chosen again proves that the worn
    // colour was kept and not worked out afresh.
    category.SetColor(m_avatars.Ownership.at("CoatRed"));
    const auto again = category.OnSetCollectable(coat);
    Frame();
    ASSERT_TRUE(again.IsDone());
    ASSERT_EQ(Edited().CollectableColor.size(), 1u);
    EXPECT_EQ(Edited().CollectableColor[0].ColorRef, "AVCO_CoatRed") << "a worn colour of the part stays";
}

// A colour of category PART names its part by id, short ("Coat") or with the collectable prefix ("AVCO_Coat").
class APartsColoursNameThePart : public AvatarEditorCategoryTreeTest, public testing::WithParamInterface<const char*>
{
};

// The body runs once for each form of the id, and the expected results do not depend on the
// parameter.
TEST_P(APartsColoursNameThePart, AndAreFoundInEitherForm)
{
    const std::string forPart = GetParam();
    m_collectables.Part("Coat", PartType::OUTERWEAR, O::Owned);
    m_collectables.Colour("CoatGrey", ColorCategory::PART, O::Owned, forPart, true, 1);
    m_collectables.Colour("CoatRed", ColorCategory::PART, O::Owned, forPart, false, 2);
    Build({Group(
        "Clothes",
        {EditorCategory("Outerwear", {PartPicker({PartType::OUTERWEAR}), ColourPicker(ColorCategory::PART)}, true)},
        true)});
    m_controller->OnEnterState();

    // The colours are looked for under the part's own item, not in the category's colour list,
    // since each belongs to one part.
    auto& category = CategoryAt(0, 0);
    ASSERT_EQ(category.PartPickerSubControllers().size(), 1u);
    const auto& colours = category.PartPickerSubControllers()[0]->ColorPickerSubControllers();
    ASSERT_EQ(colours.size(), 2u) << "the part item carries its own colours";
    EXPECT_EQ(colours[0]->CollectableOwnershipData().ProtoId, "CoatGrey");
    EXPECT_EQ(colours[1]->CollectableOwnershipData().ProtoId, "CoatRed");

    const auto chosen = category.OnSetCollectable(m_avatars.Ownership.at("Coat"));
    Frame();
    ASSERT_TRUE(chosen.IsDone());
    ASSERT_EQ(Edited().CollectableColor.size(), 1u) << "the part's default colour is applied";
    // Whichever form the colour used to name its part, the edited avatar stores the prefixed one.
    EXPECT_EQ(Edited().CollectableColor[0].CollectableRef, "AVCO_Coat");
    EXPECT_EQ(Edited().CollectableColor[0].ColorRef, "AVCO_CoatGrey");
}

INSTANTIATE_TEST_SUITE_P(ShortAndLong, APartsColoursNameThePart, testing::Values("Coat", "AVCO_Coat"));

TEST_F(AvatarEditorCategoryTreeTest, ThePositiveNegativeSliderAt75StoresHalfThePositiveShape)
{
    Build({Group("Body",
                 {EditorCategory("Shoulders",
                                 {PositiveNegativeSlider(G::BlendShape::TOP_NARROW, G::BlendShape::TOP_WIDE)}, true)},
                 true)});
    m_controller->OnEnterState();
    // The expected values fit a slider whose neutral point is 50: 75 gives (75 - 50) * 2 = 50
    // percent of TOP_WIDE, and the opposite shape stays at 0.
    CategoryAt(0, 0).OnSliderValueChanged(75.0f);
    EXPECT_EQ(PlayerProfileControllerHelper::GetBlendShapePercent(Edited(), G::BlendShape::TOP_WIDE), 50);
    EXPECT_EQ(PlayerProfileControllerHelper::GetBlendShapePercent(Edited(), G::BlendShape::TOP_NARROW), 0);
    // The slider's change also makes the discard button usable, since there is now something to
    // discard.
    EXPECT_TRUE(m_controller->DiscardButton().Data()._isInteractable);
}

TEST_F(AvatarEditorCategoryTreeTest, ALockedOrPurchasableItemPressedAppliesNothing)
{
    // There is one part for each ownership the press must tell apart: locked, for sale and owned.
    m_collectables.Part("CapLocked", PartType::HEAD, O::Locked);
    m_collectables.Part("CapForSale", PartType::HEAD, O::Available);
    m_collectables.Part("Cap", PartType::HEAD, O::Owned);
    Build({Group("Gear", {EditorCategory("Hats", {PartPicker({PartType::HEAD})}, true)}, true)});
    m_controller->OnEnterState();
    const auto& items = CategoryAt(0, 0).PartPickerSubControllers();
    ASSERT_EQ(items.size(), 3u);
    for (const auto& item : items)
        if (item->CollectableOwnershipData().Ownership != O::Owned)
        {
            item->OnButtonPressed();
            // Which of the two frames shows depends on the ownership, so the check accepts either:
            // the locked one or the buy one.
            EXPECT_TRUE(item->LockedFrame()->Visible() || item->BuyFrame()->Visible());
        }
    Frame();
    // No search at all means that the press ended before the conflict check, not that the part was
    // refused by it.
    EXPECT_EQ(m_searches, 0);
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket"}));

    // Pressing the owned item is the counter-check: it does reach the search, so the zero above
    // cannot come from presses that do nothing.
    for (const auto& item : items)
        if (item->CollectableOwnershipData().Ownership == O::Owned)
            item->OnButtonPressed();
    Frame();
    EXPECT_EQ(m_searched, (std::vector<std::string>{"Cap"}));
}

TEST_F(AvatarEditorCategoryTreeTest, APartItemShowsItsNameUnderItsIconAndAColourItemItsSwatchAlone)
{
    // The last argument sets the order, so that Coat is parts[0] and Cape parts[1] in the loop
    // below. Cape is locked to show that a part is named whether it is owned or not.
    m_collectables.Part("Coat", PartType::OUTERWEAR, O::Owned, 1);
    m_collectables.Part("Cape", PartType::OUTERWEAR, O::Locked, 2);
    m_collectables.Colour("SkinDark", ColorCategory::SKIN, O::Owned);
    Build({Group(
        "Clothes",
        {EditorCategory("Outerwear", {PartPicker({PartType::OUTERWEAR}), ColourPicker(ColorCategory::SKIN)}, true)},
        true)});
    m_controller->OnEnterState();
    const auto& parts = CategoryAt(0, 0).PartPickerSubControllers();
    ASSERT_EQ(parts.size(), 2u);
    for (const auto& [item, id] : {std::pair{parts[0], "Coat"}, std::pair{parts[1], "Cape"}})
    {
        ASSERT_NE(item->NameText(), nullptr) << id;
        const auto& name = dynamic_cast<const UI::Framework::TextElement&>(*item->NameText());
        // The element holds a text key, not the finished name: Coat gives
        // "AvatarCollectable.AVCO_Coat.Name", with the prefixed id.
        EXPECT_EQ(name.Data()._text, "AvatarCollectable.AVCO_" + std::string(id) + ".Name");
        EXPECT_EQ(name.FullId(), m_controller->Id() + "." + item->Id() + ".name");
        EXPECT_TRUE(name.Visible());
    }
    const auto& colours = CategoryAt(0, 0).ColorPickerSubControllers();
    ASSERT_EQ(colours.size(), 1u);
    ASSERT_NE(colours[0]->NameText(), nullptr) << "the tile document names it for every item";
    const auto& colourName = dynamic_cast<const UI::Framework::TextElement&>(*colours[0]->NameText());
    // The name element exists for a colour as well, so it has to be both hidden and without text.
    EXPECT_FALSE(colourName.Visible()) << "a colour's swatch is its whole picture";
    EXPECT_EQ(colourName.Data()._text, "");
}

TEST_F(AvatarEditorCategoryTreeTest, ARefreshKeepsTheItemsOfUnchangedEntriesAndRemakesAChangedOrGoneOne)
{
    m_collectables.Part("Cap", PartType::HEAD, O::Owned, 1);
    m_collectables.Part("Hat", PartType::HEAD, O::Locked, 2);
    m_collectables.Part("Visor", PartType::HEAD, O::Owned, 3);
    // This colour belongs to the visor but starts hidden, so a later change of its ownership alone
    // can alter the visor's item.
    m_collectables.Colour("VisorRed", ColorCategory::PART, O::Hidden, "Visor");
    Build({Group("Gear", {EditorCategory("Hats", {PartPicker({PartType::HEAD})}, true)}, true)});
    m_controller->OnEnterState();
    // The list is copied so that a refresh cannot change it. The comparisons below are between the
    // items' pointers, so equal means the very same item and not one with equal data.
    const auto before = CategoryAt(0, 0).PartPickerSubControllers();
    ASSERT_EQ(before.size(), 3u);

    m_controller->RefreshControllers();
    EXPECT_EQ(CategoryAt(0, 0).PartPickerSubControllers(), before) << "nothing changed: every item is kept";

    // The hat is bought: only its item is made anew, with its new ownership.
    m_avatars.Ownership["Hat"].Ownership = O::Owned;
    m_controller->RefreshControllers();
    const auto after = CategoryAt(0, 0).PartPickerSubControllers();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[0]);
    // The hat's ownership is part of what its item was made from, so the old item would still show
    // it as locked.
    EXPECT_NE(after[1], before[1]);
    EXPECT_EQ(after[1]->CollectableOwnershipData().Ownership, O::Owned);
    EXPECT_EQ(after[2], before[2]);

    // A kept item and the new one still apply their parts when pressed.
    after[2]->OnButtonPressed();
    // A frame after each press lets one choice finish before the next begins, and so the searches
    // are recorded in the order of the presses.
    Frame();
    after[1]->OnButtonPressed();
    Frame();
    EXPECT_EQ(m_searched, (std::vector<std::string>{"Visor", "Hat"}));

    // The visor's red is given: the visor's item is made anew with its colour, the others are kept.
    m_avatars.Ownership["VisorRed"].Ownership = O::Owned;
    m_controller->RefreshControllers();
    const auto coloured = CategoryAt(0, 0).PartPickerSubControllers();
    ASSERT_EQ(coloured.size(), 3u);
    EXPECT_EQ(coloured[0], after[0]);
    EXPECT_EQ(coloured[1], after[1]);
    // The visor's own entry did not change, only that of its colour; a comparison of the part
    // alone would keep an item without the new colour.
    EXPECT_NE(coloured[2], after[2]);
    ASSERT_EQ(coloured[2]->ColorPickerSubControllers().size(), 1u);
    EXPECT_EQ(coloured[2]->ColorPickerSubControllers()[0]->CollectableOwnershipData().ProtoId, "VisorRed");

    // The cap goes from the collectables: the items behind it move up a place and are made for their new place.
    m_avatars.Ownership.erase("Cap");
    m_controller->RefreshControllers();
    const auto& shorter = CategoryAt(0, 0).PartPickerSubControllers();
    ASSERT_EQ(shorter.size(), 2u);
    EXPECT_EQ(shorter[0]->CollectableOwnershipData().ProtoId, "Hat");
    EXPECT_NE(shorter[0], after[1]);
    // Ids go by place and not by part: Hat now has the id that Cap's item had at index 0. This is
    // why an item that moves cannot simply be kept.
    EXPECT_EQ(shorter[0]->Id(), after[0]->Id());
}

TEST_F(AvatarEditorCategoryTreeTest, RandomSelectionTriesTenPartsAtMostWhenEveryOneConflicts)
{
    m_collectables.Part("Scarf", PartType::NECK, O::Owned);
    m_collectables.Part("Collar", PartType::NECK, O::Owned);
    Build({Group("Gear", {EditorCategory("Necks", {PartPicker({PartType::NECK})}, true)}, true)});
    // From here on the search reports the jacket as a conflict for both neck parts, so no draw can
    // succeed and only the limit on tries ends the selection.
    m_conflicting = true;
    const auto randomised = m_controller->RandomizeAvatar(true);
    // The frame limit keeps an operation that never ends from hanging the test; 30 frames leave
    // room for ten tries, and the assertion after the loop reports a run that is not done.
    for (int i = 0; i < 30 && !randomised.IsDone(); ++i)
        Frame();
    ASSERT_TRUE(randomised.IsDone());
    // There are only two parts to draw from, so reaching the limit means that a part may be drawn
    // again after it has conflicted.
    EXPECT_EQ(m_searches, EditorCategory_t::_maxRandomTries);
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket"})) << "a conflicting draw is never applied";
}

TEST_F(AvatarEditorCategoryTreeTest, RandomSelectionUsesTheOverridePartAndTheSlidersOverrideValue)
{
    m_collectables.Part("Scarf", PartType::NECK, O::Owned);
    m_collectables.Part("Collar", PartType::NECK, O::Owned);
    G::BlendShapeRandomizeSetting setting;
    setting.Override = true;
    // 150 lies beyond the slider's end. Unlimited, the scale would give (150 - 50) * 2 = 200
    // percent; the check below expects 100.
    setting.Val = 150;
    Build({Group("Gear",
                 {EditorCategory("Necks",
                                 {PartPicker({PartType::NECK}, "Collar"),
                                  PositiveNegativeSlider(G::BlendShape::CHEST, G::BlendShape::WEIGHT, setting)},
                                 true)},
                 true)});
    const auto randomised = m_controller->RandomizeAvatar(true);
    for (int i = 0; i < 10 && !randomised.IsDone(); ++i)
        Frame();
    ASSERT_TRUE(randomised.IsDone());
    // A single search for Collar shows that the override replaced the draw: Scarf, just as
    // available, was not tried.
    EXPECT_EQ(m_searched, (std::vector<std::string>{"Collar"}));
    // The collar is added to the jacket, since no conflict was reported that would take the jacket
    // off.
    EXPECT_EQ(Edited().BodyPart, (std::vector<std::string>{"AVCO_Jacket", "AVCO_Collar"}));
    EXPECT_EQ(PlayerProfileControllerHelper::GetBlendShapePercent(Edited(), G::BlendShape::WEIGHT), 100);
}

TEST_F(AvatarEditorCategoryTreeTest, RandomSelectionOfAWeaponPickerFollowsTheWeaponRules)
{
    // The sword is the only weapon owned, so the result of the random choice is certain.
    m_collectables.Part("Sword", PartType::MELEE_WEAPON, O::Owned);
    Build({Group("Arms", {EditorCategory("Melee", {PartPicker({PartType::MELEE_WEAPON}), WeaponSelector()}, true)},
                 true)});
    const auto randomised = m_controller->RandomizeAvatar(true);
    for (int i = 0; i < 10 && !randomised.IsDone(); ++i)
        Frame();
    ASSERT_TRUE(randomised.IsDone());
    EXPECT_EQ(m_searches, 0) << "weapons go by the weapon rules, not through a conflict search";
    // The weapon is stored in a field of its own, with the prefixed id, and the display preference
    // follows the kind of weapon chosen.
    EXPECT_EQ(Edited().RefAvMeleeWeapon, "AVCO_Sword");
    EXPECT_EQ(Edited().WeaponDisplayPreference, G::PlayerAvatar::Types::WeaponDisplayPreference::MELEE);
}

// Answers every condition with the value the test sets.
class SettableConditions final : public State::IConditionalManager
{
public:
    // Tests change this between entries to the editor; both Evaluate overloads read it at the time
    // of the call.
    bool Holds = true;
    [[nodiscard]] Core::Result<bool> Evaluate(const G::ConditionalProto&,
                                              const State::IExpressionVariableProvider*) const override
    {
        return Holds;
    }
    // Only the lookup by id is recorded, which lets a test check the name of the condition that
    // the editor asked for.
    [[nodiscard]] Core::Result<bool> Evaluate(std::string_view id,
                                              const State::IExpressionVariableProvider*) const override
    {
        Asked.emplace_back(id);
        return Holds;
    }
    [[nodiscard]] std::vector<std::string> FilterCharacterSetByCondition(const std::vector<std::string>& set,
                                                                         const G::ConditionalProto&) const override
    {
        return set;
    }
    // mutable, because the interface makes Evaluate const and the record is written from inside
    // it.
    mutable std::vector<std::string> Asked;
};

TEST_F(AvatarEditorCategoryTreeTest, AFirstVisitHidesTheEditorRandomisesAtTheEffectsCallbackAndShowsItAtTheEnd)
{
    SettableConditions conditions;
    // Declared after conditions, so the swap is undone before the object it points to is
    // destroyed.
    const auto swap = Core::Singleton<State::IConditionalManager>::Temp(conditions);
    m_avatars.Values.emplace();
    m_avatars.Values->RefCondInitRandomize = "Avatar_FirstVisit";
    G::BlendShapeRandomizeSetting setting;
    setting.Override = true;
    // The override takes chance out of the randomising: 60 gives (60 - 50) * 2 = 20 percent of
    // TOP_WIDE, the value checked after the callback.
    setting.Val = 60;
    Build({Group(
        "Body",
        {EditorCategory("Shoulders",
                        {PositiveNegativeSlider(G::BlendShape::TOP_NARROW, G::BlendShape::TOP_WIDE, setting)}, true)},
        true)});

    m_controller->OnEnterState();
    EXPECT_EQ(conditions.Asked, (std::vector<std::string>{"Avatar_FirstVisit"}));
    EXPECT_FALSE(m_controller->CanvasRect().Visible());
    // The test plays the effect's part: it takes the callbacks from the play data and calls them
    // by hand, so the state can be checked before, between and after them.
    const auto play = m_controller->NueVfx().GetData().PlayData;
    ASSERT_TRUE(play.has_value());
    ASSERT_TRUE(play->Callback1);
    ASSERT_TRUE(play->OnComplete);
    // Still 0: entering the editor only starts the effect and must not randomise by itself.
    EXPECT_EQ(PlayerProfileControllerHelper::GetBlendShapePercent(Edited(), G::BlendShape::TOP_WIDE), 0);

    play->Callback1();
    Frame();
    EXPECT_EQ(PlayerProfileControllerHelper::GetBlendShapePercent(Edited(), G::BlendShape::TOP_WIDE), 20)
        << "randomised at the effect's callback time";
    EXPECT_FALSE(m_controller->CanvasRect().Visible()) << "hidden until the effect ends";
    play->OnComplete();
    EXPECT_TRUE(m_controller->CanvasRect().Visible());

    // The second entry must hide the canvas again, so the editor has to ask the condition each
    // time and not remember an earlier visit.
    m_controller->OnExitState();
    m_controller->OnEnterState();
    EXPECT_FALSE(m_controller->CanvasRect().Visible()) << "every entry while the condition holds";

    // With the condition false the canvas shows on entry, without OnComplete being called.
    conditions.Holds = false;
    m_controller->OnExitState();
    m_controller->OnEnterState();
    EXPECT_TRUE(m_controller->CanvasRect().Visible());
}

TEST_F(AvatarEditorCategoryTreeTest, ANewCollectablesBadgeRollsUpToItsCategoryItsGroupAndTheProfile)
{
    State::Testing::ManagerStage records;
    // Made after records, so the collectables' templates are the ones in force for the rest of the
    // test.
    const auto templatesBack = Core::Singleton<State::IGmtManager>::Temp(m_collectables.Templates);
    State::MessageManager messages;
    ASSERT_EQ(messages.Startup(0), Core::RepeatCall::Done);
    const auto messagesSwap = Core::Singleton<State::IMessageManager>::Temp(messages);
    Protos::Inventory::RuvadiInventoryItemProto badge;
    auto& message = badge.MutableClientMessage();
    message.Id = "new-cap";
    message.MutableBadge().FeatureBadge = "AVATAR";
    // The badge names the part by its short id, the same form the collectables use.
    message.MutableBadge().ContextualData = "Cap";
    std::vector<bool> announced;
    // The handler writes to announced by reference; the listener is declared after it and is
    // therefore gone before it.
    auto listener = Core::StaticCh<EvtPlayerProfileBadgesUpdated>::Subscribe([&](const EvtPlayerProfileBadgesUpdated& e)
                                                                             { announced.push_back(e.HasBadge); });
    // Only Cap has a badge. Hood shares its category, and the skin colour sits in another group,
    // which must stay without one.
    m_collectables.Part("Cap", PartType::HEAD, O::Owned);
    m_collectables.Part("Hood", PartType::HEAD, O::Owned);
    m_collectables.Colour("SkinDark", ColorCategory::SKIN, O::Owned);
    // Build is not used here because it sends an inventory update of its own, which would make the
    // tree before the badge message has arrived.
    m_avatars.Config->UiCategory = {Group("Gear", {EditorCategory("Hats", {PartPicker({PartType::HEAD})})}),
                                    Group("Body", {EditorCategory("Skin", {ColourPicker(ColorCategory::SKIN)})})};
    m_controller->OnPlayerProfileOpen();

    // The delta that brings the badge message is the inventory update that builds the tree.
    ASSERT_TRUE(records.Apply({State::Testing::Entry(badge)}));
    Frame();

    ASSERT_FALSE(announced.empty());
    // Only the last announcement counts, as earlier ones may have been sent before the badge was
    // known.
    EXPECT_TRUE(announced.back());
    EXPECT_TRUE(m_controller->HasBadgeCache());
    EXPECT_TRUE(CategoryAt(0, 0).HasBadge());
    EXPECT_TRUE(CategoryAt(0, 0).Badge().Visible());
    EXPECT_TRUE(GroupAt(0).HasBadge());
    EXPECT_TRUE(GroupAt(0).Badge().Visible());
    // The badge must climb only along its own branch; a flag shared by all groups would pass the
    // checks above and fail here.
    EXPECT_FALSE(GroupAt(1).HasBadge());
    EXPECT_FALSE(GroupAt(1).Badge().Visible());
    // Disposed by hand while the swapped-in managers are still in place; the locals are unwound
    // only after this line.
    messages.Dispose();
}

} // namespace
} // namespace Ruvadi::Social::Profile
