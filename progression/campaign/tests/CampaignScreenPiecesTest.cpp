// The campaign screens' pieces: the chapter item's cover and label, the items' selection actions, and the mission
// tree's rows, jump and rebuilds over a list element.

#include "core/Singleton.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "progression/campaign/CampaignChapterListSubController.h"
#include "progression/campaign/CampaignDotListSubController.h"
#include "progression/campaign/MissionTreeUIControl.h"
#include "standin/TableCampaignManager.h"
#include "ui/controls/tests/ListTestKit.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Progression::Campaign
{
namespace
{

namespace Framework = UI::Framework;
using App::TableCampaignManager;
using UI::Controls::Testing::ListRecord;
using UI::Controls::Testing::ListScene;

constexpr const char* kController = "Campaign_Controller";

// The sub-controllers under test build their elements in a scene under the controller named here,
// below the id prefix they are given. Tests make an item in their own body and read its elements
// back through Element, with a campaign manager in the locator that knows a single chapter.
class CampaignItems : public testing::Test
{
protected:
    void SetUp() override
    {
        m_campaignsSwap = Core::Singleton<ICampaignManager>::Temp(Campaigns);
        Scene.Manager().AddController(kController);
    }

    // The newest element under the controller's element id, as a T.
    template <class T> T* Element(const std::string& elementId) const
    {
        // Null comes back in three cases: no controller, no element under the id, or an element of
        // another type, which the dynamic_cast turns down. Callers therefore assert the pointer
        // before they read its data.
        const auto* controller = Scene.Manager().GetController(kController);
        if (controller == nullptr)
            return nullptr;
        const auto found = controller->Elements().find(elementId);
        if (found == controller->Elements().end() || found->second.empty())
            return nullptr;
        return dynamic_cast<T*>(found->second.back().get());
    }

    // Chapter 0 available at Normal; chapter 1 not listed, so not available.
    std::shared_ptr<TableCampaignManager> Campaigns = std::make_shared<TableCampaignManager>(
        std::vector<TableCampaignManager::Row>{{"Story", "A", 0, 0, 0, true, false, false}});
    mutable Framework::Testing::ControlScene Scene;

private:
    // Declared last and so destroyed first, while the manager it put in place and the scene still
    // exist.
    Core::Singleton<ICampaignManager>::Restore m_campaignsSwap;
};

// Chapter 0 has a row in the table, so its cover is inactive; chapter 1 has none, so it counts as
// not available and its cover is active. The cover element exists in both cases, and its active
// flag tells them apart.
TEST_F(CampaignItems, AChapterItemCoversAChapterThatIsNotAvailable)
{
    const CampaignChapterListSubController open("chapters.chapter_0", kController, "Story", 0, 0, false, {});
    auto* cover = Element<Framework::RectElement>("chapters.chapter_0.list_rect_locked");
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->GetData()._isActive);

    const CampaignChapterListSubController closed("chapters.chapter_1", kController, "Story", 1, 0, false, {});
    auto* closedCover = Element<Framework::RectElement>("chapters.chapter_1.list_rect_locked");
    ASSERT_NE(closedCover, nullptr);
    EXPECT_TRUE(closedCover->GetData()._isActive);
}

// The chapter index starts at 0 and the label at 1, so index 0 must give the number token "1". The
// text stays the fixed label key, and the number travels beside it as a single reference instead
// of being pasted in.
TEST_F(CampaignItems, AChapterLabelCountsFromOne)
{
    const CampaignChapterListSubController item("chapters.chapter_0", kController, "Story", 0, 0, false, {});

    auto* label = Element<Framework::TextElement>("chapters.chapter_0.list_txt_chapter");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetData()._text, CampaignChapterListSubController::kChapterLabelKey);
    ASSERT_TRUE(label->GetData()._references);
    ASSERT_EQ(label->GetData()._references->size(), 1u);
    EXPECT_EQ(label->GetData()._references->front().Type(), Framework::TokenTypeEnum::Number);
    EXPECT_EQ(label->GetData()._references->front().Key(), "1");
}

// Takes the chapter from selected to deselected to disabled, with a click on both buttons in
// between. Chapter index 3 and dot index 2 differ on purpose, so the recorded values show that a
// button passes the index of its own item.
TEST_F(CampaignItems, SelectionShowsTheOutlineAndTheButtonHandsOverTheItemsOwnIndex)
{
    std::vector<int> chapters;
    std::vector<int> campaigns;
    CampaignChapterListSubController chapter("chapters.chapter_3", kController, "Story", 3, 0, true,
                                             [&](int index) { chapters.push_back(index); });
    CampaignDotListSubController dot("dots.dot_2", kController, 2, false,
                                     [&](int index) { campaigns.push_back(index); });
    auto* outline = Element<Framework::ImageElement>("chapters.chapter_3.list_img_outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->GetData()._isActive);

    // The outline pointer was taken before this call and is read again after it, so SetSelected
    // has to change the existing element; a newly made one would go unseen.
    chapter.SetSelected(false);
    EXPECT_FALSE(outline->GetData()._isActive);
    auto* chapterButton = Element<Framework::ButtonElement>("chapters.chapter_3.list_btn_main");
    auto* dotButton = Element<Framework::ButtonElement>("dots.dot_2.list_btn_main");
    ASSERT_NE(chapterButton, nullptr);
    ASSERT_NE(dotButton, nullptr);
    chapterButton->GetData()._actionClick();
    dotButton->GetData()._actionClick();
    chapter.EnableInteraction(false);

    EXPECT_EQ(chapters, std::vector<int>{3});
    EXPECT_EQ(campaigns, std::vector<int>{2});
    EXPECT_FALSE(chapterButton->GetData()._isActive);
}

class MissionTree : public testing::Test
{
protected:
    void SetUp() override { m_campaignsSwap = Core::Singleton<ICampaignManager>::Temp(Campaigns); }

    // The tree on a view whose content is taller than the view, so that it can scroll.
    MissionTreeUIControl& Control(std::vector<int> rows)
    {
        // The sizes are set before the control is registered, because the build reads them then:
        // {1, 2, 1} stands for three rows that hold one, two and one item.
        Campaigns->SetMissionTreeRows(std::move(rows));
        auto& control = m_list.View<MissionTreeUIControl>({1000, 3000});
        control.SetRowPrefab(m_list.RowTemplate("MissionRow"));
        control.SetPrefab(m_list.RowTemplate("MissionItem"));
        control.SetSubControllerPrefix("mission_");
        return control;
    }

    std::shared_ptr<TableCampaignManager> Campaigns = std::make_shared<TableCampaignManager>();
    ListScene m_list;

private:
    Core::Singleton<ICampaignManager>::Restore m_campaignsSwap;
};

struct TreeCase
{
    const char* Name;
    std::vector<int> Rows;
    int Items;
    std::vector<int> Built;
};

class MissionTreeShapes : public MissionTree, public testing::WithParamInterface<TreeCase>
{
};

// Rows fill in order until rows or items run out. With rows {1, 2, 1} and 2 items, the first row
// takes 1, the second takes the 1 that remains and the third is not built, which gives {1, 1}.
// With rows {1, 2} and 5 items the rows hold 3, so two items get no object.
TEST_P(MissionTreeShapes, FillsTheRowsUntilTheItemsRunOut)
{
    const auto& c = GetParam();
    auto& control = m_list.Registered(Control(c.Rows), ListRecord(c.Items));

    EXPECT_EQ(control.BuiltRows(), c.Built);
    int shown = 0;
    for (const int row : c.Built)
        shown += row;
    ASSERT_EQ(control.ItemObjects().size(), static_cast<std::size_t>(shown));
    const auto probes = UI::Controls::Testing::Probes(control.ItemObjects());
    // Item numbers run on across the rows, so the number in an id is the item's index in the list,
    // not its place in its row.
    for (std::size_t i = 0; i < probes.size(); ++i)
        EXPECT_EQ(probes[i]->Id(), "Roster_Controller.list_heroes.mission_" + std::to_string(i) + ".txt_name");
}

INSTANTIATE_TEST_SUITE_P(Cases, MissionTreeShapes,
                         testing::Values(TreeCase{"OneTwoOne", {1, 2, 1}, 4, {1, 2, 1}},
                                         TreeCase{"OneRow", {3}, 3, {3}},
                                         TreeCase{"MoreItemsThanTheRowsHold", {1, 2}, 5, {1, 2}},
                                         TreeCase{"FewerItemsThanTheRowsHold", {1, 2, 1}, 2, {1, 1}},
                                         TreeCase{"NoActiveCampaign", {}, 4, {}}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Items 1 and 2 share the second of three rows. Its row index 1 against the last row index 2 is
// halfway, hence 0.5.
TEST_F(MissionTree, ScrollsToTheRowOfTheJumpItem)
{
    auto record = ListRecord(4);
    record._jumpToIndex = 2;

    auto& control = m_list.Registered(Control({1, 2, 1}), record);

    EXPECT_FLOAT_EQ(control.VerticalNormalizedPosition(), 0.5f);
}

// A single row leaves no distance between a first and a last row to place a jump in, so jump index
// 2 is ignored and the 0.25 set earlier has to survive the build.
TEST_F(MissionTree, OneRowLeavesTheScrollPositionAlone)
{
    auto& control = Control({3});
    ASSERT_TRUE(control.SetVerticalNormalizedPosition(0.25f));
    auto record = ListRecord(3);
    record._jumpToIndex = 2;

    (void)m_list.Registered(control, record);

    EXPECT_FLOAT_EQ(control.VerticalNormalizedPosition(), 0.25f);
}

TEST_F(MissionTree, BuildsNothingWithoutAnItemTemplate)
{
    auto& control = Control({1, 2, 1});
    control.SetPrefab(nullptr);

    (void)m_list.Registered(control, ListRecord(4));

    EXPECT_TRUE(control.InstantiatedObjects().empty());
}

// The record holds one item instead of four but is not marked as edited, so the objects already
// built stay, while its active flag still reaches the owner.
TEST_F(MissionTree, AnUpdateWithoutAnEditOnlyAppliesTheActiveState)
{
    auto& control = m_list.Registered(Control({1, 2, 1}), ListRecord(4));
    const auto before = control.InstantiatedObjects().size();
    auto record = ListRecord(1, /*edited*/ false);
    record._isActive = false;

    m_list.Element->Write(record);

    EXPECT_EQ(control.InstantiatedObjects().size(), before);
    EXPECT_FALSE(control.Owner().ActiveSelf());
}

// The write comes from inside the build for four items. The newer list must not be lost or mixed
// into that build: its 2 items end up in rows {1, 1}.
TEST_F(MissionTree, AnUpdateThatArrivesDuringARebuildIsAppliedAfterIt)
{
    auto& control = Control({1, 2, 1});
    bool written = false;
    // The first item made writes a shorter list to the element while the tree is being built.
    control.SetPrefab(m_list.RowTemplate("MissionItem",
                                         [this, &written](Engine::GameObject&)
                                         {
                                             // The rebuild makes items too and runs this callback
                                             // again; without the guard it would write yet another
                                             // record.
                                             if (written)
                                                 return;
                                             written = true;
                                             m_list.Element->Write(ListRecord(2));
                                         }));

    (void)m_list.Registered(control, ListRecord(4));

    ASSERT_TRUE(written);
    EXPECT_EQ(control.BuiltRows(), (std::vector<int>{1, 1}));
    EXPECT_EQ(control.ItemObjects().size(), 2u);
}

TEST_F(MissionTree, TearsItsObjectsDownWhenUnregistered)
{
    auto& control = m_list.Registered(Control({1, 2, 1}), ListRecord(4));

    control.Unregister();

    EXPECT_TRUE(control.InstantiatedObjects().empty());
    EXPECT_FALSE(control.IsRegistered());
}

} // namespace
} // namespace Ruvadi::Progression::Campaign
