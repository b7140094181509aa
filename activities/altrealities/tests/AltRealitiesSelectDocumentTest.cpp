// The reality select's documents on both phones: the overlay with three entries and long texts, and the banner,
// through the legibility check; the binder finding every node it binds; and an entry's work-in-progress label.

#include "activities/altrealities/AltRealitiesSelectView.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/ContentFolder.h"
#include "engine/Sprite.h"
#include "engine/render/UiDump.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/framework/api/ITextManager.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

namespace Ruvadi::Activities::AltRealities
{
namespace
{

class AltRealitiesSelectDocument : public Engine::LayoutScreenTest
{
};

TEST_P(AltRealitiesSelectDocument, TheOverlayWithThreeEntriesIsLegible)
{
    Engine::GameObject* overlay = Show(AltRealitiesSelectView::kDocument);
    ASSERT_NE(overlay, nullptr);
    Engine::LayoutPaths::FindObject(*overlay, "rect_main")->SetActive(true);
    const std::string panel = "rect_main/Panel";
    SetText(*overlay, panel + "/txt_name", "The Mirror of the Eastern Docks");
    SetText(*overlay, panel + "/txt_desc",
            "A reflection of the city where the harbour never sleeps and the wardens keep the bridges at night");
    SetText(*overlay, panel + "/Factions/txt_faction1", "Wardens of the Eastern Docks");
    SetText(*overlay, panel + "/Factions/txt_faction2", "Umbra of the Western Hills");
    SetText(*overlay, panel + "/Energy/txt_progress", "30 / 100");
    SetText(*overlay, panel + "/Cost/txt_cost", "30 / 20");
    std::string error;
    const auto entry = Engine::LayoutContent::Load(*Runtime, AltRealitiesSelectView::kEntryDocument, &error);
    ASSERT_NE(entry, nullptr) << error;
    auto* content = Engine::LayoutPaths::FindObject(*overlay, panel + "/ListRow/reality_list/Viewport/Content");
    ASSERT_NE(content, nullptr);
    for (int i = 0; i < 3; ++i)
        (void)entry->Instantiate(*Runtime, &content->GetTransform());
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    // The header, the energy and the cost rows each put their label at the panel's left edge and their button or
    // value at its right edge, not bunched in the middle.
    const auto drawn = [&](std::string_view path) -> Engine::UiDumpRect
    {
        for (const auto& entry : result.Dump.Entries)
            if (entry.Path.ends_with(path))
                return entry.Rect;
        ADD_FAILURE() << path << " is not drawn";
        return {};
    };
    const auto title = drawn("Panel/Header/Title");
    const auto back = drawn("Panel/Header/btn_back");
    for (const char* label : {"Panel/Energy/EnergyLabel", "Panel/Cost/CostLabel", "Panel/txt_name"})
        EXPECT_NEAR(drawn(label).X, title.X, 4) << label;
    for (const char* value : {"Panel/Energy/txt_progress", "Panel/Cost/txt_cost"})
    {
        const auto rect = drawn(value);
        EXPECT_NEAR(rect.X + rect.Width, back.X + back.Width, 4) << value;
    }
    // Each faction's name stands beside its icon, centred on it, and the enemy's pair begins in the panel's right
    // half.
    for (const char* side : {"1", "2"})
    {
        const auto icon = drawn(std::string("Panel/Factions/img_faction") + side);
        const auto name = drawn(std::string("Panel/Factions/txt_faction") + side);
        EXPECT_GT(name.X, icon.X + icon.Width) << side;
        EXPECT_NEAR(name.Y + name.Height / 2.0, icon.Y + icon.Height / 2.0, 8) << side;
    }
    const auto panelRect = drawn("rect_main/Panel");
    EXPECT_GE(drawn("Panel/Factions/img_faction2").X, panelRect.X + panelRect.Width / 2);
    KeepPicture(result, "AltRealitiesSelect");
}

// The go button shows the rift energy a switch spends, drawn from the content's picture, not a blank square.
TEST_P(AltRealitiesSelectDocument, TheGoButtonShowsTheRiftEnergyPicture)
{
    ASSERT_NE(Show(AltRealitiesSelectView::kEntryDocument), nullptr); // the canvas the overlay goes under
    // The pictures by name, as the app's content registers them.
    std::string error;
    (void)Engine::LayoutContent::RegisterFolder(Runtime->Content(), Runtime->App().ContentPath, &error,
                                                Engine::ContentFolder::Keys::AlsoWithoutExtension);
    ASSERT_EQ(error, "");
    Engine::GameObject* overlay = AltRealitiesSelectView::Build(*Runtime, *Canvas);
    ASSERT_NE(overlay, nullptr);
    Engine::LayoutPaths::FindObject(*overlay, "rect_main")->SetActive(true);
    for (int i = 0; i < 3; ++i)
        Frame();
    auto* go = Engine::LayoutPaths::Find<UI::Controls::BasicImageUIControl>(*overlay, "rect_main/Panel/btn_go/img_go");
    ASSERT_NE(go, nullptr);
    ASSERT_NE(go->GetSprite(), nullptr);
    EXPECT_EQ(go->GetSprite()->Name(), AltRealitiesSelectView::kGoPicture);
    const auto result = CheckScreen();
    for (const auto& entry : result.Dump.Entries)
        if (entry.Path.ends_with("btn_go/img_go"))
            EXPECT_FALSE(entry.Missing);
}

TEST_P(AltRealitiesSelectDocument, TheBannerIsLegible)
{
    Engine::GameObject* overlay = Show(AltRealitiesSelectView::kDocument);
    ASSERT_NE(overlay, nullptr);
    Engine::LayoutPaths::FindObject(*overlay, "rect_new_reality")->SetActive(true);
    SetText(*overlay, "rect_new_reality/txt_new_reality", "Welcome to the Mirror of the Eastern Docks");
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
}

TEST_P(AltRealitiesSelectDocument, TheBinderFindsEveryNodeItBinds)
{
    ASSERT_NE(Show(AltRealitiesSelectView::kEntryDocument), nullptr); // the canvas the overlay goes under
    Core::Testing::LogCapture log;
    Engine::GameObject* overlay = AltRealitiesSelectView::Build(*Runtime, *Canvas);
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(log.Containing("the document has no node").empty()) << "every bound node exists";
    EXPECT_TRUE(log.Containing("no viewport and content").empty());
}

// The label's element never carries a text: each empty record the entry receives shows the content's word for it,
// where a label without a key of its own was emptied and never drawn.
TEST_P(AltRealitiesSelectDocument, TheWorkInProgressLabelShowsTheContentsWordOverAnEmptyRecord)
{
    ASSERT_NE(Show(AltRealitiesSelectView::kEntryDocument), nullptr); // the canvas the entry goes under
    std::ifstream file(std::filesystem::path(Runtime->App().ContentPath) / "UI-text.json");
    ASSERT_TRUE(file.is_open());
    std::stringstream table;
    table << file.rdbuf();
    const auto texts = std::make_shared<UI::Framework::Text::TextManager>();
    std::string error;
    ASSERT_TRUE(texts->AddTable("UI", table.str(), error)) << error;
    const auto textsSwap = Core::Singleton<UI::Framework::ITextManager>::Temp(texts);

    const auto entryTemplate = AltRealitiesSelectView::EntryTemplate(*Runtime);
    ASSERT_NE(entryTemplate, nullptr);
    Engine::GameObject& entry = entryTemplate->Instantiate(*Runtime, &Canvas->GetTransform());
    auto* control = Engine::LayoutPaths::Find<UI::Controls::BasicTextUIControl>(entry, "list_txt_wip");
    auto* label = Engine::LayoutPaths::Find<Engine::Text>(entry, "list_txt_wip");
    ASSERT_NE(control, nullptr);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(control->Register(false).HasValue());
    for (int record = 0; record < 2; ++record)
    {
        control->SetText({}, {}); // the label's element carries no text
        EXPECT_EQ(label->GetText(), "Soon") << "record " << record;
    }
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
}

INSTANTIATE_TEST_SUITE_P(Phones, AltRealitiesSelectDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Activities::AltRealities
