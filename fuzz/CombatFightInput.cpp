#include "fuzz/CombatFightInput.h"

#include "protocol/runtime/FieldAccess.h"
#include "protocol/runtime/MessageValue.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

namespace Ruvadi::Fuzz
{
namespace
{

namespace Gmt = Combat::Core::Gmt;
namespace Proto = Ruvadi::Protocol;
using Proto::FieldInfo;
using Proto::FieldKind;
using Proto::FieldShape;
using Proto::MessageInfo;

constexpr int kMaxEdits = 48;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The input, read from the front; reads past the end give zeros.
class Input
{
public:
    Input(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    [[nodiscard]] bool Empty() const { return m_size == 0; }
    std::uint8_t Byte()
    {
        if (m_size == 0)
            return 0;
        --m_size;
        return *m_data++;
    }
    std::uint32_t Word()
    {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return v;
    }
    std::size_t Index(std::size_t count)
    {
        const std::size_t v = static_cast<std::size_t>(Byte()) | static_cast<std::size_t>(Byte()) << 8;
        return count == 0 ? 0 : v % count;
    }
    // A number the rules care about (limits, signs, table sizes), or any 32-bit value.
    std::int64_t Number()
    {
        static constexpr std::int64_t kEdges[] = {
            0,  1,   -1,  2,    3,     5,     7,     8,       9,       10,          25,          26,   27,  50,
            99, 100, 101, 1000, 32767, 32768, 65536, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1, -100, 400, 64};
        const std::uint8_t pick = Byte();
        if (pick < 200)
            return kEdges[pick % std::size(kEdges)];
        return static_cast<std::int32_t>(Word());
    }
    double Real()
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
        return kEdges[Byte() % std::size(kEdges)];
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
};

// One field of one message object of the record's tree.
struct Place
{
    void* Message;
    const MessageInfo* Info;
    const FieldInfo* Field;
};

bool OneofHeld(const void* message, const MessageInfo& info, const FieldInfo& field)
{
    return Proto::Detail::OneofCase(message, info.Oneofs[field.OneofIndex]) == static_cast<std::int32_t>(field.Number);
}

void Collect(void* message, const MessageInfo& info, std::vector<Place>& places, std::vector<std::string>& names,
             int depth)
{
    if (depth > 24)
        return;
    for (std::uint32_t i = 0; i < info.FieldCount; ++i)
    {
        const FieldInfo& f = info.Fields[i];
        if (f.Shape == FieldShape::Map)
            continue;
        places.push_back(Place{message, &info, &f});
        void* slot = Proto::Detail::MemberAt<char>(message, f.Offset);
        const bool held = f.Shape != FieldShape::Oneof || OneofHeld(message, info, f);
        if (f.Kind == FieldKind::String && held)
        {
            if (f.Shape == FieldShape::Repeated)
                for (const auto& s : *static_cast<std::vector<std::string>*>(slot))
                    names.push_back(s);
            else if (!static_cast<std::string*>(slot)->empty())
                names.push_back(*static_cast<std::string*>(slot));
        }
        if (f.Kind != FieldKind::Message || !held)
            continue;
        if (f.Shape == FieldShape::Repeated)
        {
            const std::size_t n = f.Message->Ops->VectorSize(slot);
            for (std::size_t k = 0; k < n; ++k)
                Collect(f.Message->Ops->VectorAt(slot, k), *f.Message, places, names, depth + 1);
        }
        else if (void* sub = static_cast<Proto::MessageFieldBase*>(slot)->RawValue())
        {
            Collect(sub, *f.Message, places, names, depth + 1);
        }
    }
}

template <typename T> void EditVector(std::vector<T>& v, Input& in, T value)
{
    switch (in.Byte() % 3)
    {
    case 0:
        if (!v.empty())
            v[in.Index(v.size())] = value;
        break;
    case 1:
        if (!v.empty())
            v.erase(v.begin() + static_cast<std::ptrdiff_t>(in.Index(v.size())));
        break;
    default:
        if (v.size() < 64)
            v.insert(v.begin() + static_cast<std::ptrdiff_t>(in.Index(v.size() + 1)), value);
        break;
    }
}

std::int32_t EnumValue(const FieldInfo& f, Input& in)
{
    if (f.Enum != nullptr && f.Enum->Count > 0 && in.Byte() < 220)
        return f.Enum->Values[in.Index(f.Enum->Count)].Number;
    return static_cast<std::int32_t>(in.Number());
}

std::string Name(const std::vector<std::string>& names, Input& in)
{
    const std::uint8_t pick = in.Byte();
    if (pick < 16 || names.empty())
        return pick % 2 == 0 ? std::string() : std::string("no-such-record");
    return names[in.Index(names.size())];
}

// One edit of one field of the tree below root.
void EditField(void* root, const MessageInfo& rootInfo, Input& in)
{
    std::vector<Place> places;
    std::vector<std::string> names;
    Collect(root, rootInfo, places, names, 0);
    if (places.empty())
        return;
    const Place p = places[in.Index(places.size())];
    const FieldInfo& f = *p.Field;
    void* slot = Proto::Detail::MemberAt<char>(p.Message, f.Offset);
    using Proto::Detail::StoreAt;

    if (f.Shape == FieldShape::Repeated)
    {
        switch (f.Kind)
        {
        case FieldKind::Int32:
            EditVector(*static_cast<std::vector<std::int32_t>*>(slot), in, static_cast<std::int32_t>(in.Number()));
            break;
        case FieldKind::UInt32:
            EditVector(*static_cast<std::vector<std::uint32_t>*>(slot), in, static_cast<std::uint32_t>(in.Number()));
            break;
        case FieldKind::Int64:
            EditVector(*static_cast<std::vector<std::int64_t>*>(slot), in, in.Number());
            break;
        case FieldKind::UInt64:
            EditVector(*static_cast<std::vector<std::uint64_t>*>(slot), in, static_cast<std::uint64_t>(in.Number()));
            break;
        case FieldKind::Float:
            EditVector(*static_cast<std::vector<float>*>(slot), in, static_cast<float>(in.Real()));
            break;
        case FieldKind::Double:
            EditVector(*static_cast<std::vector<double>*>(slot), in, in.Real());
            break;
        case FieldKind::Bool:
        {
            auto& v = *static_cast<std::vector<bool>*>(slot);
            if (!v.empty())
                v[in.Index(v.size())] = (in.Byte() & 1) != 0;
            break;
        }
        case FieldKind::String:
        case FieldKind::Bytes:
            EditVector(*static_cast<std::vector<std::string>*>(slot), in, Name(names, in));
            break;
        case FieldKind::Enum:
            if (f.EnumVector != nullptr && f.EnumVector->Size(slot) < 64)
                f.EnumVector->Append(slot, EnumValue(f, in));
            break;
        case FieldKind::Message:
        {
            const Proto::MessageOps& ops = *f.Message->Ops;
            const std::size_t n = ops.VectorSize(slot);
            if (n == 0)
            {
                ops.VectorAppend(slot);
                break;
            }
            const std::size_t k = in.Index(n);
            if ((in.Byte() & 1) != 0 && n < 12)
            {
                void* copy = ops.VectorAppend(slot); // may move the elements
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
        if (OneofHeld(p.Message, *p.Info, f) && (in.Byte() & 3) == 0)
        {
            Proto::ClearOneof(p.Message, *p.Info, f.OneofIndex);
            return;
        }
        Proto::Detail::SelectOneof(p.Message, *p.Info, f);
    }
    switch (f.Kind)
    {
    case FieldKind::Int32:
    case FieldKind::UInt32:
        StoreAt<std::int32_t>(slot, static_cast<std::int32_t>(in.Number()));
        break;
    case FieldKind::Int64:
    case FieldKind::UInt64:
        StoreAt<std::int64_t>(slot, in.Number());
        break;
    case FieldKind::Enum:
        StoreAt<std::int32_t>(slot, EnumValue(f, in));
        break;
    case FieldKind::Bool:
        StoreAt<bool>(slot, (in.Byte() & 1) != 0);
        break;
    case FieldKind::Float:
        StoreAt<float>(slot, static_cast<float>(in.Real()));
        break;
    case FieldKind::Double:
        StoreAt<double>(slot, in.Real());
        break;
    case FieldKind::String:
    case FieldKind::Bytes:
        *static_cast<std::string*>(slot) = Name(names, in);
        break;
    case FieldKind::Message:
    {
        auto& field = *static_cast<Proto::MessageFieldBase*>(slot);
        if (field.RawValue() != nullptr && f.Shape == FieldShape::Singular)
            field.RawReset(*f.Message->Ops);
        else
            field.RawEnsure(*f.Message->Ops);
        break;
    }
    }
}

template <typename T> void Remove(std::vector<T>& v, Input& in)
{
    if (!v.empty())
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(in.Index(v.size())));
}

template <typename T> T* Pick(std::vector<T>& v, Input& in)
{
    return v.empty() ? nullptr : &v[in.Index(v.size())];
}

// Removes one entry of the lists that shape the board: a wave, a row, an actor, a character or a proc.
void RemoveEntry(Gmt::CombatCoreDataProto& record, Input& in)
{
    auto& waves = (in.Byte() & 1) != 0 ? record.TeamB : record.TeamA;
    switch (in.Byte() % 5)
    {
    case 0:
        Remove(waves, in);
        break;
    case 1:
        if (auto* wave = Pick(waves, in))
            Remove(wave->Rows, in);
        break;
    case 2:
        if (auto* wave = Pick(waves, in))
            if (auto* row = Pick(wave->Rows, in))
                Remove(row->Actor, in);
        break;
    case 3:
        if (auto* wave = Pick(waves, in))
            if (auto* row = Pick(wave->Rows, in))
                if (auto* actor = Pick(row->Actor, in))
                    Remove(actor->CharacterData, in);
        break;
    default:
        Remove(record.ProcDatabase, in);
        break;
    }
}

} // namespace

CombatFightInput::CombatFightInput(const std::filesystem::path& fixtureDir)
{
    std::vector<std::filesystem::path> records;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fixtureDir, ec))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() > 11 && name.ends_with(".record.bin"))
            records.push_back(entry.path());
    }
    std::sort(records.begin(), records.end());
    for (const auto& path : records)
    {
        std::string prefix = path.string();
        prefix.resize(prefix.size() - std::string_view(".record.bin").size());
        auto record = Gmt::CombatCoreDataProto::ParseFrom(ReadAll(path));
        auto constants = Gmt::CombatConstantsProto::ParseFrom(ReadAll(prefix + ".constants.bin"));
        if (record && constants)
            m_fixtures.push_back(FightRecord{std::move(*record), std::move(*constants)});
    }
    if (m_fixtures.empty())
    {
        std::fprintf(stderr, "no encoded fixtures in %s\n", fixtureDir.string().c_str());
        std::abort();
    }
}

std::optional<FightRecord> CombatFightInput::Decode(const std::uint8_t* data, std::size_t size) const
{
    if (size < 2)
        return std::nullopt;
    if ((data[0] & 1) == 0)
    {
        if (size < 4)
            return std::nullopt;
        const std::string_view bytes(reinterpret_cast<const char*>(data + 3), size - 3);
        const std::size_t split =
            (static_cast<std::size_t>(data[1]) | static_cast<std::size_t>(data[2]) << 8) % (bytes.size() + 1);
        auto record = Gmt::CombatCoreDataProto::ParseFrom(bytes.substr(0, split));
        auto constants = Gmt::CombatConstantsProto::ParseFrom(bytes.substr(split));
        if (!record || !constants)
            return std::nullopt;
        return FightRecord{std::move(*record), std::move(*constants)};
    }
    Input in(data + 1, size - 1);
    FightRecord fight = m_fixtures[in.Byte() % m_fixtures.size()];
    for (int edit = 0; edit < kMaxEdits && !in.Empty(); ++edit)
    {
        const std::uint8_t op = in.Byte();
        if (op < 24)
            RemoveEntry(fight.Record, in);
        else if (op < 48)
            EditField(&fight.Constants, Gmt::CombatConstantsProto::kMessageInfo, in);
        else
            EditField(&fight.Record, Gmt::CombatCoreDataProto::kMessageInfo, in);
    }
    return fight;
}

} // namespace Ruvadi::Fuzz
