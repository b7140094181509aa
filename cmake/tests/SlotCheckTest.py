#!/usr/bin/env python3
"""The slot check on small scratch trees of its own, one per case, written under --work.

    SlotCheckTest.py --work SCRATCH_DIR

Each case writes a few source files, runs SlotCheck.py on them (without the tree's own allow-list) and expects its
exit code and the lines it prints. Exits 1 naming every case that went otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
CHECK = os.path.join(HERE, "SlotCheck.py")

# Reads the check must let pass: Require, Get with a reason on its line or the line above, Set of an interface, and
# slots named only in comments and literals.
QUIET = """#include "core/Singleton.h"
void F()
{
    Core::Singleton<Map::IMapManager>::Require().Show();
    auto* vault = Core::Singleton<State::IVaultManager>::Get(); // Get: none before the first login
    // Get: the sound service is optional on a device without audio
    auto sound = Core::Singleton<ISoundService>::GetShared();
    Core::Singleton<IClock>::Set(std::make_shared<Clock>());
    /* Singleton<MapManager>::Get() */
    const char* text = "Singleton<UIManager>::Get()";
}
"""

# (name, {path: text}, extra arguments, expected exit code, lines the output must hold, lines it must not hold)
CASES = [
    ("AcceptsInterfacesRequireAndReasonedReads",
     {"map/Quiet.cpp": QUIET,
      "map/tests/MapTest.cpp": "auto* m = Singleton<MapManager>::Get();\n",
      "fuzz/Target.cpp": "auto* m = Singleton<MapManager>::Get();\n",
      "core/Singleton.h": "template <typename T> class Singleton { static T* Get(); };\nSingleton<T>::Get();\n"},
     [], 0, ["every slot holds an interface"], []),
    ("RefusesAConcreteSlotNamingFileLineAndType",
     {"map/Quiet.cpp": QUIET,
      "map/tiles/Boot.cpp": "void Create()\n{\n    Core::Singleton<Map::Tiles::MapManager>::Set(manager);\n"
                            "    Singleton < UIManager >::Require();\n}\n"},
     [], 1, ["map/tiles/Boot.cpp:3: Singleton<Map::Tiles::MapManager> holds a concrete type",
             "map/tiles/Boot.cpp:4: Singleton<UIManager> holds a concrete type", "2 problem(s)"],
     ["map/Quiet.cpp"]),
    ("AnAllowedTypeMayFillASlot",
     {"engine/Boot.cpp": "void F() { Core::Singleton<Engine::Runtime>::Require(); }\n"},
     ["--allow", "Runtime"], 0, ["every slot holds an interface"], []),
    ("RefusesAGetWithoutAReason",
     {"ui/Reader.cpp": "void F()\n{\n    int x = 0; // a comment two lines above is no reason\n\n"
                       "    auto* m = Core::Singleton<IMapManager>::Get();\n"
                       "    auto s = Singleton<ISound>::GetShared();\n}\n"},
     [], 1, ["ui/Reader.cpp:5: Singleton<IMapManager>::Get() without a reason",
             "ui/Reader.cpp:6: Singleton<ISound>::GetShared() without a reason", "2 problem(s)"], []),
    ("APendingEntryPassesUntilItIsStale",
     {"ui/Reader.cpp": "auto* m = Core::Singleton<MapManager>::Get();\n", "ui/Quiet.cpp": QUIET},
     ["--pending-type", "MapManager", "--pending-file", "ui/Reader.cpp",
      "--pending-type", "FontManager", "--pending-file", "ui/Quiet.cpp"], 1,
     ["the pending concrete type FontManager fills no slot now: delete it",
      "the pending file ui/Quiet.cpp reads every slot with a reason now: delete it", "2 problem(s)"],
     ["ui/Reader.cpp:1"]),
]


def RunCases(work):
    failures = []
    for name, files, arguments, code, present, absent in CASES:
        root = os.path.join(work, name)
        TreeCheck.WriteTree(root, files)
        command = [sys.executable, CHECK, "--root", root, "--no-allow-list"] + arguments
        failures += TreeCheck.Judge(name, command, code, present, absent)
    return failures


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0], lambda args: RunCases(args.work),
                              "slot check test: every scratch tree behaves")


if __name__ == "__main__":
    sys.exit(main())
