// The proc icons of a combatant and their pool of five: where the view finds an icon's elements, the backgrounds
// and colours by the proc's kind (an unknown kind shown plain, with a warning), the count under its divider, the
// pool's slot order and insertion, the sixth proc ignored while a shown one still counts up, removals counting
// down, and the reset of every icon.

#include "combat/presentation/ui/ProcIconSubController.h"

#include "combat/presentation/encounters/CombatVisualsSettings.h"
#include "combat/presentation/ui/tests/HudTestKit.h"
#include "core/tests/GroupLog.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using Protos::Gmt::Combat::CCOProcCategory;
using Testing::kHudController;

// Turns the pool's active list into plain vectors, so that one equality check covers which procs
// are shown, in what order and with what counts.
class ProcIconTest : public Testing::HudFixture
{
protected:
    // The shown procs in display order with their counts: "Burning 2".
    static std::vector<std::string> Shown(const ProcIconHandler& pool)
    {
        // An icon without a proc would read "?" here, so it shows up in a failed comparison
        // instead of throwing.
        std::vector<std::string> shown;
        for (const auto& icon : pool.Active)
            shown.push_back(icon->ProcId.value_or("?") + " " + std::to_string(icon->CurrDuration));
        return shown;
    }
    static std::vector<int> Slots(const ProcIconHandler& pool)
    {
        // An icon's Index is its slot, while its place in Active is the display order. The two can
        // differ after removals: with A and B gone, C stands at position 0 but still has slot 2.
        std::vector<int> slots;
        for (const auto& icon : pool.Active)
            slots.push_back(icon->Index);
        return slots;
    }
};

TEST_F(ProcIconTest, ThePoolMakesFiveIconsUnderItsPrefix)
{
    // The prefix is joined as it is, so it must bring its own trailing dot: "enemy_controller.7."
    // and "proc_list.proc_0" make the id of the first icon. The other pool tests pass an empty
    // prefix.
    ProcIconHandler pool("enemy_controller.7.", kHudController);
    EXPECT_TRUE(pool.Active.empty());
    EXPECT_EQ(pool.FreeCount(), 5U);
    for (int slot = 0; slot < 5; ++slot)
    {
        const std::string id = "enemy_controller.7.proc_list.proc_" + std::to_string(slot);
        for (const char* suffix : {".img_icon", ".img_icon_buff_bg", ".img_icon_debuff_bg", ".img_divider"})
            EXPECT_NE(Find<F::ImageElement>(id + suffix), nullptr) << id << suffix;
        EXPECT_NE(Find<F::TextElement>(id + ".txt_duration"), nullptr) << id;
    }
}

TEST_F(ProcIconTest, AnIconShowsTheBackgroundAndColoursOfItsKind)
{
    // Expected colours come from the scene's settings, so retuning a colour there does not break
    // the test.
    const CombatVisualsSettings& settings = m_scene->Settings();
    struct Case
    {
        CCOProcCategory Type;
        bool Buff;
        bool Debuff;
        std::string Background;
        Engine::Color IconColor;
    };
    // The two kinds without a background expect a default Color, because the controller leaves the
    // icon's tint alone for them. Their Background is never compared, as both flags are false.
    const Case cases[] = {
        {CCOProcCategory::CCO_PC_POSITIVE, true, false, "UI_Icon_CCOPC_Positive_Background", settings.BuffProcIcon},
        {CCOProcCategory::CCO_PC_NEGATIVE, false, true, "UI_Icon_CCOPC_Negative_Background", settings.DebuffProcIcon},
        {CCOProcCategory::CCO_PC_UNDEFINED, false, false, "", Engine::Color{}},
        {CCOProcCategory::CCO_PC_NONE, false, false, "", Engine::Color{}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.Type));
        // The 3 is the starting count, read back as the duration text at the end of the loop.
        ProcIconSubController icon("proc", kHudController, "Burning", c.Type, 3, 0);
        EXPECT_EQ(icon.ProcId, "Burning");
        EXPECT_EQ(icon.ProcIcon().Data()._imagePath, "UI_Icon_CCOPC_Burning");
        EXPECT_TRUE(icon.ProcIcon().Visible());
        EXPECT_EQ(icon.BuffBackground().Visible(), c.Buff);
        EXPECT_EQ(icon.DebuffBackground().Visible(), c.Debuff);
        if (c.Buff)
        {
            EXPECT_EQ(icon.BuffBackground().Data()._imagePath, c.Background);
            EXPECT_EQ(icon.BuffBackground().Data()._color, settings.BuffProcBg);
        }
        if (c.Debuff)
        {
            EXPECT_EQ(icon.DebuffBackground().Data()._imagePath, c.Background);
            EXPECT_EQ(icon.DebuffBackground().Data()._color, settings.DebuffProcBg);
        }
        EXPECT_EQ(icon.ProcIcon().Data()._color, c.IconColor) << "a kind without a background keeps the icon colour";
        EXPECT_EQ(icon.DurationText().Data()._text, "3");
    }
}

TEST_F(ProcIconTest, AnUnknownProcTypeIsShownPlainWithAWarning)
{
    // The log must be capturing before SetNewProc runs, or the warning would be missed.
    Ruvadi::Core::Testing::GroupLog log("combat.proc_icon");
    // This constructor takes no proc; the icon gets one only through SetNewProc.
    ProcIconSubController icon("proc", kHudController, 0);
    // The cast makes a value the controller has no kind for. The proc must still appear with its
    // own picture, and only the two backgrounds stay off.
    icon.SetNewProc("Hexed", static_cast<CCOProcCategory>(9));
    EXPECT_TRUE(icon.ProcIcon().Visible());
    EXPECT_EQ(icon.ProcIcon().Data()._imagePath, "UI_Icon_CCOPC_Hexed");
    EXPECT_FALSE(icon.BuffBackground().Visible());
    EXPECT_FALSE(icon.DebuffBackground().Visible());
    EXPECT_EQ(log.Containing("unknown proc type 9").size(), 1U);
}

TEST_F(ProcIconTest, TheCountShowsUnderItsDividerOnlyAboveOne)
{
    struct Case
    {
        int Count;
        bool Shown;
    };
    ProcIconSubController icon("proc", kHudController, "Burning", CCOProcCategory::CCO_PC_NEGATIVE, 1, 0);
    // One icon goes through all the counts, so the divider has to switch on and off again. The 0
    // and -1 rows show that SetDuration stores what it is given without clamping; only the display
    // depends on the count being above one.
    for (const Case c : {Case{1, false}, Case{2, true}, Case{12, true}, Case{0, false}, Case{-1, false}})
    {
        SCOPED_TRACE(c.Count);
        icon.SetDuration(c.Count);
        EXPECT_EQ(icon.CurrDuration, c.Count);
        EXPECT_EQ(icon.Divider().Visible(), c.Shown);
        EXPECT_EQ(icon.DurationText().Visible(), c.Shown);
        if (c.Shown)
            EXPECT_EQ(icon.DurationText().Data()._text, std::to_string(c.Count));
    }
    // AddDuration adds to the stored count where SetDuration replaces it. The loop ended on -1, so
    // -1 + 4 gives 3.
    icon.AddDuration(4);
    EXPECT_EQ(icon.CurrDuration, 3);

    // The count is 3 at this point, so the divider has to be hidden by the reset itself and not by
    // a low count.
    icon.Reset();
    EXPECT_FALSE(icon.ProcId.has_value());
    EXPECT_EQ(icon.ProcIcon().Data()._imagePath, "");
    EXPECT_FALSE(icon.ProcIcon().Visible());
    EXPECT_FALSE(icon.Divider().Visible());
}

TEST_F(ProcIconTest, SixProcsShowFiveAndAShownProcStillCountsUpWhenAllIconsAreInUse)
{
    ProcIconHandler pool("", kHudController);
    // A to E use up the five icons, so F arrives with none free.
    for (const char* proc : {"A", "B", "C", "D", "E", "F"})
        pool.SetProc(proc, CCOProcCategory::CCO_PC_NEGATIVE, 1);
    EXPECT_EQ(Shown(pool), (std::vector<std::string>{"A 1", "B 1", "C 1", "D 1", "E 1"})) << "the sixth is ignored";
    // Free icons are handed out from the lowest slot up, which makes slot and position agree while
    // nothing has been removed.
    EXPECT_EQ(Slots(pool), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(pool.FreeCount(), 0U);

    // SetProc on a shown proc adds to its count, 1 + 2 = 3, and keeps its position. It needs no
    // free icon, so a full pool does not block it.
    pool.SetProc("C", CCOProcCategory::CCO_PC_NEGATIVE, 2);
    EXPECT_EQ(Shown(pool), (std::vector<std::string>{"A 1", "B 1", "C 3", "D 1", "E 1"}));
    // Position 2 is C; this checks the text on screen as well as the stored count.
    EXPECT_EQ(pool.Active[2]->DurationText().Data()._text, "3");
}

TEST_F(ProcIconTest, AProcAddedTwiceNeedsTwoRemovals)
{
    ProcIconHandler pool("", kHudController);
    pool.SetProc("Burning", CCOProcCategory::CCO_PC_NEGATIVE, 0);
    EXPECT_TRUE(pool.Active.empty()) << "a count of 0 is ignored";

    pool.SetProc("Burning", CCOProcCategory::CCO_PC_NEGATIVE, 2);
    // 2 - 1 leaves 1, so the icon stays in the list.
    EXPECT_TRUE(pool.AddDurationToProc("Burning", -1));
    // An ASSERT, because the next line indexes Active[0] and must not run on an empty list.
    ASSERT_EQ(Shown(pool), (std::vector<std::string>{"Burning 1"}));
    EXPECT_FALSE(pool.Active[0]->DurationText().Visible()) << "a count of 1 shows no number";
    // 1 - 1 reaches 0, which takes the icon out of the list and back to the free ones. The call
    // still returns true, since the proc was shown when it was made.
    EXPECT_TRUE(pool.AddDurationToProc("Burning", -1));
    EXPECT_TRUE(pool.Active.empty());
    EXPECT_EQ(pool.FreeCount(), 5U);

    EXPECT_FALSE(pool.AddDurationToProc("Burning", -1)) << "a proc not shown";
    EXPECT_FALSE(pool.AddDurationToProc("Burning", 0));
    pool.RemoveProc("Burning"); // not shown: nothing changes
    EXPECT_TRUE(pool.Active.empty());
}

TEST_F(ProcIconTest, FreedIconsAreTakenAgainAndPlacedAtTheirSlot)
{
    ProcIconHandler pool("", kHudController);
    for (const char* proc : {"A", "B", "C"})
        pool.SetProc(proc, CCOProcCategory::CCO_PC_POSITIVE, 1);
    // The two ways to free an icon: counting down to 0 and removing outright. They release slots 0
    // and 1 and leave C in slot 2.
    pool.AddDurationToProc("A", -1);
    pool.RemoveProc("B");
    EXPECT_EQ(Shown(pool), (std::vector<std::string>{"C 1"}));
    EXPECT_EQ(Slots(pool), (std::vector<int>{2}));

    // D takes the lowest free slot, 0, and is inserted at that position, ahead of the older C.
    pool.SetProc("D", CCOProcCategory::CCO_PC_POSITIVE, 1);
    EXPECT_EQ(Shown(pool), (std::vector<std::string>{"D 1", "C 1"})) << "slot 0 goes to position 0";
    // E takes slot 1 and goes between D and C, which puts C back at position 2, equal to its slot.
    pool.SetProc("E", CCOProcCategory::CCO_PC_POSITIVE, 1);
    EXPECT_EQ(Shown(pool), (std::vector<std::string>{"D 1", "E 1", "C 1"}));
    pool.SetProc("F", CCOProcCategory::CCO_PC_POSITIVE, 1);
    EXPECT_EQ(Slots(pool), (std::vector<int>{0, 1, 2, 3})) << "slot 3 is past the list: appended";

    pool.ResetAll();
    EXPECT_TRUE(pool.Active.empty());
    EXPECT_EQ(pool.FreeCount(), 5U);
    // After the reset the slots start from 0 again, although the last one taken was 3.
    pool.SetProc("G", CCOProcCategory::CCO_PC_POSITIVE, 1);
    EXPECT_EQ(Slots(pool), (std::vector<int>{0}));
}

TEST_F(ProcIconTest, ARemovalTakesTheNewestIconOfTheProcAndResetsIt)
{
    ProcIconHandler pool("", kHudController);
    pool.SetProc("A", CCOProcCategory::CCO_PC_POSITIVE, 2);
    pool.SetProc("B", CCOProcCategory::CCO_PC_POSITIVE, 1);
    // Copied before the removal, because Active drops the entry and the icon could no longer be
    // reached through it.
    const auto a = pool.Active[0];
    // RemoveProc takes the proc away whole although its count is 2, unlike AddDurationToProc with
    // -1, which would leave 1.
    pool.RemoveProc("A");
    EXPECT_EQ(Shown(pool), (std::vector<std::string>{"B 1"}));
    EXPECT_FALSE(a->ProcId.has_value()) << "a removed icon is reset";
    EXPECT_FALSE(a->ProcIcon().Visible());

    // B now counts 1 + 1 = 2, so the single change of -2 brings it to 0 and removes it in one
    // step.
    pool.SetProc("B", CCOProcCategory::CCO_PC_POSITIVE, 1);
    pool.AddDurationToProc("B", -2);
    EXPECT_TRUE(pool.Active.empty());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
