#!/usr/bin/env python3
"""The header check on small scratch trees of its own, one per case, written under --work with a build folder whose
compile_commands.json names the tree's sources.

    HeaderCheckTest.py --work SCRATCH_DIR --compiler CXX

Each case writes a few files, runs HeaderCheck.py on them (once or more) and expects its exit code and the lines it
prints. Exits 1 naming every case that went otherwise.
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
CHECK = os.path.join(HERE, "HeaderCheck.py")

GOOD = """#pragma once
// Includes what it uses.
#include <string>

struct Good
{
    std::string Name;
};
"""
# Compiles in its own source, which includes <string> first, but not alone.
LEANING = """#pragma once
struct Leaning
{
    std::string Name;
};
"""
# A template that reaches into its argument, instantiated in a header that only declares that argument: its own
# source, which includes the full type after it, compiles (the instantiation happens at the end of the source).
REF = """#pragma once
template <typename T> bool Alive(T* object)
{
    return object != nullptr && object->IsAlive();
}
"""
USER = """#pragma once
#include "lib/Ref.h"

class Widget;

struct User
{
    bool Check(Widget* widget) { return Alive(widget); }
};
"""
WIDGET = """#pragma once
class Widget
{
public:
    bool IsAlive() const { return true; }
};
"""
# Needs the definition the library's folder is built with.
API = """#pragma once
#ifndef LIB_BUILT_WITH_FLAG
#error "built without the library's flags"
#endif
struct Api
{
};
"""

# (name, {path: text}, [sources the build compiles], runs: [(edits before the run, exit code, present, absent)])
CASES = [
    ("AcceptsAHeaderThatIncludesWhatItUses",
     {"lib/Good.h": GOOD, "lib/Good.cpp": '#include "lib/Good.h"\n'}, ["lib/Good.cpp"],
     [({}, 0, ["header check: 1 of 1 header(s) compile on their own"], ["does not compile"])]),
    ("RefusesAHeaderThatLeansOnWhatItsSourceIncludedFirst",
     {"lib/Good.h": GOOD, "lib/Leaning.h": LEANING,
      "lib/Leaning.cpp": '#include <string>\n#include "lib/Leaning.h"\n'}, ["lib/Leaning.cpp"],
     [({}, 1, ["lib/Leaning.h does not compile on its own", "header check: 1 of 2 header(s)"],
       ["lib/Good.h does not compile"])]),
    ("RefusesATemplateInstantiatedOnATypeItOnlyDeclares",
     {"lib/Ref.h": REF, "lib/User.h": USER, "lib/Widget.h": WIDGET,
      "lib/User.cpp": '#include "lib/User.h"\n\n#include "lib/Widget.h"\n'}, ["lib/User.cpp"],
     [({}, 1, ["lib/User.h does not compile on its own", "incomplete type"], ["lib/Ref.h does not compile"])]),
    ("AFolderWithoutSourcesTakesTheFlagsOfTheFolderAbove",
     {"lib/api/Api.h": API, "lib/Good.h": GOOD, "lib/Good.cpp": '#include "lib/Good.h"\n'}, ["lib/Good.cpp"],
     [({}, 0, ["header check: 2 of 2 header(s) compile on their own"], ["does not compile"])]),
    ("AHeaderWithoutABuiltSourceAboveItIsNamedAndNotJudged",
     {"lib/Good.h": GOOD, "lib/Good.cpp": '#include "lib/Good.h"\n', "loose/Loose.h": LEANING}, ["lib/Good.cpp"],
     [({}, 0, ["1 header(s) have no built source in their folder or above and are not judged in this build: "
               "loose/Loose.h"], ["does not compile"])]),
    ("ASecondRunReusesWhatPassedUntilAFileItReadChanges",
     {"lib/Good.h": GOOD, "lib/Uses.h": '#pragma once\n#include "lib/Good.h"\ninline Good Make() { return {}; }\n',
      "lib/Good.cpp": '#include "lib/Good.h"\n'}, ["lib/Good.cpp"],
     [({}, 0, ["2 of 2 header(s) compile on their own (0 unchanged"], []),
      ({}, 0, ["2 of 2 header(s) compile on their own (2 unchanged"], []),
      ({"lib/Good.h": LEANING.replace("Leaning", "Good")}, 1,
       ["lib/Good.h does not compile on its own", "lib/Uses.h does not compile on its own", "(0 unchanged"], [])]),
    ("BuildFoldersAreNotRead",
     {"lib/Good.h": GOOD, "lib/Good.cpp": '#include "lib/Good.h"\n', "build/gen/Gen.h": LEANING}, ["lib/Good.cpp"],
     [({}, 0, ["header check: 1 of 1 header(s)"], ["Gen.h"])]),
]


def WriteBuild(root, build, sources, compiler):
    """A build folder whose compile_commands.json compiles each source as a project of this layout would."""
    os.makedirs(build, exist_ok=True)
    entries = [{"directory": build, "file": os.path.join(root, source),
                "command": f"{compiler} -DLIB_BUILT_WITH_FLAG -I{root} -std=c++20 -Wall -Wextra -Werror -O2 "
                           f"-fsanitize=address -o {source}.o -c {os.path.join(root, source)}"}
               for source in sources]
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)


def RunCases(work, compiler):
    failures = []
    for name, files, sources, runs in CASES:
        root = os.path.join(work, name)
        TreeCheck.WriteTree(root, files)
        build = os.path.join(root, "build")
        WriteBuild(root, build, sources, compiler)
        for number, (edits, code, present, absent) in enumerate(runs, 1):
            for path, text in edits.items():
                with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                    f.write(text)
            command = [sys.executable, CHECK, "--root", root, "--build", build, "--jobs", "2",
                       "--compiler", compiler]
            failures += TreeCheck.Judge(f"{name} (run {number})", command, code, present, absent)
    return failures


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0], lambda args: RunCases(os.path.abspath(args.work), args.compiler),
                              "header check test: every scratch tree behaves",
                              [("--compiler", {"required": True, "help": "the C++ compiler the check runs"})])


if __name__ == "__main__":
    sys.exit(main())
