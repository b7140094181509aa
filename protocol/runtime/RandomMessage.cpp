/*
 * Fills a message of any generated type with pseudo-random content by walking its field table, so
 * no per-type code is needed. FillRandomMessage starts a Filler at depth 0. Fill settles the
 * oneofs first, then goes through the other fields in table order and calls itself with depth + 1
 * for sub-messages. Nested calls draw from one shared generator, so adding, dropping or reordering
 * a single draw changes what comes after it for the same seed.
 */
#include "protocol/runtime/RandomMessage.h"

#include "protocol/runtime/FieldAccess.h"

#include <bit>
#include <limits>
#include <string>
#include <vector>

namespace Ruvadi::Protocol
{
namespace
{

using namespace Detail;

// splitmix64: small, fast and identical everywhere.
class Random
{
public:
    explicit Random(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next() noexcept
    {
        // The state moves on before it is mixed, so a seed of 0 works like any other. Unsigned
        // overflow wraps by definition, which keeps the sequence the same on every platform.
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // The result lies in 0..bound - 1. A bound of 0 gives 0 and leaves the state where it was,
    // while a bound of 1 also gives 0 but uses up a draw.
    std::uint64_t Below(std::uint64_t bound) noexcept { return bound == 0 ? 0 : Next() % bound; }
    // Below(100) gives 0..99, so 0 percent never succeeds and 100 always does. A draw is spent in
    // both cases.
    bool Percent(int percent) noexcept { return static_cast<int>(Below(100)) < percent; }

private:
    std::uint64_t m_state;
};

class Filler
{
public:
    Filler(std::uint64_t seed, const RandomOptions& options) : m_random(seed), m_options(options) {}

    // The message must be of the type that info describes, because fields are reached by raw
    // offset. Depth is 0 for the top message. Repeated and map fields are not cleared first, and a
    // singular field that loses its draw keeps its old value.
    void Fill(void* message, const MessageInfo& info, int depth)
    {
        for (std::uint32_t o = 0; o < info.OneofCount; ++o)
        {
            FillOneof(message, info, o, depth);
        }
        for (std::uint32_t i = 0; i < info.FieldCount; ++i)
        {
            const FieldInfo& field = info.Fields[i];
            void* slot = MemberAt<char>(message, field.Offset);
            switch (field.Shape)
            {
            case FieldShape::Singular:
                if (!m_random.Percent(m_options.FieldPercent))
                {
                    break;
                }
                if (field.Kind == FieldKind::Message)
                {
                    // This limit is what ends the recursion in schemas that contain themselves.
                    // With MaxDepth 4, a message at depth 3 may still get a sub-message at depth
                    // 4, which gets none of its own. The draw above is spent either way.
                    if (depth < m_options.MaxDepth)
                    {
                        Fill(static_cast<MessageFieldBase*>(slot)->RawEnsure(*field.Message->Ops), *field.Message,
                             depth + 1);
                    }
                }
                else
                {
                    Value(field.Kind, field.Enum, slot);
                }
                break;
            case FieldShape::Repeated:
                FillRepeated(field, slot, depth);
                break;
            case FieldShape::Map:
                FillMap(*field.Map, slot, depth);
                break;
            // Already handled by the first loop, which sets at most one member per oneof; storing
            // here as well would write to members that were not selected.
            case FieldShape::Oneof:
                break;
            }
        }
    }

private:
    void FillOneof(void* message, const MessageInfo& info, std::uint32_t oneofIndex, int depth)
    {
        if (!m_random.Percent(m_options.FieldPercent))
        {
            return;
        }
        // Message members are left out at the depth limit before the choice is made, so a oneof
        // there can still pick a scalar member. If it has only message members, it is left as it
        // is.
        std::vector<const FieldInfo*> members;
        for (std::uint32_t i = 0; i < info.FieldCount; ++i)
        {
            const FieldInfo& field = info.Fields[i];
            if (field.Shape == FieldShape::Oneof && field.OneofIndex == oneofIndex &&
                (field.Kind != FieldKind::Message || depth < m_options.MaxDepth))
            {
                members.push_back(&field);
            }
        }
        if (members.empty())
        {
            return;
        }
        const FieldInfo& field = *members[m_random.Below(members.size())];
        SelectOneof(message, info, field);
        void* slot = MemberAt<char>(message, field.Offset);
        if (field.Kind == FieldKind::Message)
        {
            Fill(static_cast<MessageFieldBase*>(slot)->RawEnsure(*field.Message->Ops), *field.Message, depth + 1);
        }
        else
        {
            Value(field.Kind, field.Enum, slot);
        }
    }

    // Containers shrink with depth, so recursive schemas stay small: at most MaxElements >> depth elements.
    std::size_t Count(int depth) noexcept
    {
        // The + 1 makes the upper limit reachable. With MaxElements 4 the range is 0..4 at depth
        // 0, 0..2 at depth 1, 0..1 at depth 2, and just 0 from depth 3 on.
        return static_cast<std::size_t>(m_random.Below((m_options.MaxElements >> depth) + 1));
    }

    // T must be the exact element type of the vector behind the pointer, since the cast cannot
    // check it.
    template <class T> void AppendValues(FieldKind kind, const EnumInfo* enumInfo, void* vector, int depth)
    {
        auto& values = *static_cast<std::vector<T>*>(vector);
        const std::size_t count = Count(depth);
        for (std::size_t i = 0; i < count; ++i)
        {
            // Value needs an address to write to, and the elements of std::vector<bool> have none,
            // so the value is built in a local first.
            T value{};
            Value(kind, enumInfo, &value);
            values.push_back(value);
        }
    }

    void FillRepeated(const FieldInfo& field, void* vector, int depth)
    {
        switch (field.Kind)
        {
        case FieldKind::Int32:
            AppendValues<std::int32_t>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::UInt32:
            AppendValues<std::uint32_t>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::Int64:
            AppendValues<std::int64_t>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::UInt64:
            AppendValues<std::uint64_t>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::Bool:
            AppendValues<bool>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::Float:
            AppendValues<float>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::Double:
            AppendValues<double>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::String:
        case FieldKind::Bytes:
            AppendValues<std::string>(field.Kind, nullptr, vector, depth);
            break;
        case FieldKind::Enum:
        {
            const std::size_t count = Count(depth);
            for (std::size_t i = 0; i < count; ++i)
            {
                // The element type is not known here, so the number is drawn as an int32 and
                // appended through the field's own EnumVector.
                std::int32_t value = 0;
                Value(FieldKind::Enum, field.Enum, &value);
                field.EnumVector->Append(vector, value);
            }
            break;
        }
        case FieldKind::Message:
        {
            if (depth >= m_options.MaxDepth)
            {
                break;
            }
            const std::size_t count = Count(depth);
            for (std::size_t i = 0; i < count; ++i)
            {
                Fill(field.Message->Ops->VectorAppend(vector), *field.Message, depth + 1);
            }
            break;
        }
        }
    }

    void FillMap(const MapInfo& map, void* mapObject, int depth)
    {
        // Leaving here spends no draws, so switching FillMaps off also changes the fields filled
        // after a map for the same seed.
        if (!m_options.FillMaps || (map.ValueKind == FieldKind::Message && depth >= m_options.MaxDepth))
        {
            return;
        }
        const std::size_t count = Count(depth);
        // Count is the number of insertions, not of entries, because keys can repeat: four rounds
        // with bool keys leave at most two entries.
        for (std::size_t i = 0; i < count; ++i)
        {
            MapKeyBuffer buffer;
            void* key = buffer.Pointer(map.KeyKind);
            Value(map.KeyKind, nullptr, key);
            void* value = map.Ops->FindOrInsert(mapObject, key);
            if (map.ValueKind == FieldKind::Message)
            {
                // A repeated key can bring back a value filled in an earlier round. Without the
                // reset, Fill would append to its containers and keep its old fields.
                map.ValueMessage->Ops->Reset(value);
                Fill(value, *map.ValueMessage, depth + 1);
            }
            else
            {
                Value(map.ValueKind, map.ValueEnum, value);
            }
        }
    }

    // Stores a random value of kind at slot (not for message kinds).
    void Value(FieldKind kind, const EnumInfo* enumInfo, void* slot)
    {
        switch (kind)
        {
        case FieldKind::Int32:
            StoreAt(slot, static_cast<std::int32_t>(Integer()));
            break;
        case FieldKind::UInt32:
            StoreAt(slot, static_cast<std::uint32_t>(Integer()));
            break;
        // Both kinds take the same 64 bits; a signed field reads them as two's complement.
        case FieldKind::Int64:
        case FieldKind::UInt64:
            StoreAt(slot, Integer());
            break;
        case FieldKind::Bool:
            StoreAt(slot, m_random.Below(2) == 1);
            break;
        case FieldKind::Enum:
            StoreAt(slot, EnumNumber(enumInfo));
            break;
        case FieldKind::Float:
            StoreAt(slot, static_cast<float>(Real()));
            break;
        case FieldKind::Double:
            StoreAt(slot, Real());
            break;
        case FieldKind::String:
            *static_cast<std::string*>(slot) = Text();
            break;
        case FieldKind::Bytes:
        {
            // The length counts bytes here, and any byte value may occur, zero included, so the
            // content need not be valid UTF-8.
            std::string bytes(static_cast<std::size_t>(m_random.Below(m_options.MaxStringLength + 1)), '\0');
            for (char& c : bytes)
            {
                c = static_cast<char>(m_random.Below(256));
            }
            *static_cast<std::string*>(slot) = bytes;
            break;
        }
        case FieldKind::Message:
            break;
        }
    }

    // Small numbers, boundary values and full-width ones, negative ones included.
    std::uint64_t Integer() noexcept
    {
        switch (m_random.Below(6))
        {
        case 0:
            return 0;
        case 1:
            return m_random.Below(128);
        case 2:
            // Gives -1 to -1000: a draw of 0 becomes -1 and 999 becomes -1000. The sign survives
            // the cast to 32 bits in Value.
            return static_cast<std::uint64_t>(-static_cast<std::int64_t>(m_random.Below(1000)) - 1);
        case 3:
            // One set bit at any position. Narrowed to 32 bits, positions 32 and up become 0, and
            // position 31 is the smallest int32.
            return std::uint64_t{1} << m_random.Below(64);
        case 4:
            return m_random.Below(2) == 0 ? std::numeric_limits<std::uint64_t>::max()
                                          : static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::min());
        default:
            return m_random.Next();
        }
    }

    std::int32_t EnumNumber(const EnumInfo* enumInfo) noexcept
    {
        // An enum without known values takes this path even when UnnamedEnumValues is off. The
        // number comes from Integer, so it may happen to be a named one, such as 0.
        if (enumInfo == nullptr || enumInfo->Count == 0 || (m_options.UnnamedEnumValues && m_random.Percent(10)))
        {
            return static_cast<std::int32_t>(Integer());
        }
        return enumInfo->Values[m_random.Below(enumInfo->Count)].Number;
    }

    double Real() noexcept
    {
        // With SpecialFloats off, the percent draw is skipped too, so the option shifts the later
        // draws.
        if (m_options.SpecialFloats && m_random.Percent(15))
        {
            switch (m_random.Below(4))
            {
            case 0:
                return std::numeric_limits<double>::quiet_NaN();
            case 1:
                return std::numeric_limits<double>::infinity();
            case 2:
                return -std::numeric_limits<double>::infinity();
            default:
                return -0.0;
            }
        }
        if (m_random.Percent(15))
        {
            return 0.0;
        }
        // The shift keeps 53 bits, as many as a double holds exactly, and dividing by 2^53 gives a
        // number from 0 up to but not including 1. The next line spreads it around zero: 0 becomes
        // -1000000 and 0.75 becomes 500000.
        const double unit = static_cast<double>(m_random.Next() >> 11) / 9007199254740992.0;
        return (unit - 0.5) * 2e6;
    }

    std::string Text()
    {
        static constexpr const char* kPieces[] = {
            "a", "b", "z", "Q", "0", " ", "_", "\xC3\xA9", "\xE6\xBC\xA2", "\xF0\x9F\x98\x80", "-", "\xD0\x96"};
        // Counts pieces, not bytes: twelve pieces can take up to 48 bytes. Pieces are whole
        // characters, so the text stays valid UTF-8 wherever it ends.
        const std::size_t length = static_cast<std::size_t>(m_random.Below(m_options.MaxStringLength + 1));
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
        {
            text += kPieces[m_random.Below(std::size(kPieces))];
        }
        return text;
    }

    Random m_random;
    // Held by reference, so the options must outlive the Filler. FillRandomMessage meets this by
    // using a temporary that ends with its statement.
    const RandomOptions& m_options;
};

} // namespace

void FillRandomMessage(void* message, const MessageInfo& info, std::uint64_t seed, const RandomOptions& options)
{
    Filler(seed, options).Fill(message, info, 0);
}

} // namespace Ruvadi::Protocol
