/*
 * Makes the seven elements of the sample's screen and turns what happens to them into lines for
 * the tell function. The constructor wires the lasting listeners; PlayBurst and AskSnapshot hand
 * over theirs with each call. All these lambdas capture the controller itself, so it has to
 * outlive whatever can still call them.
 */
#include "samples/ControlsSampleController.h"

#include "engine/Texture2D.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextInputElement.h"
#include "ui/framework/elements/VFXElement.h"
#include "ui/framework/text/TextManager.h"

#include <utility>

namespace Ruvadi::App
{

namespace Framework = UI::Framework;

// The scene gives its controls their ids through this same function, so element and control agree
// on the name: "OkButton" becomes "Sample_Controller.OkButton" on both sides.
std::string ControlsSampleController::FullId(const char* name)
{
    return std::string(kId) + "." + name;
}

// The placeholder lookup runs once, during construction, so it shows what the text lookup gives at
// that moment.
ControlsSampleController::ControlsSampleController(Tell tell)
    : BaseController(kId), m_tell(std::move(tell)),
      m_title(Framework::MakeElement<Framework::TextElement>(std::string(kTitle), std::string(kId),
                                                             std::string("UI.Sample.Title"))),
      m_ok(Framework::MakeElement<Framework::ButtonElement>(
          std::string(kOkButton), std::string(kId), std::string("UI.Sample.Ok"), std::string(),
          [this] { m_tell(FullId(kOkButton) + " Click"); }, Framework::TextReferenceList{})),
      m_hold(Framework::MakeElement<Framework::ButtonElement>(
          std::string(kHoldButton), std::string(kId), std::string("UI.Sample.Hold"), std::string(),
          [this] { m_tell(FullId(kHoldButton) + " Click"); }, Framework::TextReferenceList{})),
      // The input shows its placeholder as given: the controller resolves the key.
      m_name(Framework::MakeElement<Framework::TextInputElement>(
          std::string(kNameInput), std::string(kId), Framework::Text::TextManager::ShownText("UI.Sample.Name", {}))),
      m_panel(Framework::MakeElement<Framework::RectElement>(std::string(kPanel), std::string(kId), true)),
      m_camera(Framework::MakeElement<Framework::CameraElement>(std::string(kCamera), std::string(kId), true)),
      m_burst(Framework::MakeElement<Framework::VFXElement>(std::string(kBurst), std::string(kId)))
{
    // The press-and-hold button is held for its click: its record is not interactable and asks one second.
    m_hold->SetInteractable(false);
    m_hold->SetInteractionNeeded(1.0f);
    m_hold->SetButtonEventOnFingerDown([this] { m_tell(FullId(kHoldButton) + " FingerDown"); });
    m_hold->SetButtonEventOnFingerUp([this] { m_tell(FullId(kHoldButton) + " FingerUp"); });
    m_name->SetOnInputChangedListener([this](const std::string& text)
                                      { m_tell(FullId(kNameInput) + " \"" + text + "\""); });
}

Framework::FieldElementList ControlsSampleController::FieldElements() const
{
    // A new element field has to be added here too, or it is made but missing from the list.
    return {m_title, m_ok, m_hold, m_name, m_panel, m_camera, m_burst};
}

void ControlsSampleController::SetInputText(const std::string& text)
{
    m_name->SetInputText(text, {});
}

void ControlsSampleController::PlayBurst()
{
    // The end of the effect comes first in the arguments but last in time: the scene sets the
    // callback at 0.5 s of a 1 s burst, so at 0.025 s a frame they fall about 20 and 40 frames
    // after the start.
    m_burst->Play([this] { m_tell(FullId(kBurst) + " complete"); }, [this] { m_tell(FullId(kBurst) + " callback"); });
}

void ControlsSampleController::AskSnapshot()
{
    m_camera->OnRender(
        [this](std::shared_ptr<Engine::Texture2D> texture)
        {
            // A missing picture still gets a line, so a failed snapshot can be told from one never
            // answered.
            if (texture == nullptr)
            {
                m_tell(FullId(kCamera) + " snapshot none");
                return;
            }
            m_tell(FullId(kCamera) + " snapshot " + std::to_string(texture->Width()) + "x" +
                   std::to_string(texture->Height()));
        });
}

} // namespace Ruvadi::App
