// The engine components that a copy of an object tree (ObjectCloner) carries: each row sets every authored field
// of one kind away from its default, copies the object, and compares the copy's fields with the original's (a
// reference into the copied tree with the copy's).

#include "engine/AnimationClip.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ObjectCloner.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/tween/Animator.h"
#include "engine/tween/tests/TweenTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

// What the rows share: a sprite, a texture and a material the components borrow, kept alive by the fixture.
struct Assets
{
    // Must stay above Star, which is built from it: members are initialised in the order of their
    // declaration.
    std::shared_ptr<Texture2D> Picture = std::make_shared<Texture2D>(4, 4);
    std::shared_ptr<Sprite> Star = std::make_shared<Sprite>("star", Picture, Rect(0, 0, 4, 4));
    std::shared_ptr<Material> Glow = std::make_shared<Material>("glow");
    std::shared_ptr<AnimationClip> Wave = std::make_shared<AnimationClip>("wave", 1.0f);
};

// The fields that Image, RawImage and Text have from Graphic, kept in one place so that each of
// their rows checks the same set.
void ExpectSameGraphic(const Graphic& copy, const Graphic& original)
{
    EXPECT_EQ(copy.Color(), original.Color());
    EXPECT_EQ(copy.GetMaterial(), original.GetMaterial());
    EXPECT_EQ(copy.RaycastTarget(), original.RaycastTarget());
}

// Sets what ExpectSameGraphic compares; a field added to one belongs in the other. A failed ASSERT
// returns from this function only, so the calling row still runs on, with the failure recorded.
void Paint(Graphic& graphic, const Assets& assets)
{
    ASSERT_TRUE(graphic.SetColor(Color(0.25f, 0.5f, 0.75f, 0.5f)));
    graphic.SetMaterial(assets.Glow);
    graphic.SetRaycastTarget(false);
}

// One kind of component. Author returns void, so it can use the ASSERT macros; Compare returns
// bool, where those macros do not compile, so it uses EXPECT and returns false early when a
// component is missing.
struct CopyCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits.
    const char* Name;
    // Adds the component to the original and sets its authored fields away from their defaults.
    std::function<void(GameObject&, const Assets&)> Author;
    // Compares the copy's component with the original's; false when the copy has none.
    std::function<bool(GameObject& copy, const GameObject& original)> Compare;
};

// An object of the copied tree below `parent`.
GameObject& Below(GameObject& parent, const char* name)
{
    // Created through the parent's own runtime, so parent and child live in the same one.
    GameObject& child = parent.GetRuntime().CreateObject(name);
    (void)child.GetTransform().SetParent(&parent.GetTransform());
    return child;
}

// Looks up the component on both objects and fills the two pointers, which may be used only after
// it returns true. It also returns false if both lookups give the same component, since comparing
// a component with itself would prove nothing.
template <typename C> bool Both(GameObject& copy, const GameObject& original, C*& made, const C*& from)
{
    made = copy.GetComponent<C>();
    from = original.GetComponent<C>();
    return made != nullptr && from != nullptr && made != from;
}

// A row is useful only where Author and Compare cover the same fields. A field left at its default
// passes the comparison even if the cloner forgets it, so each new authored field needs a setter
// call in the first function and a check in the second.
const CopyCase kCases[] = {
    {"Image",
     [](GameObject& object, const Assets& assets)
     {
         auto& image = object.AddComponent<Image>();
         Paint(image, assets);
         // The component is handed a bare pointer; the fixture's Assets keep the sprite alive
         // while the original and the copy refer to it.
         image.SetSprite(assets.Star.get());
         image.SetType(Image::Type::Filled);
         image.SetPreserveAspect(true);
         image.SetFillCenter(false);
         image.SetFillMethod(Image::FillMethod::Vertical);
         image.SetFillOrigin(1);
         image.SetFillClockwise(false);
         // This setter can refuse a value. The assertion matters because a refused 0.4 would leave
         // the default on both sides, and the comparison would then pass without showing that
         // anything was copied.
         ASSERT_TRUE(image.SetFillAmount(0.4f));
         ASSERT_TRUE(image.SetPixelsPerUnitMultiplier(2.0f));
     },
     [](GameObject& copy, const GameObject& original)
     {
         // The pointer types select which component Both looks for, so no template argument is
         // written.
         Image* made = nullptr;
         const Image* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameGraphic(*made, *from);
         EXPECT_EQ(made->GetSprite(), from->GetSprite());
         EXPECT_EQ(made->GetType(), from->GetType());
         EXPECT_EQ(made->PreserveAspect(), from->PreserveAspect());
         EXPECT_EQ(made->FillCenter(), from->FillCenter());
         EXPECT_EQ(made->GetFillMethod(), from->GetFillMethod());
         EXPECT_EQ(made->FillOrigin(), from->FillOrigin());
         EXPECT_EQ(made->FillClockwise(), from->FillClockwise());
         // Floats are compared with a tolerance of a few units in the last place, while enums,
         // flags and references must match exactly.
         EXPECT_FLOAT_EQ(made->FillAmount(), from->FillAmount());
         EXPECT_FLOAT_EQ(made->PixelsPerUnitMultiplier(), from->PixelsPerUnitMultiplier());
         return true;
     }},
    {"RawImage",
     [](GameObject& object, const Assets& assets)
     {
         auto& raw = object.AddComponent<RawImage>();
         Paint(raw, assets);
         raw.SetTexture(assets.Picture.get());
         // The four numbers are not the same on both axes, so a copy that mixed up x and y or
         // width and height would be noticed.
         ASSERT_TRUE(raw.SetUvRect(Rect(0.25f, 0.0f, 0.5f, 1.0f)));
     },
     [](GameObject& copy, const GameObject& original)
     {
         RawImage* made = nullptr;
         const RawImage* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameGraphic(*made, *from);
         EXPECT_EQ(made->GetTexture(), from->GetTexture());
         // Author sets a texture and no render texture, so this checks that the copy does not gain
         // one.
         EXPECT_EQ(made->GetRenderTexture(), from->GetRenderTexture());
         EXPECT_EQ(made->UvRect(), from->UvRect());
         return true;
     }},
    {"Text",
     [](GameObject& object, const Assets& assets)
     {
         auto& text = object.AddComponent<Text>();
         Paint(text, assets);
         // Holds markup although rich text is switched off below: the string must arrive as it was
         // written, tags included, next to the flag that governs them.
         text.SetText("Collect <b>all</b>");
         text.SetFontName("DejaVu Sans Bold");
         ASSERT_TRUE(text.SetFontSize(31.0f));
         // Each of the style, alignment, wrapping and overflow settings is an enum of its own, so
         // each needs its own check in Compare.
         text.SetFontStyle(FontStyles::Italic);
         text.SetAlignment(TextAnchor::MiddleRight);
         text.SetWrapping(TextWrap::Overflow);
         text.SetOverflow(TextOverflow::Ellipsis);
         ASSERT_TRUE(text.SetLineSpacing(1.5f));
         text.SetRichText(false);
     },
     [](GameObject& copy, const GameObject& original)
     {
         Text* made = nullptr;
         const Text* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         ExpectSameGraphic(*made, *from);
         EXPECT_EQ(made->GetText(), from->GetText());
         EXPECT_EQ(made->FontName(), from->FontName());
         EXPECT_FLOAT_EQ(made->FontSize(), from->FontSize());
         EXPECT_EQ(made->FontStyle(), from->FontStyle());
         EXPECT_EQ(made->Alignment(), from->Alignment());
         EXPECT_EQ(made->Wrapping(), from->Wrapping());
         EXPECT_EQ(made->Overflow(), from->Overflow());
         EXPECT_FLOAT_EQ(made->LineSpacing(), from->LineSpacing());
         EXPECT_EQ(made->RichText(), from->RichText());
         return true;
     }},
    {"LayoutElement",
     [](GameObject& object, const Assets&)
     {
         auto& layout = object.AddComponent<LayoutElement>();
         // The six sizes all differ, so a copy that swapped width with height, or minimum with
         // preferred, would fail on at least one check.
         ASSERT_TRUE(layout.SetMinWidth(10.0f));
         ASSERT_TRUE(layout.SetMinHeight(11.0f));
         ASSERT_TRUE(layout.SetPreferredWidth(120.0f));
         ASSERT_TRUE(layout.SetPreferredHeight(48.0f));
         ASSERT_TRUE(layout.SetFlexibleWidth(1.0f));
         ASSERT_TRUE(layout.SetFlexibleHeight(2.0f));
         layout.SetLayoutPriority(3);
         layout.SetIgnoreLayout(true);
     },
     [](GameObject& copy, const GameObject& original)
     {
         LayoutElement* made = nullptr;
         const LayoutElement* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         EXPECT_FLOAT_EQ(made->MinWidth(), from->MinWidth());
         EXPECT_FLOAT_EQ(made->MinHeight(), from->MinHeight());
         EXPECT_FLOAT_EQ(made->PreferredWidth(), from->PreferredWidth());
         EXPECT_FLOAT_EQ(made->PreferredHeight(), from->PreferredHeight());
         EXPECT_FLOAT_EQ(made->FlexibleWidth(), from->FlexibleWidth());
         EXPECT_FLOAT_EQ(made->FlexibleHeight(), from->FlexibleHeight());
         EXPECT_EQ(made->LayoutPriority(), from->LayoutPriority());
         EXPECT_EQ(made->IgnoreLayout(), from->IgnoreLayout());
         return true;
     }},
    {"RectTransform",
     [](GameObject& object, const Assets&)
     {
         auto& rect = object.AddComponent<RectTransform>();
         // Every pair has different x and y values, which makes swapped axes visible, and the
         // minimum stays below the maximum on both axes.
         rect.SetAnchorMin({0.1f, 0.2f});
         rect.SetAnchorMax({0.9f, 0.8f});
         rect.SetPivot({0.0f, 1.0f});
         rect.SetSizeDelta({30.0f, 40.0f});
         rect.SetAnchoredPosition({5.0f, -6.0f});
     },
     [](GameObject& copy, const GameObject& original)
     {
         RectTransform* made = nullptr;
         const RectTransform* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         EXPECT_EQ(made->AnchorMin(), from->AnchorMin());
         EXPECT_EQ(made->AnchorMax(), from->AnchorMax());
         EXPECT_EQ(made->Pivot(), from->Pivot());
         EXPECT_EQ(made->SizeDelta(), from->SizeDelta());
         EXPECT_EQ(made->AnchoredPosition(), from->AnchoredPosition());
         return true;
     }},
    {"Animator",
     [](GameObject& object, const Assets& assets)
     {
         auto& animator = object.AddComponent<Animator>();
         // Left unset and therefore false, so the copy rests in Idle until Compare sets the
         // parameter; "speed" is the one whose changed value has to be carried.
         ASSERT_TRUE(animator.AddParameter("open", AnimatorParameterType::Bool));
         ASSERT_TRUE(animator.AddParameter("speed", AnimatorParameterType::Float));
         ASSERT_TRUE(animator.SetFloat("speed", 2.5f));
         const int idle = animator.AddState("Idle", 1.0f, true);
         const int shown = animator.AddState("Shown", 0.5f, false);
         ASSERT_TRUE(
             animator.AddTransition(idle, shown, {{Animator::StringToHash("open"), AnimatorConditionMode::If, 0}}));
         animator.SetOverrideClip("Idle", assets.Wave);
         // Compare finds the bone by its name and checks the rest position, {0, 1, 0}.
         animator.AvatarBones.push_back({"Hips", {0, 1, 0}, {}, {1, 1, 1}});
         animator.ApplyRootMotion = true;
         animator.CullingMode = AnimatorCullingMode::AlwaysAnimate;
         animator.Speed = 0.5f;
         // An empty lambda is enough: the member now holds a callable and tests as true, so
         // finding it empty on the copy shows that it was left behind.
         animator.OnAnimatorMove = [] {
         };
     },
     [](GameObject& copy, const GameObject& original)
     {
         Animator* made = nullptr;
         const Animator* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         EXPECT_EQ(made->GetFloat(Animator::StringToHash("speed")), from->GetFloat(Animator::StringToHash("speed")));
         // Compared with a filled optional, so a parameter that is missing from the copy would
         // fail here instead of passing as false.
         EXPECT_EQ(made->GetBool(Animator::StringToHash("open")), std::optional<bool>(false));
         EXPECT_EQ(made->OverrideClip("Idle"), from->OverrideClip("Idle"));
         const Animator::AvatarBone* hips = made->FindAvatarBone("Hips");
         // The null test comes first and short-circuits, so a copy without the bone fails the
         // check and does not crash. The original's bone needs no such test, as Author added it.
         EXPECT_TRUE(hips != nullptr && hips->RestPosition == from->FindAvatarBone("Hips")->RestPosition);
         EXPECT_EQ(made->ApplyRootMotion, from->ApplyRootMotion);
         EXPECT_EQ(made->CullingMode, from->CullingMode);
         EXPECT_FLOAT_EQ(made->Speed, from->Speed);
         // The callback is the original's running hook; the copy starts without one, before its first step.
         EXPECT_FALSE(made->OnAnimatorMove);
         // Has to be read before the first Advance, which enters Idle. From here on Compare
         // changes the copy, so comparisons with the original belong above.
         EXPECT_EQ(made->GetCurrentAnimatorStateInfo().ShortNameHash, 0);
         // Its states and transitions are its own: it starts in Idle and the condition takes it to Shown.
         made->Advance(0.1);
         EXPECT_EQ(made->GetCurrentAnimatorStateInfo().ShortNameHash, Animator::StringToHash("Idle"));
         // Succeeds only if the parameter itself was copied. The original's "open" stays false, so
         // shared parameters or states would show in the last check.
         EXPECT_TRUE(made->SetBool("open", true));
         made->Advance(0.1);
         EXPECT_EQ(made->GetCurrentAnimatorStateInfo().ShortNameHash, Animator::StringToHash("Shown"));
         EXPECT_EQ(from->GetCurrentAnimatorStateInfo().ShortNameHash, 0); // the original did not move
         return true;
     }},
    {"Button",
     [](GameObject& object, const Assets& assets)
     {
         auto& button = object.AddComponent<Button>();
         // The target sits on a child, so copying the pointer as it is would leave the new button
         // driving the original's face.
         button.SetTargetGraphic(&Below(object, "Face").AddComponent<Image>());
         button.SetInteractable(false);
         button.SetTransition(Selectable::Transition::SpriteSwap);
         ColorBlock colors;
         // The other colours keep their defaults; the highlighted one alone shows whether the
         // block was carried.
         colors.HighlightedColor = Color(0.5f, 0.5f, 0.0f, 1.0f);
         button.SetColors(colors);
         // Names one sprite and leaves the remaining members of the struct at their defaults.
         button.SetSpriteState(SpriteState{.PressedSprite = assets.Star.get()});
     },
     [](GameObject& copy, const GameObject& original)
     {
         Button* made = nullptr;
         const Button* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         EXPECT_EQ(made->Interactable(), from->Interactable());
         EXPECT_EQ(made->GetTransition(), from->GetTransition());
         EXPECT_EQ(made->Colors().HighlightedColor, from->Colors().HighlightedColor);
         // Both sides hold the same pointer: a sprite is an asset outside the tree and is shared,
         // unlike the target graphic below.
         EXPECT_EQ(made->SpriteStates().PressedSprite, from->SpriteStates().PressedSprite);
         // The target in the copied tree is the copy's.
         const Graphic* face = copy.GetTransform().Children().front()->Owner().GetComponent<Image>();
         // Needed next to the following check: if the child and the target were both missing, two
         // null pointers would compare equal.
         EXPECT_NE(face, nullptr);
         EXPECT_EQ(made->TargetGraphic(), face);
         return true;
     }},
    {"ScrollRect",
     [](GameObject& object, const Assets&)
     {
         object.AddComponent<RectTransform>();
         auto& view = object.AddComponent<ScrollRect>();
         // As with the button's face, the content lies inside the copied tree, so the reference
         // has to be moved to the copy's own child.
         view.SetContent(&Below(object, "Content").AddComponent<RectTransform>());
         // Only the horizontal direction is switched off. Vertical keeps its default and is
         // compared too, so a copy that mixed up the two flags would fail.
         view.SetHorizontal(false);
         view.SetMovementType(ScrollRect::MovementType::Clamped);
         ASSERT_TRUE(view.SetElasticity(0.4f));
         view.SetInertia(false);
         ASSERT_TRUE(view.SetDecelerationRate(0.5f));
         ASSERT_TRUE(view.SetScrollSensitivity(3.0f));
     },
     [](GameObject& copy, const GameObject& original)
     {
         ScrollRect* made = nullptr;
         const ScrollRect* from = nullptr;
         if (!Both(copy, original, made, from))
             return false;
         // Author made one child, so the first child of the copy is the counterpart of "Content".
         const RectTransform* content = copy.GetTransform().Children().front()->Owner().GetComponent<RectTransform>();
         EXPECT_NE(content, nullptr);
         EXPECT_EQ(made->Content(), content);
         EXPECT_EQ(made->Horizontal(), from->Horizontal());
         EXPECT_EQ(made->Vertical(), from->Vertical());
         EXPECT_EQ(made->Movement(), from->Movement());
         EXPECT_FLOAT_EQ(made->Elasticity(), from->Elasticity());
         EXPECT_EQ(made->Inertia(), from->Inertia());
         EXPECT_FLOAT_EQ(made->DecelerationRate(), from->DecelerationRate());
         EXPECT_FLOAT_EQ(made->ScrollSensitivity(), from->ScrollSensitivity());
         return true;
     }},
};

// GoogleTest builds a new fixture for each test and row, so every row starts with an empty runtime
// and its own assets.
class CopiedComponents : public testing::TestWithParam<CopyCase>
{
protected:
    Testing::HeadlessRuntime m_stage;
    // Owns what the components only borrow, from Author to the end of Compare.
    Assets m_assets;
};

TEST_P(CopiedComponents, CarryEveryAuthoredField)
{
    GameObject& original = m_stage.Engine.CreateObject("row");
    // Must run before the clone, since the copy shows the component as it is at that moment. A
    // failed assertion inside Author does not end this test.
    GetParam().Author(original, m_assets);
    // Gives the copy a parent that the original does not have; the other test clones without one.
    GameObject& parent = m_stage.Engine.CreateObject("pool");

    GameObject& copy = ObjectCloner::Clone(m_stage.Engine, original, &parent.GetTransform());

    // Compare reports differing fields by itself. The message here is for a false result, when the
    // component is missing.
    EXPECT_TRUE(GetParam().Compare(copy, original)) << "the copy has no " << GetParam().Name;
}

TEST_P(CopiedComponents, KeepTheOriginalsSwitchedOffFlag)
{
    GameObject& original = m_stage.Engine.CreateObject("row");
    GetParam().Author(original, m_assets);
    // Switches off the components on the object itself; those on a child such as the button's face
    // keep their state and are not checked.
    for (const auto& component : original.Components())
        component->SetEnabled(false);

    GameObject& copy = ObjectCloner::Clone(m_stage.Engine, original, nullptr);

    // Without this, a copy with no components at all would pass, as the loop below would have
    // nothing to check.
    ASSERT_FALSE(copy.Components().empty());
    for (const auto& component : copy.Components())
        EXPECT_FALSE(component->Enabled()) << GetParam().Name;
}

// The row's name becomes the suffix of the test's name, so a failure tells which kind was not
// carried.
INSTANTIATE_TEST_SUITE_P(Kinds, CopiedComponents, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.Name); });

// A kind built on the image that does not copy itself is left out rather than copied as a plain image.
class MarkedImage final : public Image
{
};

TEST(CopiedComponentsOfDerivedKinds, AreLeftOutUnlessTheyCopyThemselves)
{
    Testing::HeadlessRuntime stage;
    GameObject& original = stage.Engine.CreateObject("row");
    original.AddComponent<MarkedImage>();

    GameObject& copy = ObjectCloner::Clone(stage.Engine, original, nullptr);

    // Rules out a plain Image standing in for the derived kind, which would have lost whatever the
    // derived class adds.
    EXPECT_EQ(copy.GetComponent<Image>(), nullptr);
}

} // namespace
} // namespace Ruvadi::Engine
