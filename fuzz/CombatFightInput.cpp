/*
 * Turns fuzzer bytes into a fight record with its constants. The constructor loads the fixture
 * pairs once, and Decode then reads them without changing them. The lowest bit of the first byte
 * selects between parsing the bytes directly and editing a copy of a fixture. In the edited form
 * one MessageEdits reader is passed through every helper, so the order in which choices are read
 * decides what an input means.
 */
#include "fuzz/CombatFightInput.h"

#include "fuzz/MessageEdits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace Ruvadi::Fuzz
{
namespace
{

namespace Gmt = Combat::Core::Gmt;

constexpr int kMaxEdits = 48;

// A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An empty list stays as it is and uses up no input for an index.
template <typename T> void Remove(std::vector<T>& v, MessageEdits& in)
{
    if (!v.empty())
        v.erase(v.begin() + static_cast<std::ptrdiff_t>(in.Index(v.size())));
}

// The pointer goes into the list itself, so it holds only until that list changes size; null ends
// the nested picks in RemoveEntry.
template <typename T> T* Pick(std::vector<T>& v, MessageEdits& in)
{
    return v.empty() ? nullptr : &v[in.Index(v.size())];
}

// Removes one entry of the lists that shape the board: a wave, a row, an actor, a character or a proc.
void RemoveEntry(Gmt::CombatCoreDataProto& record, MessageEdits& in)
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
    // With the error code, a directory that cannot be opened gives no entries instead of throwing,
    // and the empty check below reports it.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(fixtureDir, ec))
    {
        const std::string name = entry.path().filename().string();
        if (name.size() > 11 && name.ends_with(".record.bin"))
            records.push_back(entry.path());
    }
    // Directory order is unspecified; sorting keeps a choosing byte on the same fixture from run
    // to run.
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
        // The +1 lets the record take all the bytes: lengths 5 and 1 give 261, and with 100 bytes
        // left 261 % 101 puts the split at 59.
        const std::size_t split =
            (static_cast<std::size_t>(data[1]) | static_cast<std::size_t>(data[2]) << 8) % (bytes.size() + 1);
        auto record = Gmt::CombatCoreDataProto::ParseFrom(bytes.substr(0, split));
        auto constants = Gmt::CombatConstantsProto::ParseFrom(bytes.substr(split));
        if (!record || !constants)
            return std::nullopt;
        return FightRecord{std::move(*record), std::move(*constants)};
    }
    MessageEdits in(data + 1, size - 1);
    FightRecord fight = m_fixtures[in.Byte() % m_fixtures.size()];
    for (int edit = 0; edit < kMaxEdits && !in.Empty(); ++edit)
    {
        // Of 256 values, 24 remove an entry, 24 edit the constants and 208 edit the record.
        const std::uint8_t op = in.Byte();
        if (op < 24)
            RemoveEntry(fight.Record, in);
        else if (op < 48)
            in.EditField(fight.Constants);
        else
            in.EditField(fight.Record);
    }
    return fight;
}

} // namespace Ruvadi::Fuzz
