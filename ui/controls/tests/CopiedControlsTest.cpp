// The view controls that a copy of an object tree (ObjectCloner: a pool's copies of a list's row) carries: each row
// sets a control's template settings and its engine component's authored fields away from their defaults, copies the
// object, and compares the copy's with the original's; references into the copied tree turn into the copy's. A copy
// starts without the original's binding and run-time state, and a kind built on a control that does not copy itself
// is left out.

#include "boot/services/PoolObject.h"
#include "core/tests/LogCapture.h"
#include "engine/GameObject.h"
#include "engine/ObjectCloner.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicRawImageUIControl.h"
#include "ui/controls/BasicTextInputUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CharacterRequirementsUIControl.h"
#include "ui/controls/CustomAngleFilledImageUIControl.h"
#include "ui/controls/FullScreenListUIControl.h"
#include "ui/controls/GridListUIControl.h"
#include "ui/controls/PoiFunctionListUIControl.h"
#include "ui/controls/PressAndHoldButtonUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/controls/ScrollRectExListUIControl.h"
#include "ui/controls/ScrollingListUIControl.h"
#include "ui/controls/TopCharacterListUIControl.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::UIControlType;

// An object of the tree with a rect, below `parent`.
Engine::GameObject& Child(Engine::GameObject& parent, const char* name)
{
    // The child is created in the parent's own runtime, so both belong to the same one and a
    // caller needs to pass nothing but the parent. The rect goes on after the object has been
    // placed below its parent.
    auto& child = parent.GetRuntime().CreateObject(name);
    (void)child.GetTransform().SetParent(&parent.GetTransform());
    child.AddComponent<Engine::RectTransform>();
    return child;
}

// The same node of the copy: the child of that name.
Engine::GameObject* Twin(const Engine::GameObject& copy, const char* name)
{
    // The search covers direct children and stops at the first match, so the children a row
    // authors need distinct names: the ScrollingList row adds "Content" and "Target" side by side.
    // A missing name gives null.
    for (Engine::Transform* child : copy.GetTransform().Children())
        if (child->Owner().Name() == name)
            return &child->Owner();
    return nullptr;
}

// Null means either that the copy has no such child or that the child lacks the component. A
// comparison with this result therefore also holds when both sides are null, which is why the
// Face, Fill and Target checks come with a separate test for null.
template <typename C> C* TwinComponent(const Engine::GameObject& copy, const char* name)
{
    Engine::GameObject* twin = Twin(copy, name);
    return twin != nullptr ? twin->GetComponent<C>() : nullptr;
}

// What the rows refer to outside the copied tree: a viewport and a pool's template object.
struct Outside
{
    // Plain pointers into the fixture's scene, which keeps the objects. The fixture's constructor
    // sets both before a row's Author runs, and the scroll view rows dereference Viewport without
    // a check.
    Engine::RectTransform* Viewport = nullptr;
    Engine::GameObject* Template = nullptr;
};

// One entry of the table. The test runs Author on the original, clones it, then hands both objects
// to Compare, so what Compare looks at has to be set by Author or start out the same on both
// sides.
struct CopyCase
{
    // Also used as the test's name suffix, so it has to be unique in the table and made of
    // characters that GoogleTest accepts in a test name: letters and digits, no spaces or dots.
    const char* Name;
    // Adds the control to the original (an object with a rect) and sets its settings away from their defaults.
    std::function<void(Engine::GameObject&, const Outside&)> Author;
    // Compares the copy's control with the original's; false when the copy has none.
    std::function<bool(Engine::GameObject& copy, Engine::GameObject& original)> Compare;
};

// GoogleTest finds this function by argument-dependent lookup and prints the parameter with it.
// Without it, a failure would show the raw bytes of the struct.
void PrintTo(const CopyCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Fills both out-parameters even when it returns false, so a caller has to test the result before
// dereferencing them. It also fails when both lookups give the same component, since comparing an
// object with itself would prove nothing.
template <typename C> bool Both(Engine::GameObject& copy, Engine::GameObject& original, C*& made, C*& from)
{
    made = copy.GetComponent<C>();
    from = original.GetComponent<C>();
    return made != nullptr && from != nullptr && made != from;
}

// Sets the two settings that ExpectSameName later compares. Rows that leave out the type compare
// the id against an authored value and the type against Default.
template <typename C> void Name(C& control, const char* id, UIControlType type = UIControlType::Default)
{
    control.SetId(id);
    control.SetUIType(type);
}

// A template rather than a function on a common base, so it takes whichever control type has Id()
// and UIType().
template <typename C> void ExpectSameName(const C& made, const C& from)
{
    EXPECT_EQ(made.Id(), from.Id());
    EXPECT_EQ(made.UIType(), from.UIType());
}

// Takes the two views as ScrollRect, so it covers the settings the lists inherit; what a list adds
// itself is compared in its own row. The copy's object is needed as well, to look up its "Content"
// child.
void ExpectSameScrollView(const Engine::ScrollRect& made, const Engine::ScrollRect& from,
                          const Engine::GameObject& copy)
{
    // The content in the copied tree is the copy's; the viewport outside it stays.
    EXPECT_EQ(made.Content(), TwinComponent<Engine::RectTransform>(copy, "Content"));
    // The original's content is set by AuthorScrollView, so an equal pointer here would mean that
    // the reference was carried over as it was and the copy would move the original's content.
    EXPECT_NE(made.Content(), from.Content());
    // The viewport hangs below the canvas beside the row, not within it. Cloning the row makes no
    // second viewport, so the same pointer is the right result.
    EXPECT_EQ(made.Viewport(), from.Viewport());
    EXPECT_EQ(made.Horizontal(), from.Horizontal());
    EXPECT_EQ(made.Vertical(), from.Vertical());
    EXPECT_EQ(made.Movement(), from.Movement());
    EXPECT_EQ(made.Inertia(), from.Inertia());
    EXPECT_FLOAT_EQ(made.Elasticity(), from.Elasticity());
}

// What the rows share: a viewport outside the copied tree and the content inside it.
void AuthorScrollView(Engine::ScrollRect& view, Engine::GameObject& row, Engine::RectTransform& outside)
{
    // The content is made as a direct child of the row, so that it is cloned along with it and
    // Twin can find its counterpart by name.
    view.SetContent(Child(row, "Content").GetComponent<Engine::RectTransform>());
    view.SetViewport(&outside);
    view.SetHorizontal(false);
    view.SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    view.SetInertia(false);
    // ASSERT_TRUE needs a function returning void and leaves just this helper when it fails. The
    // Author lambda that called it carries on, with the test already marked as failed.
    ASSERT_TRUE(view.SetElasticity(0.3f));
}

std::shared_ptr<const Engine::ObjectTemplate> RowTemplate()
{
    // Built once, on the first call, and shared by the rows that set a prefab. The factory takes
    // the runtime as an argument, so the template is not tied to the scene of one test and can
    // outlive it.
    static const auto kRow = std::make_shared<Engine::ObjectTemplate>(
        "Row", [](Engine::Runtime& runtime) -> Engine::GameObject& { return runtime.CreateObject("Row"); });
    return kRow;
}

// Within a Compare, differing settings are reported by the EXPECT lines and the function still
// returns true; false is kept for a control that was not found. To cover another kind, add an
// entry whose Author and Compare handle the same settings.
const CopyCase kCases[] = {
    {"ImageControl",
     [](Engine::GameObject& row, const Outside& /*outside*/)
     {
         auto& image = row.AddComponent<BasicImageUIControl>();
         Name(image, "Quest_Controller.img_icon", UIControlType::Character);
         // The qualified call runs Graphic's own setter even if the control declares or overrides
         // one of the same name, so it is the component's authored colour that gets set. The fill
         // amount below is set through Image in the same way.
         ASSERT_TRUE(image.Engine::Graphic::SetColor(Engine::Color(0.2f, 0.4f, 0.6f, 0.8f)));
         image.SetType(Engine::Image::Type::Filled);
         ASSERT_TRUE(image.Engine::Image::SetFillAmount(0.3f));
         image.SetRaycastTarget(false);
         image.SetUseAspectRatioFitter(true);
         image.SetEnableVertexManipulation(true);
         // Two unequal offsets, so a copy that dropped one, repeated one or changed their order
         // would differ from the original.
         image.SetOffsets({{1, 2, 0}, {3, 4, 0}});
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         BasicImageUIControl* made = nullptr;
         BasicImageUIControl* from = nullptr;
         // Leaving here keeps the lines below from dereferencing null, and lets the test report
         // the missing control by name.
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         EXPECT_EQ(made->Color(), from->Color());
         EXPECT_EQ(made->GetType(), from->GetType());
         EXPECT_FLOAT_EQ(made->FillAmount(), from->FillAmount());
         EXPECT_EQ(made->RaycastTarget(), from->RaycastTarget());
         EXPECT_EQ(made->UsesAspectRatioFitter(), from->UsesAspectRatioFitter());
         EXPECT_EQ(made->VertexManipulation(), from->VertexManipulation());
         EXPECT_EQ(made->Offsets(), from->Offsets());
         return true;
     }},
    {"CustomAngleImageControl",
     [](Engine::GameObject& row, const Outside& /*outside*/)
     {
         auto& arc = row.AddComponent<CustomAngleFilledImageUIControl>();
         Name(arc, "Quest_Controller.img_arc");
         arc.SetType(Engine::Image::Type::Filled);
         arc.SetFillMethod(Engine::Image::FillMethod::Radial180);
         // The angles differ from each other, so a copy that swapped start and end, or took one
         // value for both, would fail one of the two checks.
         arc.SetFillAngles(30.0f, 150.0f);
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         CustomAngleFilledImageUIControl* made = nullptr;
         CustomAngleFilledImageUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         EXPECT_EQ(made->GetFillMethod(), from->GetFillMethod());
         EXPECT_FLOAT_EQ(made->StartFillAngle(), from->StartFillAngle());
         EXPECT_FLOAT_EQ(made->EndFillAngle(), from->EndFillAngle());
         return true;
     }},
    {"RawImageControl",
     [](Engine::GameObject& row, const Outside& /*outside*/)
     {
         auto& raw = row.AddComponent<BasicRawImageUIControl>();
         Name(raw, "Quest_Controller.raw_art");
         ASSERT_TRUE(raw.SetUvRect(Engine::Rect(0.25f, 0.0f, 0.5f, 1.0f)));
         ASSERT_TRUE(raw.Engine::Graphic::SetColor(Engine::Color(1.0f, 0.5f, 0.0f, 1.0f)));
         // On this control the two vertex settings are public fields, where the image control has
         // setters, so both lambdas use them directly.
         raw.EnableVertexManipulation = true;
         raw.offsets = {{5, 6, 0}};
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         BasicRawImageUIControl* made = nullptr;
         BasicRawImageUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         EXPECT_EQ(made->UvRect(), from->UvRect());
         EXPECT_EQ(made->Color(), from->Color());
         EXPECT_EQ(made->EnableVertexManipulation, from->EnableVertexManipulation);
         EXPECT_EQ(made->offsets, from->offsets);
         return true;
     }},
    {"TextControl",
     [](Engine::GameObject& row, const Outside&)
     { Name(row.AddComponent<BasicTextUIControl>(), "txt_name", UIControlType::Item); },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         // Id and type are what this row authors, so the name comparison is the whole check. How
         // the displayed string is handled is tested with a bound control further down.
         BasicTextUIControl* made = nullptr;
         BasicTextUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         return true;
     }},
    {"TextInputControl",
     [](Engine::GameObject& row, const Outside&) { Name(row.AddComponent<BasicTextInputUIControl>(), "input_name"); },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         BasicTextInputUIControl* made = nullptr;
         BasicTextInputUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         return true;
     }},
    {"RectControl",
     [](Engine::GameObject& row, const Outside&)
     { Name(row.AddComponent<RectUIControl>(), "rect_badge", UIControlType::Character); },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         RectUIControl* made = nullptr;
         RectUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         return true;
     }},
    {"ButtonControl",
     [](Engine::GameObject& row, const Outside& /*outside*/)
     {
         // The picture sits on a child, not on the row itself, so the button's references point at
         // another object of the copied tree and have to be redirected when it is cloned.
         auto& face = Child(row, "Face").AddComponent<Engine::Image>();
         auto& button = row.AddComponent<BasicButtonUIControl>();
         Name(button, "btn_go", UIControlType::Character);
         button.SetInteractable(false);
         button.SetTransition(Engine::Selectable::Transition::None);
         // A fresh block with one colour changed. Compare reads back that same colour, which
         // differs from the original's only if the block was not carried over.
         Engine::ColorBlock colors;
         colors.PressedColor = Engine::Color(0.1f, 0.2f, 0.3f, 1.0f);
         button.SetColors(colors);
         button.SetTargetGraphic(&face);
         // The same image is referenced twice, once as the single target graphic and once as a
         // list entry, so redirecting is checked both for a plain reference and for one inside a
         // container.
         button.SetTargetImages({&face});
         button.SetAllowSameFramePresses(true);
         button.SetInteractionNeeded(2.5f);
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         BasicButtonUIControl* made = nullptr;
         BasicButtonUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         EXPECT_EQ(made->Interactable(), from->Interactable());
         EXPECT_EQ(made->GetTransition(), from->GetTransition());
         EXPECT_EQ(made->Colors().PressedColor, from->Colors().PressedColor);
         auto* face = TwinComponent<Engine::Image>(copy, "Face");
         // Guards the comparison that follows: if the child or its image were missing, a target
         // graphic of null would equal a face of null and the loss would pass unnoticed.
         EXPECT_NE(face, nullptr);
         EXPECT_EQ(made->TargetGraphic(), face);
         // The size is tested first and && stops there on a mismatch, because front() on an empty
         // container is undefined. One entry is expected, and it has to be the copy's face, not
         // the original's.
         EXPECT_TRUE(made->TargetImages().size() == 1 && made->TargetImages().front().Get() == face);
         EXPECT_EQ(made->AllowsSameFramePresses(), from->AllowsSameFramePresses());
         EXPECT_FLOAT_EQ(made->InteractionNeeded(), from->InteractionNeeded());
         return true;
     }},
    {"PressAndHoldControl",
     [](Engine::GameObject& row, const Outside& /*outside*/)
     {
         // As with the button's face, the fill image lives on a child so that the reference stays
         // within the copied tree.
         auto& fill = Child(row, "Fill").AddComponent<Engine::Image>();
         auto& hold = row.AddComponent<PressAndHoldButtonUIControl>();
         Name(hold, "btn_hold");
         hold.SetHoldFillImage(&fill);
         hold.SetHoldDecay(0.25f);
         hold.SetInteractionNeeded(3.0f);
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         PressAndHoldButtonUIControl* made = nullptr;
         PressAndHoldButtonUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         EXPECT_EQ(made->HoldFillImage(), TwinComponent<Engine::Image>(copy, "Fill"));
         // The line above would also hold with null on both sides; this one makes sure that the
         // copy really has a fill image.
         EXPECT_NE(made->HoldFillImage(), nullptr);
         EXPECT_FLOAT_EQ(made->HoldDecay(), from->HoldDecay());
         EXPECT_FLOAT_EQ(made->InteractionNeeded(), from->InteractionNeeded());
         return true;
     }},
    {"ScrollingList",
     [](Engine::GameObject& row, const Outside& outside)
     {
         auto& list = row.AddComponent<ScrollingListUIControl>();
         // Gives the list the shared scroll settings and adds the "Content" child to the row. What
         // follows are the list's own settings.
         AuthorScrollView(list, row, *outside.Viewport);
         Name(list, "Quest_Controller.list_nested");
         list.SetMode(ScrollingListUIControl::Mode::SNAP);
         list.SetSubControllerPrefix("item_");
         list.SetPrefab(RowTemplate());
         list.SetWindowSize(7);
         // A second child next to "Content", with a name of its own so that Twin can tell them
         // apart. It lies inside the tree, so the copy must snap to its own target.
         list.SetSnapTarget(&Child(row, "Target").GetTransform());
         // The pool object belongs to the fixture's "pooled" object, outside the row. Unlike the
         // snap target, this reference has to come through unchanged.
         list.SetPoolObjectPrefab(outside.Template->GetComponent<Boot::Services::PoolObject>());
         list.SetSnapThreshold(4.0f);
         list.SetSnappingSpeed(12.0f);
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         ScrollingListUIControl* made = nullptr;
         ScrollingListUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         ExpectSameScrollView(*made, *from, copy);
         EXPECT_EQ(made->GetMode(), from->GetMode());
         EXPECT_EQ(made->SubControllerPrefix(), from->SubControllerPrefix());
         EXPECT_EQ(made->WindowSize(), from->WindowSize());
         // The target is set as a transform but read back as its object, so it is compared with
         // Twin directly and not through TwinComponent.
         EXPECT_EQ(made->SnapTarget(), Twin(copy, "Target"));
         EXPECT_NE(made->SnapTarget(), nullptr);
         EXPECT_EQ(made->PoolObjectPrefab(), from->PoolObjectPrefab());
         // Rows are run-time state, not a setting: the copy has to start with none and build its
         // own.
         EXPECT_TRUE(made->RowObjects().empty());
         return true;
     }},
    {"GridList",
     [](Engine::GameObject& row, const Outside& outside)
     {
         auto& grid = row.AddComponent<GridListUIControl>();
         AuthorScrollView(grid, row, *outside.Viewport);
         Name(grid, "Roster_Controller.grid");
         grid.SetSubControllerPrefix("cell_");
         grid.SetPrefab(RowTemplate());
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         GridListUIControl* made = nullptr;
         GridListUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         ExpectSameScrollView(*made, *from, copy);
         EXPECT_EQ(made->SubControllerPrefix(), from->SubControllerPrefix());
         return true;
     }},
    {"FullScreenList",
     [](Engine::GameObject& row, const Outside& outside)
     {
         auto& list = row.AddComponent<FullScreenListUIControl>();
         AuthorScrollView(list, row, *outside.Viewport);
         Name(list, "Roster_Controller.full");
         list.SetSubControllerPrefix("hero_");
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         FullScreenListUIControl* made = nullptr;
         FullScreenListUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         ExpectSameScrollView(*made, *from, copy);
         EXPECT_EQ(made->SubControllerPrefix(), from->SubControllerPrefix());
         return true;
     }},
    {"TopCharacterList",
     [](Engine::GameObject& row, const Outside& outside)
     {
         auto& list = row.AddComponent<TopCharacterListUIControl>();
         AuthorScrollView(list, row, *outside.Viewport);
         Name(list, "Incident_Controller.heroes");
         // The one setting of its own that this list adds here to the shared scroll view settings.
         list.SetMaxItemsInView(4);
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         TopCharacterListUIControl* made = nullptr;
         TopCharacterListUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         ExpectSameScrollView(*made, *from, copy);
         EXPECT_EQ(made->MaxItemsInView(), from->MaxItemsInView());
         return true;
     }},
    {"PoiFunctionList",
     [](Engine::GameObject& row, const Outside& outside)
     {
         auto& list = row.AddComponent<PoiFunctionListUIControl>();
         AuthorScrollView(list, row, *outside.Viewport);
         Name(list, "Poi_Controller.functions");
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         PoiFunctionListUIControl* made = nullptr;
         PoiFunctionListUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         ExpectSameScrollView(*made, *from, copy);
         return true;
     }},
    {"HandOverList",
     [](Engine::GameObject& row, const Outside& outside)
     {
         auto& list = row.AddComponent<ScrollRectExListUIControl>();
         AuthorScrollView(list, row, *outside.Viewport);
         Name(list, "Gestures_Controller.inner");
         // HandOver gives a reference to the settings held by the list, so these assignments
         // change the list in place and Compare reads them back the same way.
         list.HandOver().disableRouteToParentY = true;
         list.HandOver().scrollVelocityAmplifier = 2.0f;
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         ScrollRectExListUIControl* made = nullptr;
         ScrollRectExListUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         ExpectSameScrollView(*made, *from, copy);
         EXPECT_EQ(made->HandOver().disableRouteToParentY, from->HandOver().disableRouteToParentY);
         EXPECT_FLOAT_EQ(made->HandOver().scrollVelocityAmplifier, from->HandOver().scrollVelocityAmplifier);
         return true;
     }},
    {"RequirementsList",
     [](Engine::GameObject& row, const Outside& outside)
     {
         auto& list = row.AddComponent<CharacterRequirementsUIControl>();
         AuthorScrollView(list, row, *outside.Viewport);
         Name(list, "Mission_Controller.requirements");
         list.SetPrefab(RowTemplate());
     },
     [](Engine::GameObject& copy, Engine::GameObject& original)
     {
         CharacterRequirementsUIControl* made = nullptr;
         CharacterRequirementsUIControl* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameName(*made, *from);
         ExpectSameScrollView(*made, *from, copy);
         return true;
     }},
};

// GoogleTest builds a new fixture for each entry of the table, so a row starts with its own scene
// and sees nothing that an earlier one authored.
class CopiedControls : public testing::TestWithParam<CopyCase>
{
protected:
    CopiedControls()
    {
        // The canvas comes first because the viewport, the pooled object and later the row and the
        // pool are placed below it.
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        m_canvas = &canvas;
        auto& viewport = m_scene.Object("viewport", &canvas);
        // The address is taken from the component that the scene's object holds, so it can be used
        // for as long as the fixture's scene exists.
        m_outside.Viewport = &viewport.AddComponent<Engine::RectTransform>();
        auto& pooled = m_scene.Object("pooled", &canvas);
        pooled.AddComponent<Engine::RectTransform>();
        pooled.AddComponent<Boot::Services::PoolObject>("Pooled", 1.0f);
        // Inactive like the row below, since it stands for a template and not for an object on
        // display.
        pooled.SetActive(false);
        m_outside.Template = &pooled;
    }

    // The row to copy: an inactive object with a rect under the canvas, as a pool's template is.
    Engine::GameObject& Row()
    {
        // The row is already inactive when Author adds the control, so the original is authored
        // and cloned in that state. The canvas must exist by now, which the constructor sees to.
        auto& row = m_scene.Object("row", m_canvas);
        row.AddComponent<Engine::RectTransform>();
        row.SetActive(false);
        return row;
    }

    // Declared ahead of the scene, so it is built before it and destroyed after it, and is in
    // place for the scene's whole lifetime.
    Core::Testing::LogCapture m_capture;
    Framework::Testing::ControlScene m_scene;
    Engine::GameObject* m_canvas = nullptr;
    Outside m_outside;
};

TEST_P(CopiedControls, CarryTheirTemplateSettingsAndTheirComponentsAuthoredFields)
{
    Engine::GameObject& original = Row();
    // Authoring has to be finished before the clone is made, since the copy is compared with the
    // original as it stands at the end. A failed ASSERT inside Author returns from the lambda
    // alone, so the test still goes on to clone and compare.
    GetParam().Author(original, m_outside);
    // The copy goes below an object other than the row's own parent, as a row taken from a pool
    // would.
    Engine::GameObject& parent = m_scene.Object("pool", m_canvas);

    Engine::GameObject& copy = Engine::ObjectCloner::Clone(m_scene.Runtime(), original, &parent.GetTransform());

    // Fails on its own only when Both found no separate pair of controls; a setting that differs
    // is reported by the EXPECT lines inside Compare.
    EXPECT_TRUE(GetParam().Compare(copy, original)) << "the copy has no " << GetParam().Name;
}

// The generator turns the entry's name into the last part of the test's name, for example
// ".../GridList", so a single kind can be picked with a filter. Without it the tests would be
// numbered.
INSTANTIATE_TEST_SUITE_P(Kinds, CopiedControls, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.Name); });

// A plain fixture for tests that each build their own tree and run once, so they have no use for
// the table's parameter.
class CopiedBoundControls : public testing::Test
{
protected:
    Core::Testing::LogCapture m_capture;
    Framework::Testing::ControlScene m_scene;
};

TEST_F(CopiedBoundControls, TakeTheIdButNotTheBindingOrTheRecordShown)
{
    auto& canvas = m_scene.Object("canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& row = m_scene.Object("row", &canvas);
    row.AddComponent<Engine::RectTransform>();
    // The engine's Text holds the string on display and the control feeds it. Both sit on the same
    // object, so cloning the row deals with two components that have to be told apart.
    auto& display = row.AddComponent<Engine::Text>();
    auto& text = row.AddComponent<BasicTextUIControl>();
    text.SetId("Quest_Controller.txt_title");
    // The two names joined by a dot give the id set above, "Quest_Controller" and "txt_title",
    // which is how the control and the element match. The element has to exist before Register,
    // and is kept in a local for changing its text later.
    auto element = m_scene.Make<Framework::TextElement>("Quest_Controller", "txt_title", "Daily quest");
    ASSERT_TRUE(text.Register(false));
    ASSERT_TRUE(text.IsRegistered());
    // Shows that the binding has written to the display before the clone is made. Without that,
    // the unbound state expected of the copy would say nothing.
    ASSERT_EQ(display.GetText(), "Daily quest");

    Engine::GameObject& copy = Engine::ObjectCloner::Clone(m_scene.Runtime(), row, &canvas.GetTransform());

    auto* made = copy.GetComponent<BasicTextUIControl>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Id(), "Quest_Controller.txt_title");
    EXPECT_FALSE(made->IsRegistered());
    // The record is the control's run-time data, so it starts empty although the copy's Text
    // component still shows the string it was cloned with.
    EXPECT_TRUE(made->Data()._text.empty());
    // The original alone hears its element.
    element->SetText("Weekly quest", {});
    // The scene runs a pass before the displays are read, so the new text has had its chance to
    // reach whichever controls listen.
    m_scene.Pass();
    EXPECT_EQ(display.GetText(), "Weekly quest");
    // "Daily quest" is the string the Text component held when it was cloned. Had the copy taken
    // over the binding, it would read "Weekly quest" here as well.
    EXPECT_EQ(copy.GetComponent<Engine::Text>()->GetText(), "Daily quest");
}

TEST_F(CopiedBoundControls, AnImageControlsOwnPictureStaysWithTheOriginal)
{
    auto& canvas = m_scene.Object("canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& row = m_scene.Object("row", &canvas);
    row.AddComponent<Engine::RectTransform>();
    auto& image = row.AddComponent<BasicImageUIControl>();
    image.SetImageFromTexture(std::make_shared<Engine::Texture2D>(4, 4));
    // The control must have a sprite first, or finding none on the copy would prove nothing.
    ASSERT_NE(image.GetSprite(), nullptr);

    Engine::GameObject& copy = Engine::ObjectCloner::Clone(m_scene.Runtime(), row, &canvas.GetTransform());

    auto* made = copy.GetComponent<BasicImageUIControl>();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSprite(), nullptr) << "the sprite is the original's, which goes with it";
    // Checks the control's own record of a sprite apart from the one the image shows: if the copy
    // held either, it would refer to a picture that belongs to the original.
    EXPECT_EQ(made->OwnSprite(), nullptr);
}

// Kinds built on a control that do not copy themselves are left out rather than copied as the control they extend.
class MarkedImageControl final : public BasicImageUIControl
{
};
// Adds nothing to the button, so the type itself is all that separates it from a kind that is
// copied.
class MarkedButtonControl final : public BasicButtonUIControl
{
};

TEST_F(CopiedBoundControls, OfKindsThatDoNotCopyThemselvesAreLeftOut)
{
    auto& row = m_scene.Object("row");
    row.AddComponent<Engine::RectTransform>();
    row.AddComponent<MarkedImageControl>();
    // One marked control sits on the root and the other on a child, so leaving kinds out is tested
    // at both levels of the tree.
    Child(row, "Button").AddComponent<MarkedButtonControl>();

    // The copy is made without a parent here; this test needs no canvas, as it looks at which
    // components exist and not at what they show.
    Engine::GameObject& copy = Engine::ObjectCloner::Clone(m_scene.Runtime(), row, nullptr);

    // Asks for the base kind, so a copy made as a plain BasicImageUIControl in place of the marked
    // one would be found. The next line does the same for the engine's Image below it.
    EXPECT_EQ(copy.GetComponent<BasicImageUIControl>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Engine::Image>(), nullptr);
    EXPECT_EQ(TwinComponent<Engine::Button>(copy, "Button"), nullptr);
}

} // namespace
} // namespace Ruvadi::UI::Controls
