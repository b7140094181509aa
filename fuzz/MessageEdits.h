#pragma once

// Edits of a decoded message driven by a fuzzer's bytes, for the targets whose inputs are a fixture with edits: any
// field of the message's tree set to a value the rules care about (limits, signs, table sizes, enum values, oneof
// members), a name swapped for another name of the tree (references), a sub-message made or removed, a list entry
// duplicated, emptied, removed or added. The bytes are read from the front; reads past the end give zeros.
//
//     MessageEdits edits(data, size);
//     while (!edits.Empty())
//         edits.EditField(record);

#include "protocol/runtime/FieldTable.h"

#include <cstddef>
#include <cstdint>

namespace Ruvadi::Fuzz
{

class MessageEdits
{
public:
    MessageEdits(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    [[nodiscard]] bool Empty() const { return m_size == 0; }
    std::uint8_t Byte();
    // Four bytes, little end first.
    std::uint32_t Word();
    // An index below count (0 when count is 0), from two bytes.
    std::size_t Index(std::size_t count);
    // A number the rules care about (limits, signs, table sizes), or any 32-bit value.
    std::int64_t Number();
    // A real the rules care about: zero of either sign, one and its neighbours, fractions, huge and tiny
    // magnitudes, infinity and NaN.
    double Real();

    // One edit of one field of the tree below message. The members of a oneof of more than kMaxOneofChoices are
    // not offered unless held: a template envelope's kind is one of some hundred and seventy, and a new kind makes
    // a template that no reader asks for, so those choices would bury the edits of the fields that are set.
    void EditField(void* message, const Protocol::MessageInfo& info);
    template <class Message> void EditField(Message& message) { EditField(&message, Message::kMessageInfo); }

    static constexpr std::uint32_t kMaxOneofChoices = 64;

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

} // namespace Ruvadi::Fuzz
