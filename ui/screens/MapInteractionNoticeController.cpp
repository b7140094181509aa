/*
 * Turns each notice event into one filled banner and one run of the fade. OnMapInteractionNotice
 * picks the layout, sets the texts and the icon, activates the parent and restarts the tween,
 * whose end callback is OnClose. The elements are reused from notice to notice, so each step must
 * switch off what an earlier notice may have left on.
 */
#include "ui/screens/MapInteractionNoticeController.h"

#include "core/StaticCh.h"
#include "ui/framework/api/EvtShowMapInteractionNotice.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TweenElement.h"

#include <functional>
#include <string>

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;

std::shared_ptr<Elements::TextElement> Text(const char* id)
{
    return Elements::MakeElement<Elements::TextElement>(
        std::string(id), std::string(MapInteractionNoticeController::kId), std::string());
}

std::shared_ptr<Elements::ImageElement> Icon(const char* id)
{
    return Elements::MakeElement<Elements::ImageElement>(
        std::string(id), std::string(MapInteractionNoticeController::kId), std::string(), 1.0F);
}

} // namespace

MapInteractionNoticeController::MapInteractionNoticeController()
    : BaseController(kId),
      m_rectParent(Elements::MakeElement<Elements::RectElement>(std::string("rect_parent"), std::string(kId), false)),
      m_header(Text("txt_header")), m_headerFull(Text("txt_header_full")), m_body(Text("txt_body")),
      m_defaultIcon(Icon("img_default_icon")), m_questIcon(Icon("img_quest_icon")),
      m_fade(Elements::MakeElement<Elements::TweenElement>(std::string("tween_fade"), std::string(kId),
                                                           std::function<void()>{}, nullptr))
{
    // The handler captures a bare this; Dispose, run by the destructor at the latest, must drop
    // the subscription before the object goes.
    m_subscriptions = Core::StaticCh<Elements::EvtShowMapInteractionNotice>::Subscribe(
        [this](const Elements::EvtShowMapInteractionNotice& notice) { OnMapInteractionNotice(notice); });
}

MapInteractionNoticeController::~MapInteractionNoticeController()
{
    Dispose();
}

Framework::FieldElementList MapInteractionNoticeController::FieldElements() const
{
    return {m_rectParent, m_header, m_headerFull, m_body, m_defaultIcon, m_questIcon, m_fade};
}

void MapInteractionNoticeController::Dispose()
{
    m_subscriptions.Dispose();
}

void MapInteractionNoticeController::OnMapInteractionNotice(const Framework::EvtShowMapInteractionNotice& notice)
{
    // MOVE_CLOSER is the one type with the single full-width header; every other type takes the
    // header and body pair.
    const bool twoLines = notice.InteractionType != Framework::MapInteractionType::MOVE_CLOSER;
    // Both headers are set on every notice, so a change of layout cannot leave the two showing
    // together.
    m_header->SetActive(twoLines);
    m_headerFull->SetActive(!twoLines);
    if (twoLines)
    {
        m_header->SetText(notice.HeaderText, {});
        m_body->SetText(notice.BodyText, {});
        // An empty text keeps the key a text control already shows: without this a notice with no body would
        // show the body of the notice before it.
        m_body->SetActive(!notice.BodyText.empty());
    }
    else
    {
        // The body may still be on from an earlier two-line notice, so it is switched off here;
        // its old text stays but is not seen.
        m_body->SetActive(false);
        m_headerFull->SetText(notice.HeaderText, {});
    }
    SetIcon(notice.InteractionType);
    EnableRect(true);
    // A notice while one is fading plays the fade again from its start.
    m_fade->ResetSequence();
    // The order is reset, set up, start: the reset ends the earlier run before the new end
    // callback is handed over.
    m_fade->Setup();
    m_fade->StartSequence([this] { OnClose(); });
}

void MapInteractionNoticeController::OnClose()
{
    EnableRect(false);
    m_fade->ResetSequence();
}

// Clears both icons first, so at most one is on afterwards. A type that matches neither branch
// leaves the banner without an icon.
void MapInteractionNoticeController::SetIcon(Framework::MapInteractionType type)
{
    TurnOffAllIcons();
    if (type == Framework::MapInteractionType::DEFAULT)
        m_defaultIcon->SetActive(true);
    else if (type == Framework::MapInteractionType::QUEST_LIST_FULL)
        m_questIcon->SetActive(true);
}

// Switches only the parent; the headers, body and icons keep their own active states until the
// next notice sets them.
void MapInteractionNoticeController::EnableRect(bool enable)
{
    m_rectParent->SetActive(enable, false);
}

void MapInteractionNoticeController::TurnOffAllIcons()
{
    m_defaultIcon->SetActive(false);
    m_questIcon->SetActive(false);
}

} // namespace Ruvadi::UI::Screens
