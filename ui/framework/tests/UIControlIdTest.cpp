// The id forms of view controls in list rows, sub-controller panels and for the current character, with the errors of
// a Character row control that has no usable id list, and the lookup of the controls' UI element records.

#include "core/Singleton.h"
#include "core/StaticCh.h"
#include "core/tests/LogCapture.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/api/EvtGmtReceived.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/controls/UIControlHelper.h"
#include "ui/framework/controls/UIElementProtoIndex.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Strings = std::vector<std::string>;

// Controls on the control base, whose original id is fixed by its first read: the id builders read it.
class ControlIds : public testing::Test
{
protected:
    // Sets the id before anything reads the original id. As the first read fixes it, the controls
    // made here all have the original id "icon", on which the expected strings rest.
    Testing::ProbeControl& Control(UIControlType type)
    {
        auto& control = m_scene.Object("icon").AddComponent<Testing::ProbeControl>();
        control.SetId("icon");
        control.SetUIType(type);
        return control;
    }

    Testing::ControlScene m_scene;
    // Holds the lines of this one log group, so a test can compare the whole list and catch an
    // extra message as well as an absent one.
    Testing::GroupLog m_log{"ui.ui_control_helper"};
};

struct ListRowCase
{
    // Becomes part of the test's name, so it must be unique among the cases and hold only letters,
    // digits and underscores.
    const char* Name = "";
    UIControlType Type = UIControlType::Default;
    // May lie outside Characters on purpose, below zero or at the count.
    int Index = 0;
    const char* Prefix = "";
    // Without a value the builder gets a null pointer, which is a different case from a list that
    // is too short.
    std::optional<Strings> Characters;
    const char* Expected = "";
    const char* ErrorLine = ""; // the one error logged; empty: nothing logged
};

class ListRowId : public ControlIds, public testing::WithParamInterface<ListRowCase>
{
};

TEST_P(ListRowId, FollowsTheRowAndTheControlType)
{
    const auto& c = GetParam();
    auto& control = Control(c.Type);
    // The parts are joined with dots, the prefix directly before the index: "Inventory.items",
    // "sub_" and 3 with the original id "icon" give "Inventory.items.sub_3.icon". The list pointer
    // refers into the test parameter, which outlives the call.
    const std::string id = UIControlHelper::GetUIControlIdInList(control, c.Index, c.Prefix, "Inventory.items",
                                                                 c.Characters ? &*c.Characters : nullptr);
    EXPECT_EQ(id, c.Expected);
    EXPECT_EQ(m_log.Lines, std::string(c.ErrorLine).empty() ? Strings{} : Strings{c.ErrorLine});
    EXPECT_EQ(control.OriginalId(), "icon") << "the row id never replaces the original id";
}

// Rows 0 to 2 are valid, so index 3 is the first one past the end.
const Strings kThreeHeroes = {"blaze", "frost", "ember"};

// Only the Character type looks at the id list. Row 1 picks "frost" and gives
// "Character_Controller.frost_icon", with list path and prefix dropped. If the index is -1 or 3,
// or there is no list, one error is logged and the plain row form is returned, so the control
// still gets an id. An Item control ignores a list it is given.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListRowId,
    testing::Values(
        ListRowCase{"PrefixAndIndex", UIControlType::Default, 3, "sub_", std::nullopt, "Inventory.items.sub_3.icon",
                    ""},
        ListRowCase{"NoPrefix", UIControlType::Default, 3, "", std::nullopt, "Inventory.items.3.icon", ""},
        ListRowCase{"ItemIsPlain", UIControlType::Item, 1, "sub_", kThreeHeroes, "Inventory.items.sub_1.icon", ""},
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

// A row may be given a new index while it carries the id of the last one. If the builder started
// from the current id, the second call would give
// "Quest.list_rewards.sub_2.Quest.list_rewards.sub_1.icon", growing with every rebuild.
TEST_F(ControlIds, RebuildingStartsFromTheOriginalIdNotTheCurrentOne)
{
    auto& control = Control(UIControlType::Default);
    control.SetId(UIControlHelper::GetUIControlIdInList(control, 1, "sub_", "Quest.list_rewards", nullptr));
    control.SetId(UIControlHelper::GetUIControlIdInList(control, 2, "sub_", "Quest.list_rewards", nullptr));
    EXPECT_EQ(control.Id(), "Quest.list_rewards.sub_2.icon");
}

TEST_F(ControlIds, APanelControlGetsTheLoaderFormOrTheCharacterForm)
{
    // Listens to all groups, while m_log sees just the helper's own. It must exist before the
    // calls, or their messages would be lost.
    Core::Testing::LogCapture anyLog;
    EXPECT_EQ(UIControlHelper::GenerateUIControlIdForSubController(Control(UIControlType::Default), "panel_2",
                                                                   "Store.loader"),
              "Store.loader.panel_2.icon");
    // The character form puts the panel's name where a row would put the hero's id, joined to
    // "icon" with an underscore, and leaves out the loader path.
    EXPECT_EQ(UIControlHelper::GenerateUIControlIdForSubController(Control(UIControlType::Character), "panel_2",
                                                                   "Store.loader"),
              "Character_Controller.panel_2_icon");
    EXPECT_TRUE(m_log.Lines.empty());
    EXPECT_TRUE(anyLog.Lines.empty()) << "no message in any group";
}

// The separators stay when the character part is empty: "Character_Controller." followed by
// nothing, then "_hp". The id is not shortened and no fallback is used.
TEST(CharacterControlId, KeepsAnEmptyCharacterPart)
{
    EXPECT_EQ(UIControlHelper::CharacterControlId("", "hp"), "Character_Controller._hp");
}

// Builds a template envelope with a UI element inside. The second MutableUiElement call returns
// the element the first one made, so the id set before is kept.
Protos::Gmt::RuvadiGMTProto Record(std::string templateId, std::string id, std::string enabledCondition)
{
    Protos::Gmt::RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(templateId);
    envelope.MutableUiElement().Id = std::move(id);
    envelope.MutableUiElement().RefCondEnabled = std::move(enabledCondition);
    return envelope;
}

// Installs the template store as the IGmtManager singleton before a test body runs. The index is
// constructed without arguments, so it has to find the store there.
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
    // Besides ids with a record, the list has the empty id, which UIE_blank carries, an id in the
    // wrong case and an unknown one. The results are compared as pointers, so index and walk must
    // return the very same record, not an equal one.
    for (const std::string id : {"Map_Controller.btn_store", "Map_Controller.btn_vault", "", "map_controller.btn_vault",
                                 "Map_Controller.btn_none"})
    {
        SCOPED_TRACE(id);
        EXPECT_EQ(index.Find(id), UIElementProtoIndex::Walk(*m_templates, id));
    }
    ASSERT_NE(index.Find("Map_Controller.btn_store"), nullptr);
    // UIE_a_store wins although it was handed in second: the store's order follows the template
    // ids, not the order of the SetTemplates list.
    EXPECT_EQ(index.Find("Map_Controller.btn_store")->RefCondEnabled, "COND_first");
    EXPECT_EQ(index.Find("Map_Controller.btn_none"), nullptr);
}

TEST_F(UIElementRecords, IndexFollowsEachTemplateArrival)
{
    m_templates->SetTemplates({Record("UIE_store", "Map_Controller.btn_store", "COND_old")});
    const auto index = std::make_shared<UIElementProtoIndex>();
    auto indexSwap = Core::Singleton<IUIElementProtoIndex>::Temp(index);
    // Asks once before the templates change, so an index that keeps its first answers would be
    // caught below.
    ASSERT_NE(UIControlHelper::GetUIElementProto("Map_Controller.btn_store"), nullptr);

    m_templates->SetTemplates({Record("UIE_store", "Map_Controller.btn_store", "COND_new"),
                               Record("UIE_vault", "Map_Controller.btn_vault", "COND_vault")});
    // The test sends the arrival event itself, after the store holds the new templates. In the
    // other order the index could be refreshed from the old ones.
    Core::StaticCh<State::EvtGmtReceived>::Send(State::EvtGmtReceived{});

    // Looked up again instead of reusing an earlier pointer, since SetTemplates has replaced the
    // records it pointed to.
    const auto* store = UIControlHelper::GetUIElementProto("Map_Controller.btn_store");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->RefCondEnabled, "COND_new");
    EXPECT_EQ(UIControlHelper::GetUIElementProto("Map_Controller.btn_vault"),
              UIElementProtoIndex::Walk(*m_templates, "Map_Controller.btn_vault"));
}

TEST_F(UIElementRecords, WithoutTheIndexTheLookupWalks)
{
    m_templates->SetTemplates({Record("UIE_store", "Map_Controller.btn_store", "COND_store")});
    // With an empty index singleton the lookup has to search the store itself. An unknown id still
    // gives null, as it does with the index.
    auto noIndex = Core::Singleton<IUIElementProtoIndex>::Temp(std::shared_ptr<IUIElementProtoIndex>());
    const auto* record = UIControlHelper::GetUIElementProto("Map_Controller.btn_store");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->RefCondEnabled, "COND_store");
    EXPECT_EQ(UIControlHelper::GetUIElementProto("Map_Controller.btn_vault"), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Framework
