#pragma once
// A text input field: its text (UTF-8), a text graphic that shows it (masked for passwords) and a placeholder shown
// while it is empty, a character limit in UTF-16 code units that never splits a surrogate pair (0: none), a content
// type (standard, integer, decimal, alphanumeric, name, e-mail, password), single or multiple lines, read-only,
// value-changed, end-edit and submit events, and a per-character check. A tap focuses it; while focused it takes
// the frame's typed text, backspace and return from the input; the caret stays at the end. Main thread only.

#include "engine/WeakRef.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <string>

namespace Ruvadi::Engine
{

class InputField : public Selectable, public IPointerClickHandler, public IUpdateSelectedHandler
{
public:
    enum class ContentType
    {
        Standard = 0,
        IntegerNumber = 1,
        DecimalNumber = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
        Password = 6,
    };
    enum class LineType
    {
        SingleLine = 0,
        MultiLineSubmit = 1,
        MultiLineNewline = 2,
    };
    // Returns the character to insert, or 0 to refuse it.
    using CharacterCheck = std::function<char32_t(const std::u32string& text, std::size_t position, char32_t added)>;

    [[nodiscard]] std::string GetText() const;
    // Cut to the character limit (never inside a surrogate pair); notifies when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    [[nodiscard]] Text* TextComponent() const { return m_text.Get(); }
    void SetTextComponent(Text* text);
    [[nodiscard]] Graphic* Placeholder() const { return m_placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    [[nodiscard]] int CharacterLimit() const { return m_limit; }
    void SetCharacterLimit(int utf16Units);
    [[nodiscard]] ContentType GetContentType() const { return m_contentType; }
    void SetContentType(ContentType type);
    [[nodiscard]] LineType GetLineType() const { return m_lineType; }
    void SetLineType(LineType type) { m_lineType = type; }
    [[nodiscard]] bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    void SetCharacterCheck(CharacterCheck check) { m_check = std::move(check); }
    [[nodiscard]] bool IsFocused() const { return m_focused; }
    // Code points before the caret (always the end).
    [[nodiscard]] std::size_t CaretPosition() const { return m_value.size(); }
    // The text the text graphic shows ('*' per code point for a password).
    [[nodiscard]] std::string DisplayedText() const;

    [[nodiscard]] UiEvent<const std::string&>& OnValueChanged() { return m_onValueChanged; }
    [[nodiscard]] UiEvent<const std::string&>& OnEndEdit() { return m_onEndEdit; }
    [[nodiscard]] UiEvent<const std::string&>& OnSubmit() { return m_onSubmit; }

    void ActivateInputField();
    void DeactivateInputField();
    // Adds one typed character as the input would (checked, limited); backspace is U+0008, return U+000A.
    void Type(char32_t character);

    void OnPointerClick(PointerEventData& data) override;
    void OnUpdateSelected() override;
    void OnDeselect() override;

private:
    [[nodiscard]] char32_t Validate(char32_t c) const;
    void Changed(bool notify);
    void Refresh();

    std::u32string m_value;
    WeakRef<Text> m_text;
    WeakRef<Graphic> m_placeholder;
    int m_limit = 0;
    ContentType m_contentType = ContentType::Standard;
    LineType m_lineType = LineType::SingleLine;
    bool m_readOnly = false;
    bool m_focused = false;
    CharacterCheck m_check;
    UiEvent<const std::string&> m_onValueChanged;
    UiEvent<const std::string&> m_onEndEdit;
    UiEvent<const std::string&> m_onSubmit;
};

} // namespace Ruvadi::Engine
