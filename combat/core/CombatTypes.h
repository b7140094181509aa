#pragma once
// Small value types and names shared by the whole combat engine: the board position, the outcomes of adding a
// proc and of a stat update, and the alias of the combat template messages' namespace.

#include "combat/core/SmallVector.h"

#include <cstdint>
#include <string>

namespace Ruvadi::Protos::Gmt::Combat
{
}

namespace Ruvadi::Combat::Core
{

namespace Gmt = ::Ruvadi::Protos::Gmt::Combat;

// A board slot: x is the lane (0 the middle, positive to the right), y the row (0 the front).
struct Position
{
    int x = 0;
    int y = 0;

    [[nodiscard]] bool Equals(const Position& other) const { return x == other.x && y == other.y; }
    bool operator==(const Position&) const = default;
    [[nodiscard]] std::string ToString() const { return "x:" + std::to_string(x) + " y:" + std::to_string(y); }
};

// Character indexes of one actor (an actor has a handful of characters).
using CharacterIndexList = SmallVector<int, 4>;

enum class ProcAddStatus : int
{
    none = 0,
    skipped = 1,
    added = 2,
    updated = 3,
};

enum class StatUpdateType : int
{
    Update = 0,
    Lock = 1,
    Unlock = 2,
};

[[nodiscard]] const char* ToString(StatUpdateType type);

// Which states a result is applied to: the temp states (a silent prediction, procs not replayed) or the main
// states through the actors (with their events and the proc changes).
enum class ResultStates
{
    Temp,
    Main,
};

// Whether an actor keeps copies of its character templates or reads them in place. Borrowed templates must
// outlive the actor: the session's own record does (the runner destroys its actors before its record).
enum class CharacterData
{
    Copied,
    Borrowed,
};

// The character index that means "every character of the actor".
inline constexpr int ACTORSTATEIDX = 99;
// The character index that means "the selected character".
inline constexpr int SelectedCharacter = -1;

} // namespace Ruvadi::Combat::Core
