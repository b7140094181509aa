/*
 * Each value goes to the wrapped transfer first, if there is one, and is printed afterwards, so
 * during a load the text shows what was just read. Prefix writes whatever separates an entry from
 * the one before, steered by two flags that Label(std::nullopt) clears for the next entry. After
 * Close the text stops, but values are still forwarded.
 */
#include "core/xfer/XferDebug.h"

#include <charconv>

namespace Ruvadi::Core::Xfer
{

namespace
{
void Write(std::ostream& out, std::int64_t value)
{
    out << value;
}
void Write(std::ostream& out, std::int32_t value)
{
    out << value;
}
void Write(std::ostream& out, std::uint8_t value)
{
    // Without the cast the stream would print the byte as a character.
    out << static_cast<unsigned>(value);
}
void Write(std::ostream& out, std::uint16_t value)
{
    out << value;
}
void Write(std::ostream& out, std::uint32_t value)
{
    out << value;
}
void Write(std::ostream& out, bool value)
{
    out << (value ? "True" : "False");
}
void Write(std::ostream& out, const std::string& value)
{
    out << value;
}
void Write(std::ostream& out, float value)
{
    // The shortest text that reads back as the same float.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    out.write(buffer, result.ptr - buffer);
}
} // namespace

// The line break is written before an entry, not after it, so that a later Label(std::nullopt) can
// still join the line. With the label pos, the values 1 and 2 joined this way print as pos: 1 pos:
// 2, because the label stays in force.
void XferDebug::Prefix()
{
    if (m_doCR)
        *m_log << '\n';
    else
        m_doCR = true;
    if (m_doIndent)
        *m_log << m_indent;
    else
    {
        *m_log << ' ';
        m_doIndent = true;
    }
    if (!m_label.empty())
        *m_log << m_label << ": ";
}

template <typename T> IXfer& XferDebug::Print(T& value)
{
    if (m_inner != nullptr)
        m_inner->X(value);
    if (m_log != nullptr)
    {
        Prefix();
        Write(*m_log, value);
    }
    return *this;
}

IXfer& XferDebug::X(std::int64_t& value)
{
    return Print(value);
}
IXfer& XferDebug::X(std::int32_t& value)
{
    return Print(value);
}
IXfer& XferDebug::X(float& value)
{
    return Print(value);
}
IXfer& XferDebug::X(std::string& value)
{
    return Print(value);
}
IXfer& XferDebug::X(bool& value)
{
    return Print(value);
}
IXfer& XferDebug::X(std::uint8_t& value)
{
    return Print(value);
}
IXfer& XferDebug::X(std::uint16_t& value)
{
    return Print(value);
}
IXfer& XferDebug::X(std::uint32_t& value)
{
    return Print(value);
}

IXfer& XferDebug::Begin(std::string_view name)
{
    if (m_inner != nullptr)
        m_inner->Begin(name);
    if (m_log != nullptr)
    {
        Prefix();
        *m_log << name;
    }
    // Grows after the name is printed, so the name sits at the outer level and its contents one
    // tab deeper.
    m_indent.push_back('\t');
    return *this;
}

IXfer& XferDebug::End()
{
    if (m_inner != nullptr)
        m_inner->End();
    if (!m_indent.empty())
        m_indent.erase(0, 1);
    return *this;
}

IXfer& XferDebug::Label(std::optional<std::string_view> label)
{
    if (m_inner != nullptr)
        m_inner->Label(label);
    if (label)
        m_label = std::string(*label);
    else
    {
        // Both flags hold for one entry: the next Prefix sets them back to true.
        m_doCR = false;
        m_doIndent = false;
    }
    return *this;
}

void XferDebug::Close()
{
    if (m_log != nullptr && m_doCR)
        *m_log << '\n';
    m_log = nullptr;
}

} // namespace Ruvadi::Core::Xfer
