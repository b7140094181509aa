/*
 * Fills the sample's screen with its controls. Register hands the scene's document to the host's
 * scene code together with AddControls, which puts a camera in the scene and then attaches a
 * control to each node it finds by path. The lists, the requirement rows and the gauge's dividers
 * get templates, whose functions build an object on demand, while the rows' list gets a live pool
 * object kept under an inactive holder. Copies of that pool object count themselves in the
 * runtime's RowCopies extension, which the sample reads once its frames have run. The ids and
 * several node names come from ControlsListsController, so the scene and the controller have to
 * agree on them.
 */
#include "samples/ControlsListsScene.h"

#include "boot/services/PoolObject.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "samples/ControlsListsController.h"
#include "samples/ControlsSampleScene.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/CharacterRequirementListItem.h"
#include "ui/controls/CharacterRequirementsUIControl.h"
#include "ui/controls/RUVADIGridLayoutGroup.h"
#include "ui/controls/RiftRescueStabilityUIControl.h"
#include "ui/controls/ScrollingListUIControl.h"
#include "ui/controls/UILoadingSpinner.h"
#include "ui/framework/text/CineTextRider.h"

#include <memory>
#include <string>

namespace Ruvadi::App
{
namespace
{

namespace Controls = UI::Controls;
using Engine::Color;
using Engine::Vector2;

// Each channel is the byte in the trailing comment divided by 255, for example 57 / 255 = 0.224.
constexpr Color kRowColor{0.224f, 0.286f, 0.671f, 1.0f};  // (57, 73, 171)
constexpr Color kCardColor{0.0f, 0.478f, 0.420f, 1.0f};   // (0, 122, 107)
constexpr Color kNewsColor{0.365f, 0.251f, 0.216f, 1.0f}; // (93, 64, 55)
constexpr Color kIconColor = kCardColor;
constexpr float kRowFontSize = 40.0f;
constexpr Vector2 kCardSize{300, 180};
constexpr Color kCellColor{0.902f, 0.318f, 0.0f, 1.0f};      // (230, 81, 0)
constexpr Color kDividerColor{0.125f, 0.125f, 0.125f, 1.0f}; // (32, 32, 32)
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.125f, 0.125f, 0.125f, 1.0f};
constexpr float kRequirementHeight = 60.0f;
constexpr float kIconSide = 48.0f;
constexpr Vector2 kDividerSize{6, 120};

// A new UI object under the parent (a root of the runtime's active scene when null).
Engine::RectTransform& UiObject(Engine::Runtime& runtime, std::string name, Engine::GameObject* parent)
{
    // The object is made in the parent's scene before it is attached, so parent and child belong
    // to the same scene.
    Engine::GameObject& made = runtime.CreateObject(std::move(name), parent != nullptr ? parent->GetScene() : nullptr);
    if (parent != nullptr)
        (void)made.GetTransform().SetParent(&parent->GetTransform());
    return made.AddComponent<Engine::RectTransform>();
}

// Ties the rect to its whole parent, less an inset on each side. Both insets are given as positive
// distances inwards; the upper right one is negated because offsets there count from the parent's
// upper right corner. Insets of {24, 0} and {24, 0} in a parent 300 wide leave a rect 252 wide.
void Stretch(Engine::RectTransform& rect, Vector2 insetMin, Vector2 insetMax)
{
    (void)rect.SetAnchorMin({0, 0});
    (void)rect.SetAnchorMax({1, 1});
    (void)rect.SetOffsetMin(insetMin);
    (void)rect.SetOffsetMax({-insetMax.x, -insetMax.y});
}

// A row's look on its object (with its rect): its image the row's graphic (the control "Image"), its label the text
// "Label" over it.
void DressRow(Engine::GameObject& row, Color color, Vector2 size)
{
    // The preferred size is what a layout group reads. Cards pass 300 by 180; the rows and the
    // news pass a width of 0 and so ask for no width of their own.
    auto& layout = row.AddComponent<Engine::LayoutElement>();
    (void)layout.SetPreferredHeight(size.y);
    (void)layout.SetPreferredWidth(size.x);
    auto& image = row.AddComponent<Controls::BasicImageUIControl>();
    // The qualified name calls the base graphic's SetColor directly, whatever the control itself
    // declares or overrides under that name.
    image.Engine::Graphic::SetColor(color);
    image.SetId(ControlsListsController::kRowImage);
    // The label's object name matters beyond this file: the sample's report finds the label by it
    // and reads the row number after the last space of its text.
    Engine::RectTransform& labelRect = UiObject(row.GetRuntime(), ControlsListsController::kRowLabel, &row);
    Stretch(labelRect, {24, 0}, {24, 0});
    auto& text = labelRect.Owner().AddComponent<Engine::Text>();
    (void)text.SetFontSize(kRowFontSize);
    text.SetColor(kWhite);
    text.SetAlignment(Engine::TextAnchor::MiddleLeft);
    text.SetOverflow(Engine::TextOverflow::Ellipsis);
    // The label takes no touches, so a finger on the text reaches the row's image behind it and
    // the drag goes to the list.
    text.SetRaycastTarget(false);
    labelRect.Owner().AddComponent<Controls::BasicTextUIControl>().SetId(ControlsListsController::kRowLabel);
}

// Counts the copies of the rows' pool object as they wake (when the pool makes them): what the sample reports of the
// pool. The look is the template's own, which every copy carries.
class PooledRowCount final : public Engine::Component
{
protected:
    // The count lives in an extension of the runtime and not in a static, so it belongs to one run
    // and can be read after the frames without finding the copies.
    void Awake() override { ++GetRuntime().Extension<ControlsListsScene::RowCopies>().Made; }
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override
    {
        // The component has no state of its own, so a new instance is a complete copy.
        return std::make_shared<PooledRowCount>();
    }
};

// The rows' pool object: a dressed template under an inactive holder beside the list, never handed out itself (it
// never wakes, so it is not counted); its copies carry its look and controls.
Boot::Services::PoolObject& MakeRowPoolTemplate(Engine::Runtime& runtime, Engine::GameObject& beside)
{
    Engine::RectTransform& holder = UiObject(runtime, "[row template]", &beside);
    // The holder is switched off before the template is created under it. In the other order the
    // template would be active while its components are added, and could wake and be counted as a
    // copy.
    holder.Owner().SetActive(false);
    Engine::RectTransform& rect = UiObject(runtime, ControlsListsScene::kRowPoolType, &holder.Owner());
    (void)rect.SetSizeDelta({0, ControlsListsScene::kRowHeight});
    DressRow(rect.Owner(), kRowColor, {0, ControlsListsScene::kRowHeight});
    // Added to the template so that its copies carry the counter too.
    rect.Owner().AddComponent<PooledRowCount>();
    auto& pooled = rect.Owner().AddComponent<Boot::Services::PoolObject>();
    // The pool type id is the same constant as the template's object name.
    pooled.SetPoolTypeId(ControlsListsScene::kRowPoolType);
    pooled.SetLifetime(0); // out until the list gives it back
    return pooled;
}

// Wraps MakeRow in a template, so nothing is built until the template is used. The function
// captures the name as a bare pointer, while the colour and size are copied; the name must
// therefore outlive the template, which the string literals passed by the callers do.
std::shared_ptr<Engine::ObjectTemplate> RowTemplate(const char* name, Color color, Vector2 size)
{
    return std::make_shared<Engine::ObjectTemplate>(
        name,
        [name, color, size](Engine::Runtime& runtime) -> Engine::GameObject&
        { return ControlsListsScene::MakeRow(runtime, name, color, size); });
}

// The list control on the node, over its viewport and content.
Controls::ScrollingListUIControl* AddList(Engine::GameObject& document, const char* name, bool vertical)
{
    // The list needs three nodes: the name itself, name/Viewport and name/Viewport/Content. They
    // are looked up before anything is added, so when one is missing the node stays as it was and
    // the caller gets null.
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, name);
    auto* viewport = Engine::LayoutPaths::Find<Engine::RectTransform>(document, std::string(name) + "/Viewport");
    auto* content = Engine::LayoutPaths::Find<Engine::RectTransform>(document, std::string(name) + "/Viewport/Content");
    if (node == nullptr || viewport == nullptr || content == nullptr)
        return nullptr;
    auto& list = node->AddComponent<Controls::ScrollingListUIControl>();
    list.SetViewport(viewport);
    list.SetContent(content);
    // A list scrolls along exactly one axis, so the horizontal flag is the opposite of the
    // vertical one.
    list.SetVertical(vertical);
    list.SetHorizontal(!vertical);
    list.SetId(ControlsListsController::FullId(name));
    return &list;
}

// The only list fed from a pool object instead of a template: it recycles a window of rows while
// the content scrolls.
void AddRows(Engine::GameObject& document)
{
    auto* rows = AddList(document, ControlsListsController::kRows, true);
    if (rows == nullptr)
        return;
    // Clamped content stops at its ends, and without inertia it does not coast after the finger
    // lifts, so where the rows come to rest follows from the drag alone.
    rows->SetMovementType(Engine::ScrollRect::MovementType::Clamped);
    rows->SetInertia(false);
    rows->SetMode(Controls::ScrollingListUIControl::Mode::RECYCLE);
    rows->SetWindowSize(ControlsListsScene::kWindowSize);
    // The pool object is a scene object under the list's own node, so it lives and dies with that
    // node.
    rows->SetPoolObjectPrefab(&MakeRowPoolTemplate(document.GetRuntime(), rows->Owner()));
    rows->SetSubControllerPrefix(ControlsListsController::kRowPrefix);
}

// The one horizontal list; it builds its cards from a template and snaps.
void AddCards(Engine::GameObject& document)
{
    auto* cards = AddList(document, ControlsListsController::kCards, false);
    if (cards == nullptr)
        return;
    cards->SetInertia(false);
    cards->SetMode(Controls::ScrollingListUIControl::Mode::SNAP);
    cards->SetPrefab(RowTemplate("SampleCard", kCardColor, kCardSize));
    cards->SetSubControllerPrefix(ControlsListsController::kCardPrefix);
    // The snap target is optional here: without the node the list still gets its other settings,
    // only no target.
    if (Engine::GameObject* target = Engine::LayoutPaths::FindObject(document, "Cards/SnapTarget"))
        cards->SetSnapTarget(&target->GetTransform());
    cards->SetSnappingSpeed(ControlsListsScene::kSnappingSpeed);
}

// A vertical list with neither recycling nor snapping, built from a template and pulled down to
// refresh.
void AddNews(Engine::GameObject& document)
{
    auto* news = AddList(document, ControlsListsController::kNews, true);
    if (news == nullptr)
        return;
    // Elastic movement lets the content be dragged past its edge, as the pull to refresh does;
    // clamped as the rows are, it would stop there.
    news->SetMovementType(Engine::ScrollRect::MovementType::Elastic);
    news->SetInertia(false);
    news->SetMode(Controls::ScrollingListUIControl::Mode::LEGACY);
    news->SetPrefab(RowTemplate("SampleNews", kNewsColor, {0, ControlsListsScene::kRowHeight}));
    news->SetSubControllerPrefix(ControlsListsController::kNewsPrefix);
    news->SetPullDownToRefresh(Controls::ScrollingListUIControl::Refresh::ENABLED);
}

void AddGrid(Engine::GameObject& document)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsListsScene::kGrid);
    if (node == nullptr)
        return;
    // With cells of 100 and gaps of 10, three columns take 3 * 100 + 2 * 10 = 320 units and a
    // fourth would need 430. Seven cells in three columns make three lines, again 320 high, which
    // is the height the sample reports.
    auto& grid = node->AddComponent<Controls::RUVADIGridLayoutGroup>();
    (void)grid.SetCellSize({100, 100});
    (void)grid.SetSpacing({10, 10});
    grid.SetChildAlignment(Engine::TextAnchor::UpperCenter);
    for (int cell = 0; cell < ControlsListsScene::kGridCells; ++cell)
    {
        Engine::RectTransform& rect = UiObject(document.GetRuntime(), "Cell" + std::to_string(cell), node);
        auto& image = rect.Owner().AddComponent<Engine::Image>();
        image.SetColor(kCellColor);
        image.SetRaycastTarget(false);
    }
}

// A requirement row: the icon at its start, the text on its background beside it.
Engine::GameObject& MakeRequirementRow(Engine::Runtime& runtime)
{
    // Made without a parent, as a root of the active scene, since the template's function is not
    // told which list the row is for.
    Engine::RectTransform& rect = UiObject(runtime, "Requirement", nullptr);
    (void)rect.SetSizeDelta({0, kRequirementHeight});
    Engine::GameObject& row = rect.Owner();
    (void)row.AddComponent<Engine::LayoutElement>().SetPreferredHeight(kRequirementHeight);
    auto& item = row.AddComponent<Controls::CharacterRequirementListItem>();
    // Anchors and pivot both sit at the middle of the left edge, so the icon stays vertically
    // centred whatever the row's height, and its position is simply the gap to the left edge.
    Engine::RectTransform& iconRect = UiObject(runtime, "Icon", &row);
    (void)iconRect.SetAnchorMin({0, 0.5f});
    (void)iconRect.SetAnchorMax({0, 0.5f});
    (void)iconRect.SetPivot({0, 0.5f});
    (void)iconRect.SetAnchoredPosition({8, 0});
    (void)iconRect.SetSizeDelta({kIconSide, kIconSide});
    auto& icon = iconRect.Owner().AddComponent<Engine::Image>();
    icon.SetColor(kIconColor);
    icon.SetRaycastTarget(false);
    Engine::RectTransform& backgroundRect = UiObject(runtime, "TextBackground", &row);
    // The icon covers 8 to 56 from the row's left edge and the background starts at 48 + 16 = 64,
    // which leaves the same gap of 8 on both sides of the icon. The text is inset by another 16
    // and so starts at 80.
    Stretch(backgroundRect, {kIconSide + 16, 0}, {0, 0});
    auto& background = backgroundRect.Owner().AddComponent<Engine::Image>();
    background.SetColor(kWhite);
    background.SetRaycastTarget(false);
    Engine::RectTransform& textRect = UiObject(runtime, "Text", &backgroundRect.Owner());
    Stretch(textRect, {16, 0}, {16, 0});
    auto& text = textRect.Owner().AddComponent<Engine::Text>();
    (void)text.SetFontSize(34.0f);
    text.SetColor(kInk);
    text.SetAlignment(Engine::TextAnchor::MiddleLeft);
    text.SetOverflow(Engine::TextOverflow::Ellipsis);
    text.SetRaycastTarget(false);
    auto& rider = textRect.Owner().AddComponent<UI::Framework::Text::CineTextRider>();
    // A weak reference: the rider does not keep the text alive, and both sit on the same object.
    rider.Text = Engine::MakeWeakRef(&text);
    // The item is wired only now because its parts have to exist first; they all belong to this
    // row's own children.
    item.SetIcon(&icon);
    item.SetTextBackground(&background);
    item.SetTextRider(&rider);
    item.SetShowTraitName(true);
    return row;
}

// Like AddList it checks its three nodes before adding anything, but it attaches a different
// control and so does its own lookup.
void AddRequirements(Engine::GameObject& document)
{
    const std::string name = ControlsListsController::kRequirements;
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, name.c_str());
    auto* viewport = Engine::LayoutPaths::Find<Engine::RectTransform>(document, name + "/Viewport");
    auto* content = Engine::LayoutPaths::Find<Engine::RectTransform>(document, name + "/Viewport/Content");
    if (node == nullptr || viewport == nullptr || content == nullptr)
        return;
    auto& requirements = node->AddComponent<Controls::CharacterRequirementsUIControl>();
    requirements.SetViewport(viewport);
    requirements.SetContent(content);
    requirements.SetHorizontal(false);
    // The template holds only a function; each use of it builds a separate row with its own icon,
    // background and text.
    requirements.SetPrefab(std::make_shared<Engine::ObjectTemplate>(
        "Requirement", [](Engine::Runtime& runtime) -> Engine::GameObject& { return MakeRequirementRow(runtime); }));
    requirements.SetId(ControlsListsController::FullId(ControlsListsController::kRequirements));
}

void AddStability(Engine::GameObject& document)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsListsController::kStability);
    auto* fill = Engine::LayoutPaths::Find<Engine::Image>(document, "Stability/Fill");
    auto* dividers = Engine::LayoutPaths::Find<Engine::RectTransform>(document, ControlsListsScene::kDividers);
    // The gauge is added only when its node, fill image and divider parent are all there, so it
    // never runs half wired.
    if (node == nullptr || fill == nullptr || dividers == nullptr)
        return;
    // The ring is drawn as a share of the full circle, so the image has to be of the filled type
    // for the radial method to apply.
    fill->SetType(Engine::Image::Type::Filled);
    fill->SetFillMethod(Engine::Image::FillMethod::Radial360);
    auto& gauge = node->AddComponent<Controls::RiftRescueStabilityUIControl>();
    gauge.SetFillImage(fill);
    gauge.SetDividerParent(dividers);
    gauge.SetTweenDuration(ControlsListsScene::kGaugeTweenSeconds);
    // The pivot at the middle of the bottom edge is what makes a divider a spoke: a turn about z
    // swings it around that end and not around its middle. With four misses the dividers stand at
    // 0, 90, 180 and 270 degrees.
    gauge.SetDividerPrefab(std::make_shared<Engine::ObjectTemplate>("Divider",
                                                                    [](Engine::Runtime& runtime) -> Engine::GameObject&
                                                                    {
                                                                        // A spoke from the ring's centre upwards,
                                                                        // turned by the gauge.
                                                                        Engine::RectTransform& rect =
                                                                            UiObject(runtime, "Divider", nullptr);
                                                                        (void)rect.SetPivot({0.5f, 0});
                                                                        (void)rect.SetSizeDelta(kDividerSize);
                                                                        auto& image =
                                                                            rect.Owner().AddComponent<Engine::Image>();
                                                                        image.SetColor(kDividerColor);
                                                                        image.SetRaycastTarget(false);
                                                                        return rect.Owner();
                                                                    }));
    gauge.SetId(ControlsListsController::FullId(ControlsListsController::kStability));
}

// The main camera the lists measure their viewports and snap target with: orthographic over the screen, so that a
// world point of the overlay canvas is its own screen point; below the canvas.
void AddCamera(Engine::GameObject& document)
{
    Engine::Runtime& runtime = document.GetRuntime();
    Engine::GameObject& object = runtime.CreateObject(Engine::Camera::kMainCameraName, document.GetScene());
    // The screen's size is read once, when the controls are added; the camera does not follow a
    // later change of size.
    const auto width = static_cast<float>(runtime.Screen().Width);
    const auto height = static_cast<float>(runtime.Screen().Height);
    object.GetTransform().LocalPosition = {width * 0.5f, height * 0.5f, -10.0f}; // a root of the scene
    auto& camera = object.AddComponent<Engine::Camera>();
    camera.Orthographic = true;
    // The orthographic size is half the visible height. On a screen of 1080 by 1920 the camera
    // sits at (540, 960) with a size of 960 and sees x from 0 to 1080 and y from 0 to 1920, so
    // world and screen coordinates match.
    camera.OrthographicSize = height * 0.5f;
    camera.Depth = -10;
}

} // namespace

// Each helper looks up its own nodes and gives up on its own, so a node missing from the document
// leaves out that one control and the rest are still added.
void ControlsListsScene::AddControls(Engine::GameObject& document)
{
    AddCamera(document);
    AddRows(document);
    AddCards(document);
    AddNews(document);
    AddGrid(document);
    AddRequirements(document);
    AddStability(document);
    // The spinner needs a single node and no wiring, so it is set up here.
    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, "Spinner"))
    {
        auto& spinner = node->AddComponent<Controls::UILoadingSpinner>();
        spinner.SetSpeed(kSpinnerSpeed);
        spinner.SetClockwise(true);
    }
}

// Builds a dressed row as a root object for RowTemplate's function. The rows' pool object does not
// come through here, because it has to be created under its inactive holder from the start.
Engine::GameObject& ControlsListsScene::MakeRow(Engine::Runtime& runtime, const char* name, Color color, Vector2 size)
{
    Engine::RectTransform& rect = UiObject(runtime, name, nullptr);
    (void)rect.SetSizeDelta(size);
    DressRow(rect.Owner(), color, size);
    return rect.Owner();
}

void ControlsListsScene::Register(Engine::Runtime& runtime)
{
    // Only registers: AddControls is passed as a function to be run on the document later. The
    // sample calls this before it pushes the screen.
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
