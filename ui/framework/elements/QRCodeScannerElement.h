#pragma once
// The model side of a QR code scanner: whether the device camera scans, and the callback that receives each decoded
// text. Made by MakeElement; main thread only (the control decodes on a scan thread and hands the text back on the
// main thread).

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <functional>
#include <string>
#include <utility>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

struct QRCodeScannerElementData : IElementData
{
    using ProcessedAction = std::function<void(const std::string&)>;

    QRCodeScannerElementData() = default;
    QRCodeScannerElementData(std::string elementId, ProcessedAction onQRCodeProcessed)
        : _elementId(std::move(elementId)), _onQRCodeProcessed(std::move(onQRCodeProcessed))
    {
    }

    std::string _elementId;
    bool _isScanning = false;
    ProcessedAction _onQRCodeProcessed; // receives the decoded text
};

class IQRCodeScannerElement
{
public:
    virtual ~IQRCodeScannerElement() = default;

    [[nodiscard]] virtual QRCodeScannerElementData Data() const = 0;
    virtual void StartScanning() = 0;
    virtual void StopScanning() = 0;
};

class QRCodeScannerElement final : public BaseElement<QRCodeScannerElementData>, public IQRCodeScannerElement
{
public:
    QRCodeScannerElement(ElementKey key, std::string id, std::string controllerId,
                         QRCodeScannerElementData::ProcessedAction onQRCodeProcessed);

    [[nodiscard]] QRCodeScannerElementData Data() const override { return GetData(); }
    void StartScanning() override;
    void StopScanning() override;

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::UI::Framework
