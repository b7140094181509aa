/*
 * Shows a popup for one item whenever a show-item event arrives, and hides it when the close
 * button is pressed. The event's item id yields the title and description keys and the icon path.
 * The elements live as long as the controller, so each event overwrites what the last one left.
 */
#include "ui/screens/SelectedItemPopupController.h"

#include "core/StaticCh.h"
#include "ui/framework/elements/ButtonElement.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/screens/PopupRecall.h"
#include "ui/screens/PopupUtils.h"

namespace Ruvadi::UI::Screens
{
namespace
{

namespace Elements = Framework;

std::string Controller()
{
    return SelectedItemPopupController::kId;
}

} // namespace

// Joins the parts with dots: item "sword" and field "Name" give "Vault.sword.Name".
std::string VaultTextKey(std::string_view itemId, std::string_view field)
{
    std::string key = "Vault.";
    key.append(itemId).append(".").append(field);
    return key;
}

SelectedItemPopupController::SelectedItemPopupController()
    : BaseController(kId),
      m_parent(Elements::MakeElement<Elements::RectElement>(std::string("rect_parent"), Controller(), false)),
      m_title(Elements::MakeElement<Elements::TextElement>(std::string("txt_title"), Controller(), std::string())),
      m_description(Elements::MakeElement<Elements::TextElement>(std::string("txt_desc"), Controller(), std::string())),
      m_icon(Elements::MakeElement<Elements::ImageElement>(std::string("img_icon"), Controller(), std::string(), 1.0F)),
      m_close(Elements::MakeElement<Elements::ButtonElement>(
          std::string("btn_close"), Controller(), std::string(), std::string(), [this] { OnClose(); },
          Elements::TextReferenceList()))
{
    // Subscribing comes last because OnMessage uses all the elements built above except the close
    // button.
    m_subscriptions = Core::StaticCh<Elements::EvtShowSelectedItem>::Subscribe(
        [this](const Elements::EvtShowSelectedItem& evt) { OnMessage(evt); });
}

SelectedItemPopupController::~SelectedItemPopupController()
{
    // The handler captures this, so the subscription must end before the members go.
    Dispose();
}

void SelectedItemPopupController::Dispose()
{
    m_subscriptions.Dispose();
}

Framework::FieldElementList SelectedItemPopupController::FieldElements() const
{
    return {m_parent, m_title, m_description, m_icon, m_close};
}

void SelectedItemPopupController::OnMessage(const Framework::EvtShowSelectedItem& evt)
{
    m_title->SetText(VaultTextKey(evt.ItemId, "Name"), {});
    m_description->SetText(VaultTextKey(evt.ItemId, "Description"), {});
    m_icon->SetImagePath(PopupUtils::GetRewardImagePath(evt.ItemId), {});
    // Shown only once the texts and icon are set, so the previous item's content does not appear.
    m_parent->SetActive(true, false);
}

void SelectedItemPopupController::OnClose()
{
    // The popup is hidden before the recall, so it is already inactive when RecallPopups runs.
    m_parent->SetActive(false, false);
    RecallPopups();
}

} // namespace Ruvadi::UI::Screens
