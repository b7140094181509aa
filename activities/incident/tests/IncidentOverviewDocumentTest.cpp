// The incident overview's document on both phones with long texts, through the legibility check; the leading card
// as its row document lays it out; and the view's binder finding every node and row node it binds, the card row
// built as the hero carousel.

#include "activities/incident/ui/IncidentOverviewView.h"
#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/controls/TopCharacterListUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/TopCharacterManagerView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Activities::Incident
{
namespace
{

class IncidentOverviewDocument : public Engine::LayoutScreenTest
{
protected:
    static constexpr const char* kParent = "incident_rect_parent";

    // The engine as the app installs it: the rows load their pictures through it.
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        m_engine.emplace(Core::Singleton<Engine::Runtime>::Temp(*Runtime));
    }
    void TearDown() override
    {
        m_engine.reset();
        LayoutScreenTest::TearDown();
    }

    // The overview's document shown as the controller opens it: its panel and the incident's information on.
    Engine::GameObject* ShowOverview()
    {
        Engine::GameObject* root = Show(IncidentOverviewView::kDocument);
        if (root == nullptr)
            return nullptr;
        const std::string parent = kParent;
        Engine::LayoutPaths::FindObject(*root, parent)->SetActive(true);
        Engine::LayoutPaths::FindObject(*root, parent + "/Panel/incident_rect_info")->SetActive(true);
        return root;
    }

    // The dump's entry whose path ends with that suffix; null, with a failure, without one.
    static const Engine::UiDumpEntry* Entry(const Engine::ScreenCheckResult& shown, const std::string& suffix)
    {
        const auto& entries = shown.Dump.Entries;
        const auto found =
            std::find_if(entries.begin(), entries.end(),
                         [&](const Engine::UiDumpEntry& entry)
                         {
                             return entry.Path.size() >= suffix.size() &&
                                    entry.Path.compare(entry.Path.size() - suffix.size(), suffix.size(), suffix) == 0;
                         });
        if (found == entries.end())
        {
            ADD_FAILURE() << "nothing drawn at " << suffix;
            return nullptr;
        }
        return &*found;
    }

private:
    std::optional<Core::Singleton<Engine::Runtime>::Restore> m_engine;
};

TEST_P(IncidentOverviewDocument, TheOverviewIsLegibleWithLongTexts)
{
    Engine::GameObject* root = ShowOverview();
    ASSERT_NE(root, nullptr);
    const std::string parent = kParent;
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"Panel/incident_rect_info/incident_txt_title", "A brawl spills out of the night market by the docks"},
        {"Panel/incident_rect_info/incident_txt_description",
         "A crowd is turning on the shopkeepers of the eastern docks. Send someone strong before the wardens arrive."},
        {"Panel/incident_rect_info/Skill/incident_txt_skilltype", "MIGHT"},
        {"Panel/incident_rect_info/Skill/incident_txt_skillpower", "1250"},
        {"Panel/incident_rect_info/Reward/incident_txt_reward_character", "Vexa (Storm Runner)"}};
    for (const auto& [path, text] : texts)
    {
        auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*root, parent + "/" + path);
        ASSERT_NE(shown, nullptr) << path;
        shown->SetText(text);
    }
    const auto result = CheckScreen();
    EXPECT_TRUE(result.Report.Passed()) << result.Describe();
    KeepPicture(result, "IncidentOverview");
}

TEST_P(IncidentOverviewDocument, TheLeadingCardStandsWholeAtTheMiddleOfItsRow)
{
    // The card art the app registers as sprites (the carousel's frame and the gradient under the card's texts).
    for (const char* key :
         {UI::Screens::TopCharacterManagerView::kFramePath, UI::Screens::TopCharacterManagerView::kGradientPath})
        Runtime->Content().Register(key, Engine::Sprite::FromTexture(key, std::make_shared<Engine::Texture2D>(4, 4)));
    Engine::GameObject* root = ShowOverview();
    ASSERT_NE(root, nullptr);
    const std::string parent = kParent;
    // Where the carousel puts its cards: its row, whose pivot is the slot the leading card stands at.
    Engine::GameObject* cards = Engine::LayoutPaths::FindObject(*root, parent + "/Panel/Cards/top/Row");
    ASSERT_NE(cards, nullptr);
    std::string error;
    const auto row = Engine::LayoutContent::Load(*Runtime, IncidentOverviewView::kCardRowDocument, &error);
    ASSERT_NE(row, nullptr) << error;
    Engine::GameObject& card = row->Instantiate(*Runtime, &cards->GetTransform());
    // What the card's data puts in its texts.
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"list_selected_name_text", "Torrin"},
                                     {"list_selected_skillpower_text", "12"}})
    {
        auto* shown = Engine::LayoutPaths::Find<Engine::Text>(card, "list_rect_parent/" + name);
        ASSERT_NE(shown, nullptr) << name;
        shown->SetText(text);
    }
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "IncidentOverviewCard");

    const auto* panel = Entry(shown, parent + "/Panel");
    const auto* face = Entry(shown, "top/Row/IncidentCardRow/list_rect_parent");
    const auto* portrait = Entry(shown, "list_rect_parent/list_selected_portrait");
    const auto* button = Entry(shown, "list_rect_parent/list_selected_btn");
    ASSERT_TRUE(panel != nullptr && face != nullptr && portrait != nullptr && button != nullptr);
    // A card of its own width, not the row's, in the middle of the panel.
    EXPECT_LT(face->Rect.Width * 2, panel->Rect.Width) << "the card keeps its own width";
    EXPECT_NEAR(face->Rect.X + face->Rect.Width / 2.0, panel->Rect.X + panel->Rect.Width / 2.0, 1.5);
    // Its content inside it, and it no taller than its content.
    EXPECT_GE(button->Rect.Y, face->Rect.Y);
    EXPECT_LE(button->Rect.Y + button->Rect.Height, face->Rect.Y + face->Rect.Height) << "Pick ends inside the card";
    EXPECT_LT(face->Rect.Y + face->Rect.Height - (button->Rect.Y + button->Rect.Height), portrait->Rect.Height)
        << "no empty stretch below Pick";
    EXPECT_NEAR(portrait->Rect.Width, portrait->Rect.Height, 1) << "the portrait is drawn square";
    for (const std::string text : {"Torrin", "12"})
    {
        const auto drawn = std::find_if(shown.Dump.Entries.begin(), shown.Dump.Entries.end(),
                                        [&](const Engine::UiDumpEntry& entry) { return entry.Text == text; });
        ASSERT_NE(drawn, shown.Dump.Entries.end()) << text;
        EXPECT_FALSE(drawn->Glyphs.Empty()) << text;
        EXPECT_GE(drawn->Glyphs.X, face->Rect.X) << text;
        EXPECT_LE(drawn->Glyphs.X + drawn->Glyphs.Width, face->Rect.X + face->Rect.Width) << text;
    }
}

TEST_P(IncidentOverviewDocument, TheBinderFindsEveryNodeItBinds)
{
    ASSERT_NE(Show(IncidentOverviewView::kDocument), nullptr); // the canvas the view goes under
    Core::Testing::LogCapture log;
    Engine::GameObject* built = IncidentOverviewView::Build(*Runtime, *Canvas);
    ASSERT_NE(built, nullptr);
    EXPECT_TRUE(log.Containing("the document has no node").empty()) << "every bound node exists";
    EXPECT_TRUE(log.Containing("the list shows no rows").empty()) << "every row document builds";
    // The card row is the hero carousel: its list puts the cards under the row the carousel manager is on.
    const std::string cards = std::string(kParent) + "/Panel/Cards/top";
    auto* list = Engine::LayoutPaths::Find<UI::Controls::TopCharacterListUIControl>(*built, cards);
    auto* carousel = Engine::LayoutPaths::Find<UI::Screens::TopCharacterManagerView>(*built, cards + "/Row");
    ASSERT_TRUE(list != nullptr && carousel != nullptr);
    EXPECT_EQ(list->Content(), Engine::RectTransform::Of(carousel->Owner()));
    EXPECT_EQ(carousel->_selectedSlot, &Engine::LayoutPaths::FindObject(*built, cards + "/Slot")->GetTransform());
    EXPECT_EQ(list->MaxItemsInView(), 30) << "a card for every slot the overview fills";
}

// A consumable's name text holds its text key ("Vault.Hero_Charge.Name"): its row shows it through a text rider, as
// the table words it, and never the key itself; the quantity ("X2") is a literal text.
TEST_P(IncidentOverviewDocument, TheConsumableRowShowsTheItemsNameThroughItsTextKey)
{
    ASSERT_NE(Show(IncidentOverviewView::kDocument), nullptr);
    Engine::GameObject* built = IncidentOverviewView::Build(*Runtime, *Canvas);
    ASSERT_NE(built, nullptr);
    const std::string grid = std::string(kParent) + "/incident_rect_consumables/incident_grid_consumables";
    auto* list = Engine::LayoutPaths::Find<UI::Controls::NonScrollingListUIControl>(*built, grid);
    ASSERT_TRUE(list != nullptr && list->LayoutItem() != nullptr);
    Engine::GameObject& row = list->LayoutItem()->Instantiate(*Runtime, &list->Owner().GetTransform());
    for (const auto& [name, throughKey] : {std::pair<const char*, bool>{"name_text", true}, {"quantity_text", false}})
    {
        Engine::GameObject* text = Engine::LayoutContent::FindNamed(row, name);
        ASSERT_NE(text, nullptr) << name;
        EXPECT_EQ(text->GetComponent<UI::Framework::Text::TextRider>() != nullptr, throughKey) << name;
        EXPECT_NE(text->GetComponent<UI::Controls::BasicTextUIControl>(), nullptr) << name;
    }
}

// A hero row and a consumable row in their grids: each row's button shows its whole label, and the consumable's icon,
// whose element names no picture, shows the hero charge's rather than a bare square.
TEST_P(IncidentOverviewDocument, TheGridRowsShowTheirWholeButtonLabelsAndTheChargeIcon)
{
    ASSERT_NE(Show(IncidentOverviewView::kDocument), nullptr);
    // The pictures by name, as the app's content registers them.
    std::string error;
    (void)Engine::LayoutContent::RegisterFolder(Runtime->Content(), Runtime->App().ContentPath, &error,
                                                Engine::ContentFolder::Keys::AlsoWithoutExtension);
    ASSERT_EQ(error, "");
    Engine::GameObject* built = IncidentOverviewView::Build(*Runtime, *Canvas);
    ASSERT_NE(built, nullptr);
    const std::string parent = kParent;
    Engine::LayoutPaths::FindObject(*built, parent)->SetActive(true);
    struct Case
    {
        const char* Panel;
        const char* Grid;
        const char* Button;
        std::vector<std::pair<const char*, const char*>> Texts;
    };
    const Case cases[] = {
        {"incident_rect_characters",
         "incident_grid_characters",
         "list_btn_main",
         {{"list_txt_name", "Torrin"}, {"list_txt_power", "12"}}},
        {"incident_rect_consumables",
         "incident_grid_consumables",
         "action_button",
         {{"name_text", "Hero charge"}, {"quantity_text", "X2"}}},
    };
    // One panel at a time, as the overview opens them.
    Engine::GameObject* consumable = nullptr;
    for (const Case& each : cases)
    {
        Engine::GameObject* panel = Engine::LayoutPaths::FindObject(*built, parent + "/" + each.Panel);
        ASSERT_NE(panel, nullptr) << each.Panel;
        panel->SetActive(true);
        auto* list = Engine::LayoutPaths::Find<UI::Controls::NonScrollingListUIControl>(
            *built, parent + "/" + each.Panel + "/" + each.Grid);
        ASSERT_TRUE(list != nullptr && list->LayoutItem() != nullptr) << each.Grid;
        Engine::GameObject& row = list->LayoutItem()->Instantiate(*Runtime, &list->Owner().GetTransform());
        for (const auto& [name, text] : each.Texts)
        {
            Engine::GameObject* node = Engine::LayoutContent::FindNamed(row, name);
            ASSERT_NE(node, nullptr) << name;
            if (auto* shown = node->GetComponent<Engine::Text>())
                shown->SetText(text);
        }
        for (int i = 0; i < 5; ++i)
            Frame();
        const auto result = CheckScreen();
        EXPECT_TRUE(result.Report.Passed()) << result.Describe();
        Engine::GameObject* pressed = Engine::LayoutContent::FindNamed(row, each.Button);
        ASSERT_NE(pressed, nullptr) << each.Button;
        auto* label = Engine::LayoutPaths::Find<Engine::Text>(*pressed, "Label");
        ASSERT_NE(label, nullptr) << each.Button;
        EXPECT_FALSE(label->IsTruncated()) << each.Button << " shows its label \"" << label->GetText() << "\" cut";
        if (std::string_view(each.Grid) == "incident_grid_consumables")
            consumable = &row;
        panel->SetActive(false);
    }
    ASSERT_NE(consumable, nullptr);
    Engine::GameObject* iconNode = Engine::LayoutContent::FindNamed(*consumable, "icon_image");
    ASSERT_NE(iconNode, nullptr);
    auto* icon = iconNode->GetComponent<UI::Controls::BasicImageUIControl>();
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(icon->GetSprite(), nullptr) << "the icon draws a bare square";
    EXPECT_EQ(icon->GetSprite()->Name(), IncidentOverviewView::kChargePicture);
}

INSTANTIATE_TEST_SUITE_P(Phones, IncidentOverviewDocument, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::Activities::Incident
