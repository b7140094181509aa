// The map's key panel as the player sees it: its view (the document with its controls) under the screens' canvas,
// in each state the key figures give (keys waiting or none; the vault with room, almost full or full), with the
// longest figures it shows, drawn on both phone screens through the legibility check.

#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "standin/KeyPanelView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

// One row of the panel test. The flags switch parts of the panel on or off and the texts go into
// its figures unchanged; Name labels the failure trace and ends the name of the kept picture.
struct PanelState
{
    const char* Name;
    bool Open;
    bool Waiting;
    bool Full;
    bool AlmostFull;
    const char* Current;
    const char* Capacity;
    const char* Count;
    const char* Timer;
};

// No row sets both Full and AlmostFull, so the two vault notes are never drawn together. Long
// figures such as 9998 with /9999 test the width, and the last row shows a capacity of -1 as "/-1"
// with the full note on.
const std::vector<PanelState> kStates = {
    {"ClosedNoKeyWaiting", false, false, false, false, "3", "/10", "0", "00:00:00"},
    {"ClosedKeysWaiting", false, true, false, false, "3", "/10", "9999", "23:59:59"},
    {"OpenWithRoom", true, true, false, false, "5", "/10", "2", "02:03:04"},
    {"OpenAlmostFull", true, true, false, true, "9998", "/9999", "9999", "23:59:59"},
    {"OpenFull", true, false, true, false, "10", "/10", "0", "00:00:00"},
    {"OpenWithoutCapacity", true, true, true, false, "0", "/-1", "2", "00:00:00"},
};

class KeyPanelLayout : public Engine::LayoutScreenTest
{
protected:
    // The panel's view built under a new screen canvas, as the map builds it.
    Engine::GameObject* ShowPanel()
    {
        std::string error;
        const auto canvas = Engine::LayoutContent::Load(*Runtime, kScreenCanvas, &error);
        // ASSERT cannot be used in a function that returns a value, so the load error is recorded
        // here and the caller stops on the null pointer.
        if (canvas == nullptr)
        {
            ADD_FAILURE() << error;
            return nullptr;
        }
        Canvas = &canvas->Instantiate(*Runtime);
        return KeyPanelView::Build(*Runtime, *Canvas);
    }
    void SetText(Engine::GameObject& panel, const std::string& path, const std::string& text)
    {
        auto* shown = Engine::LayoutPaths::Find<Engine::Text>(panel, path);
        // A failed ASSERT leaves only this helper and the calling test goes on, so the path in the
        // message is what tells which node was missing.
        ASSERT_NE(shown, nullptr) << path;
        shown->SetText(text);
    }
    void SetActive(Engine::GameObject& panel, const std::string& path, bool active)
    {
        auto* node = Engine::LayoutPaths::FindObject(panel, path);
        ASSERT_NE(node, nullptr) << path;
        node->SetActive(active);
    }
};

TEST_P(KeyPanelLayout, EveryStateOfThePanelIsLegible)
{
    // Each state builds its own panel, so no flag or text set for one row is left on the nodes of
    // the next.
    for (const PanelState& state : kStates)
    {
        SCOPED_TRACE(state.Name);
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        Engine::GameObject* panel = ShowPanel();
        ASSERT_NE(panel, nullptr);
        SetActive(*panel, "rect_main", state.Open);
        SetActive(*panel, "KeyBadge/map_keys_available_rect", state.Waiting);
        // Waiting drives the two badge rects in opposite ways, so exactly one of them is switched
        // on in each state.
        SetActive(*panel, "KeyBadge/map_keys_unavailable_rect", !state.Waiting);
        SetText(*panel, "KeyBadge/KeyCount/txt_key_count", state.Count);
        SetActive(*panel, "rect_main/Panel/rect_keys_full", state.Full);
        SetActive(*panel, "rect_main/Panel/rect_keys_almost_full", state.AlmostFull);
        SetText(*panel, "rect_main/Panel/Held/Figure/txt_key_current", state.Current);
        SetText(*panel, "rect_main/Panel/Held/Figure/txt_key_capacity", state.Capacity);
        SetText(*panel, "rect_main/Panel/Timer/txt_timer", state.Timer);
        // This text is set in every state, though its rect is on only in OpenAlmostFull. The
        // closed states likewise set texts below a rect_main that is switched off, so the path
        // lookup has to find inactive nodes.
        SetText(*panel, "rect_main/Panel/rect_keys_almost_full/txt_keys_almost_full",
                "Room in your vault for 9999 more: collect now and the rest wait.");
        const auto shown = CheckScreen();
        EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
        // The EXPECT above does not end the loop, so a state that fails the check still leaves its
        // picture, for example KeyPanelOpenFull.
        KeepPicture(shown, std::string("KeyPanel") + state.Name);
    }
}

TEST_P(KeyPanelLayout, EachButtonIsAControlOnItsOwnPicture)
{
    Engine::GameObject* panel = ShowPanel();
    ASSERT_NE(panel, nullptr);
    for (const char* name : {"btn_collect", "btn_briefcases", "btn_store", "btn_back"})
    {
        const auto* button = Engine::LayoutPaths::Find<Engine::Button>(*panel, std::string("rect_main/Panel/") + name);
        ASSERT_NE(button, nullptr) << name;
        ASSERT_NE(button->TargetGraphic(), nullptr) << name;
        // The addresses are compared: the graphic a button tints must sit on the button's own
        // object, not on a child or a neighbour.
        EXPECT_EQ(&button->TargetGraphic()->Owner(), &button->Owner()) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, KeyPanelLayout, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::App
