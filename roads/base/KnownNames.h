#pragma once
// The names a refusal offers in place of the one its option gave, as a player reads them: a road that finds no
// fight, encounter, hero or map entity of that name ends its step with what there is, so that the next try can be
// one of them. Any thread.
//
//     Finish(Core::Format("no fight {0}; {1}", name, KnownNames("fights", names)));
//     // "no fight Nope; known fights: Debug_CC_SPECIAL, Fixture, LargeWaveTest and Street"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::App
{

// The most names a list spells out; past them it counts the rest ("and 12 more"), so that a long list stays one
// line a person reads.
constexpr std::size_t kMostNamed = 20;

// "known KIND: A, B and C": the names sorted, each once; past kMostNamed, the first kMostNamed of them and "and N
// more"; "known KIND: none" when there are none.
[[nodiscard]] std::string KnownNames(std::string_view kind, std::vector<std::string> names);

} // namespace Ruvadi::App
