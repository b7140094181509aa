#pragma once
// --dump roster: once every system is up, one line per hero in the roster's unlocked-first order with its figures
// ("hero KEY: unlocked, level L, rank R, shards S, next N, health H, shield Sh, attack A, defense D"). Main thread.

namespace Ruvadi::App
{

struct RosterDump
{
    // Prints the lines through the app's log group; a roster that cannot be read is said in one Error line.
    static void Print();
};

} // namespace Ruvadi::App
