/*
 * Renders a message as one line of text by walking its MessageInfo table. AppendMessage writes the
 * braces and field names, AppendField decides whether a field shows and renders it by its shape,
 * and AppendValue prints one value, going back to AppendMessage for a nested message. The helpers
 * append to a string passed down from the entry points, so no state outlives a call. The recursion
 * goes as deep as the messages are nested.
 */
#include "protocol/runtime/MessageText.h"

#include "protocol/runtime/EnumNames.h"
#include "protocol/runtime/FieldAccess.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::Protocol
{
namespace
{

using namespace Detail;

// Control bytes become hex escapes, so a line break inside a string cannot split the one-line
// output: a, tab, b is written as "a\x09b".
void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text)
    {
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative, pass the test for
        // less than 0x20 and be escaped; as an unsigned byte it is 195 and is kept.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\')
        {
            out += '\\';
            out += c;
        }
        else if (byte < 0x20 || byte == 0x7f)
        {
            // The escape takes four characters and a terminator, which fits.
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", byte);
            out += escaped;
        }
        else
        {
            out += c; // UTF-8 is shown as it is
        }
    }
    out += '"';
}

void AppendReal(std::string& out, double value)
{
    // printf may write a NaN with a sign or a payload, so it is spelled out here to read the same
    // everywhere. Infinities take the format below and come out as inf or -inf.
    if (std::isnan(value))
    {
        out += "nan";
        return;
    }
    char text[32];
    // 17 significant digits are enough to tell any two doubles apart, so unequal values never
    // print alike; the price is that 0.1 shows as 0.10000000000000001.
    std::snprintf(text, sizeof(text), "%.17g", value);
    out += text;
}

void AppendMessage(std::string& out, const void* message, const MessageInfo& info);

// Here slot is the address of the value itself. For a message that is the message object, not the
// MessageField around it, and messageInfo must not be null; enumInfo may be null.
void AppendValue(std::string& out, FieldKind kind, const MessageInfo* messageInfo, const EnumInfo* enumInfo,
                 const void* slot)
{
    switch (kind)
    {
    case FieldKind::Int32:
        out += std::to_string(LoadAt<std::int32_t>(slot));
        break;
    case FieldKind::UInt32:
        out += std::to_string(LoadAt<std::uint32_t>(slot));
        break;
    case FieldKind::Int64:
        out += std::to_string(LoadAt<std::int64_t>(slot));
        break;
    case FieldKind::UInt64:
        out += std::to_string(LoadAt<std::uint64_t>(slot));
        break;
    case FieldKind::Bool:
        out += LoadAt<bool>(slot) ? "true" : "false";
        break;
    case FieldKind::Enum:
    {
        const std::int32_t number = LoadAt<std::int32_t>(slot);
        // A number the enum has no name for gives an empty name and is shown as the number.
        const std::string_view name = enumInfo != nullptr ? EnumNumberName(*enumInfo, number) : std::string_view();
        out += name.empty() ? std::to_string(number) : std::string(name);
        break;
    }
    case FieldKind::Float:
        AppendReal(out, LoadAt<float>(slot));
        break;
    case FieldKind::Double:
        AppendReal(out, LoadAt<double>(slot));
        break;
    case FieldKind::String:
    case FieldKind::Bytes:
        AppendQuoted(out, *static_cast<const std::string*>(slot));
        break;
    case FieldKind::Message:
        AppendMessage(out, slot, *messageInfo);
        break;
    }
}

// Serves strings and bytes as well as numbers: AppendRepeated sends it every kind that is neither
// an enum nor a message.
template <class T> void AppendNumbers(std::string& out, const FieldInfo& field, const void* vector)
{
    const auto& values = *static_cast<const std::vector<T>*>(vector);
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        const T& value = values[i]; // a real bool for std::vector<bool>, whose elements are proxies
        out += i == 0 ? "" : ", ";
        AppendValue(out, field.Kind, nullptr, field.Enum, &value);
    }
}

// VisitKind turns the runtime kind into a type, which the cast to the right std::vector needs.
// Enum and message vectors have element types unknown here, so they are read through their
// operation tables.
void AppendRepeated(std::string& out, const FieldInfo& field, const void* vector)
{
    out += '[';
    VisitKind(field.Kind,
              [&]<class Tag>(Tag)
              {
                  if constexpr (kIsStoredEnum<Tag>)
                  {
                      for (std::size_t i = 0; i < field.EnumVector->Size(vector); ++i)
                      {
                          const std::int32_t value = field.EnumVector->At(vector, i);
                          out += i == 0 ? "" : ", ";
                          AppendValue(out, FieldKind::Enum, nullptr, field.Enum, &value);
                      }
                  }
                  else if constexpr (kIsStoredMessage<Tag>)
                  {
                      for (std::size_t i = 0; i < field.Message->Ops->VectorSize(vector); ++i)
                      {
                          out += i == 0 ? "" : ", ";
                          AppendMessage(out, field.Message->Ops->VectorAt(vector, i), *field.Message);
                      }
                  }
                  else
                  {
                      AppendNumbers<typename Tag::Type>(out, field, vector);
                  }
              });
    out += ']';
}

// Appends what MessageToText writes for one field's value; false (and nothing appended) when the field is not
// written: an unset or unheld member, a default scalar, an empty container.
bool AppendField(std::string& out, const void* message, const MessageInfo& info, const FieldInfo& field)
{
    const void* slot = MemberAt<char>(message, field.Offset);
    switch (field.Shape)
    {
    case FieldShape::Singular:
    case FieldShape::Oneof:
        if (!IsPresent(message, info, field, slot))
        {
            return false;
        }
        if (field.Kind == FieldKind::Message)
        {
            // A oneof may hold an empty message member.
            const void* sub = static_cast<const MessageFieldBase*>(slot)->RawValue();
            if (sub != nullptr)
            {
                AppendMessage(out, sub, *field.Message);
            }
            else
            {
                out += "{}";
            }
        }
        else
        {
            AppendValue(out, field.Kind, field.Message, field.Enum, slot);
        }
        return true;
    case FieldShape::Repeated:
    {
        std::string items;
        AppendRepeated(items, field, slot);
        // Only an empty vector renders as "[]", since each element adds at least one character:
        // one empty string gives [""] and one empty message gives [{}].
        if (items == "[]")
        {
            return false;
        }
        out += items;
        return true;
    }
    case FieldShape::Map:
    {
        const MapInfo& map = *field.Map;
        const std::size_t count = map.Ops->Size(slot);
        if (count == 0)
        {
            return false;
        }
        out += '{';
        for (std::size_t e = 0; e < count; ++e)
        {
            out += e == 0 ? "" : ", ";
            // Keys get no enum or message table, so a key is printed as a plain scalar or quoted
            // string. An entry reads like 7: "x".
            AppendValue(out, map.KeyKind, nullptr, nullptr, map.Ops->KeyAt(slot, e));
            out += ": ";
            AppendValue(out, map.ValueKind, map.ValueMessage, map.ValueEnum, map.Ops->ValueAt(slot, e));
        }
        out += '}';
        return true;
    }
    }
    return false;
}

void AppendMessage(std::string& out, const void* message, const MessageInfo& info)
{
    out += '{';
    bool first = true;
    ForEachHeldField(message, info,
                     [&](const FieldInfo& field)
                     {
                         // The value is rendered apart first, because the name and separator may
                         // only be written once the field is known to show. For the same reason
                         // first is cleared here and not by position: a skipped leading field must
                         // not leave a comma behind.
                         std::string value;
                         if (!AppendField(value, message, info, field))
                         {
                             return;
                         }
                         out += first ? "" : ", ";
                         first = false;
                         out += field.Name;
                         out += ": ";
                         out += value;
                     });
    out += '}';
}

} // namespace

std::string MessageToText(const void* message, const MessageInfo& info)
{
    std::string out;
    AppendMessage(out, message, info);
    return out;
}

std::string FieldToText(const void* message, const MessageInfo& info, const FieldInfo& field)
{
    std::string out;
    // The result can be ignored: on false nothing was appended, and the empty string is the
    // answer.
    AppendField(out, message, info, field);
    return out;
}

// The numbers are already text when they reach the stream, so its base and precision settings do
// not change them.
void PrintMessage(const void* message, const MessageInfo& info, std::ostream& out)
{
    out << MessageToText(message, info);
}

} // namespace Ruvadi::Protocol
