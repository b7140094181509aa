#pragma once
// The controls sample's screen controller "Sample_Controller" (--controls-sample): the elements its screen's controls
// bind to (a title, a button, a press-and-hold button, a name input, a panel, a camera and an effect), each listener
// of the feature side told to the sample's lines through the tell function it is made with. Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class CameraElement;
class RectElement;
class TextElement;
class TextInputElement;
class VFXElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::App
{

class ControlsSampleController final : public UI::Framework::BaseController
{
public:
    static constexpr const char* kId = "Sample_Controller";
    static constexpr const char* kTitle = "Title";
    static constexpr const char* kOkButton = "OkButton";
    static constexpr const char* kHoldButton = "HoldButton";
    static constexpr const char* kNameInput = "NameInput";
    static constexpr const char* kPanel = "Panel";
    static constexpr const char* kCamera = "Camera";
    static constexpr const char* kBurst = "Burst";

    // What the listeners say ("Sample_Controller.OkButton Click"); the sample prefixes the frame.
    using Tell = std::function<void(const std::string&)>;

    explicit ControlsSampleController(Tell tell);

    [[nodiscard]] UI::Framework::FieldElementList FieldElements() const;

    // The steps of the sample's script that the feature side takes.
    void SetInputText(const std::string& text);
    void PlayBurst();
    void AskSnapshot();

    [[nodiscard]] UI::Framework::ButtonElement& OkButton() const { return *m_ok; }
    [[nodiscard]] UI::Framework::ButtonElement& HoldButton() const { return *m_hold; }
    [[nodiscard]] UI::Framework::TextInputElement& NameInput() const { return *m_name; }
    [[nodiscard]] UI::Framework::CameraElement& Camera() const { return *m_camera; }

    // "Sample_Controller.NAME".
    [[nodiscard]] static std::string FullId(const char* name);

private:
    Tell m_tell;
    std::shared_ptr<UI::Framework::TextElement> m_title;
    std::shared_ptr<UI::Framework::ButtonElement> m_ok;
    std::shared_ptr<UI::Framework::ButtonElement> m_hold;
    std::shared_ptr<UI::Framework::TextInputElement> m_name;
    std::shared_ptr<UI::Framework::RectElement> m_panel;
    std::shared_ptr<UI::Framework::CameraElement> m_camera;
    std::shared_ptr<UI::Framework::VFXElement> m_burst;
};

} // namespace Ruvadi::App
