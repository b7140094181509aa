/*
 * Fills a Google message with random values through reflection, so one walker serves every schema.
 * Fill sets the oneofs first and then the other fields, handing values to SetSingular or AddValue,
 * which call Fill again one level deeper for sub-messages. All draws advance one shared state, so
 * the same seed, options and schema give the same message. Adding, removing or reordering a draw
 * therefore changes what later fields get for every seed.
 */
#include "protocol/tests/GoogleMessageFiller.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/reflection.h>

#include <iterator>
#include <limits>
#include <string>

namespace Ruvadi::Protocol::Tests
{
namespace
{

namespace pb = google::protobuf;

class Filler
{
public:
    // XOR with a constant is one-to-one, so different seeds start from different states.
    Filler(std::uint64_t seed, const GoogleFillOptions& options) : m_state(seed ^ 0x5bd1e995u), m_options(options) {}

    // The top message has depth 0. With MaxDepth 3, messages at depths 0 to 2 may get sub-messages
    // and those at depth 3 get none, which ends the recursion for types that contain themselves.
    // Nothing is cleared first.
    void Fill(pb::Message& message, int depth)
    {
        const pb::Descriptor* type = message.GetDescriptor();
        const pb::Reflection* reflection = message.GetReflection();
        // Real oneofs come before the synthetic ones that protobuf makes for optional fields, so
        // counting up to the real count leaves the synthetic ones out.
        for (int o = 0; o < type->real_oneof_decl_count(); ++o)
        {
            const pb::OneofDescriptor* oneof = type->oneof_decl(o);
            if (Below(100) < 60)
            {
                // The member is drawn before the depth check, so drawing a message member at the
                // limit leaves the oneof unset instead of drawing again.
                const pb::FieldDescriptor* field = oneof->field(static_cast<int>(Below(oneof->field_count())));
                if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE || depth < m_options.MaxDepth)
                {
                    SetSingular(message, *reflection, field, depth);
                }
            }
        }
        for (int i = 0; i < type->field_count(); ++i)
        {
            const pb::FieldDescriptor* field = type->field(i);
            // These were handled above. Setting them here would replace the chosen member, and
            // later members would win.
            if (field->real_containing_oneof() != nullptr)
            {
                continue;
            }
            // This must come before the is_repeated test, because reflection also reports a map as
            // a repeated field of entry messages.
            if (field->is_map())
            {
                if (m_options.FillMaps && depth < m_options.MaxDepth)
                {
                    const std::uint64_t count = Below(4);
                    for (std::uint64_t e = 0; e < count; ++e)
                    {
                        // Keys are not checked for repeats: two entries that draw the same key end
                        // up as one in the map.
                        pb::Message* entry = reflection->AddMessage(&message, field);
                        const pb::Reflection* entryReflection = entry->GetReflection();
                        // Field 0 of an entry type is the key and field 1 the value. The depth is
                        // passed on unchanged, so the entry itself does not use up a level.
                        SetSingular(*entry, *entryReflection, field->message_type()->field(0), depth);
                        SetSingular(*entry, *entryReflection, field->message_type()->field(1), depth);
                    }
                }
            }
            else if (field->is_repeated())
            {
                // Up to 2 sub-messages but up to 4 plain values, since each sub-message can branch
                // again. At the depth limit the count is 0 and nothing is drawn.
                const std::uint64_t count = field->cpp_type() == pb::FieldDescriptor::CPPTYPE_MESSAGE
                                                ? (depth < m_options.MaxDepth ? Below(3) : 0)
                                                : Below(5);
                for (std::uint64_t e = 0; e < count; ++e)
                {
                    AddValue(message, *reflection, field, depth);
                }
            }
            else if (Below(100) < 60 &&
                     (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE || depth < m_options.MaxDepth))
            {
                SetSingular(message, *reflection, field, depth);
            }
        }
    }

private:
    // The SplitMix64 generator. The unsigned additions and multiplications are meant to wrap.
    std::uint64_t Next() noexcept
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // A bound of 0 gives 0 without a draw, which avoids a division by zero; otherwise the result
    // is from 0 to bound - 1.
    std::uint64_t Below(std::uint64_t bound) noexcept { return bound == 0 ? 0 : Next() % bound; }

    // Favours values at the edges of the varint encoding, which uniform 64-bit draws would almost
    // never hit. Callers with 32-bit fields keep the low half.
    std::uint64_t Integer() noexcept
    {
        switch (Below(5))
        {
        case 0:
            return 0;
        case 1:
            // From 0 to 199, on both sides of 127, the largest value that fits a one-byte varint.
            return Below(200);
        case 2:
            // From -1 to -500: a draw of 0 gives -1. Cut to 32 bits it is still the same negative
            // number.
            return static_cast<std::uint64_t>(-static_cast<std::int64_t>(Below(500)) - 1);
        case 3:
            // A single set bit. Shifts of 32 or more become 0 in a 32-bit field.
            return std::uint64_t{1} << Below(64);
        default:
            return Next();
        }
    }

    double Real() noexcept
    {
        if (Below(6) == 0)
        {
            return 0.0;
        }
        // The shift leaves 53 bits, which a double holds exactly; dividing by 2^53 gives 0 up to
        // but not including 1, so results run from -50000 to just under 50000. A middle draw gives
        // 0.5 - 0.5, which is positive zero.
        return (static_cast<double>(Next() >> 11) / 9007199254740992.0 - 0.5) * 1e5;
    }

    std::string Text()
    {
        // Each piece is a whole UTF-8 sequence of one to four bytes, so any joining of them is
        // valid. Part of a sequence here would make Google's parser reject the message.
        static constexpr const char* kPieces[] = {"k", "y", "7", " ", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8C\x8D"};
        std::string text;
        const std::uint64_t length = Below(10);
        for (std::uint64_t i = 0; i < length; ++i)
        {
            text += kPieces[Below(std::size(kPieces))];
        }
        return text;
    }

    std::string Bytes()
    {
        std::string bytes(static_cast<std::size_t>(Below(10)), '\0');
        for (char& c : bytes)
        {
            c = static_cast<char>(Below(256));
        }
        return bytes;
    }

    int EnumNumber(const pb::FieldDescriptor* field) noexcept
    {
        const pb::EnumDescriptor* type = field->enum_type();
        if (Below(10) == 0)
        {
            return static_cast<int>(static_cast<std::int32_t>(Integer())); // a number the enum does not name
        }
        // The draw picks an index into the declared values, not a number, because enum numbers may
        // be negative or have gaps.
        return type->value(static_cast<int>(Below(type->value_count())))->number();
    }

    void SetSingular(pb::Message& message, const pb::Reflection& reflection, const pb::FieldDescriptor* field,
                     int depth)
    {
        switch (field->cpp_type())
        {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            reflection.SetInt32(&message, field, static_cast<std::int32_t>(Integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            reflection.SetInt64(&message, field, static_cast<std::int64_t>(Integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            reflection.SetUInt32(&message, field, static_cast<std::uint32_t>(Integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            reflection.SetUInt64(&message, field, Integer());
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            reflection.SetBool(&message, field, Below(2) == 1);
            break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
            reflection.SetFloat(&message, field, static_cast<float>(Real()));
            break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.SetDouble(&message, field, Real());
            break;
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            reflection.SetEnumValue(&message, field, EnumNumber(field));
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            // Strings and bytes share one C++ type and only type() tells them apart. Random bytes
            // must not reach a string field, since they may not be valid UTF-8.
            reflection.SetString(&message, field, field->type() == pb::FieldDescriptor::TYPE_BYTES ? Bytes() : Text());
            break;
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            // MutableMessage makes the sub-message present even if Fill then sets nothing in it,
            // so set but empty sub-messages occur too.
            Fill(*reflection.MutableMessage(&message, field), depth + 1);
            break;
        }
    }

    // Draws as SetSingular does but appends, because reflection has separate calls for repeated
    // fields. A change to the values of one kind belongs in both switches.
    void AddValue(pb::Message& message, const pb::Reflection& reflection, const pb::FieldDescriptor* field, int depth)
    {
        switch (field->cpp_type())
        {
        case pb::FieldDescriptor::CPPTYPE_INT32:
            reflection.AddInt32(&message, field, static_cast<std::int32_t>(Integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_INT64:
            reflection.AddInt64(&message, field, static_cast<std::int64_t>(Integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT32:
            reflection.AddUInt32(&message, field, static_cast<std::uint32_t>(Integer()));
            break;
        case pb::FieldDescriptor::CPPTYPE_UINT64:
            reflection.AddUInt64(&message, field, Integer());
            break;
        case pb::FieldDescriptor::CPPTYPE_BOOL:
            reflection.AddBool(&message, field, Below(2) == 1);
            break;
        case pb::FieldDescriptor::CPPTYPE_FLOAT:
            reflection.AddFloat(&message, field, static_cast<float>(Real()));
            break;
        case pb::FieldDescriptor::CPPTYPE_DOUBLE:
            reflection.AddDouble(&message, field, Real());
            break;
        case pb::FieldDescriptor::CPPTYPE_ENUM:
            reflection.AddEnumValue(&message, field, EnumNumber(field));
            break;
        case pb::FieldDescriptor::CPPTYPE_STRING:
            reflection.AddString(&message, field, field->type() == pb::FieldDescriptor::TYPE_BYTES ? Bytes() : Text());
            break;
        case pb::FieldDescriptor::CPPTYPE_MESSAGE:
            Fill(*reflection.AddMessage(&message, field), depth + 1);
            break;
        }
    }

    std::uint64_t m_state;
    // Held by reference, so the options must outlive the Filler; the one made in FillGoogleMessage
    // is gone before that call returns.
    const GoogleFillOptions& m_options;
};

} // namespace

void FillGoogleMessage(pb::Message& message, std::uint64_t seed, const GoogleFillOptions& options)
{
    Filler(seed, options).Fill(message, 0);
}

} // namespace Ruvadi::Protocol::Tests
