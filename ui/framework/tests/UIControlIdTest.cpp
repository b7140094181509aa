// The id forms of view controls in list rows and sub-controller panels, and the lookup of their UI element records.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/EvtGmtReceived.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/controls/UIControlHelper.h"
#include "ui/framework/controls/UIElementProtoIndex.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

// A control with an original id and a type; its current id is what a list or panel last gave it.
class IdControl final : public IUIControl
{
public:
    IdControl(std::string originalId, UIControlType type) : m_originalId(originalId), m_id(originalId), m_type(type) {}
    void Dispose() override {}
    [[nodiscard]] std::string OriginalId() override { return m_originalId; }
    [[nodiscard]] std::string Id() const override { return m_id; }
    void SetId(std::string id) override { m_id = std::move(id); }
    [[nodiscard]] UIControlType UIType() const override { return m_type; }
    void Register(bool) override {}
    void Unregister() override {}
    [[nodiscard]] bool IsRegistered() const override { return false; }
    void OverrideSetEnabled(bool, bool, bool, const std::string&) override {}
    void OverrideSetActive(bool, bool) override {}

private:
    std::string m_originalId;
    std::string m_id;
    UIControlType m_type;
};

struct ListRowCase
{
    const char* Name;
    UIControlType Type;
    int Index;
    const char* Prefix;
    std::optional<std::vector<std::string>> Characters;
    const char* Expected;
    const char* ErrorLine; // empty: nothing logged
};

class ListRowId : public testing::TestWithParam<ListRowCase>
{
};

TEST_P(ListRowId, FollowsTheRowAndTheControlType)
{
    const auto& c = GetParam();
    IdControl control("icon", c.Type);
    Core::Testing::LogCapture log;
    const std::string id = UIControlHelper::GetUIControlIdInList(control, c.Index, c.Prefix, "Inventory.items",
                                                                 c.Characters ? &*c.Characters : nullptr);
    EXPECT_EQ(id, c.Expected);
    const auto errors = log.Containing("ui.ui_control_helper");
    if (std::string(c.ErrorLine).empty())
    {
        EXPECT_TRUE(errors.empty());
    }
    else
    {
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.ErrorLine), std::string::npos) << errors[0];
    }
}

const std::vector<std::string> kThreeHeroes = {"blaze", "frost", "ember"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ListRowId,
    testing::Values(
        ListRowCase{"PrefixAndIndex", UIControlType::Default, 3, "sub_", std::nullopt, "Inventory.items.sub_3.icon",
                    ""},
        ListRowCase{"NoPrefix", UIControlType::Default, 3, "", std::nullopt, "Inventory.items.3.icon", ""},
        ListRowCase{"ItemIsPlain", UIControlType::Item, 0, "sub_", kThreeHeroes, "Inventory.items.sub_0.icon", ""},
        ListRowCase{"CharacterAtRow", UIControlType::Character, 1, "sub_", kThreeHeroes,
                    "Character_Controller.frost_icon", ""},
        ListRowCase{"CharacterPastTheList", UIControlType::Character, 3, "sub_", kThreeHeroes,
                    "Inventory.items.sub_3.icon",
                    "Id list has count 3 and the index selected is 3. Could not retrieve the correct id in list."},
        ListRowCase{"CharacterBeforeTheList", UIControlType::Character, -1, "", kThreeHeroes, "Inventory.items.-1.icon",
                    "Id list has count 3 and the index selected is -1. Could not retrieve the correct id in list."},
        ListRowCase{"CharacterWithoutList", UIControlType::Character, 0, "sub_", std::nullopt,
                    "Inventory.items.sub_0.icon", "UI Control icon is tagged as Character but charIdList is null."}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ListRowId, BuildsFromTheOriginalIdNotTheCurrentOne)
{
    IdControl control("icon", UIControlType::Default);
    control.SetId(UIControlHelper::GetUIControlIdInList(control, 1, "sub_", "Quest.list_rewards", nullptr));
    control.SetId(UIControlHelper::GetUIControlIdInList(control, 2, "sub_", "Quest.list_rewards", nullptr));
    EXPECT_EQ(control.Id(), "Quest.list_rewards.sub_2.icon");
}

TEST(SubControllerId, JoinsTheLoaderThePanelAndTheOriginalId)
{
    Core::Testing::LogCapture log;
    IdControl plain("icon", UIControlType::Default);
    IdControl character("icon", UIControlType::Character);
    EXPECT_EQ(UIControlHelper::GenerateUIControlIdForSubController(plain, "panel_2", "Store.loader"),
              "Store.loader.panel_2.icon");
    EXPECT_EQ(UIControlHelper::GenerateUIControlIdForSubController(character, "panel_2", "Store.loader"),
              "Character_Controller.panel_2_icon");
    EXPECT_TRUE(log.Lines.empty());
}

Protos::Gmt::RuvadiGMTProto Record(std::string templateId, std::string id, std::string enabledCondition)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(templateId);
    envelope.MutableUiElement().Id = std::move(id);
    envelope.MutableUiElement().RefCondEnabled = std::move(enabledCondition);
    return envelope;
}

class UIElementRecords : public testing::Test
{
protected:
    std::shared_ptr<State::Rules::GmtStore> m_templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore m_gmtSwap = Core::Singleton<State::IGmtManager>::Temp(m_templates);
};

TEST_F(UIElementRecords, IndexAnswersAsTheWalkOverEveryRecord)
{
    // Two records share an id: the first in template order wins, in the walk and the index alike.
    m_templates->SetTemplates({Record("UIE_b_store", "Map_Controller.btn_store", "COND_second"),
                               Record("UIE_a_store", "Map_Controller.btn_store", "COND_first"),
                               Record("UIE_vault", "Map_Controller.btn_vault", "COND_vault"),
                               Record("UIE_blank", "", "COND_blank")});
    const UIElementProtoIndex index;
    for (const std::string id : {"Map_Controller.btn_store", "Map_Controller.btn_vault", "", "map_controller.btn_vault",
                                 "Map_Controller.btn_none"})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(index.Find(id), UIElementProtoIndex::Walk(*m_templates, id));
    }
    ASSERT_NE(index.Find("Map_Controller.btn_store"), nullptr);
    EXPECT_EQ(index.Find("Map_Controller.btn_store")->RefCondEnabled, "COND_first");
    EXPECT_EQ(index.Find("Map_Controller.btn_none"), nullptr);
}

TEST_F(UIElementRecords, IndexFollowsEachTemplateArrival)
{
    m_templates->SetTemplates({Record("UIE_store", "Map_Controller.btn_store", "COND_old")});
    const auto index = std::make_shared<UIElementProtoIndex>();
    auto indexSwap = Core::Singleton<UIElementProtoIndex>::Temp(index);
    ASSERT_NE(UIControlHelper::GetUIElementProto("Map_Controller.btn_store"), nullptr);

    m_templates->SetTemplates({Record("UIE_store", "Map_Controller.btn_store", "COND_new"),
                               Record("UIE_vault", "Map_Controller.btn_vault", "COND_vault")});
    Core::StaticCh<State::EvtGmtReceived>::Send(State::EvtGmtReceived{});

    const auto* store = UIControlHelper::GetUIElementProto("Map_Controller.btn_store");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->RefCondEnabled, "COND_new");
    EXPECT_EQ(UIControlHelper::GetUIElementProto("Map_Controller.btn_vault"),
              UIElementProtoIndex::Walk(*m_templates, "Map_Controller.btn_vault"));
}

TEST_F(UIElementRecords, WithoutTheIndexTheLookupWalks)
{
    m_templates->SetTemplates({Record("UIE_store", "Map_Controller.btn_store", "COND_store")});
    auto noIndex = Core::Singleton<UIElementProtoIndex>::Temp(std::shared_ptr<UIElementProtoIndex>());
    const auto* record = UIControlHelper::GetUIElementProto("Map_Controller.btn_store");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RefCondEnabled, "COND_store");
    EXPECT_EQ(UIControlHelper::GetUIElementProto("Map_Controller.btn_vault"), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Framework
