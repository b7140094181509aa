// The ids built for the controls of list rows, loaded panels and the current character, with the errors of a
// Character row control that has no usable id list.

#include "ui/framework/controls/UIControlIds.h"

#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Strings = std::vector<std::string>;

// Gives the id builders real controls in a scene and collects what their log group writes, so each
// test can check the id and the messages together.
class ControlIds : public testing::Test
{
protected:
    // Afterwards the control's id and its original id both read "icon", the last part of the ids
    // expected below.
    Testing::ProbeControl& Control(UIControlType type)
    {
        auto& control = m_scene.Object("icon").AddComponent<Testing::ProbeControl>();
        control.SetId("icon");
        control.SetUIType(type);
        return control;
    }

    Testing::ControlScene m_scene;
    Testing::GroupLog m_log{"ui.ui_control_helper"};
};

struct RowCase
{
    const char* Name = "";
    UIControlType Type = UIControlType::Default;
    const char* Prefix = "";
    int Index = 0;
    // No value means a null list pointer, which has an error message of its own, apart from that
    // for an index out of range.
    std::optional<Strings> IdList;
    const char* Expected = "";
    const char* Error = ""; // the one error logged, if any
};

class ListRowIds : public ControlIds, public testing::WithParamInterface<RowCase>
{
};

TEST_P(ListRowIds, BuildTheRowFormOrTheCharacterForm)
{
    const RowCase& c = GetParam();
    auto& control = Control(c.Type);
    // The optional is turned into a pointer or null here, as the builder takes the list by
    // pointer. An Item row gets a list as well, to show that its type makes the builder ignore it.
    const std::string id =
        GetUIControlIdInList(control, c.Index, c.Prefix, "Inventory.items", c.IdList ? &*c.IdList : nullptr);
    EXPECT_EQ(id, c.Expected);
    EXPECT_EQ(m_log.Lines, std::string(c.Error).empty() ? Strings{} : Strings{c.Error});
    EXPECT_EQ(control.OriginalId(), "icon") << "the row id never replaces the original id";
}

// Index 1 picks "hero_b"; index 3 equals the count and is already out of range.
const Strings kThree = {"hero_a", "hero_b", "hero_c"};

// The Character rows with a bad index or no list fall back to the plain form, such as
// "Inventory.items.sub_3.icon", and log one error. A good index gives
// "Character_Controller.hero_b_icon" and logs nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListRowIds,
    testing::Values(
        RowCase{"WithPrefix", UIControlType::Default, "sub_", 3, std::nullopt, "Inventory.items.sub_3.icon", ""},
        RowCase{"WithoutPrefix", UIControlType::Default, "", 3, std::nullopt, "Inventory.items.3.icon", ""},
        RowCase{"ItemTypeIsPlain", UIControlType::Item, "sub_", 1, kThree, "Inventory.items.sub_1.icon", ""},
        RowCase{"CharacterAtIndex", UIControlType::Character, "sub_", 1, kThree, "Character_Controller.hero_b_icon",
                ""},
        RowCase{"CharacterPastTheList", UIControlType::Character, "sub_", 3, kThree, "Inventory.items.sub_3.icon",
                "Id list has count 3 and the index selected is 3. Could not retrieve the correct id in list."},
        RowCase{"CharacterNegativeIndex", UIControlType::Character, "", -1, kThree, "Inventory.items.-1.icon",
                "Id list has count 3 and the index selected is -1. Could not retrieve the correct id in list."},
        RowCase{"CharacterWithoutList", UIControlType::Character, "sub_", 0, std::nullopt, "Inventory.items.sub_0.icon",
                "UI Control icon is tagged as Character but charIdList is null."}),
    [](const auto& info) { return std::string(info.param.Name); });

// Both controls have the original id "icon", so the type alone decides: the loader form keeps
// "Store.loader" and joins with dots, the character form drops it and puts an underscore before
// "icon".
TEST_F(ControlIds, APanelControlGetsTheLoaderFormOrTheCharacterForm)
{
    EXPECT_EQ(GenerateUIControlIdForSubController(Control(UIControlType::Default), "panel_2", "Store.loader"),
              "Store.loader.panel_2.icon");
    EXPECT_EQ(GenerateUIControlIdForSubController(Control(UIControlType::Character), "panel_2", "Store.loader"),
              "Character_Controller.panel_2_icon");
    EXPECT_TRUE(m_log.Lines.empty());
}

// The second call must not build on the result of the first, or the id would become
// "Inventory.items.sub_4.Inventory.items.sub_0.icon".
TEST_F(ControlIds, RebuildingStartsFromTheOriginalId)
{
    auto& control = Control(UIControlType::Default);
    control.SetId(GetUIControlIdInList(control, 0, "sub_", "Inventory.items", nullptr));
    control.SetId(GetUIControlIdInList(control, 4, "sub_", "Inventory.items", nullptr));
    EXPECT_EQ(control.Id(), "Inventory.items.sub_4.icon");
    // An empty character id leaves its place empty but keeps the underscore.
    EXPECT_EQ(CharacterControlId("", "hp"), "Character_Controller._hp");
}

} // namespace
} // namespace Ruvadi::UI::Framework
