/*
 * Keeps the scan request as a lasting flag that StartScanning raises and StopScanning lowers, each
 * followed by a deferred notification.
 */
#include "ui/framework/elements/QRCodeScannerElement.h"

#include "core/LogGroup.h"

namespace Ruvadi::UI::Framework
{

const Core::LogGroup& QRCodeScannerElement::Log()
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create("ui.qr_code_scanner_element", Core::LogLevel::Error);
    return s_log;
}

QRCodeScannerElement::QRCodeScannerElement(ElementKey key, std::string id, std::string controllerId,
                                           QRCodeScannerElementData::ProcessedAction onQRCodeProcessed)
    : BaseElement(key, std::move(id), std::move(controllerId))
{
    // Id() supplies the id because the parameter was moved from above.
    _data = QRCodeScannerElementData(Id(), std::move(onQRCodeProcessed));
}

void QRCodeScannerElement::StartScanning()
{
    _data._isScanning = true;
    TriggerUpdateDeferred();
}

void QRCodeScannerElement::StopScanning()
{
    // Only the flag changes; the callback given at construction stays for the next start.
    _data._isScanning = false;
    TriggerUpdateDeferred();
}

} // namespace Ruvadi::UI::Framework
