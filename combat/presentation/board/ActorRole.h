#pragma once
// The roles a combat cutscene is authored against (the ability's user, its targets, the user's supporting
// characters, props). The visual states put a combat character's model, or a spawned prop model, under each role
// before the cutscene plays. The values are the authored numbers and are not contiguous. Main thread only.

#include <cstdint>
#include <string>

namespace Ruvadi::Combat::Presentation
{

enum class ActorRole : std::int32_t
{
    NONE = 0,
    User = 1,
    Target1 = 2,
    Target2 = 3,
    Target3 = 4,
    Target4 = 5,
    Target5 = 6,
    Prop1 = 7,
    Prop2 = 8,
    Prop3 = 9,
    Prop4 = 10,
    Prop5 = 11,
    Target6 = 14,
    Target7 = 15,
    Target8 = 16,
    Target9 = 17,
    Target10 = 18,
    Target11 = 19,
    UserSupport1 = 20,
    UserSupport2 = 21,
    Target12 = 22,
    Target13 = 23,
    Target14 = 24,
    Target15 = 25,
    Target20 = 27,
    Target21 = 28,
    Target22 = 29,
    Target23 = 30,
    Target24 = 31,
    UserSupport3 = 33,
    UserSupport4 = 34,
    UserSupport5 = 35,
    UserSupport6 = 36,
    UserSupport7 = 37,
    UserSupport10 = 38,
    UserSupport11 = 39,
    UserSupport12 = 40,
    UserSupport13 = 41,
    UserSupport14 = 42,
    UserSupport15 = 43,
    UserSupport16 = 44,
    UserSupport20 = 45,
    UserSupport21 = 46,
    UserSupport22 = 47,
    UserSupport23 = 48,
    UserSupport24 = 49,
    UserSupport25 = 50,
    Target16 = 51,
    Target17 = 52,
    Target18 = 53,
    Target19 = 54,
    UserSupport8 = 55,
    UserSupport9 = 56,
    UserSupport17 = 57,
    UserSupport18 = 58,
    UserSupport19 = 59,
};

// The enumerator's name ("Target3"), or the number in decimal for a value that names no role.
[[nodiscard]] std::string ActorRoleName(ActorRole role);

} // namespace Ruvadi::Combat::Presentation
