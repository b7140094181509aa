/*
 * Creates the shared record once and then edits it in place, so a notification concerns an object
 * that readers may already hold.
 */
#include "ui/framework/elements/QRCodeElement.h"

#include "core/LogGroup.h"

namespace Ruvadi::UI::Framework
{

const Core::LogGroup& QRCodeElement::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.qr_code_element", Core::LogLevel::Error);
    return s_log;
}

QRCodeElement::QRCodeElement(ElementKey key, std::string id, std::string controllerId, std::string textToEncode)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    // Visible and both setters dereference _data without a null check, so the record must exist
    // from here on.
    _data = std::make_shared<QRCodeElementData>(Id(), std::move(textToEncode));
}

void QRCodeElement::SetActive(bool active)
{
    _data->_isActive = active;
    TriggerUpdateDeferred();
}

void QRCodeElement::SetTextToEncode(std::string textToEncode)
{
    _data->_textToEncode = std::move(textToEncode);
    TriggerUpdateDeferred();
}

} // namespace Ruvadi::UI::Framework
