/*
 * Builds the tutorial overlay in three stages: a canvas object, the layout document instantiated
 * under it, and the view controls attached to the document's nodes by path. Register only hands a
 * builder to the runtime's content, so nothing is made until the template is instantiated. Build
 * prepares the canvas first because that object is returned even when there is no document to fill
 * it. Bind then files the controls under the tutorial controller's id and, at its end, joins the
 * element control to the highlight layer and the arrow.
 */
#include "progression/tutorial/TutorialTemplate.h"

#include "core/LogGroup.h"
#include "engine/AssetTable.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/RectTransform.h"
#include "progression/tutorial/TutorialArrowFloatTween.h"
#include "progression/tutorial/TutorialController.h"
#include "progression/tutorial/TutorialUIControl.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicTextUIControl.h"
#include "ui/controls/RectUIControl.h"
#include "ui/framework/text/TextRider.h"
#include "ui/screens/templates/PopupTemplates.h"

#include <string>

namespace Ruvadi::Progression::Tutorial
{
namespace
{

namespace Controls = UI::Controls;

const Core::LogGroup& Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("tut.tutorial_template", Core::LogLevel::Error);
    return s_log;
}

// The dialogue's texts are text keys: a rider resolves them.
void KeyText(const UI::Screens::PopupDocument& document, const std::string& path, std::string_view element)
{
    // The document may lack the node, so the rider is added only when it is found.
    if (Engine::GameObject* node = document.Node(path))
        node->AddComponent<UI::Framework::Text::TextRider>();
    document.Add<Controls::BasicTextUIControl>(path, TutorialController::_controllerId, element);
}

// In each call the path finds the node in the layout and the last argument is the element id under
// the controller. Moving a node in the layout therefore means changing its path here, while its id
// can stay.
void Bind(const UI::Screens::PopupDocument& document)
{
    const std::string_view id = TutorialController::_controllerId;
    document.Add<Controls::RectUIControl>("tut_rect_parent", id, "tut_rect_parent");
    document.Add<Controls::RectUIControl>("tut_rect_parent/tut_input_blocker", id, "tut_input_blocker");
    document.AddButton("tut_rect_parent/tut_input_blocker/tut_input_blocker_btn", id, "tut_input_blocker_btn");
    document.Add<Controls::RectUIControl>("tut_rect_parent/tut_rect_dialogue", id, "tut_rect_dialogue");
    // Everything inside the dialogue box is addressed from this prefix, so moving the box in the
    // layout changes one string.
    const std::string box = "tut_rect_parent/tut_rect_dialogue/tut_img_dialoguebox";
    document.Add<Controls::BasicImageUIControl>(box, id, "tut_img_dialoguebox");
    document.Add<Controls::RectUIControl>(box + "/tut_rect_portrait_dialogue", id, "tut_rect_portrait_dialogue");
    document.Add<Controls::BasicImageUIControl>(box + "/tut_rect_portrait_dialogue/tut_img_dialogue_portrait", id,
                                                "tut_img_dialogue_portrait");
    KeyText(document, box + "/tut_rect_portrait_dialogue/tut_txt_dialogue_speaker", "tut_txt_dialogue_speaker");
    document.Add<Controls::RectUIControl>(box + "/tut_rect_simple_dialogue", id, "tut_rect_simple_dialogue");
    KeyText(document, box + "/tut_txt_dialogue_body", "tut_txt_dialogue_body");
    document.Add<Controls::BasicImageUIControl>(box + "/tut_btn_dialogue_next_bg", id, "tut_btn_dialogue_next_bg");
    document.AddButton(box + "/tut_btn_dialogue_next_bg/tut_btn_dialogue_next", id, "tut_btn_dialogue_next");

    // The result is kept because this control needs other nodes of the document as well. It can be
    // null, in which case the wiring below has nothing to attach to.
    auto* element = document.Add<TutorialUIControl>("tut_rect_parent/tut_element", id, "tut_element");
    Engine::GameObject* arrow = document.Node("tut_rect_parent/tut_arrow");
    Engine::GameObject* layer = document.Node("tut_rect_parent/tut_highlight");
    if (element == nullptr)
        return;
    element->SetHighlightParent(layer);
    // The float tween is a component added here, not part of the layout. Without an arrow node the
    // control has no arrow, and PlaceArrow then only writes a trace.
    if (arrow != nullptr)
        element->SetArrow(arrow, &arrow->AddComponent<TutorialArrowFloatTween>());
}

} // namespace

void TutorialTemplate::Register(Engine::Runtime& runtime)
{
    // The lambda captures nothing and builds in the runtime it is called with, so it holds no
    // reference to the one registered here.
    runtime.Content().Register(std::string(kTemplate),
                               [](Engine::Runtime& engine) -> Engine::GameObject& { return Build(engine); });
}

Engine::GameObject& TutorialTemplate::Build(Engine::Runtime& runtime)
{
    Engine::GameObject& canvasObject = runtime.CreateObject(std::string(kTemplate), nullptr);
    canvasObject.AddComponent<Engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    auto& scaler = canvasObject.AddComponent<Engine::CanvasScaler>();
    scaler.SetScaleMode(Engine::ScaleMode::ScaleWithScreenSize);
    (void)scaler.SetReferenceResolution({1080, 2340});
    scaler.SetScreenMatchMode(Engine::ScreenMatchMode::Expand);
    canvasObject.AddComponent<Engine::GraphicRaycaster>();
    if (runtime.App().ContentPath.empty()) // the engine's own tests run without a content folder
        return canvasObject;
    std::string error;
    const auto layout = Engine::LayoutContent::Load(runtime, kDocument, &error);
    // The caller still gets a valid object: the failure is logged with the loader's text, and no
    // control is bound.
    if (layout == nullptr)
    {
        Log().Error("{0}: the tutorial overlay has no document", error);
        return canvasObject;
    }
    const UI::Screens::PopupDocument document(layout->Instantiate(runtime, &canvasObject.GetTransform()), kDocument);
    Bind(document);
    return canvasObject;
}

} // namespace Ruvadi::Progression::Tutorial
