#pragma once
// The one lookup of level-dependent template values (LevelNumber): the entry for a level, read as its first
// per-combo value. An absent or empty table, or a chosen entry without a value, gives the caller's default.
// Stateless.

namespace Ruvadi::Protos::Gmt::Combat
{
class LevelNumber;
}
namespace Ruvadi::Protocol
{
template <typename T> class MessageField;
}

namespace Ruvadi::State::Rules
{

struct LevelNumberHelper
{
    // data may be none (an absent table).
    [[nodiscard]] static int Get(const ::Ruvadi::Protos::Gmt::Combat::LevelNumber* data, int level, int defaultValue);
    [[nodiscard]] static int
    Get(const ::Ruvadi::Protocol::MessageField<::Ruvadi::Protos::Gmt::Combat::LevelNumber>& data, int level,
        int defaultValue);
    // The index of the entry that serves a level; -1 for an absent or empty table.
    [[nodiscard]] static int EntryIndex(const ::Ruvadi::Protos::Gmt::Combat::LevelNumber& data, int level);
};

} // namespace Ruvadi::State::Rules
