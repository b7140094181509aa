// The floating interface of the combat scene: the element's record and its quiet reset, one copy per spawn over
// the named actor with its controls renamed and registered, a control registered after spawns, the enemy and
// friendly offsets, the layer and scale of a copy, an empty child id, a control without an id, and a destroyed
// control that no longer places copies.

#include "combat/presentation/ui/CombatVisualsUIControl.h"

#include "combat/presentation/board/CharacterVisuals.h"
#include "combat/presentation/ui/CombatVisualsUIElement.h"
#include "combat/presentation/ui/tests/HudBarsTestKit.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Combat::Presentation
{
namespace
{

namespace F = UI::Framework;
using F::Testing::ProbeControl;
using Team = Protos::Gmt::Combat::CombatTeam;

// Has to agree with the parent id given to the stage and to the element, since a control finds its
// element by the full id: this name, a dot and "enemy_controller".
constexpr const char* kParent = "CombatVisuals_Controller";
constexpr const char* kControlId = "CombatVisuals_Controller.enemy_controller";

// A floating template: a root with a bar control, a child without an id and an inactive level label.
std::shared_ptr<Engine::ObjectTemplate> FloatingTemplate(const std::string& name)
{
    // The name is captured by value because the function runs later, when a copy is made, and the
    // parameter of FloatingTemplate is gone by then.
    return std::make_shared<Engine::ObjectTemplate>(name,
                                                    [name](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        auto& root = runtime.CreateObject(name);
                                                        auto& fill = runtime.CreateObject("img_health_fill");
                                                        fill.GetTransform().SetParent(&root.GetTransform());
                                                        fill.AddComponent<ProbeControl>().SetId("img_health_fill");
                                                        // A control that never gets an id. Renaming has to
                                                        // leave it empty: putting the prefix in front of
                                                        // nothing would give an id ending in a dot.
                                                        auto& blank = runtime.CreateObject("decoration");
                                                        blank.GetTransform().SetParent(&root.GetTransform());
                                                        blank.AddComponent<ProbeControl>();
                                                        auto& level = runtime.CreateObject("text_char_level");
                                                        level.GetTransform().SetParent(&root.GetTransform());
                                                        level.AddComponent<ProbeControl>().SetId("text_char_level");
                                                        // Switched off after its id is set. A search that
                                                        // skips inactive objects would miss it, and the
                                                        // label would keep its bare template id, the same in
                                                        // each copy.
                                                        level.SetActive(false);
                                                        return root;
                                                    });
}

// Brings together the three parts of a placement: the element that is told of a spawn, the control
// that listens to it and the actors the copies hang from. No actor or control exists at the start,
// so each test chooses the order in which they appear and when the control registers.
class CombatVisualsUIControlTest : public testing::Test
{
protected:
    // The team decides which of the two templates is used and which offset applies. No combat
    // character is attached, so a placement is reported under the copy's name and not the actor's.
    CharacterVisuals& Actor(const std::string& name, Team team, Engine::Vector3 position)
    {
        auto& object = Stage.Scene.Object(name);
        object.GetTransform().SetPositionAndRotation(position, Engine::Quaternion::Identity());
        auto& visuals = object.AddComponent<CharacterVisuals>();
        visuals.Team = team;
        return visuals;
    }

    // Returns the control set up but not registered; the caller registers it before or after the
    // spawns, a difference some tests are about. The templates are taken as they are at this call,
    // so a test that swaps one must do it before.
    CombatVisualsUIControl& Control(const std::string& id = kControlId)
    {
        auto& object = Stage.Scene.Object("floating interface");
        auto& control = object.AddComponent<CombatVisualsUIControl>();
        control.SetId(id);
        control.SetTemplates(EnemyTemplate, PlayerTemplate);
        // Notes a placement as "name id copy", for example "EnemyFloating 3 EnemyFloating". The
        // lambda keeps this, so the fixture must outlive the control's placements.
        control.SetOnPlaced(
            [this](std::int32_t actorId, std::string_view name, Engine::GameObject& copy)
            { Placed.push_back(std::string(name) + " " + std::to_string(actorId) + " " + copy.Name()); });
        return control;
    }

    // The copies placed under the actor: its children named after a template.
    static std::vector<Engine::GameObject*> Copies(const CharacterVisuals& actor)
    {
        // Looks at direct children and picks them by template name, which leaves other children of
        // the actor out. A template under a new name would go uncounted until it is added to the
        // condition.
        std::vector<Engine::GameObject*> copies;
        for (Engine::Transform* child : actor.Owner().GetTransform().Children())
            if (child->Owner().Name() == "EnemyFloating" || child->Owner().Name() == "PlayerFloating")
                copies.push_back(&child->Owner());
        return copies;
    }

    static std::vector<std::string> ControlIds(const Engine::GameObject& copy)
    {
        // The ids come in the order of the search, with inactive controls included and empty ids
        // kept, so a test can compare the whole list and notice a control that was skipped.
        std::vector<std::string> ids;
        for (auto* control : copy.GetComponentsInChildren<ProbeControl>(Engine::IncludeInactive::Yes))
            ids.push_back(control->Id());
        return ids;
    }

    [[nodiscard]] bool Registered(const std::string& id)
    {
        const auto& all = Stage.Scene.Manager().Registrations;
        return std::find(all.begin(), all.end(), id) != all.end();
    }

    // Declared first, so the stage is ready before the element is made and is destroyed after it.
    // Moving it below Element would turn both round.
    Testing::HudStage Stage{kParent};
    std::vector<std::string> Placed; // "name id copy" of each placement told
    std::shared_ptr<CombatVisualsUIElement> Element =
        F::MakeElement<CombatVisualsUIElement>(std::string("enemy_controller"), std::string(kParent));
    std::shared_ptr<Engine::ObjectTemplate> EnemyTemplate = FloatingTemplate("EnemyFloating");
    std::shared_ptr<Engine::ObjectTemplate> PlayerTemplate = FloatingTemplate("PlayerFloating");
};

TEST_F(CombatVisualsUIControlTest, TheElementNamesTheLastSpawnAndClearsQuietly)
{
    // The first part runs without a control: the element by itself has to remember the last spawn,
    // with -1 and a null pointer meaning that there is none.
    CharacterVisuals& grunt = Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {});
    EXPECT_EQ(Element->Data()._actorId, -1);
    EXPECT_EQ(Element->Data()._id, "enemy_controller");
    Element->SpawnNewUIElement(4, &grunt);
    EXPECT_EQ(Element->Data()._actorId, 4);
    EXPECT_EQ(Element->Data()._parentTransform, &grunt);

    // Registering after the spawn places a copy from the remembered record, so there is one to
    // lose when the record is cleared. The clear must neither remove it nor place another.
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    ASSERT_EQ(control.CopiesPlaced(), 1);
    Element->ClearData();
    EXPECT_EQ(Element->Data()._actorId, -1);
    EXPECT_EQ(Element->Data()._parentTransform, nullptr);
    EXPECT_EQ(control.CopiesPlaced(), 1) << "a clear tells no control";
    EXPECT_EQ(Copies(grunt).size(), 1u) << "the copy stays with its actor";
}

TEST_F(CombatVisualsUIControlTest, ThreeSpawnsPlaceThreeCopiesNamedByEachActor)
{
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    EXPECT_EQ(control.CopiesPlaced(), 0) << "no actor yet";
    // Unrelated ids, one of them with two digits, so an id taken from a running count or cut to
    // one digit would not match.
    const std::vector<std::pair<std::string, int>> actors{{"Grunt", 3}, {"Brute", 5}, {"Sniper", 11}};
    std::vector<CharacterVisuals*> visuals;
    for (const auto& [name, id] : actors)
    {
        visuals.push_back(&Actor(name, Team::CCO_T_ENEMIES_OR_TEAMB, {}));
        Element->SpawnNewUIElement(id, visuals.back());
    }
    ASSERT_EQ(control.CopiesPlaced(), 3);
    for (std::size_t i = 0; i < actors.size(); ++i)
    {
        const auto copies = Copies(*visuals[i]);
        ASSERT_EQ(copies.size(), 1u) << actors[i].first;
        // For the actor with id 3 the bar's full name becomes
        // "CombatVisuals_Controller.enemy_controller.3.img_health_fill". The actor's id in the
        // middle is what keeps the copies apart, since the templates give their controls equal
        // names.
        const std::string prefix = std::string(kControlId) + "." + std::to_string(actors[i].second) + ".";
        EXPECT_EQ(ControlIds(*copies[0]),
                  (std::vector<std::string>{prefix + "img_health_fill", "", prefix + "text_char_level"}));
        EXPECT_TRUE(Registered(prefix + "img_health_fill"));
        EXPECT_TRUE(Registered(prefix + "text_char_level")) << "inactive controls are renamed and registered too";
    }
    EXPECT_EQ(Placed, (std::vector<std::string>{"EnemyFloating 3 EnemyFloating", "EnemyFloating 5 EnemyFloating",
                                                "EnemyFloating 11 EnemyFloating"}))
        << "an actor without its combat character is named by its copy";
}

TEST_F(CombatVisualsUIControlTest, AControlRegisteredAfterTheSpawnsPlacesOneCopyOverTheLast)
{
    CharacterVisuals& first = Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {});
    CharacterVisuals& last = Actor("Brute", Team::CCO_T_ENEMIES_OR_TEAMB, {});
    // Both spawns happen while nobody listens. The element holds one record and not a list, so the
    // second overwrites the first, and a late control can place a copy just over Brute.
    Element->SpawnNewUIElement(1, &first);
    Element->SpawnNewUIElement(2, &last);
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    EXPECT_EQ(control.CopiesPlaced(), 1);
    EXPECT_TRUE(Copies(first).empty());
    EXPECT_EQ(Copies(last).size(), 1u);
}

TEST_F(CombatVisualsUIControlTest, EnemyCopiesSitAboveTheActorAndFriendlyCopiesAtIt)
{
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    // The two actors stand at different places with no height, so the copies' positions show the
    // offset directly: the enemy's is (2, 0, 3) plus 50 upwards, while the friendly copy stays at
    // (-1, 0, 4). Both go through the same control, which has to choose by team for each spawn.
    CharacterVisuals& grunt = Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {2.0f, 0.0f, 3.0f});
    CharacterVisuals& hero = Actor("PlayerAvatar", Team::CCO_T_TEAMA, {-1.0f, 0.0f, 4.0f});
    Element->SpawnNewUIElement(1, &grunt);
    Element->SpawnNewUIElement(2, &hero);

    const auto enemy = Copies(grunt);
    const auto friendly = Copies(hero);
    ASSERT_EQ(enemy.size(), 1u);
    ASSERT_EQ(friendly.size(), 1u);
    EXPECT_EQ(enemy[0]->Name(), "EnemyFloating");
    EXPECT_EQ(friendly[0]->Name(), "PlayerFloating");
    const Engine::Vector3 above = enemy[0]->GetTransform().Position();
    EXPECT_FLOAT_EQ(above.x, 2.0f);
    EXPECT_FLOAT_EQ(above.y, 50.0f);
    EXPECT_FLOAT_EQ(above.z, 3.0f);
    const Engine::Vector3 at = friendly[0]->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, -1.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 4.0f);

    // The layer must reach the children as well, since an object's layer is its own and setting
    // the root's alone would leave the bars on another one.
    const int character = Engine::LayerMask::NameToLayer("Character");
    EXPECT_EQ(enemy[0]->Layer(), character);
    for (Engine::Transform* child : enemy[0]->GetTransform().Children())
        EXPECT_EQ(child->Owner().Layer(), character) << child->Owner().Name();
    EXPECT_FLOAT_EQ(enemy[0]->GetTransform().LocalScale.x, 0.1f);
    EXPECT_FLOAT_EQ(enemy[0]->GetTransform().LocalScale.z, 0.1f);
}

// The board turns its fighters to face each other: a copy over a turned fighter still faces the camera (no world
// rotation) and its offset stays upwards in the world, whatever the fighter's turn.
TEST_F(CombatVisualsUIControlTest, ACopyOverATurnedFighterIsUprightWithItsOffsetInWorldAxes)
{
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    CharacterVisuals& grunt = Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {2.0f, 0.0f, 3.0f});
    // Turned before the spawn, as the placement reads the actor's pose then. With the offset taken
    // in the fighter's own axes, the 30 degree tilt would put the copy about 25 to the side and
    // 43.3 up, well outside the tolerance.
    grunt.Owner().GetTransform().SetPositionAndRotation({2.0f, 0.0f, 3.0f},
                                                        Engine::Quaternion::Euler({0.0f, 90.0f, 30.0f}));
    Element->SpawnNewUIElement(4, &grunt);
    const auto copies = Copies(grunt);
    ASSERT_EQ(copies.size(), 1u);
    const Engine::Vector3 at = copies[0]->GetTransform().Position();
    EXPECT_NEAR(at.x, 2.0f, 1e-3f);
    EXPECT_NEAR(at.y, 50.0f, 1e-3f);
    EXPECT_NEAR(at.z, 3.0f, 1e-3f);
    const Engine::Vector3 turn = copies[0]->GetTransform().Rotation().EulerAngles();
    // An angle of almost zero may be reported as 359.995. Adding 0.5 before the remainder gives
    // 0.495 for it and 0.5 for an exact zero, both within the tolerance, while a plain comparison
    // with 0 would refuse the first.
    for (const float angle : {turn.x, turn.y, turn.z})
        EXPECT_NEAR(std::fmod(angle + 0.5f, 360.0f), 0.5f, 1e-2f) << turn.x << ", " << turn.y << ", " << turn.z;
}

// The combat scene goes with its controls: a control whose object is destroyed leaves the element, so a later
// spawn reaches it no more and places nothing.
TEST_F(CombatVisualsUIControlTest, ADestroyedControlLeavesTheElementAndPlacesNothing)
{
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    // Taken while the control is alive. After the next line both references point to destroyed
    // objects and must not be used, so the checks look at the actor and the registrations instead.
    Engine::GameObject& holder = control.Owner();
    Stage.Scene.Runtime().Destroy(holder); // at once outside a frame
    CharacterVisuals& grunt = Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {});
    Element->SpawnNewUIElement(1, &grunt);
    EXPECT_TRUE(Copies(grunt).empty());
    EXPECT_FALSE(Registered(std::string(kControlId) + ".1.img_health_fill"));
}

// The real templates are canvases whose root rect kept the anchored position its canvas was given where the
// template was built (the screen's centre, in pixels): a copy takes the place it is put in, so a later layout pass
// leaves it over its fighter, and it follows the fighter's moves.
TEST_F(CombatVisualsUIControlTest, ACopyOfARectTemplateStaysOverItsFighterThroughALayoutPass)
{
    // Replaced before Control() is called, which hands the templates on. The root carries a rect
    // with a large anchored position on purpose: a copy that kept it would jump away from the
    // fighter as soon as its layout is worked out again.
    PlayerTemplate = std::make_shared<Engine::ObjectTemplate>("PlayerFloating",
                                                              [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                              {
                                                                  auto& root = runtime.CreateObject("PlayerFloating");
                                                                  auto& rect =
                                                                      root.AddComponent<Engine::RectTransform>();
                                                                  (void)rect.SetSizeDelta({420.0f, 160.0f});
                                                                  (void)rect.SetAnchoredPosition({540.0f, 1170.0f});
                                                                  return root;
                                                              });
    auto& control = Control();
    control.SetOffsets({0.0f, 3.0f, 0.0f}, {0.0f, 3.0f, 0.0f});
    ASSERT_TRUE(control.Register(false));
    CharacterVisuals& hero = Actor("PlayerAvatar", Team::CCO_T_TEAMA, {0.0f, -1000.0f, 0.0f});
    // The id 0 names a real actor here; the mark for none is -1, so a check for a non-zero id
    // would wrongly place nothing.
    Element->SpawnNewUIElement(0, &hero);
    const auto copies = Copies(hero);
    ASSERT_EQ(copies.size(), 1u);

    // Moves the fighter first and changes the size afterwards, so the layout pass works with the
    // new place. The expected height is -1000 + 3 = -997, and the depth follows the fighter to -3.
    hero.MoveToPosition({0.0f, -1000.0f, -3.0f});
    auto* rect = copies[0]->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // The height differs from the template's 160, so the call is a real change and not a repeat of
    // the same size.
    ASSERT_TRUE(rect->SetSizeDelta({420.0f, 180.0f})); // a layout pass over the copy
    const Engine::Vector3 at = copies[0]->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.0f);
    EXPECT_FLOAT_EQ(at.y, -997.0f);
    EXPECT_FLOAT_EQ(at.z, -3.0f);
}

TEST_F(CombatVisualsUIControlTest, AControlWithoutAnIdBindsNothing)
{
    auto& control = Control("");
    // Register answers true even though nothing was bound, here and for an unknown element, so its
    // result cannot be read as "connected". IsRegistered is the one to ask.
    ASSERT_TRUE(control.Register(false));
    EXPECT_FALSE(control.IsRegistered());
    Element->SpawnNewUIElement(1, &Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {}));
    EXPECT_EQ(control.CopiesPlaced(), 0);
}

TEST_F(CombatVisualsUIControlTest, AControlWithoutItsElementStaysInert)
{
    // The id is well formed but no element answers to it. The control then stays unbound, yet its
    // id is still recorded with the manager, unlike its binding.
    auto& control = Control("CombatVisuals_Controller.no_such_element");
    ASSERT_TRUE(control.Register(false));
    EXPECT_FALSE(control.IsRegistered());
    EXPECT_TRUE(Registered("CombatVisuals_Controller.no_such_element")) << "known to the kill switches all the same";
}

TEST_F(CombatVisualsUIControlTest, AnActorWithoutItsVisualObjectPlacesNothing)
{
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    // The control is registered and does hear of this spawn. It must stop at the null actor,
    // because a copy needs a parent and a team to choose its template by.
    Element->SpawnNewUIElement(1, nullptr);
    EXPECT_EQ(control.CopiesPlaced(), 0);
}

TEST_F(CombatVisualsUIControlTest, AnUnregisteredControlPlacesNoMoreCopies)
{
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    // The control's object stays alive here, unlike in the destroyed case, so the copy can be held
    // back just by the control having left the element.
    control.Unregister();
    EXPECT_FALSE(control.IsRegistered());
    Element->SpawnNewUIElement(1, &Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {}));
    EXPECT_EQ(control.CopiesPlaced(), 0);
}

TEST_F(CombatVisualsUIControlTest, OverridesOfTheKillSwitchesStayAppliedAfterAPlacement)
{
    auto& control = Control();
    ASSERT_TRUE(control.Register(false));
    // The first argument switches the override on, and the second is the state it imposes. Placing
    // a copy must not write the enabled state anew, which would undo the override; once it is
    // withdrawn the control is enabled again.
    control.OverrideSetEnabled(true, false, false, {});
    EXPECT_FALSE(control.Enabled());
    Element->SpawnNewUIElement(1, &Actor("Grunt", Team::CCO_T_ENEMIES_OR_TEAMB, {}));
    EXPECT_FALSE(control.Enabled());
    control.OverrideSetEnabled(false, false, false, {});
    EXPECT_TRUE(control.Enabled());
}

} // namespace
} // namespace Ruvadi::Combat::Presentation
