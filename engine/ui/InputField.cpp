/*
 * Keeps the typed value as whole code points and edits it at its end. OnUpdateSelected feeds
 * keyboard input to Type, which handles backspace and line ends itself and sends the rest through
 * Validate and the limit. Edits finish in Changed, which refreshes the text and placeholder before
 * it tells listeners. Focus gates the keyboard: ActivateInputField sets it, and a submit or
 * deselect clears it and raises the end-edit event. Callers see UTF-8, while the limit counts
 * UTF-16 units.
 */
#include "engine/ui/InputField.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputState.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf.h"

#include <algorithm>

namespace Ruvadi::Engine
{
namespace
{

constexpr char32_t kBackspace = 0x08;

bool IsAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char32_t c)
{
    return c >= '0' && c <= '9';
}

// The longest prefix whose UTF-16 length fits the limit: whole code points only.
std::u32string Limited(std::u32string text, int limit)
{
    if (limit <= 0)
        return text;
    // A code point above U+FFFF counts as two units, so with limit 3 two letters and an emoji keep
    // just the letters: 2 + 2 exceeds 3.
    std::size_t units = 0;
    std::size_t keep = 0;
    while (keep < text.size() && units + Utf16Units(text[keep]) <= static_cast<std::size_t>(limit))
        units += Utf16Units(text[keep++]);
    text.resize(keep);
    return text;
}

} // namespace

std::string InputField::GetText() const
{
    return EncodeUtf8(m_value);
}

void InputField::SetText(std::string text)
{
    // Compared after limiting: with limit 3 and value abc, setting abcd notifies nobody.
    const std::u32string before = m_value;
    m_value = Limited(DecodeUtf8(text), m_limit);
    Changed(m_value != before);
}

void InputField::SetTextWithoutNotify(std::string text)
{
    m_value = Limited(DecodeUtf8(text), m_limit);
    Changed(false);
}

void InputField::SetTextComponent(Text* text)
{
    m_text = MakeWeakRef(text);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder)
{
    m_placeholder = MakeWeakRef(placeholder);
    Refresh();
}

void InputField::SetCharacterLimit(int utf16Units)
{
    // Zero, also the result of a negative argument, means no limit.
    m_limit = std::max(0, utf16Units);
    const std::u32string before = m_value;
    m_value = Limited(m_value, m_limit);
    Changed(m_value != before);
}

void InputField::SetContentType(ContentType type)
{
    m_contentType = type;
    // These types force a single line; going back to Standard leaves the line type as it is.
    if (type == ContentType::Password || type == ContentType::IntegerNumber || type == ContentType::DecimalNumber ||
        type == ContentType::Alphanumeric || type == ContentType::EmailAddress || type == ContentType::Name)
        m_lineType = LineType::SingleLine;
    Refresh();
}

std::string InputField::DisplayedText() const
{
    if (m_contentType == ContentType::Password)
        return std::string(m_value.size(), '*');
    return EncodeUtf8(m_value);
}

char32_t InputField::Validate(char32_t c) const
{
    // Typing only appends, so the position is the end. A result of 0 refuses the character;
    // another may replace it.
    const std::size_t at = m_value.size();
    switch (m_contentType)
    {
    case ContentType::Standard:
    case ContentType::Password:
        break;
    case ContentType::IntegerNumber:
        if (!(IsDigit(c) || (c == '-' && at == 0)))
            return 0;
        break;
    case ContentType::DecimalNumber:
        if (!(IsDigit(c) || (c == '-' && at == 0) || (c == '.' && m_value.find(U'.') == std::u32string::npos)))
            return 0;
        break;
    case ContentType::Alphanumeric:
        if (!(IsAsciiLetter(c) || IsDigit(c)))
            return 0;
        break;
    case ContentType::Name:
        if (c == ' ' || c == '\'')
        {
            if (at == 0 || m_value.back() == ' ' || m_value.back() == '\'')
                return 0;
            break;
        }
        if (!IsAsciiLetter(c))
            return 0;
        // Each word starts with a capital, the rest are small.
        if (at == 0 || m_value.back() == ' ')
            return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        // An apostrophe does not start a new word: typing O'BRIEN gives O'brien.
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    case ContentType::EmailAddress:
    {
        static constexpr std::u32string_view kAllowed = U"!#$%&'*+-/=?^_`{|}~.";
        if (c == '@')
        {
            if (m_value.find(U'@') != std::u32string::npos)
                return 0;
            break;
        }
        if (!(IsAsciiLetter(c) || IsDigit(c) || kAllowed.find(c) != std::u32string_view::npos))
            return 0;
        break;
    }
    }
    if (m_check)
        return m_check(m_value, at, c);
    return c;
}

void InputField::Type(char32_t character)
{
    if (m_readOnly)
        return;
    if (character == kBackspace)
    {
        if (!m_value.empty())
        {
            m_value.pop_back();
            Changed(true);
        }
        return;
    }
    if (character == '\r' || character == '\n')
    {
        // Submit listeners run first, while the field is still focused; the end-edit event
        // follows.
        if (m_lineType != LineType::MultiLineNewline)
        {
            m_onSubmit.Invoke(GetText());
            DeactivateInputField();
            return;
        }
        character = '\n';
    }
    // Validation comes before the limit because the character it returns is the one counted and
    // stored.
    const char32_t checked = Validate(character);
    if (checked == 0)
        return;
    if (m_limit > 0 && Utf16Length(m_value) + Utf16Units(checked) > static_cast<std::size_t>(m_limit))
        return;
    m_value.push_back(checked);
    Changed(true);
}

void InputField::ActivateInputField()
{
    if (!IsActive() || !IsInteractable() || m_focused)
        return;
    m_focused = true;
    Select();
}

void InputField::DeactivateInputField()
{
    if (!m_focused)
        return;
    // Cleared before the event, so a listener that deactivates the field again returns at the
    // check above.
    m_focused = false;
    m_onEndEdit.Invoke(GetText());
}

void InputField::OnPointerClick(PointerEventData& data)
{
    if (data.Button == PointerButton::Left)
        ActivateInputField();
}

void InputField::OnUpdateSelected()
{
    if (!m_focused || m_readOnly || IsDestroyed())
        return;
    const InputState& input = GetRuntime().Extension<InputState>();
    if (input.GetKeyDown("Backspace"))
        Type(kBackspace);
    for (const char32_t c : DecodeUtf8(input.InputString()))
    {
        // A line end or a listener can end the focus midway; the remaining characters are then
        // dropped.
        if (!m_focused)
            break;
        Type(c);
    }
    if (m_focused && (input.GetKeyDown("Return") || input.GetKeyDown("Enter")))
        Type('\n');
}

void InputField::OnDeselect()
{
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::Changed(bool notify)
{
    // Refreshing first lets listeners find the new text already on show.
    Refresh();
    if (notify)
        m_onValueChanged.Invoke(GetText());
}

void InputField::Refresh()
{
    if (Text* text = m_text.Get())
    {
        // Rich text is turned off so that typed tags show as plain characters.
        text->SetRichText(false);
        text->SetText(DisplayedText());
    }
    if (Graphic* placeholder = m_placeholder.Get())
        placeholder->SetEnabled(m_value.empty());
}

} // namespace Ruvadi::Engine
