#!/usr/bin/env python3
"""The doc reference check on small scratch trees of its own, one per case, written under --work.

    DocReferenceCheckTest.py --work SCRATCH_DIR

Each case writes a few pages, CMake files and sources, runs DocReferenceCheck.py on them and expects its exit code
and the lines it prints. Exits 1 naming every case that went otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import DocReferenceCheck  # noqa: E402
import TreeCheck  # noqa: E402

CHECK = os.path.join(HERE, "DocReferenceCheck.py")
TABLE = ("# Decisions\n\n| folder | library | namespaces |\n|---|---|---|\n"
         "| `core/` | `ruvadi_core` | `Ruvadi::Core` |\n"
         "| `core/xfer/` | `ruvadi_core_xfer`, `ruvadi_core_xfer_api` | `Ruvadi::Core::Xfer` |\n"
         "| `tool/` | `tool-main` | `Ruvadi::Tool` |\n")
# A tree the table describes, with files for every kind of path the pages name.
TREE = {
    "docs/Decisions.md": TABLE,
    "core/CMakeLists.txt": "# add_library(ruvadi_commented_out)\nadd_library(ruvadi_core Core.cpp)\n"
                           "add_library(ruvadi_core_alias ALIAS ruvadi_core)\nadd_subdirectory(xfer)\n"
                           "add_subdirectory(tests)\n",
    "core/Core.h": "#pragma once\n",
    "core/Helpers.cmake": "function(core_add_part name)\n    add_library(${name} INTERFACE)\nendfunction()\n",
    "core/Core.cpp": "// one\n// two\n// three\n",
    "core/board/Board.h": "#pragma once\n",
    "core/tests/CMakeLists.txt": "add_library(lib_test_oracle Oracle.cpp)\n",
    "core/xfer/CMakeLists.txt": "add_library(ruvadi_core_xfer Xfer.cpp)\n"
                                "ruvadi_add_api_library(ruvadi_core_xfer_api HEADERS api/I.h)\n",
    "core/xfer/Xfer.cpp": "",
    "protocol/core/Rpc.proto": "syntax = \"proto3\";\n",
    "standin/content/ui/scenes/Inbox.layout.json": "{}\n",
    "ui/Widget.h": "#pragma once\n",
    "tool/CMakeLists.txt": "add_executable(tool-main Main.cpp)\n",
    "tool/Main.cpp": "",
    "cmake/cross/CMakeLists.txt": "add_library(ruvadi_core Again.cpp)\n",
    "bench/Core.cmake": "add_library(lib_bench_helper Helper.cpp)\n",
    "build/test/Generated.h": "",
}
# Every span that resolves, or that is no path the check reads.
GOOD_PAGE = """# Map

The sources `core/Core.h`, `core/Core.cpp:3`, `core/Core.cpp:1-2`, the type `core/Core` and the folder `core/`; a short
form inside the folder the page is about, `board/` and `board/Board.h`, and a bare name `Core.cpp`; patterns
`core/*.cpp`, `core/**/Board.h`, `<area>/Core.h`, `core/{Core.h,Core.cpp}` and `core/NAME.h`; the schema's generated
`core/Rpc.pb.h` and `Rpc.msg.cpp`; the content's `ui/scenes/Inbox.layout`; a command `./core/Core.h --help`; a span
over a line break, `--login
guest`, before `core/Core.h`. Links: [the core](../core/), [its header](../core/Core.h#top), [a page](Other.md),
[the web](https://example.com/Gone.md), [mail](mailto:a@example.com), and `[not a link](Gone.md)` in code.

Not paths: `build/test/Generated.h`, `<build>/core/Made.h`, `<data>/plexo/Articles.dat`, `/tmp/ruvadi`,
`$XDG_DATA_HOME/ruvadi`, `~/x.h`, `../shared/tools/proto-check`, `https://example.com/a.h`, `--frames`,
`Ruvadi::Core`, `A|B`, `Z/X/Y`, `allocs/send`, `Name...Frame/Text`, `.proto`, `KEY=VALUE`, `use:ITEM`.

```
core/Missing.h in a fenced block
```
"""

# (name, files over TREE, expected exit code, lines the output must hold, lines it must not hold)
CASES = [
    ("AcceptsWhatResolvesAndWhatIsNoPath",
     {"docs/Map.md": GOOD_PAGE, "docs/Other.md": "# Other\n", "README.md": "See `docs/Map.md` ([map](docs/Map.md)).\n"},
     0, ["the 27 paths and links of 4 pages resolve and the folder table names every library of the tree, each named for its folder"], []),
    ("RefusesPathsThatNameNothing",
     {"README.md": "The old `tool/Gone.h`, `core/Gone`, the folder `core/Core.h/`, `core/nothing/`, the short\n"
                   "`board/Gone.h` and bare `Gone.cpp`, the pattern `core/*.md`, `core/{Core.h,Gone.h}`, the\n"
                   "content's `ui/scenes/Gone.layout` and the schema-less `core/Gone.pb.h`.\n",
      "docs/Lines.md": "Past the end: `core/Core.cpp:4` and `core/Core.cpp:2-9`; lines of a folder `core/:1`; no\n"
                       "line `core/Core.cpp:0`.\n"
                       "A link to [a gone page](Gone.md#part) and one [read from the root](docs/Lines.md).\n"},
     1,
     ["README.md:1: `tool/Gone.h` names no file or folder of the tree",
      "README.md:1: `core/Gone` names no file or folder of the tree",
      "README.md:1: `core/Core.h/` names no folder of the tree",
      "README.md:1: `core/nothing/` names no folder of the tree",
      "README.md:2: `board/Gone.h` names no file or folder at the end of a path of the tree",
      "README.md:2: `Gone.cpp` names no file or folder at the end of a path of the tree",
      "README.md:2: `core/*.md` names no file or folder of the tree",
      "README.md:2: `core/Gone.h` names no file or folder of the tree",
      "README.md:3: `ui/scenes/Gone.layout` names no file or folder of the tree",
      "README.md:3: `core/Gone.pb.h` names a generated file of no schema",
      "docs/Lines.md:1: `core/Core.cpp:4` points past the end of core/Core.cpp (3 lines)",
      "docs/Lines.md:1: `core/Core.cpp:2-9` points past the end of core/Core.cpp (3 lines)",
      "docs/Lines.md:1: `core/:1` names lines of a folder",
      "docs/Lines.md:2: `core/Core.cpp:0` names line 0 (lines count from 1)",
      "docs/Lines.md:3: the link (Gone.md) names no file or folder of the tree",
      "docs/Lines.md:3: the link (docs/Lines.md) names no file or folder of the tree",
      "16 problem(s)"],
     ["`core/Core.h`", "`core/Core.cpp:1`"]),
    ("RefusesALibraryTheTableMisses",
     {"core/CMakeLists.txt": TREE["core/CMakeLists.txt"] + "add_library(ruvadi_core_extra Extra.cpp)\n"
                                                           "ruvadi_add_protos(TARGET ruvadi_core_protos FILES a.proto)\n"},
     1,
     ["docs/Decisions.md: no row of core/ or below names the library ruvadi_core_extra (core/CMakeLists.txt:6)",
      "docs/Decisions.md: no row of core/ or below names the library ruvadi_core_protos (core/CMakeLists.txt:7)",
      "2 problem(s)"],
     ["ruvadi_commented_out", "ruvadi_core_alias", "lib_test_oracle", "lib_bench_helper"]),
    ("RefusesARowNamingALibraryThatIsGoneOrElsewhere",
     {"docs/Decisions.md": TABLE.replace("`ruvadi_core` |", "`ruvadi_core`, `ruvadi_core_gone` |")
                                .replace("`tool-main` |", "`tool-main`, `ruvadi_core_xfer` |")},
     1,
     ["docs/Decisions.md:5: the row core/ names ruvadi_core_gone, which no CMake file of core/ or above declares",
      "docs/Decisions.md:7: the row tool/ names ruvadi_core_xfer, which no CMake file of tool/ or above declares "
      "(declared in core/xfer/CMakeLists.txt)",
      "2 problem(s)"],
     []),
    ("RefusesALibraryNotNamedForItsFolder",
     {"docs/Decisions.md": TABLE.replace("| `core/` | `ruvadi_core` |",
                                         "| `core/` | `ruvadi_core`, `ruvadi_core_text`, `ruvadi_core_board_parts`, "
                                         "`CorvaneKit` (the maker's file name), `OtherKit` (its file name) |")
                                + "| `core/board/` | `ruvadi_board`, `ruvadi_core_board` | `Ruvadi::Core::Board` |\n",
      "core/CMakeLists.txt": TREE["core/CMakeLists.txt"]
                             + "add_library(ruvadi_core_text Text.cpp)\nadd_library(ruvadi_core_board_parts Parts.cpp)\n"
                               "add_library(CorvaneKit SHARED Kit.cpp)\nadd_library(OtherKit SHARED Other.cpp)\n"
                               "add_library(ruvadi_board Board.cpp)\nadd_library(ruvadi_core_board Board.cpp)\n"},
     1,
     ["docs/Decisions.md:5: the library ruvadi_core_board_parts of the row core/ is named for core/board/, whose row "
      "does not name it",
      "docs/Decisions.md:5: the library OtherKit of the row core/ is not named ruvadi_core or ruvadi_core_<part>",
      "docs/Decisions.md:8: the library ruvadi_board of the row core/board/ is not named ruvadi_core_board or "
      "ruvadi_core_board_<part>",
      "3 problem(s)"],
     ["ruvadi_core_text", "CorvaneKit", "library ruvadi_core_board ", "ruvadi_core_xfer_api", "tool-main"]),
    ("RefusesAPageWithoutTheTable", {"docs/Decisions.md": "# Decisions\n\nNo table.\n"}, 2,
     ["no table with the columns | folder | library | namespaces |"], []),
]


def RunCases(work):
    failures = []
    for name, files, code, present, absent in CASES:
        root = os.path.join(work, name)
        TreeCheck.WriteTree(root, {**TREE, **files})
        failures += TreeCheck.Judge(name, [sys.executable, CHECK, "--root", root, "--no-pending"], code, present,
                                    absent)
    return failures


def RunPendingCases(work):
    """PENDING excuses the missing paths it names, and calls for its own removal once a path exists or no page
    names it."""
    root = os.path.join(work, "PendingEntries")
    TreeCheck.WriteTree(root, {**TREE, "README.md": "See `docs/Coming.md` and `docs/Other.md`.\n"})
    tree = DocReferenceCheck.Tree(root)
    cases = [
        # (what, pending, problems expected, word by word)
        ("an entry excuses its own path only", ["docs/Coming.md"],
         ["README.md:1: `docs/Other.md` names no file or folder of the tree"]),
        ("an entry no page names asks to be deleted", ["docs/Coming.md", "docs/Other.md", "docs/Unnamed.md"],
         ["DocReferenceCheck.py: no page names the pending path docs/Unnamed.md: delete it"]),
        ("an entry that exists asks to be deleted", ["docs/Coming.md", "docs/Other.md", "core/Core.h"],
         ["DocReferenceCheck.py: the pending path core/Core.h exists now: delete it"]),
    ]
    failures = []
    for what, pending, expected in cases:
        problems, _ = DocReferenceCheck.CheckPaths(root, tree, pending)
        if problems != expected:
            failures.append(f"pending: {what}: got {problems}, expected {expected}")
    return failures


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0],
                              lambda args: RunCases(args.work) + RunPendingCases(args.work),
                              "doc reference check test: every scratch tree and the pending list behave")


if __name__ == "__main__":
    sys.exit(main())
