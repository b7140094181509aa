#pragma once
// The view of a text element: puts the element's text into the text display on its object, through the object's
// text rider as a text key with its references when there is one, else as the literal text, and follows the
// record's colour (the zero colour included: it makes the text transparent), font style and font material. The
// material is loaded from content by key and set when the load has finished; a failed load leaves the text's own.
// Registered by the scene root; main thread only.
//
//     auto& title = object.AddComponent<BasicTextUIControl>();   // beside a Text and, optionally, a TextRider
//     title.SetId("Store_Controller.txt_title");
//     title.Register(/*registerFromList*/ false);

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/Text.h"
#include "ui/controls/BoundUIControl.h"
#include "ui/framework/elements/TextElement.h"
#include "ui/framework/elements/TextReferenceList.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ruvadi::UI::Framework::Text
{
class TextRider;
}

namespace Ruvadi::UI::Controls
{

class BasicTextUIControl final : public BoundUIControl<Engine::Component, Framework::TextElementData,
                                                       BoundControlTraits{.Channels = kCharacterInfo}>
{
public:
    static constexpr const char* kLogGroup = "ui.text_ui_control";

    // With a rider, str is a text key resolved with the references; otherwise it is shown as it is.
    void SetText(const std::string& str, const Framework::TextReferenceList& references);
    void SetColor(Engine::Color color);
    void SetStyle(Engine::FontStyles fontStyle);
    // Loads the font material of the key and sets it once loaded; an empty key loads nothing.
    void SetMaterial(const std::string& materialId);

    // A copy for a copy of the object: the template's id and control type (the display and rider it finds, the
    // record and the material loads are running state).
    [[nodiscard]] std::shared_ptr<Engine::Component> Clone() const override { return NewCopy<BasicTextUIControl>(); }

protected:
    [[nodiscard]] const Core::LogGroup& Log() const override;
    void FindComponents() override;
    void Render(const Framework::TextElementData& r) override;

private:
    [[nodiscard]] Engine::Text* Display();

    Engine::WeakRef<Engine::Text> _text;
    Engine::WeakRef<Framework::Text::TextRider> _rider;
    // Counts the material loads started; a completion applies only when it belongs to the latest.
    std::uint64_t m_materialRequest = 0;
};

} // namespace Ruvadi::UI::Controls
