#!/usr/bin/env python3
"""The api body check on small scratch trees of its own, one per case, written under --work.

    ApiBodyCheckTest.py --work SCRATCH_DIR

Each case writes a few source files, runs ApiBodyCheck.py on them (without the tree's own pending files) and
expects its exit code and the lines it prints. Exits 1 naming every case that went otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
CHECK = os.path.join(HERE, "ApiBodyCheck.py")

# What an api header may hold: an interface, a plain type with short accessors and a constructor whose braced member
# initialisers come before its body, an enumeration's name switch (a table, however long), a factory, a constexpr
# table, and long code only in comments and literals.
QUIET = """#pragma once
#include "core/Singleton.h"

namespace Ruvadi::Map
{

enum class Band { Near, Middle, Far };

[[nodiscard]] constexpr const char* BandName(Band band)
{
    switch (band)
    {
    case Band::Near:
        return "Near";
    case Band::Middle:
        return "Middle";
    case Band::Far:
        return "Far";
    }
    return "Unknown";
}

struct Record
{
    Record(int id, int count) : m_id{id}, m_count(count), m_names{"a", "b"}
    {
        m_total = id + count;
    }
    [[nodiscard]] int Id() const { return m_id; }
    bool operator==(const Record& other) const = default;
    std::function<void(int)> OnChange{};

private:
    int m_id{0};
    int m_count = 0;
    int m_total = 0;
    std::vector<std::string> m_names;
};

static constexpr int kRows[] = {
    1, 2, 3, 4, 5, 6, 7, 8,
    9, 10, 11, 12, 13, 14,
};

class IMapManager
{
public:
    virtual ~IMapManager() = default;
    virtual void Show(int zoom) = 0;
    // A long body in a comment is no body:
    // void F() { a(); b(); c(); d(); e(); f(); }
    static IMapManager* Find() { return Core::Singleton<IMapManager>::Get(); } // Get: none in a run without a map
};

inline const char* kHelp = "void F()\\n{\\n a();\\n b();\\n c();\\n d();\\n e();\\n f();\\n}";

} // namespace Ruvadi::Map
"""

LONG = """void Tidy(int count)
{
    int a = count;
    int b = a + 1;
    int c = b + 1;
    if (c > 3)
        c = 3;
    Use(a, b, c);
}
"""

# (name, {path: text}, pending entries, expected exit code, lines the output must hold, lines it must not hold)
CASES = [
    ("AcceptsInterfacesPlainTypesAndNameSwitches",
     {"map/api/IMapManager.h": QUIET,
      "map/api/tests/FakeMapManager.h": "#pragma once\n" + LONG,
      "map/tiles/MapManager.cpp": LONG},
     [], 0, ["no function in an api folder has a body of more than 5 lines"], []),
    ("RefusesALongBodyNamingFileLineFunctionAndLength",
     {"map/api/IMapManager.h": QUIET,
      "state/api/Helpers.h": "#pragma once\n\nnamespace Ruvadi::State\n{\n\ninline " + LONG + "\n}\n"},
     [], 1, ["state/api/Helpers.h:6: Tidy (6 lines) is a body of more than 5 lines in an api folder", "1 problem(s)"],
     ["map/api/IMapManager.h"]),
    ("FindsMembersTemplatesConstructorsLambdasAndSources",
     {"ui/screens/api/Parts.h": "#pragma once\nnamespace Ruvadi::UI::Screens\n{\n"
                                "class Parts\n{\npublic:\n    Parts() : m_a{1}, m_b(2)\n    {\n"
                                "        a();\n        b();\n        c();\n        d();\n        e();\n        f();\n"
                                "    }\n    template <typename T>\n    [[nodiscard]] T Pick(T value) const\n    {\n"
                                "        a();\n        b();\n        c();\n        d();\n        e();\n"
                                "        return value;\n    }\n\nprivate:\n    int m_a;\n    int m_b;\n};\n\n"
                                "inline const auto kSort = [](int x)\n{\n    a();\n    b();\n    c();\n    d();\n"
                                "    e();\n    return x;\n};\n}\n",
      "economy/api/Helper.cpp": LONG},
     [], 1, ["ui/screens/api/Parts.h:7: Parts (6 lines)", "ui/screens/api/Parts.h:17: Pick (6 lines)",
             "ui/screens/api/Parts.h:32: kSort (6 lines)", "economy/api/Helper.cpp:1: Tidy (6 lines)",
             "4 problem(s)"], []),
    ("FiveLinesAreAllowedSixAreNot",
     {"core/api/Five.h": "inline void Five()\n{\n    a();\n    b();\n    c();\n    d();\n    e();\n}\n",
      "core/api/Six.h": "inline void Six()\n{\n    a();\n\n    b();\n    c(\n        1);\n    d();\n    e();\n"
                        "    {\n    }\n}\n"},
     [], 1, ["core/api/Six.h:1: Six (6 lines)", "1 problem(s)"], ["Five.h"]),
    ("ASwitchThatDoesMoreThanReturnIsCounted",
     {"core/api/Pick.h": "inline int Pick(int k)\n{\n    switch (k)\n    {\n    case 1:\n        Log();\n"
                         "        return 1;\n    case 2:\n        return 2;\n"
                         "    default:\n        return 0;\n    }\n}\n"},
     [], 1, ["core/api/Pick.h:1: Pick (8 lines)"], []),
    ("APendingFileWithAReasonPassesUntilItIsStale",
     {"state/api/Helpers.h": "#pragma once\ninline " + LONG, "state/api/Quiet.h": QUIET},
     ["state/api/Helpers.h=the folders before state/ call it", "state/api/Quiet.h=no longer long",
      "state/api/Gone.h=the file went"], 1,
     ["the pending file state/api/Quiet.h has no long body now: delete it",
      "the pending file state/api/Gone.h has no long body now: delete it", "2 problem(s)"],
     ["state/api/Helpers.h:"]),
    ("APendingFileWithoutAReasonIsRefused",
     {"state/api/Helpers.h": "#pragma once\ninline " + LONG},
     ["state/api/Helpers.h=  "], 1, ["the pending file state/api/Helpers.h has no reason"], []),
    ("BuildFoldersAreNotRead",
     {"build/test/map/api/Gen.h": "inline " + LONG, "map/api/IMapManager.h": QUIET},
     [], 0, ["no function in an api folder has a body of more than 5 lines"], ["Gen.h"]),
]


def RunCases(work):
    failures = []
    for name, files, pending, code, present, absent in CASES:
        root = os.path.join(work, name)
        TreeCheck.WriteTree(root, files)
        command = [sys.executable, CHECK, "--root", root, "--no-pending"]
        for entry in pending:
            command += ["--pending", entry]
        failures += TreeCheck.Judge(name, command, code, present, absent)
    return failures


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0], lambda args: RunCases(args.work),
                              "api body check test: every scratch tree behaves")


if __name__ == "__main__":
    sys.exit(main())
