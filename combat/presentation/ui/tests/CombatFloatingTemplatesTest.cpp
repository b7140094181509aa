// The floating bars' templates: each document of the app's content loads, and every element of an actor's health
// sub-controller but its proc list finds a view control of its suffix in the copy, the health fill in its red; the
// proc list lists the rows it is given; a document that is not there is an error, not a template.

#include "combat/presentation/ui/CombatFloatingTemplates.h"

#include "combat/presentation/runner/CombatVisualEvents.h"
#include "combat/presentation/ui/CharacterHealthSubController.h"
#include "combat/presentation/ui/tests/HudBarsTestKit.h"
#include "core/StaticCh.h"
#include "engine/AppInfo.h"
#include "engine/GameObject.h"
#include "engine/ManualClock.h"
#include "engine/ObjectTemplate.h"
#include "engine/Quaternion.h"
#include "engine/Runtime.h"
#include "engine/ScreenInfo.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/NonScrollingListUIControl.h"
#include "ui/framework/api/IUIControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
constexpr const char* kParent = "CombatVisuals_Controller";

class CombatFloatingTemplatesTest : public testing::TestWithParam<const char*>
{
protected:
    CombatFloatingTemplatesTest()
    {
        Engine::AppInfo app;
        app.ContentPath = RUVADI_APP_CONTENT_DIR;
        Runtime = std::make_unique<Engine::Runtime>(Clock, app, Engine::DeviceInfo{});
    }

    Testing::HudStage Stage{kParent};
    std::shared_ptr<Engine::ManualClock> Clock = std::make_shared<Engine::ManualClock>();
    std::unique_ptr<Engine::Runtime> Runtime;
};

TEST_P(CombatFloatingTemplatesTest, EveryBarElementButTheProcListHasItsControl)
{
    std::string error;
    const auto floating = CombatFloatingTemplates::Make(*Runtime, GetParam(), &error);
    ASSERT_NE(floating, nullptr) << error;
    Engine::GameObject& copy = floating->Instantiate(*Runtime);

    std::map<std::string, F::IUIControl*> controls;
    for (F::IUIControl* control : copy.GetComponentsInChildren<F::IUIControl>(Engine::IncludeInactive::Yes))
        controls.emplace(control->Id(), control);

    const CharacterHealthSubController bars("enemy_controller.3", kParent, 3, nullptr, 0, std::nullopt, 1);
    const auto* controller = Stage.Scene.Manager().GetController(kParent);
    ASSERT_NE(controller, nullptr);
    const std::string prefix = "enemy_controller.3.";
    std::set<std::string> suffixes;
    for (const auto& [id, entries] : controller->Elements())
        if (id.starts_with(prefix) && id.find("proc_list") == std::string::npos && !entries.empty())
            suffixes.insert(id.substr(prefix.size()));
    ASSERT_EQ(suffixes.size(), 22u);
    for (const std::string& suffix : suffixes)
        EXPECT_EQ(controls.count(suffix), 1u) << suffix;

    const auto* fill = dynamic_cast<Engine::Image*>(controls.at("img_health_fill"));
    ASSERT_NE(fill, nullptr);
    EXPECT_FLOAT_EQ(fill->Color().r, CombatFloatingTemplates::kHealthFill.r);
    EXPECT_FLOAT_EQ(fill->Color().g, CombatFloatingTemplates::kHealthFill.g);
    EXPECT_FLOAT_EQ(fill->Color().b, CombatFloatingTemplates::kHealthFill.b);
    EXPECT_EQ(fill->GetType(), Engine::Image::Type::Filled);
}

// With the screen's proc icon as its row, the copy's proc list shows one row per proc of its actor, under the ids
// the placement gives it; without a row the copy has no proc list control.
TEST_P(CombatFloatingTemplatesTest, TheProcListShowsItsActorsProcsInTheRowsItIsGiven)
{
    const auto row = std::make_shared<Engine::ObjectTemplate>(
        "ProcRow", [](Engine::Runtime& engine) -> Engine::GameObject& { return engine.CreateObject("ProcRow"); });
    std::string error;
    const auto withRows = CombatFloatingTemplates::Make(*Runtime, GetParam(), &error, row);
    ASSERT_NE(withRows, nullptr) << error;
    Engine::GameObject& copy = withRows->Instantiate(*Runtime);
    const auto lists =
        copy.GetComponentsInChildren<UI::Controls::NonScrollingListUIControl>(Engine::IncludeInactive::Yes);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0]->Id(), "proc_list");
    EXPECT_EQ(lists[0]->Owner().Name(), "proc_list");

    CharacterHealthSubController bars("enemy_controller.3", kParent, 3, nullptr, 0, std::nullopt, 1);
    lists[0]->SetId(std::string(kParent) + ".enemy_controller.3.proc_list"); // as the placement renames it
    ASSERT_TRUE(lists[0]->Register(false));
    Ruvadi::Core::StaticCh<ProcAddEvt>::Send(ProcAddEvt(3, "Burn", 2, {}));
    Ruvadi::Core::StaticCh<ProcAddEvt>::Send(ProcAddEvt(4, "Chill", 1, {}));
    EXPECT_EQ(lists[0]->InstantiatedObjects().size(), 1u);
    bars.Dispose();

    const auto withoutRows = CombatFloatingTemplates::Make(*Runtime, GetParam(), &error);
    ASSERT_NE(withoutRows, nullptr) << error;
    EXPECT_TRUE(withoutRows->Instantiate(*Runtime)
                    .GetComponentsInChildren<UI::Controls::NonScrollingListUIControl>(Engine::IncludeInactive::Yes)
                    .empty());
}

// The ability indicator is a charge meter: its icon's fill, rising with the charge, is drawn over the dim base icon
// (a later sibling draws on top), so a fighter's charge shows and an uncharged indicator is no bright blank square.
TEST_P(CombatFloatingTemplatesTest, TheAbilityChargeFillIsDrawnOverItsDimBaseIcon)
{
    std::string error;
    const auto floating = CombatFloatingTemplates::Make(*Runtime, GetParam(), &error);
    ASSERT_NE(floating, nullptr) << error;
    Engine::GameObject& copy = floating->Instantiate(*Runtime);
    Engine::GameObject* indicator = Engine::LayoutContent::FindNamed(copy, "rect_ability_parent");
    ASSERT_NE(indicator, nullptr);
    std::vector<std::string> order;
    for (const Engine::Transform* child : indicator->GetTransform().Children())
        order.push_back(child->Owner().Name());
    const auto at = [&order](std::string_view name)
    {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    ASSERT_LT(at("img_ability_icon"), static_cast<std::ptrdiff_t>(order.size()));
    ASSERT_LT(at("img_ability_icon_fill"), static_cast<std::ptrdiff_t>(order.size()));
    EXPECT_LT(at("img_ability_icon"), at("img_ability_icon_fill"));
    EXPECT_LT(at("img_ability_iconPlate_fill"), at("img_ability_icon"));

    const auto* base = Engine::LayoutContent::FindNamed(copy, "img_ability_icon")->GetComponent<Engine::Image>();
    const auto* fill = Engine::LayoutContent::FindNamed(copy, "img_ability_icon_fill")->GetComponent<Engine::Image>();
    ASSERT_NE(base, nullptr);
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetType(), Engine::Image::Type::Filled);
    EXPECT_LT(base->Color().r + base->Color().g + base->Color().b, fill->Color().r + fill->Color().g + fill->Color().b)
        << "the base is dimmer than the charge over it";
    Runtime->Destroy(copy);
}

// A copy hangs over its fighter as the combat screen places it (at the fighter's place, scaled down into the
// world, after a canvas update): its bars keep the template's 420 x 160 units whatever the screen, with their
// bottom edge's middle at the copy's place. A world canvas built from a document is placed over the screen first,
// and its root rect keeps the screen's size.
TEST_P(CombatFloatingTemplatesTest, TheBarsKeepTheirSizeAndHangAboveTheCopysPlaceOnEveryScreen)
{
    constexpr float kScale = 0.003f;
    const Engine::Vector3 place{2.0f, -997.0f, 3.0f};
    for (const Engine::ScreenInfo screen :
         {Engine::ScreenInfo{1080, 2340, 420.0f}, Engine::ScreenInfo{1440, 2560, 560.0f}})
    {
        SCOPED_TRACE(std::to_string(screen.Width) + "x" + std::to_string(screen.Height));
        ASSERT_TRUE(Runtime->SetScreen(screen));
        std::string error;
        const auto floating = CombatFloatingTemplates::Make(*Runtime, GetParam(), &error);
        ASSERT_NE(floating, nullptr) << error;
        Engine::GameObject& copy = floating->Instantiate(*Runtime, place, Engine::Quaternion::Identity(), nullptr);
        copy.GetTransform().LocalScale = {kScale, kScale, kScale};
        if (auto* root = copy.GetComponent<Engine::RectTransform>())
            (void)root->AdoptLocalPosition();
        Runtime->Extension<Engine::CanvasUpdateRegistry>().PerformUpdate();

        Engine::GameObject* bars = Engine::LayoutContent::FindNamed(copy, "rect_enemy_parent");
        ASSERT_NE(bars, nullptr);
        const auto* rect = bars->GetComponent<Engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const std::array<Engine::Vector3, 4> corners = rect->GetWorldCorners(); // lower left first, clockwise
        EXPECT_NEAR(corners[3].x - corners[0].x, 420.0f * kScale, 1e-4f);
        EXPECT_NEAR(corners[1].y - corners[0].y, 160.0f * kScale, 1e-4f);
        EXPECT_NEAR((corners[0].x + corners[3].x) * 0.5f, place.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, place.y, 1e-3f);
        EXPECT_NEAR(corners[0].z, place.z, 1e-3f);
        Runtime->Destroy(copy);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, CombatFloatingTemplatesTest,
                         testing::Values(CombatFloatingTemplates::kEnemyDocument,
                                         CombatFloatingTemplates::kPlayerDocument),
                         [](const auto& info)
                         { return info.index == 0 ? std::string("Enemy") : std::string("Player"); });

TEST(CombatFloatingTemplates, AMissingDocumentIsAnErrorAndNoTemplate)
{
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::AppInfo app;
    app.ContentPath = RUVADI_APP_CONTENT_DIR;
    Engine::Runtime runtime(clock, app, Engine::DeviceInfo{});
    std::string error;
    EXPECT_EQ(CombatFloatingTemplates::Make(runtime, "ui/combat/NoSuchFloatingUI.layout", &error), nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
