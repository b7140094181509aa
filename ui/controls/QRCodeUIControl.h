#pragma once
// The view of a QR code element: the element's text encoded as a code by the QR manager, shown as a sprite over the
// whole code texture in the engine image on the control's object. The control owns the texture and the sprite it
// shows: a text is encoded only when it changed, the replaced code is released, and clean-up releases the last.
// Main thread only.
//
//     auto& code = object.AddComponent<QRCodeUIControl>();   // object with an Image
//     code.SetId("Friends_Controller.my_code");
//     code.Register(/*registerFromList*/ false);

#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"
#include "ui/controls/WorldUIControl.h"
#include "ui/framework/elements/QRCodeElement.h"

#include <memory>
#include <string>

namespace Ruvadi::UI::Controls
{

class QRCodeUIControl final : public WorldUIControl<Framework::QRCodeElementData>
{
public:
    static constexpr const char* kLogGroup = "ui.qr_code_ui_control";

    // Shows the code of the text; the same text as the code shown keeps that code.
    void SetQRCodeImage(const std::string& textToEncode);

    // The element's record (one shared object), null before the first.
    [[nodiscard]] const std::shared_ptr<Framework::QRCodeElementData>& Data() const { return _data; }
    [[nodiscard]] const std::shared_ptr<Engine::Sprite>& CodeSprite() const { return m_codeSprite; }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void Init() override;
    void OnNewElement() override;
    void OnElementData() override;
    // Releases the code shown (the image shows none afterwards).
    void OnCleanup() override;

private:
    void Render();

    std::shared_ptr<Framework::QRCodeElementData> _data;
    Engine::WeakRef<Engine::Image> _qrCodeImage;
    // The code shown and the text it holds.
    std::shared_ptr<Engine::Texture2D> m_codeTexture;
    std::shared_ptr<Engine::Sprite> m_codeSprite;
    std::string m_encodedText;
};

} // namespace Ruvadi::UI::Controls
