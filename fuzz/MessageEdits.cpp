/*
 * Changes one field of a message tree at a time, working from the field tables instead of the
 * message's own types. EditField first has Collect and Visit, which call each other, list the
 * fields that may be edited and the texts found in the tree; that walk reads no input. Bytes from
 * the front of the input then pick a field and its new value, so the order of the reads decides
 * what an input means. The lists hold raw pointers into the tree and are built anew for each edit,
 * since an edit can move or remove messages.
 */
#include "fuzz/MessageEdits.h"

#include "protocol/runtime/FieldAccess.h"
#include "protocol/runtime/MessageValue.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace Ruvadi::Fuzz
{
namespace
{

namespace Proto = Ruvadi::Protocol;
using Proto::FieldInfo;
using Proto::FieldKind;
using Proto::FieldShape;
using Proto::MessageInfo;

// One field of one message object of the tree.
struct Place
{
    // These pointers hold only until the tree changes, so a place serves for a single edit.
    void* Message;
    const MessageInfo* Info;
    const FieldInfo* Field;
};

// The oneof's case is the field number of its set member. Call this only for a field of Oneof
// shape, because the field's OneofIndex is used to index the table; the callers test the shape
// first.
bool OneofHeld(const void* message, const MessageInfo& info, const FieldInfo& field)
{
    return Proto::Detail::OneofCase(message, info.Oneofs[field.OneofIndex]) == static_cast<std::int32_t>(field.Number);
}

// Declared ahead because Visit recurses into it.
void Collect(void* message, const MessageInfo& info, std::vector<Place>& places, std::vector<std::string>& names,
             int depth);

// One field of the tree: a place, the names it holds and, when it holds messages, the tree below them.
void Visit(void* message, const MessageInfo& info, const FieldInfo& f, bool held, std::vector<Place>& places,
           std::vector<std::string>& names, int depth)
{
    // The place is listed before held is looked at, so an unset oneof member can still be picked,
    // and the edit then makes it the set one. Only its contents are left unread.
    places.push_back(Place{message, &info, &f});
    void* slot = Proto::Detail::MemberAt<char>(message, f.Offset);
    if (f.Kind == FieldKind::String && held)
    {
        // Empty entries of a list are copied as names, but an empty single string is not. Bytes
        // fields add no names, although an edit may write a name into them.
        if (f.Shape == FieldShape::Repeated)
            for (const auto& s : *static_cast<std::vector<std::string>*>(slot))
                names.push_back(s);
        else if (!static_cast<std::string*>(slot)->empty())
            names.push_back(*static_cast<std::string*>(slot));
    }
    if (f.Kind != FieldKind::Message || !held)
        return;
    if (f.Shape == FieldShape::Repeated)
    {
        const std::size_t n = f.Message->Ops->VectorSize(slot);
        for (std::size_t k = 0; k < n; ++k)
            Collect(f.Message->Ops->VectorAt(slot, k), *f.Message, places, names, depth + 1);
    }
    else if (void* sub = static_cast<Proto::MessageFieldBase*>(slot)->RawValue())
    {
        // An absent sub-message has a null value and is not entered; its own place is already
        // listed, so an edit can still create it.
        Collect(sub, *f.Message, places, names, depth + 1);
    }
}

// A oneof whose members are offered only when held. Its cases are "None" and one per member.
bool Wide(const Proto::OneofInfo& oneof)
{
    // The count includes "None", hence the extra one: 64 members give a count of 65 and stay
    // narrow, 65 members give 66 and are wide.
    return oneof.Cases->Count > MessageEdits::kMaxOneofChoices + 1;
}

void Collect(void* message, const MessageInfo& info, std::vector<Place>& places, std::vector<std::string>& names,
             int depth)
{
    // The root is at depth 0, so messages down to depth 24 are walked and the recursion is
    // bounded. Fields of deeper messages are never offered.
    if (depth > 24)
        return;
    const bool wide =
        std::any_of(info.Oneofs, info.Oneofs + info.OneofCount, [](const Proto::OneofInfo& o) { return Wide(o); });
    // Without a wide oneof, each field except the maps is visited in table order.
    if (!wide)
    {
        for (std::uint32_t i = 0; i < info.FieldCount; ++i)
        {
            const FieldInfo& f = info.Fields[i];
            if (f.Shape != FieldShape::Map)
                Visit(message, info, f, f.Shape != FieldShape::Oneof || OneofHeld(message, info, f), places, names,
                      depth);
        }
        return;
    }
    // A template envelope: its plain fields, the members of its narrow oneofs and the held member of each wide one,
    // in field order, without a walk over every member of the wide ones at each edit.
    std::vector<std::uint32_t> fields(info.PlainFields, info.PlainFields + info.PlainCount);
    for (std::uint32_t o = 0; o < info.OneofCount; ++o)
    {
        if (!Wide(info.Oneofs[o]))
        {
            // All members of a narrow oneof are offered, whether set or not, as in the walk above.
            for (std::uint32_t i = 0; i < info.FieldCount; ++i)
                if (info.Fields[i].Shape == FieldShape::Oneof && info.Fields[i].OneofIndex == o)
                    fields.push_back(i);
            continue;
        }
        const auto held = static_cast<std::uint32_t>(Proto::Detail::OneofCase(message, info.Oneofs[o]));
        const FieldInfo* end = info.Fields + info.FieldCount;
        // The binary search needs the field table sorted by field number.
        const FieldInfo* found =
            std::lower_bound(info.Fields, end, held, [](const FieldInfo& f, std::uint32_t n) { return f.Number < n; });
        // Zero means that no member is set; then, or when the number is not in the table, the wide
        // oneof adds nothing.
        if (held != 0 && found != end && found->Number == held)
            fields.push_back(static_cast<std::uint32_t>(found - info.Fields));
    }
    // The indices were gathered oneof by oneof; sorting them restores table order, on which the
    // meaning of a picked place number depends.
    std::sort(fields.begin(), fields.end());
    for (const std::uint32_t i : fields)
    {
        const FieldInfo& f = info.Fields[i];
        if (f.Shape != FieldShape::Map)
            Visit(message, info, f, f.Shape != FieldShape::Oneof || OneofHeld(message, info, f), places, names, depth);
    }
}

// One byte picks the change by its remainder: 0 overwrites, 1 erases, 2 inserts, so byte 7 erases.
// The caller has already drawn the value, so its bytes are used up even when the value is not.
template <typename T> void EditVector(std::vector<T>& v, MessageEdits& in, T value)
{
    switch (in.Byte() % 3)
    {
    case 0:
        // An empty list is left alone and no index bytes are read for it.
        if (!v.empty())
            v[in.Index(v.size())] = value;
        break;
    case 1:
        if (!v.empty())
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(in.Index(v.size())));
        break;
    default:
        // The extra position lets the value go after the last entry. The limit only stops growth:
        // a list decoded with more than 64 entries is not cut.
        if (v.size() < 64)
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(in.Index(v.size() + 1)), value);
        break;
    }
}

std::int32_t EnumValue(const FieldInfo& f, MessageEdits& in)
{
    // Bytes below 220 give a number from the enum's table, the rest any number, which the enum may
    // not declare. An enum without values goes straight to the latter and reads no byte here.
    if (f.Enum != nullptr && f.Enum->Count > 0 && in.Byte() < 220)
        return f.Enum->Values[in.Index(f.Enum->Count)].Number;
    return static_cast<std::int32_t>(in.Number());
}

std::string Name(const std::vector<std::string>& names, MessageEdits& in)
{
    const std::uint8_t pick = in.Byte();
    // Low bytes give a text that refers to nothing: 4 gives the empty string, 5 the unknown name.
    // A tree without names gets one of these two for any byte.
    if (pick < 16 || names.empty())
        return pick % 2 == 0 ? std::string() : std::string("no-such-record");
    return names[in.Index(names.size())];
}

} // namespace

void MessageEdits::EditField(void* root, const MessageInfo& rootInfo)
{
    std::vector<Place> places;
    // Copies of the texts of the tree, the names its references may take: the edit may replace the field that held
    // the one it picks.
    std::vector<std::string> names;
    Collect(root, rootInfo, places, names, 0);
    if (places.empty())
        return;
    // Copied out of the list; the index comes from two bytes, so places past the first 65536 are
    // out of reach.
    const Place p = places[Index(places.size())];
    const FieldInfo& f = *p.Field;
    void* slot = Proto::Detail::MemberAt<char>(p.Message, f.Offset);
    using Proto::Detail::StoreAt;

    // Lists are finished here and return; the code further down treats the slot as a single value.
    if (f.Shape == FieldShape::Repeated)
    {
        switch (f.Kind)
        {
        case FieldKind::Int32:
            EditVector(*static_cast<std::vector<std::int32_t>*>(slot), *this, static_cast<std::int32_t>(Number()));
            break;
        case FieldKind::UInt32:
            EditVector(*static_cast<std::vector<std::uint32_t>*>(slot), *this, static_cast<std::uint32_t>(Number()));
            break;
        case FieldKind::Int64:
            EditVector(*static_cast<std::vector<std::int64_t>*>(slot), *this, Number());
            break;
        case FieldKind::UInt64:
            EditVector(*static_cast<std::vector<std::uint64_t>*>(slot), *this, static_cast<std::uint64_t>(Number()));
            break;
        case FieldKind::Float:
            EditVector(*static_cast<std::vector<float>*>(slot), *this, static_cast<float>(Real()));
            break;
        case FieldKind::Double:
            EditVector(*static_cast<std::vector<double>*>(slot), *this, Real());
            break;
        case FieldKind::Bool:
        {
            // Only an existing entry is set; a list of bools neither grows nor shrinks here.
            auto& v = *static_cast<std::vector<bool>*>(slot);
            if (!v.empty())
                v[Index(v.size())] = (Byte() & 1) != 0;
            break;
        }
        case FieldKind::String:
        case FieldKind::Bytes:
            EditVector(*static_cast<std::vector<std::string>*>(slot), *this, Name(names, *this));
            break;
        case FieldKind::Enum:
            // Enum lists only grow, up to 64 entries, through the table's own append, since the
            // element type is not known here.
            if (f.EnumVector != nullptr && f.EnumVector->Size(slot) < 64)
                f.EnumVector->Append(slot, EnumValue(f, *this));
            break;
        case FieldKind::Message:
        {
            const Proto::MessageOps& ops = *f.Message->Ops;
            const std::size_t n = ops.VectorSize(slot);
            // With no entry to copy or clear, the one useful edit is to add a first one.
            if (n == 0)
            {
                ops.VectorAppend(slot);
                break;
            }
            const std::size_t k = Index(n);
            // An odd byte duplicates entry k while the list has fewer than 12 entries; otherwise
            // that entry is reset in place. The cap matters because a copy brings its whole
            // subtree along.
            if ((Byte() & 1) != 0 && n < 12)
            {
                void* copy = ops.VectorAppend(slot); // may move the elements
                // The source is looked up after the append, and k still names it because the new
                // entry is at the end.
                ops.Assign(copy, ops.VectorAt(slot, k));
            }
            else
            {
                ops.Reset(ops.VectorAt(slot, k));
            }
            break;
        }
        }
        return;
    }

    if (f.Shape == FieldShape::Oneof)
    {
        // A set member is cleared for one byte value in four. The byte is read only when the
        // member is set; otherwise the edit always goes on to select it.
        if (OneofHeld(p.Message, *p.Info, f) && (Byte() & 3) == 0)
        {
            Proto::ClearOneof(p.Message, *p.Info, f.OneofIndex);
            return;
        }
        // Selection comes before the switch below, which writes the member's value into the slot.
        Proto::Detail::SelectOneof(p.Message, *p.Info, f);
    }
    switch (f.Kind)
    {
    case FieldKind::Int32:
    case FieldKind::UInt32:
        // Signed and unsigned fields share the same 32 bits: -1 stored here reads as 4294967295 in
        // an unsigned field.
        StoreAt<std::int32_t>(slot, static_cast<std::int32_t>(Number()));
        break;
    case FieldKind::Int64:
    case FieldKind::UInt64:
        // Number stays within the signed 32-bit range, so a 64-bit field gets a sign-extended
        // value and never a larger magnitude.
        StoreAt<std::int64_t>(slot, Number());
        break;
    case FieldKind::Enum:
        StoreAt<std::int32_t>(slot, EnumValue(f, *this));
        break;
    case FieldKind::Bool:
        StoreAt<bool>(slot, (Byte() & 1) != 0);
        break;
    case FieldKind::Float:
        StoreAt<float>(slot, static_cast<float>(Real()));
        break;
    case FieldKind::Double:
        StoreAt<double>(slot, Real());
        break;
    case FieldKind::String:
    case FieldKind::Bytes:
        *static_cast<std::string*>(slot) = Name(names, *this);
        break;
    case FieldKind::Message:
    {
        auto& field = *static_cast<Proto::MessageFieldBase*>(slot);
        // A singular sub-message toggles between present and absent. A oneof message is only ever
        // made here, as its removal is the clearing above.
        if (field.RawValue() != nullptr && f.Shape == FieldShape::Singular)
            field.RawReset(*f.Message->Ops);
        else
            field.RawEnsure(*f.Message->Ops);
        break;
    }
    }
}

std::uint8_t MessageEdits::Byte()
{
    // An exhausted input leaves the pointer where it is, so an edit begun on the last bytes still
    // completes, on zeros.
    if (m_size == 0)
        return 0;
    --m_size;
    return *m_data++;
}

std::uint32_t MessageEdits::Word()
{
    std::uint32_t v = 0;
    // One byte per step keeps the order fixed: bytes 1, 2, 0, 0 give 513.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
    return v;
}

std::size_t MessageEdits::Index(std::size_t count)
{
    const std::size_t v = static_cast<std::size_t>(Byte()) | static_cast<std::size_t>(Byte()) << 8;
    // The remainder brings the value into range: 513 with a count of 10 gives 3. The two bytes are
    // consumed even when the count is 0.
    return count == 0 ? 0 : v % count;
}

std::int64_t MessageEdits::Number()
{
    static constexpr std::int64_t kEdges[] = {
        0,  1,   -1,  2,    3,     5,     7,     8,       9,       10,          25,          26,   27,  50,
        99, 100, 101, 1000, 32767, 32768, 65536, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, -100, 400, 64};
    const std::uint8_t pick = Byte();
    // The table has 28 entries and the remainder wraps around it, so byte 30 gives entry 2, which
    // is -1.
    if (pick < 200)
        return kEdges[pick % std::size(kEdges)];
    // The cast makes the upper half of the words negative: all bits set gives -1.
    return static_cast<std::int32_t>(Word());
}

double MessageEdits::Real()
{
    static constexpr double kEdges[] = {0.0,
                                        1.0,
                                        -1.0,
                                        0.5,
                                        2.0,
                                        100.0,
                                        1e9,
                                        -1e9,
                                        1e-30,
                                        0.1,
                                        0.99,
                                        1.0001,
                                        3.5,
                                        -0.0,
                                        65.0,
                                        std::numeric_limits<double>::infinity(),
                                        std::numeric_limits<double>::quiet_NaN(),
                                        1e300};
    // Unlike Number, this has no branch for arbitrary values. Byte 20 wraps to entry 2, -1.0, and
    // an exhausted input gives 0.0.
    return kEdges[Byte() % std::size(kEdges)];
}

} // namespace Ruvadi::Fuzz
