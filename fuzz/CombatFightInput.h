#pragma once

// The fight targets' input form: a whole record, or one of the build's encoded fixtures with edits driven by the
// input's bytes. One decoder serves every combat target that plays fights, so they search the same space.
//   first byte even: a whole record (two bytes give the record's length, little end first, then the record, then
//                    the constants);
//   first byte odd:  one of the encoded fixtures (the next byte chooses it), then edits driven by the remaining
//                    bytes (fuzz/MessageEdits.h): any field of the record or the constants set to a chosen value
//                    (stats, level tables, seeds, enums, oneof members), names swapped for other names of the record
//                    (references), sub-messages removed or added, list entries duplicated, emptied or removed (waves,
//                    rows, actors, characters, procs).

#include "combat/core/FightDriver.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace Ruvadi::Fuzz
{

struct FightRecord
{
    Combat::Core::Gmt::CombatCoreDataProto Record;
    Combat::Core::Gmt::CombatConstantsProto Constants;
};

class CombatFightInput
{
public:
    // Reads every NAME.record.bin with its NAME.constants.bin in fixtureDir, in name order; none there aborts, as
    // the odd form has nothing to edit.
    explicit CombatFightInput(const std::filesystem::path& fixtureDir);

    // The record and constants an input makes, or none when a whole record's bytes do not parse.
    [[nodiscard]] std::optional<FightRecord> Decode(const std::uint8_t* data, std::size_t size) const;

private:
    std::vector<FightRecord> m_fixtures;
};

} // namespace Ruvadi::Fuzz
