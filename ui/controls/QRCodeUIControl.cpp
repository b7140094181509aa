/*
 * Turns the element's text into a sprite on the object's image. Both element callbacks take the
 * record and go through Render, which needs the image found in Init and then sets the object's
 * active state. SetQRCodeImage keeps sprite, texture and encoded text in step, so that OnCleanup
 * can drop them together.
 */
#include "ui/controls/QRCodeUIControl.h"

#include "boot/services/IQRCodeManager.h"
#include "core/LogGroup.h"
#include "core/Singleton.h"
#include "engine/GameObject.h"

#include <utility>

namespace Ruvadi::UI::Controls
{

const Core::LogGroup& QRCodeUIControl::Log() const
{
    static const Core::LogGroup& s_log = Core::LogGroup::Create(kLogGroup, Core::LogLevel::Error);
    return s_log;
}

void QRCodeUIControl::Init()
{
    _qrCodeImage = Engine::MakeWeakRef(Owner().GetComponent<Engine::Image>());
}

void QRCodeUIControl::OnNewElement()
{
    if (Element() == nullptr)
        return;
    _data = Element()->GetData();
    Render();
}

void QRCodeUIControl::OnElementData()
{
    if (Element() == nullptr)
        return;
    _data = Element()->GetData();
    Render();
}

void QRCodeUIControl::Render()
{
    if (!_qrCodeImage.IsAlive())
    {
        Log().Error("QR Code UI Control exists, but has no type Image");
        return;
    }
    if (_data == nullptr)
        return;
    // An empty text leaves the image as it is; the active state below is applied either way, also
    // after a failed encoding.
    if (!_data->_textToEncode.empty())
        SetQRCodeImage(_data->_textToEncode);
    Owner().SetActive(_data->_isActive);
}

void QRCodeUIControl::SetQRCodeImage(const std::string& textToEncode)
{
    Engine::Image* image = _qrCodeImage.Get();
    if (image == nullptr)
        return;
    // Same text: no new encoding, but the sprite is set again in case the image was given another
    // one meanwhile.
    if (m_codeSprite != nullptr && textToEncode == m_encodedText)
    {
        image->SetSprite(m_codeSprite.get());
        return;
    }
    auto* qr = Core::Singleton<Boot::Services::IQRCodeManager>::Get(); // none: no code can be made, the image stays
    // This exit and the next leave m_encodedText alone, so the next record tries the text again.
    if (qr == nullptr)
    {
        Log().Error("QR code for element with id {0} not made: no QR code manager", Id());
        return;
    }
    std::shared_ptr<Engine::Texture2D> texture = qr->GenerateQRCode(textToEncode);
    if (texture == nullptr)
    {
        Log().Error("QR code for element with id {0} not made: the text cannot be encoded ({1} bytes)", Id(),
                    textToEncode.size());
        return;
    }
    std::shared_ptr<Engine::Sprite> sprite = Engine::Sprite::FromTexture(textToEncode, texture);
    // The image gets a raw pointer, so the new sprite is set before the old one is released.
    image->SetSprite(sprite.get());
    // The code shown before goes now that nothing shows it.
    m_codeSprite = std::move(sprite);
    m_codeTexture = std::move(texture);
    m_encodedText = textToEncode;
}

void QRCodeUIControl::OnCleanup()
{
    // Must come before the resets, and a sprite that is not this control's own stays on the image.
    if (Engine::Image* image = _qrCodeImage.Get();
        image != nullptr && m_codeSprite != nullptr && image->GetSprite() == m_codeSprite.get())
        image->SetSprite(nullptr);
    m_codeSprite.reset();
    m_codeTexture.reset();
    m_encodedText.clear();
}

} // namespace Ruvadi::UI::Controls
