#pragma once
// The player-message popup: a short message with an optional icon that fades in and out on its own (there is no
// button). The popup manager raises it with EvtShowGenericPlayerMessage, for a control that was touched while
// disabled with a message; when the fade ends it hides and hands the popup sequence back (RecallPopups). An empty
// icon path keeps the icon shown last. The one instance is made by the UI manager from the app's controller table.
// Main thread.

#include "core/ChList.h"
#include "ui/framework/api/EvtShowGenericPlayerMessage.h"
#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <memory>

namespace Ruvadi::UI::Framework
{
class ImageElement;
class RectElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens
{

class GenericPlayerMessagePopupController final : public Framework::BaseController
{
public:
    static constexpr const char* kId = "Generic_Player_Message_Controller";

    GenericPlayerMessagePopupController();
    ~GenericPlayerMessagePopupController() override;
    GenericPlayerMessagePopupController(const GenericPlayerMessagePopupController&) = delete;
    GenericPlayerMessagePopupController& operator=(const GenericPlayerMessagePopupController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;
    void Dispose();

    [[nodiscard]] Framework::RectElement& Parent() const { return *m_parent; }
    [[nodiscard]] Framework::TextElement& Body() const { return *m_body; }
    [[nodiscard]] Framework::ImageElement& Icon() const { return *m_icon; }
    [[nodiscard]] Framework::TweenElement& Fade() const { return *m_fade; }

private:
    void OnMessage(const Framework::EvtShowGenericPlayerMessage& evt);
    void OnTweenFinish();

    std::shared_ptr<Framework::RectElement> m_parent;
    std::shared_ptr<Framework::TextElement> m_body;
    std::shared_ptr<Framework::ImageElement> m_icon;
    std::shared_ptr<Framework::TweenElement> m_fade;
    Core::ChList m_subscriptions;
};

inline constexpr Framework::ControllerRegistrar kGenericPlayerMessagePopupControllerRow =
    Framework::ControllerRegistrar::Of<GenericPlayerMessagePopupController>(
        "Ruvadi.UI.GenericPlayerMessagePopupController");

} // namespace Ruvadi::UI::Screens
