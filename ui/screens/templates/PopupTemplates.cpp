/*
 * Builds the canvases that hold the popups, from a table of rows. Register merges the fixed rows
 * with the later ones and leaves one factory per template id in the runtime's content; a factory
 * runs Build, which loads the layout of each row naming its template, wraps the instance in a
 * PopupDocument and passes it to the row's binder. The binder calls back into Node, Add and
 * AddButton to put its controls on the nodes. While the canvas lives, its PopupAnimations
 * component advances the animators of what is shown.
 */
#include "ui/screens/templates/PopupTemplates.h"

#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/CloneMap.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/WeakRef.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectTransform.h"
#include "ui/controls/BasicButtonUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/screens/templates/CharacterEventPopupView.h"
#include "ui/screens/templates/MapInteractionNoticeView.h"
#include "ui/screens/templates/PopupViews.h"
#include "ui/screens/templates/ToastsView.h"
#include "ui/screens/templates/TooltipsView.h"

#include <array>
#include <memory>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.popup_templates", Core::LogLevel::Error);
    return s_log;
}

// The popups, by template; each binder lives beside its controller's view.
constexpr std::array<PopupTemplates::Row, 8> kRows{{
    {PopupTemplates::kPopupTemplate, "ui/popups/SelectedItem.layout", &PopupViews::BindSelectedItem},
    {PopupTemplates::kPopupTemplate, "ui/popups/News.layout", &PopupViews::BindNews},
    {PopupTemplates::kPopupTemplate, "ui/popups/GenericMessage.layout", &PopupViews::BindGenericMessage},
    {PopupTemplates::kPopupTemplate, "ui/popups/MapInteractionNotice.layout", &MapInteractionNoticeView::Bind},
    {PopupTemplates::kPopupTemplate, CharacterEventPopupView::kDocument, &CharacterEventPopupView::Bind},
    // The tooltips point at what the screens and popups show.
    {PopupTemplates::kPopupTemplate, TooltipsView::kDocument, &TooltipsView::Bind},
    // Last: the toast banner draws over every popup.
    {PopupTemplates::kPopupTemplate, ToastsView::kDocument, &ToastsView::Bind},
    {PopupTemplates::kPromptTemplate, "ui/popups/Prompt.layout", &PopupViews::BindPrompt},
}};

} // namespace

// The lookup that Add and AddButton go through, and the place where an absent node is logged, so
// callers need no message of their own and just test for null. The key in the message is a view:
// its characters must outlive the document.
Engine::GameObject* PopupDocument::Node(std::string_view path) const
{
    std::string error;
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(m_root, path, &error);
    if (node == nullptr)
        Log().Error("popup {0}: {1}", m_key, error);
    return node;
}

Controls::BasicButtonUIControl* PopupDocument::AddButton(std::string_view path, std::string_view controllerId,
                                                         std::string_view element) const
{
    auto* control = Add<Controls::BasicButtonUIControl>(path, controllerId, element);
    // Owner is the node Add has just found, so the image is looked for on the button's own node,
    // not on a child.
    if (control != nullptr)
        control->SetTargetGraphic(control->Owner().GetComponent<Engine::Image>());
    return control;
}

// Joins the two parts with one dot and checks neither: "a" and "b" give "a.b", and two empty parts
// give a bare ".", which the reward list's row binder then replaces through SetId.
std::string PopupDocument::ElementId(std::string_view controllerId, std::string_view element)
{
    std::string id(controllerId);
    id += '.';
    id += element;
    return id;
}

// The fixed table alone; rows passed to Register as later rows are not in it.
std::span<const PopupTemplates::Row> PopupTemplates::Rows()
{
    return kRows;
}

void PopupTemplates::Register(Engine::Runtime& runtime)
{
    Register(runtime, {});
}

void PopupTemplates::Register(Engine::Runtime& runtime, std::span<const Row> laterRows)
{
    // Shared because the factories registered below run after this call has returned, and both
    // read the same list. The rows are copied, but not the characters their views point at: a
    // later row's document key must live as long as the factories.
    auto rows = std::make_shared<std::vector<Row>>();
    for (const Row& row : kRows)
    {
        // The toast row marks the place of the later rows, so it must stay in kRows exactly once:
        // without it they would never be inserted. With two later rows the list has ten: the six
        // before the toast, the two later ones as seventh and eighth, the toast ninth and the
        // prompt tenth.
        if (row.Document == ToastsView::kDocument)
            rows->insert(rows->end(), laterRows.begin(), laterRows.end());
        rows->push_back(row);
    }
    for (const std::string_view id : kTemplates)
        runtime.Content().Register(std::string(id),
                                   [id, rows](Engine::Runtime& engine) -> Engine::GameObject&
                                   { return Build(engine, id, *rows); });
}

namespace
{

// Steps the animators of a template's shown popups on game time each frame: the templates live outside every scene,
// so no scene's animation step reaches them. It looks for them each frame, so rows a list adds later step too;
// inactive popups are passed over without being searched.
class PopupAnimations final : public Engine::Component
{
public:
    // Gathers first and advances second, so the walk over the children is finished before a
    // notification can change them.
    void Update() override
    {
        std::vector<std::weak_ptr<Engine::Animator>> shown;
        for (const Engine::Animator* animator :
             Owner().GetComponentsInChildren<Engine::Animator>(Engine::IncludeInactive::No))
            shown.push_back(animator->Owner().GetComponentShared<Engine::Animator>());
        // Weak: a notification may take down another popup's objects while the frame steps.
        const double seconds = GetRuntime().DeltaTime();
        // Checked again at its turn: an animator stepped earlier in this loop may have destroyed
        // this one, so the lock fails, or hidden it, so it is no longer active. One that appears
        // during the loop waits for the next frame.
        for (const auto& weak : shown)
            if (const auto animator = weak.lock(); animator && animator->IsActiveAndEnabled())
                animator->Advance(seconds);
    }
};

} // namespace

Engine::GameObject& PopupTemplates::Build(Engine::Runtime& runtime, std::string_view templateId,
                                          std::span<const Row> rows)
{
    // No scene is given, so no scene steps this object; that is why the canvas carries
    // PopupAnimations.
    Engine::GameObject& canvas = runtime.CreateObject(std::string(templateId), nullptr);
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution({1080, 2340});
    scaler.SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
    canvas.AddComponent<Engine::GraphicRaycaster>();
    canvas.AddComponent<PopupAnimations>();
    if (runtime.App().ContentPath.empty()) // the engine's own tests run without a content folder
        return canvas;
    for (const Row& row : rows)
    {
        // The list holds the rows of both templates, so each build picks out its own and keeps
        // their order.
        if (row.TemplateId != templateId)
            continue;
        std::string error;
        const auto layout = Engine::LayoutContent::Load(runtime, row.Document, &error);
        if (layout == nullptr)
        {
            Log().Error("{0}: the popup is left out of {1}", error, templateId);
            continue;
        }
        // The document object lives for this pass of the loop only. A binder may keep the nodes
        // and controls it gets from it, but not the reference to the document.
        PopupDocument document(layout->Instantiate(runtime, &canvas.GetTransform()), row.Document);
        if (row.Bind != nullptr)
            row.Bind(document);
    }
    return canvas;
}

} // namespace Ruvadi::UI::Screens
