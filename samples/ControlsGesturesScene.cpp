/*
 * Gives the nodes of the gestures layout their behaviour and reads back how the lists arranged
 * their rows. Register hands AddControls to the scene as its builder, and each helper finds its
 * nodes by path, adds components and sets them up. The lists get the ids of the controller's
 * elements, which is how the data reaches them, and templates from which their rows are made. A
 * list calls Setup on its rows' component; the component remembers the side it was given, and
 * RowSides reads it later for the report.
 */
#include "samples/ControlsGesturesScene.h"

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/FingerSelectable.h"
#include "engine/ui/FingerTapSource.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "samples/ControlsGesturesController.h"
#include "samples/ControlsListsScene.h"
#include "samples/ControlsSampleScene.h"
#include "ui/controls/AvatarEditorGestures.h"
#include "ui/controls/FullScreenItemContainer.h"
#include "ui/controls/FullScreenListUIControl.h"
#include "ui/controls/GestureControlCommandCenter.h"
#include "ui/controls/PoiFunctionListItemContainer.h"
#include "ui/controls/PoiFunctionListUIControl.h"
#include "ui/controls/ScrollRectExListUIControl.h"

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::App
{
namespace
{

namespace Controls = UI::Controls;
using Names = ControlsGesturesController;

constexpr Engine::Color kCardColor{0.0f, 0.478f, 0.420f, 1.0f};       // (0, 122, 107)
constexpr Engine::Color kFunctionColor{0.365f, 0.251f, 0.216f, 1.0f}; // (93, 64, 55)
constexpr Engine::Vector2 kCardSize{220, 180};
constexpr float kFunctionHeight = 120.0f;

// Puts the row's label on the left or the right of the row.
void PlaceLabel(Engine::GameObject& row, bool left)
{
    // A row without a label is left as it is; the callers still store the side, so RowSides
    // reports what the list asked for and not what is drawn.
    if (auto* text = Engine::LayoutPaths::Find<Engine::Text>(row, "Label"))
        text->SetAlignment(left ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::MiddleRight);
}

// A roster row as the game's roster screens derive it: its height, its plate's tint, its label scaled and on the
// side the list gives.
class SampleRosterRow final : public Controls::FullScreenItemContainer
{
public:
    // Each part is looked up on its own and skipped when missing, so a row lacking a plate or a
    // label still gets the rest. The side is stored in any case.
    void Setup(float size, float scaleFactor, bool showPortraitOnLeft, Engine::Color backgroundColor) override
    {
        // Only the height is replaced; the width stays as the row has it.
        if (auto* rect = Owner().GetComponent<Engine::RectTransform>())
            (void)rect->SetSizeDelta({rect->SizeDelta().x, size});
        if (auto* plate = Owner().GetComponent<Engine::Image>())
            (void)plate->SetColor(backgroundColor);
        // The label alone is scaled, so the row keeps the height set above; scaling the row itself
        // would shrink its plate as well.
        if (Engine::GameObject* label = Engine::LayoutPaths::FindObject(Owner(), "Label"))
            label->GetTransform().LocalScale = Engine::Vector3{scaleFactor, scaleFactor, 1.0f};
        PlaceLabel(Owner(), showPortraitOnLeft);
        m_left = showPortraitOnLeft;
    }
    [[nodiscard]] bool Left() const { return m_left; }

private:
    // Until Setup is called a row reports "left", so RowSides cannot tell such a row from one
    // placed on the left.
    bool m_left = true;
};

// A function row as the map screens derive it: its label on the side the list gives.
class SampleFunctionRow final : public Controls::PoiFunctionListItemContainer
{
public:
    void Setup(bool labelOnLeft) override
    {
        PlaceLabel(Owner(), labelOnLeft);
        m_left = labelOnLeft;
    }
    [[nodiscard]] bool Left() const { return m_left; }

private:
    bool m_left = true;
};

// The lambda runs whenever a row is made from the template, long after this call has returned. It
// copies the color and the size, but of the name only the pointer, so the name has to be a string
// literal or live as long as the template.
template <typename Row>
std::shared_ptr<Engine::ObjectTemplate> RowTemplate(const char* name, Engine::Color color, Engine::Vector2 size)
{
    return std::make_shared<Engine::ObjectTemplate>(name,
                                                    [name, color, size](Engine::Runtime& runtime) -> Engine::GameObject&
                                                    {
                                                        Engine::GameObject& row =
                                                            ControlsListsScene::MakeRow(runtime, name, color, size);
                                                        // This component is what receives the list's Setup
                                                        // call and what RowSides looks for; a row without it
                                                        // would be left out of the reported sides.
                                                        row.AddComponent<Row>();
                                                        return row;
                                                    });
}

// The list control on the node, over its viewport and content.
template <typename List> List* AddList(Engine::GameObject& document, const char* path, const char* name)
{
    // All three nodes are looked up before anything is added, so an incomplete list node is left
    // untouched and the caller gets null.
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, path);
    auto* viewport = Engine::LayoutPaths::Find<Engine::RectTransform>(document, std::string(path) + "/Viewport");
    auto* content = Engine::LayoutPaths::Find<Engine::RectTransform>(document, std::string(path) + "/Viewport/Content");
    if (node == nullptr || viewport == nullptr || content == nullptr)
        return nullptr;
    auto& list = node->AddComponent<List>();
    list.SetViewport(viewport);
    list.SetContent(content);
    // The id, such as "Sample_Controller.Roster", is built from the controller's own constants. It
    // has to match the element's full id, or the list finds no data to show.
    list.SetId(Names::FullId(name));
    return &list;
}

void AddPad(Engine::GameObject& document)
{
    Engine::GameObject* pad = Engine::LayoutPaths::FindObject(document, ControlsGesturesScene::kPad);
    if (pad == nullptr)
        return;
    pad->AddComponent<Engine::MultiFingerDrag>();
    auto& center = pad->AddComponent<Controls::GestureControlCommandCenter>();
    // At the sample's default step of 0.025 seconds, the interval of 0.15 seconds lasts six
    // frames.
    center.SetInterval(ControlsGesturesScene::kPadInterval);
    center.SetDragThreshold(ControlsGesturesScene::kPadThreshold);
}

// The finger is taken on the turntable while the turn is applied to its child, the model, so the
// touch area stays still. Both nodes are needed, and nothing is added when one is missing.
void AddTurntable(Engine::GameObject& document)
{
    Engine::GameObject* turntable = Engine::LayoutPaths::FindObject(document, ControlsGesturesScene::kTurntable);
    Engine::GameObject* model = Engine::LayoutPaths::FindObject(document, ControlsGesturesScene::kModel);
    if (turntable == nullptr || model == nullptr)
        return;
    turntable->AddComponent<Engine::FingerSelectable>();
    auto& turner = turntable->AddComponent<Controls::AvatarEditorGestures>();
    turner.SetAvatarRoot(model->GetTransform());
    // At 0.5 degrees per pixel, a drag of 300 pixels to the left turns the model by 150 degrees.
    turner.SetSensitivityMultiplier(ControlsGesturesScene::kTurnSensitivity);
}

void AddOuterView(Engine::GameObject& document)
{
    Engine::GameObject* outer = Engine::LayoutPaths::FindObject(document, ControlsGesturesScene::kOuter);
    if (outer == nullptr)
        return;
    auto& view = outer->AddComponent<Engine::ScrollRect>();
    view.SetViewport(Engine::LayoutPaths::Find<Engine::RectTransform>(*outer, "Viewport"));
    view.SetContent(Engine::LayoutPaths::Find<Engine::RectTransform>(*outer, "Viewport/Content"));
    // Vertical only, the opposite of the card list inside it, so each of the two views has a
    // direction of its own.
    view.SetHorizontal(false);
    view.SetVertical(true);
    view.SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    // Without inertia the content stays where the finger leaves it, so the position in the report
    // comes from the drag alone.
    view.SetInertia(false);
}

void AddCards(Engine::GameObject& document)
{
    auto* cards = AddList<Controls::ScrollRectExListUIControl>(document, ControlsGesturesScene::kCards, Names::kCards);
    if (cards == nullptr)
        return;
    cards->SetHorizontal(true);
    cards->SetVertical(false);
    cards->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    // Unlike the outer view, the cards coast on after the finger lifts, so the position logged for
    // them also depends on the frame of the report.
    cards->SetInertia(true);
    // Cards carry no row component, as this list does not lay out its rows through a Setup call;
    // that is why RowTemplate is not used here.
    cards->SetPrefab(std::make_shared<Engine::ObjectTemplate>(
        "SampleCard",
        [](Engine::Runtime& runtime) -> Engine::GameObject&
        { return ControlsListsScene::MakeRow(runtime, "SampleCard", kCardColor, kCardSize); }));
    cards->SetSubControllerPrefix(Names::kCardPrefix);
}

void AddRoster(Engine::GameObject& document)
{
    auto* roster = AddList<Controls::FullScreenListUIControl>(document, ControlsGesturesScene::kRoster, Names::kRoster);
    if (roster == nullptr)
        return;
    roster->SetHorizontal(false);
    roster->SetVertical(true);
    // In bytes the two tints are (57, 73, 171) and (106, 27, 154). They reach the rows as the
    // backgroundColor of SampleRosterRow::Setup.
    roster->SetBackgroundColors({{0.224f, 0.286f, 0.671f, 1.0f}, {0.416f, 0.106f, 0.604f, 1.0f}});
    // Four rows give 1 - 0.1 x 4 = 0.6, which lies within the bounds; six rows would give 0.4 and
    // be raised to 0.5.
    roster->SetScaleFactors(ControlsGesturesScene::kRosterScaleFactor, ControlsGesturesScene::kRosterMinScale,
                            ControlsGesturesScene::kRosterMaxScale);
    // The card color and the height of 100 are only starting values: SampleRosterRow::Setup
    // replaces both with what the list passes.
    roster->SetPrefab(RowTemplate<SampleRosterRow>("SampleHero", kCardColor, {0, 100}));
    roster->SetSubControllerPrefix(Names::kHeroPrefix);
}

void AddFunctions(Engine::GameObject& document)
{
    auto* functions =
        AddList<Controls::PoiFunctionListUIControl>(document, ControlsGesturesScene::kFunctions, Names::kFunctions);
    if (functions == nullptr)
        return;
    functions->SetHorizontal(false);
    functions->SetVertical(true);
    // SampleFunctionRow::Setup moves only the label, so it leaves the height of 120 and the color
    // given here alone.
    functions->SetPrefab(RowTemplate<SampleFunctionRow>("SampleFunction", kFunctionColor, {0, kFunctionHeight}));
    functions->SetSubControllerPrefix(Names::kFunctionPrefix);
}

} // namespace

// Each helper returns quietly when its nodes are missing, so a document with only some of the
// parts still gets those controls. Nothing checks for controls already added, so call it once per
// document.
void ControlsGesturesScene::AddControls(Engine::GameObject& document)
{
    AddPad(document);
    AddTurntable(document);
    AddOuterView(document);
    AddCards(document);
    AddRoster(document);
    AddFunctions(document);
}

// Returns an empty list when the content node is missing. Children without one of the two row
// components are skipped, so the result can be shorter than the number of children.
std::vector<std::string> ControlsGesturesScene::RowSides(Engine::GameObject& list)
{
    std::vector<std::string> sides;
    Engine::GameObject* content = Engine::LayoutPaths::FindObject(list, "Viewport/Content");
    if (content == nullptr)
        return sides;
    for (Engine::Transform* child : content->GetTransform().Children())
    {
        if (const auto* roster = child->Owner().GetComponent<SampleRosterRow>())
            sides.emplace_back(roster->Left() ? "left" : "right");
        else if (const auto* function = child->Owner().GetComponent<SampleFunctionRow>())
            sides.emplace_back(function->Left() ? "left" : "right");
    }
    return sides;
}

void ControlsGesturesScene::Register(Engine::Runtime& runtime)
{
    // Only the function's address is passed on; the controls are added when the scene is built,
    // not here.
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
