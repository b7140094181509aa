#include "samples/ControlsPicturesScene.h"

#include "engine/Color.h"
#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "samples/ControlsPicturesController.h"
#include "samples/ControlsSampleScene.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/controls/BasicRawImageUIControl.h"
#include "ui/controls/CustomAngleFilledImageUIControl.h"
#include "ui/controls/QRCodeScannerUIControl.h"
#include "ui/controls/QRCodeUIControl.h"

namespace Ruvadi::App
{
namespace
{

// A control of the element NAME on the node of the same name, or null without that node. An image control is the
// node's graphic itself, drawn in the colour given until its picture comes, and takes no touches.
template <typename Control> Control* AddControl(Engine::GameObject& document, const char* name, Engine::Color color)
{
    Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, name);
    if (node == nullptr)
        return nullptr;
    auto& control = node->AddComponent<Control>();
    control.Engine::Graphic::SetColor(color);
    control.SetRaycastTarget(false);
    control.SetId(ControlsPicturesController::FullId(name));
    return &control;
}

} // namespace

void ControlsPicturesScene::AddControls(Engine::GameObject& document)
{
    const Engine::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    (void)AddControl<UI::Controls::BasicImageUIControl>(document, ControlsPicturesController::kBadge, white);
    (void)AddControl<UI::Controls::BasicImageUIControl>(document, ControlsPicturesController::kMissing, white);
    (void)AddControl<UI::Controls::BasicImageUIControl>(document, ControlsPicturesController::kPortrait, white);
    if (auto* arc = AddControl<UI::Controls::CustomAngleFilledImageUIControl>(
            document, ControlsPicturesController::kArc, kArcColor))
    {
        arc->SetType(Engine::Image::Type::Filled);
        arc->SetFillMethod(Engine::Image::FillMethod::Radial360);
        arc->SetFillAngles(kArcStartAngle, kArcEndAngle);
    }
    (void)AddControl<UI::Controls::BasicRawImageUIControl>(document, ControlsPicturesController::kBackdrop, white);
    // The code and the scanner are views beside the node's own image and raw image.
    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsPicturesController::kCode))
        node->AddComponent<UI::Controls::QRCodeUIControl>().SetId(
            ControlsPicturesController::FullId(ControlsPicturesController::kCode));
    if (Engine::GameObject* node = Engine::LayoutPaths::FindObject(document, ControlsPicturesController::kScanner))
        node->AddComponent<UI::Controls::QRCodeScannerUIControl>().SetId(
            ControlsPicturesController::FullId(ControlsPicturesController::kScanner));
}

void ControlsPicturesScene::Register(Engine::Runtime& runtime)
{
    ControlsSampleScene::RegisterDocumentScene(runtime, kScene, kDocument, &AddControls);
}

} // namespace Ruvadi::App
