#pragma once
// The character that character-bound views now show; every Character control not registered from a list
// rebuilds its id and element from it. Sent on its StaticCh; main thread only.

#include <string>
#include <utility>

namespace Ruvadi::UI::Framework
{

struct EvtCurrentCharacter
{
    EvtCurrentCharacter() = default;
    explicit EvtCurrentCharacter(std::string s) : CharacterId(std::move(s)) {}

    std::string CharacterId;
};

} // namespace Ruvadi::UI::Framework
