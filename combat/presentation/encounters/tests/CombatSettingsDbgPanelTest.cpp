// The combat settings panel: its rows in order with each combat type's flag as stored, and the preference written
// (and saved) only when a toggle changes.

#include "combat/presentation/ui/CombatSettingsDbgPanel.h"

#include "engine/GuiRecorder.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

using Kind = Engine::GuiRecorder::Kind;

class CombatSettingsDbgPanelTest : public testing::Test
{
protected:
    // The panel's rows as (tag, toggle state) after one pass with the scripted presses.
    std::vector<std::pair<std::string, bool>> Pass(std::vector<std::string> presses = {})
    {
        for (auto& press : presses)
            Gui.PressNext(std::move(press));
        Gui.BeginPass();
        Panel.Draw();
        std::vector<std::pair<std::string, bool>> rows;
        const auto& elements = Gui.Elements();
        for (std::size_t i = 0; i + 1 < elements.size(); ++i)
            if (elements[i].What == Kind::Label && elements[i + 1].What == Kind::Toggle)
                rows.emplace_back(elements[i].Text, elements[i + 1].Value);
        return rows;
    }

    // What a fresh store reads from the file the panel saved.
    Engine::PlayerPrefs Saved() const
    {
        Engine::PlayerPrefs saved(Folder.Path() / Engine::PlayerPrefs::kFileName);
        EXPECT_TRUE(saved.Load());
        return saved;
    }

    Engine::Testing::ScratchFolder Folder{"combat-settings-"};
    Engine::PlayerPrefs Prefs{Folder.Path() / Engine::PlayerPrefs::kFileName};
    Engine::GuiRecorder Gui;
    CombatSettingsDbgPanel Panel{Gui, Prefs};
};

TEST_F(CombatSettingsDbgPanelTest, IsTheCombatSettingsPanel)
{
    EXPECT_EQ(Panel.PanelId(), "Combat Settings");
    EXPECT_EQ(Panel.MenuEntry(), "Combat Settings");
    EXPECT_EQ(Panel.PanelHeight(), 0);
}

TEST_F(CombatSettingsDbgPanelTest, ShowsTheTitleTheHeaderAndOneRowPerCombatTypeAsStored)
{
    Prefs.SetInt("CCO_NUE", 1);
    Prefs.SetInt("CCO_CAMPAIGN", 2); // any value but 0 is on
    Prefs.SetInt("CCO_PVP", 0);
    Prefs.SetString("CCO_DEBUG", "1"); // not an integer: off
    Panel.OnShow();
    const auto rows = Pass();
    const auto& elements = Gui.Elements();
    ASSERT_GE(elements.size(), 3U);
    EXPECT_EQ(elements[0].Text, "Max Character Energy On Start");
    EXPECT_EQ(elements[1].Text, "Combat Type");
    EXPECT_EQ(elements[1].Area.width, CombatSettingsDbgPanel::kTagWidth);
    EXPECT_EQ(elements[2].Text, "MAX Energy");
    EXPECT_EQ(elements[2].Area.width, CombatSettingsDbgPanel::kToggleWidth);
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, bool>>{
                        {"DEBUG", false}, {"NUE", true}, {"VILLAIN_SPAWN", false}, {"CAMPAIGN", true}, {"PVP", false}}))
        << "a type without a stored flag shows off";
    for (std::size_t i = 3; i < elements.size(); ++i)
        if (elements[i].What == Kind::Toggle)
        {
            EXPECT_EQ(elements[i].Text, "ON/OFF");
        }
    EXPECT_FALSE(Prefs.HasKey("CCO_VILLAIN_SPAWN")) << "drawing writes nothing";
}

TEST_F(CombatSettingsDbgPanelTest, AToggleThatChangesWritesAndSavesOnlyItsFlag)
{
    Panel.OnShow();
    Pass({"ON/OFF"}); // the first row's toggle
    EXPECT_TRUE(Panel.CombatTypeEnergyPrefs()[0]);
    EXPECT_TRUE(Pass().at(0).second) << "drawn on from the next pass";
    EXPECT_EQ(Prefs.GetInt("CCO_DEBUG", -1), 1);
    for (const char* untouched : {"CCO_NUE", "CCO_VILLAIN_SPAWN", "CCO_CAMPAIGN", "CCO_PVP"})
        EXPECT_FALSE(Prefs.HasKey(untouched)) << untouched;
    EXPECT_FALSE(Prefs.IsDirty()) << "saved at once";
    EXPECT_EQ(Saved().GetInt("CCO_DEBUG", -1), 1);

    Pass({"ON/OFF"}); // and off again
    EXPECT_EQ(Prefs.GetInt("CCO_DEBUG", -1), 0);
    EXPECT_EQ(Saved().GetInt("CCO_DEBUG", -1), 0);
}

TEST_F(CombatSettingsDbgPanelTest, APassWithoutAChangePutsNoFlagBack)
{
    Panel.OnShow();
    Pass();
    // Another writer turns PVP on while the panel is open: the panel's next passes leave it so.
    Prefs.SetInt("CCO_PVP", 1);
    (void)Prefs.Save();
    const auto rows = Pass();
    EXPECT_FALSE(rows.at(4).second) << "the panel reads the flags when it is shown";
    EXPECT_EQ(Prefs.GetInt("CCO_PVP", -1), 1);
    EXPECT_EQ(Saved().GetInt("CCO_PVP", -1), 1);
    Panel.OnHide();
    Panel.OnShow();
    EXPECT_TRUE(Pass().at(4).second);
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
