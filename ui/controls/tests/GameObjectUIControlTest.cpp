// The scene-object control: the element's request switches the behaviours of its object and active descendants,
// once per request; no canvas camera is looked for; a missing element leaves everything as it is.

#include "ui/controls/GameObjectUIControl.h"

#include "core/LogGroup.h"
#include "core/tests/LogCapture.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/elements/GameObjectElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Strings = std::vector<std::string>;

// Checks that a request made on a GameObjectElement reaches the behaviours below the control bound
// to it by id. Control() builds a small object tree, puts the control on its root and registers
// it; the tests then call the element and read the enabled flags back through States(). Markers
// stand for ordinary behaviours, and the rect transform for a component that must not be switched.
// The last test calls the static helper directly, with no element or control.
class Marker final : public Engine::Component
{
};

class SceneObjectControl : public testing::Test
{
protected:
    // hud (control, marker, rect) > shown (marker), hidden [inactive] (marker); no canvas above.
    GameObjectUIControl& Control(const std::string& id)
    {
        auto& hud = m_scene.Object("hud");
        m_own = &hud.AddComponent<Marker>();
        m_rect = &hud.AddComponent<Engine::RectTransform>();
        m_shown = &m_scene.Object("shown", &hud).AddComponent<Marker>();
        auto& hidden = m_scene.Object("hidden", &hud);
        m_hidden = &hidden.AddComponent<Marker>();
        // Deactivating the object leaves the marker's own enabled flag alone, so the flag can show
        // whether a request reached it.
        hidden.SetActive(false);
        auto& control = hud.AddComponent<GameObjectUIControl>();
        control.SetId(id);
        // Register returns true even for an id without an element; IsRegistered tells whether the
        // control was bound. This is EXPECT because ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(control.Register(false));
        return control;
    }
    // The order must match the Switches lists in the tests. Call it after Control(), which fills
    // the marker and rect pointers.
    [[nodiscard]] std::vector<bool> States(const GameObjectUIControl& control) const
    {
        return {control.Enabled(), m_own->Enabled(), m_shown->Enabled(), m_hidden->Enabled(), m_rect->Enabled()};
    }

    // Members are initialized in order of declaration, so the group exists at Trace level before
    // the scene and the log collector are made.
    const Core::LogGroup& m_group = Core::LogGroup::Create(GameObjectUIControl::kLogGroup, Core::LogLevel::Trace);
    Framework::Testing::ControlScene m_scene;
    // The two names join into the id Map_Controller.go_hud, which a control must carry to be bound
    // to this element.
    std::shared_ptr<Framework::GameObjectElement> m_element =
        m_scene.Make<Framework::GameObjectElement>("Map_Controller", "go_hud");
    Framework::Testing::GroupLog m_log{GameObjectUIControl::kLogGroup};
    // These four pointers do not own anything; the components live in the scene's objects.
    Marker* m_own = nullptr;
    Marker* m_shown = nullptr;
    Marker* m_hidden = nullptr;
    Engine::RectTransform* m_rect = nullptr;
};

// control, own marker, active child's marker, inactive child's marker, rect transform
using Switches = std::vector<bool>;

TEST_F(SceneObjectControl, SwitchesTheBehavioursOfItsObjectAndActiveChildrenItselfIncluded)
{
    auto& control = Control("Map_Controller.go_hud");
    EXPECT_TRUE(control.IsRegistered());
    m_scene.Pass(); // the element's first record asks for nothing
    EXPECT_EQ(States(control), (Switches{true, true, true, true, true}));

    // The request takes effect within this call, with no pass in between.
    m_element->SetChildrenEnabled(false);
    EXPECT_EQ(States(control), (Switches{false, false, false, true, true}))
        << "an inactive child and the rect transform keep their state";
    // Disabled, the control still hears its element.
    m_element->SetChildrenEnabled(true);
    // This works only because being disabled does not end the control's subscription to its
    // element.
    EXPECT_EQ(States(control), (Switches{true, true, true, true, true}));
}

TEST_F(SceneObjectControl, ARequestIsAppliedOnceNotAgainAtALaterBindingOrPass)
{
    auto& control = Control("Map_Controller.go_hud");
    m_element->SetChildrenEnabled(false);
    // Switched back by hand as a tracer: if the old request were applied again, this marker would
    // turn off once more.
    m_shown->SetEnabled(true);

    m_scene.Pass();
    // A new registration reads the element's current record again, which is where an old request
    // could be repeated.
    control.Unregister();
    EXPECT_TRUE(control.Register(false));
    EXPECT_TRUE(control.IsRegistered());
    EXPECT_TRUE(m_shown->Enabled()) << "the request is not repeated";

    // The element's record still says which way the last request went.
    EXPECT_EQ(m_element->GetData().SetChildrenEnabled, std::pair(false, false));
}

TEST_F(SceneObjectControl, LooksForNoCanvasCamera)
{
    // Capture has to start before Control(), because the line is logged while the control
    // registers.
    const Core::Testing::LogCapture console;
    Control("Map_Controller.go_hud");
    EXPECT_EQ(console
                  .Containing("This ui control [Map_Controller.go_hud] does not guarantee a canvas component in the "
                              "parent, so world camera was not cached.")
                  .size(),
              1u);
    EXPECT_TRUE(console.Containing("canvas component found").empty()) << "no warning about the missing canvas";
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_F(SceneObjectControl, WithoutItsElementItWarnsAndLeavesEverythingAlone)
{
    // The tree is the usual one, but no element carries this id.
    auto& control = Control("Map_Controller.go_missing");
    EXPECT_FALSE(control.IsRegistered());
    EXPECT_EQ(m_log.Lines, Strings{"Could not find element with Id Map_Controller.go_missing"});
    // The go_hud element exists and takes the request, but this control is not bound to it, so no
    // flag may change.
    m_element->SetChildrenEnabled(false);
    EXPECT_EQ(States(control), (Switches{true, true, true, true, true}));
}

TEST_F(SceneObjectControl, TheHelperSwitchesAnyObjectTree)
{
    auto& root = m_scene.Object("root");
    auto& marker = root.AddComponent<Marker>();
    // The child between them has no marker, so the switch has to go deeper than direct children.
    auto& grandchild = m_scene.Object("grandchild", &m_scene.Object("child", &root)).AddComponent<Marker>();
    GameObjectUIControl::SetChildrenEnabled(root, false);
    EXPECT_FALSE(marker.Enabled());
    EXPECT_FALSE(grandchild.Enabled());
    // An inactive root has no active descendants.
    root.SetActive(false);
    // The marker is still off from the call above. Had the inactive root been visited, it would be
    // on now.
    GameObjectUIControl::SetChildrenEnabled(root, true);
    EXPECT_FALSE(marker.Enabled());
}

} // namespace
} // namespace Ruvadi::UI::Controls
