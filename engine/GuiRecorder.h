#pragma once
// The immediate-mode GUI of the headless engine: what components draw in one GUI pass (boxes, labels, buttons,
// toggles and text fields with their rectangles, texts and tint), recorded in order. The runtime starts a new pass
// every frame after LateUpdate and calls OnGUI of every active component. A control reports the user's input in the
// pass that draws it; here the input is scripted for the next pass (press the button or toggle of a text, type into
// the n-th text field). A control drawn without a rectangle is laid out by the GUI (its area reads empty). Main thread
// only.
//
//     gui.PressNext("Refresh");            // the next pass's "Refresh" button reports a press
//     runtime.Tick();                      // the panel's OnGUI: if (gui.Button("Refresh")) Refresh();

#include "engine/Color.h"
#include "engine/Rect.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class GuiRecorder
{
public:
    enum class Kind
    {
        Box,
        Label,
        Button,
        Toggle,
        TextField,
        Texture, // a texture drawn stretched into the area; the text is its name
    };
    struct Element
    {
        Kind What = Kind::Box;
        Rect Area;
        std::string Text;
        Color Tint = Color::White();
        bool Value = false; // a toggle's state as drawn
        bool operator==(const Element&) const = default;
    };

    // Starts a pass: the elements of the last one go, and the input scripted for this pass applies.
    void BeginPass();
    void Box(Rect area, std::string text) { Add(Kind::Box, area, std::move(text)); }
    void Label(Rect area, std::string text) { Add(Kind::Label, area, std::move(text)); }
    void Label(std::string text) { Add(Kind::Label, {}, std::move(text)); }
    void DrawTexture(Rect area, std::string textureName) { Add(Kind::Texture, area, std::move(textureName)); }
    // True when the user pressed it in this pass.
    bool Button(Rect area, std::string text);
    bool Button(std::string text) { return Button({}, std::move(text)); }
    // The state after this pass's input: flipped when pressed.
    bool Toggle(Rect area, bool value, std::string text);
    bool Toggle(bool value, std::string text) { return Toggle({}, value, std::move(text)); }
    // The text after this pass's input.
    std::string TextField(Rect area, std::string text);
    std::string TextField(std::string text) { return TextField({}, std::move(text)); }

    // The tint of the controls drawn from now on (white at the start of every pass).
    [[nodiscard]] Color GetColor() const { return m_tint; }
    void SetColor(Color tint) { m_tint = tint; }

    // Scripted input of the next pass: each press is used once, by the first button or toggle with that text; a
    // typed text replaces the text of the text field at that index (0 for the pass's first field).
    void PressNext(std::string text) { m_nextPresses.push_back(std::move(text)); }
    void TypeNext(int fieldIndex, std::string text) { m_nextTyping.push_back({fieldIndex, std::move(text)}); }

    // The elements of the last pass, in drawing order.
    [[nodiscard]] const std::vector<Element>& Elements() const { return m_elements; }

private:
    struct Typing
    {
        int Field = 0;
        std::string Text;
    };
    void Add(Kind kind, Rect area, std::string text, bool value = false);
    bool TakePress(const std::string& text);

    std::vector<Element> m_elements;
    Color m_tint = Color::White();
    std::vector<std::string> m_presses;
    std::vector<Typing> m_typing;
    std::vector<std::string> m_nextPresses;
    std::vector<Typing> m_nextTyping;
    int m_fields = 0;
};

} // namespace Ruvadi::Engine
