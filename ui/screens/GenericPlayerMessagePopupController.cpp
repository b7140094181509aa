/*
 * Runs one popup from a channel event to the end of its fade. The constructor subscribes
 * OnMessage, which fills the elements, shows the parent and starts the tween with OnTweenFinish as
 * its end callback. That callback is the only path here that hides the parent, so each shown
 * message depends on the sequence reaching its end.
 */
#include "ui/screens/GenericPlayerMessagePopupController.h"

#include "core/StaticCh.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/screens/PopupRecall.h"

#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;

std::string Controller()
{
    return GenericPlayerMessagePopupController::kId;
}

} // namespace

GenericPlayerMessagePopupController::GenericPlayerMessagePopupController()
    : BaseController(kId),
      m_parent(Elements::MakeElement<Elements::RectElement>(std::string("rect_parent"), Controller(), false)),
      m_body(Elements::MakeElement<Elements::TextElement>(std::string("txt_body"), Controller(), std::string())),
      m_icon(Elements::MakeElement<Elements::ImageElement>(std::string("img_icon"), Controller(), std::string(), 1.0F)),
      m_fade(Elements::MakeElement<Elements::TweenElement>(std::string("tween_fade"), Controller(),
                                                           std::function<void()>(), nullptr))
{
    // The handler captures a bare this, so the subscription must not outlive the object; the
    // destructor drops it through Dispose.
    m_subscriptions = Core::StaticCh<Elements::EvtShowGenericPlayerMessage>::Subscribe(
        [this](const Elements::EvtShowGenericPlayerMessage& evt) { OnMessage(evt); });
}

GenericPlayerMessagePopupController::~GenericPlayerMessagePopupController()
{
    Dispose();
}

void GenericPlayerMessagePopupController::Dispose()
{
    m_subscriptions.Dispose();
}

Framework::FieldElementList GenericPlayerMessagePopupController::FieldElements() const
{
    return {m_parent, m_body, m_icon, m_fade};
}

void GenericPlayerMessagePopupController::OnMessage(const Framework::EvtShowGenericPlayerMessage& evt)
{
    // Text and icon are set before the parent is activated, so a hidden popup appears with its new
    // content already in place.
    m_body->SetText(evt.Message, {});
    if (!evt.IconPath.empty())
        m_icon->SetImagePath(evt.IconPath, {});
    m_parent->SetActive(true, false);
    m_fade->Setup();
    m_fade->StartSequence([this] { OnTweenFinish(); });
}

void GenericPlayerMessagePopupController::OnTweenFinish()
{
    // The popup is hidden and its tween reset before RecallPopups, so this popup is finished when
    // the sequence goes on.
    m_parent->SetActive(false, false);
    m_fade->ResetSequence();
    RecallPopups();
}

} // namespace Ruvadi::UI::Screens
