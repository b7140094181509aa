#pragma once
// The model side of a QR code display: the text shown as a code. Its record is one shared object: the element and
// every reader see the same instance, so a control holding it sees later changes before it is notified. Made by
// MakeElement; main thread only.

#include "ui/framework/api/IElementData.h"
#include "ui/framework/elements/BaseElement.h"

#include <memory>
#include <string>
#include <utility>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{

struct QRCodeElementData : IElementData
{
    static constexpr bool kHeldByReference = true;

    QRCodeElementData(std::string elementId, std::string textToEncode)
        : _elementId(std::move(elementId)), _textToEncode(std::move(textToEncode))
    {
    }

    [[nodiscard]] const std::string& ElementId() const { return _elementId; }

    std::string _elementId;
    bool _isActive = true;
    std::string _textToEncode;
};

class IQRCodeElement
{
public:
    virtual ~IQRCodeElement() = default;

    [[nodiscard]] virtual bool Visible() const = 0;
    // The shared record itself.
    [[nodiscard]] virtual std::shared_ptr<QRCodeElementData> Data() const = 0;
    virtual void SetActive(bool active) = 0;
    virtual void SetTextToEncode(std::string textToEncode) = 0;
};

class QRCodeElement final : public BaseElement<QRCodeElementData>, public IQRCodeElement
{
public:
    static constexpr const char* DEFAULT_TEXT_TO_ENCODE = "";

    QRCodeElement(ElementKey key, std::string id, std::string controllerId,
                  std::string textToEncode = DEFAULT_TEXT_TO_ENCODE);

    [[nodiscard]] bool Visible() const override { return _data->_isActive; }
    [[nodiscard]] std::shared_ptr<QRCodeElementData> Data() const override { return _data; }
    void SetActive(bool active) override;
    void SetTextToEncode(std::string textToEncode) override;

    [[nodiscard]] static const Core::LogGroup& Log();
};

} // namespace Ruvadi::UI::Framework
