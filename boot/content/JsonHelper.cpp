/*
 * Lays JSON text out with line breaks and tabs in one pass over its characters, without parsing
 * it. A flag for being inside a string decides whether a character is copied as it stands or
 * drives the layout. Text that is not valid JSON is therefore not refused, only laid out by its
 * brackets and commas.
 */
#include "boot/content/JsonHelper.h"

namespace Ruvadi::Boot::Content
{
namespace
{
// A quote is escaped when an odd number of backslashes stands right before it.
bool IsEscaped(std::string_view text, std::size_t quote)
{
    std::size_t backslashes = 0;
    // The count stops at the start of the text. Two backslashes before a quote are an escaped
    // backslash, so the quote still ends the string; one or three make it part of the string.
    while (quote > backslashes && text[quote - backslashes - 1] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

void NewLine(std::string& out, int indent)
{
    out += '\n';
    for (int i = 0; i < indent; ++i)
        out += JsonHelper::INDENT_STRING;
}
} // namespace

bool JsonHelper::NextNonWsIs(std::string_view text, std::size_t position, char ch) noexcept
{
    while (position < text.size() && text[position] == ' ')
        ++position;
    return position < text.size() && text[position] == ch;
}

std::string JsonHelper::PrettifyJson(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    int indent = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            out += c;
            if (c == '"' && !IsEscaped(text, i))
                inString = false;
            continue;
        }
        switch (c)
        {
        case ' ':
            break;
        case '"':
            out += c;
            if (!IsEscaped(text, i))
                inString = true;
            break;
        case ',':
            out += c;
            NewLine(out, indent);
            break;
        case '{':
        case '[':
            out += c;
            ++indent;
            // The look-ahead tests for '}' after either bracket, as the format has always done.
            if (!NextNonWsIs(text, i + 1, '}'))
                NewLine(out, indent);
            break;
        case '}':
        case ']':
            --indent;
            // The indent drops before the break, so the bracket lines up with the line that opened
            // it. {} becomes two lines.
            NewLine(out, indent);
            out += c;
            break;
        default:
            out += c;
            break;
        }
    }
    return out;
}

} // namespace Ruvadi::Boot::Content
