// The member-table rows of the text, text input and rect controls on the bound-control shape: which requests each
// answers, whether it follows the current character, and registration off any canvas.

#include "core/LogGroup.h"
#include "core/StaticCh.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicTextInputUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/api/EvtCurrentCharacter.h"
#include "ui/framework/api/EvtOnRequestElementPos.h"
#include "ui/framework/api/EvtRequestElementPos.h"
#include "ui/framework/api/IUIControl.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/framework/manager/EvtUIControlInfoRequest.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::IUIControl;
using Framework::Testing::ControlScene;
using Strings = std::vector<std::string>;

// One control kind: its log group, how it is added (with its template type set) and how its element is made.
struct RowCase
{
    const char* Name;
    // Name of the log group the control writes to; the fixture creates that group and listens to
    // it by this name.
    const char* Group;
    // Returns a reference to a component that belongs to the given object, so it must not be used
    // once the object is gone.
    std::function<IUIControl&(Engine::GameObject&, Framework::UIControlType)> Add;
    // The two strings form the id a control binds by: "Store_Controller" and "panel" give
    // "Store_Controller.panel".
    std::function<void(ControlScene&, const std::string& controllerId, const std::string& key)> MakeElement;
    // Whether a control outside a list turns its short id into the current character's element id.
    bool FollowsCharacter;
};

// GoogleTest finds this overload through the argument's namespace and shows the row's name in
// failure messages; without it the struct would be printed as raw bytes.
void PrintTo(const RowCase& c, std::ostream* os)
{
    *os << c.Name;
}

// The text control beside its display; the others on a bare object.
template <typename C> IUIControl& AddControl(Engine::GameObject& object, Framework::UIControlType type)
{
    // Decided at compile time for each control type. The display is added first, so it is already
    // on the object when the control is created.
    if constexpr (std::is_same_v<C, BasicTextUIControl>)
        object.AddComponent<Engine::Text>();
    auto& control = object.AddComponent<C>();
    control.SetUIType(type);
    return control;
}

class ControlRows : public testing::TestWithParam<RowCase>
{
protected:
    // Returns the control with type and id set but not yet registered, because registration looks
    // up the element by that id. A test therefore makes the element first and calls Register
    // itself.
    IUIControl& Control(std::string id, Framework::UIControlType type, bool onCanvas = true)
    {
        // Uses the id before it is moved from below. A null parent leaves the object outside the
        // canvas.
        auto& object = m_scene.Object("control " + id, onCanvas ? &m_canvas : nullptr);
        auto& control = GetParam().Add(object, type);
        control.SetId(std::move(id));
        return control;
    }
    // Called from the initializer of m_canvas, so it may use only members declared before that
    // one, here m_scene.
    Engine::GameObject& Canvas()
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        return canvas;
    }

    // Before any control creates it, so that its warnings are heard too.
    const Core::LogGroup& m_group = Core::LogGroup::Create(GetParam().Group, Core::LogLevel::Trace);
    ControlScene m_scene;
    Engine::GameObject& m_canvas = Canvas();
    // Declared last, so it starts listening after the scene and canvas are made, and a test's log
    // holds only what its controls and requests wrote.
    Framework::Testing::GroupLog m_log{GetParam().Group};
};

TEST_P(ControlRows, AnswersTheInformationRequestForItsIdButNoPositionRequest)
{
    GetParam().MakeElement(m_scene, "Store_Controller", "panel");
    auto& control = Control("Store_Controller.panel", Framework::UIControlType::Default);
    ASSERT_TRUE(control.Register(false));
    ASSERT_TRUE(control.IsRegistered());

    // Declared before the subscription, whose handler captures it by reference, so that it is
    // destroyed after it.
    Strings positions;
    Core::ChList listen;
    listen.Move(Core::StaticCh<Framework::EvtOnRequestElementPos>::Subscribe(
        [&](const Framework::EvtOnRequestElementPos& evt) { positions.push_back(evt.ElementId); }));
    Core::StaticCh<Framework::EvtRequestElementPos>::Send(Framework::EvtRequestElementPos("Store_Controller.panel"));
    EXPECT_TRUE(positions.empty());

    // The foreign id goes first and must add nothing; the control's own id then accounts for the
    // single queued entry.
    for (const char* id : {"Store_Controller.other", "Store_Controller.panel"})
        Core::StaticCh<Framework::EvtUIControlInfoRequest>::Send(Framework::EvtUIControlInfoRequest(id, false, 0));
    EXPECT_EQ(m_scene.Manager().Queued.size(), 1u) << "answered for its own id only";
    EXPECT_TRUE(m_log.Lines.empty());
}

TEST_P(ControlRows, ACharacterControlFollowsTheCurrentCharacterWhenItsRowSaysSo)
{
    GetParam().MakeElement(m_scene, "Character_Controller", "C1_Portrait");
    // Set before the control exists, so registration has to pick up the current value instead of
    // waiting for a change.
    Core::StaticCh<Framework::EvtCurrentCharacter>::Set(Framework::EvtCurrentCharacter("C1"));
    auto& control = Control("Portrait", Framework::UIControlType::Character);
    ASSERT_TRUE(control.Register(false));
    if (GetParam().FollowsCharacter)
    {
        // The short id is expanded with the controller and the current character: "Portrait" and
        // "C1" give "Character_Controller.C1_Portrait", which is the element made above.
        EXPECT_EQ(control.Id(), "Character_Controller.C1_Portrait");
        EXPECT_TRUE(control.IsRegistered());
        EXPECT_EQ(control.UIType(), Framework::UIControlType::Character);
    }
    else
    {
        // Without following, "Portrait" is looked up as it stands and matches no element. Register
        // still succeeds, but the control stays unbound and its type falls back to Default.
        EXPECT_EQ(control.Id(), "Portrait");
        EXPECT_FALSE(control.IsRegistered());
        EXPECT_EQ(control.UIType(), Framework::UIControlType::Default);
        EXPECT_EQ(m_log.Lines, Strings{"Could not find element with Id Portrait"});
    }

    // In a list row the control keeps its row's id.
    GetParam().MakeElement(m_scene, "Character_Controller", "C7_Portrait");
    auto& listed = Control("Character_Controller.C7_Portrait", Framework::UIControlType::Character);
    // The argument marks a list row. The full id already names C7, so neither the current C1 nor
    // the later change to C2 may replace it.
    ASSERT_TRUE(listed.Register(true));
    Core::StaticCh<Framework::EvtCurrentCharacter>::Set(Framework::EvtCurrentCharacter("C2"));
    EXPECT_EQ(listed.Id(), "Character_Controller.C7_Portrait");
    EXPECT_TRUE(listed.IsRegistered());
}

// A missing canvas costs the control its camera, not its binding: the problem is logged once and
// registration goes through.
TEST_P(ControlRows, OffAnyCanvasItLogsTheMissingCameraAndStillBinds)
{
    GetParam().MakeElement(m_scene, "Store_Controller", "panel");
    auto& control = Control("Store_Controller.panel", Framework::UIControlType::Default, false);
    ASSERT_TRUE(control.Register(false));
    EXPECT_TRUE(control.IsRegistered());
    EXPECT_EQ(m_log.Lines, Strings{"Could not find world camera for ui control with id Store_Controller.panel"});
}

// The last argument names the tests after the row, as in Rows/ControlRows.<test>/TextInput,
// instead of by index. GoogleTest needs these names to be unique and made of letters, digits or
// underscores, so a new row's Name must keep to that.
INSTANTIATE_TEST_SUITE_P(
    Rows, ControlRows,
    testing::Values(RowCase{"Text", BasicTextUIControl::kLogGroup, &AddControl<BasicTextUIControl>,
                            [](ControlScene& scene, const std::string& controller, const std::string& key)
                            { scene.Make<Framework::TextElement>(controller, key); },
                            true},
                    RowCase{"TextInput", BasicTextInputUIControl::kLogGroup, &AddControl<BasicTextInputUIControl>,
                            [](ControlScene& scene, const std::string& controller, const std::string& key)
                            { scene.Make<Framework::TextInputElement>(controller, key, std::string("hint")); },
                            false},
                    RowCase{"Rect", RectUIControl::kLogGroup, &AddControl<RectUIControl>,
                            [](ControlScene& scene, const std::string& controller, const std::string& key)
                            { scene.Make<Framework::RectElement>(controller, key, true); },
                            true}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Controls
