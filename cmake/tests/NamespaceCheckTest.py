#!/usr/bin/env python3
"""The namespace check on small scratch trees of its own, one per case, written under --work.

    NamespaceCheckTest.py --work SCRATCH_DIR

Each case writes a folder table and a few source files, runs NamespaceCheck.py on them and expects its exit code
and the lines it prints. Exits 1 naming every case that went otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import NamespaceCheck  # noqa: E402
import TreeCheck  # noqa: E402

CHECK = os.path.join(HERE, "NamespaceCheck.py")
HEADER = "| folder | library | namespaces |\n|---|---|---|\n"
CORE_ROW = "| `core/` | `lib_core` | `Ruvadi::Core` |\n"
CORE_ROWS = CORE_ROW + "| `core/geometry/` | `lib_geometry` | `Ruvadi::Core::Geometry` |\n"

# What a file may hold without opening a namespace of its own folder.
QUIET_CORE = """#pragma once
// namespace Ruvadi::Commented { int x; }
namespace Ruvadi::Engine
{
class Runtime;
struct Frame;
} // namespace Ruvadi::Engine
namespace Ruvadi
{
namespace Core
{
inline const char* Text = "namespace Ruvadi::InAString { int y; }";
inline const char32_t Brace = U'{';
inline const char* Raw = R"x(namespace Ruvadi::InARawString { int z; })x";
namespace Detail
{
inline int Internal = 1'000;
}
} // namespace Core
} // namespace Ruvadi
namespace
{
namespace Helpers
{
int Private;
}
} // namespace
namespace Alias = Ruvadi::Core;
"""

# (name, table page, {path: text}, expected exit code, lines the output must hold, lines it must not hold)
CASES = [
    ("AcceptsTheRowsNamespacesDetailTestingAndWhatDeclaresNothing",
     HEADER + CORE_ROWS,
     {"core/Quiet.h": QUIET_CORE,
      "core/geometry/Shape.h": "namespace Ruvadi::Core::Geometry\n{\ninline const char32_t Open = U'{';\n"
                               "struct Shape {};\n}\nnamespace Ruvadi::Core::Geometry::Detail\n{\nint d;\n}\n",
      "core/tests/ShapeTest.cpp": "namespace Ruvadi::Core::Geometry::Testing\n{\nint Helper;\n}\n"
                                  "namespace Ruvadi::Core::Testing\n{\nint Other;\n}\n"},
     0, ["every namespace opened under 2 folders is its row's"], []),
    ("RefusesAPlantedNamespaceNamingFileLineAndRow",
     HEADER + CORE_ROW,
     {"core/Quiet.h": QUIET_CORE,
      "core/Planted.h": "#pragma once\n\nnamespace Ruvadi::Manager\n{\nclass Planted {};\n}\n"},
     1, ["core/Planted.h:3: namespace Ruvadi::Manager is not allowed by the row core/ (Ruvadi::Core)"],
     ["core/Quiet.h"]),
    ("RefusesANestedNamespaceOtherThanDetailOrTesting",
     HEADER + CORE_ROW,
     {"core/Nested.cpp": "namespace Ruvadi::Core\n{\nnamespace Internal\n{\nint x;\n}\n}\n"},
     1, ["core/Nested.cpp:3: namespace Ruvadi::Core::Internal is not allowed by the row core/ (Ruvadi::Core)"], []),
    ("TheDeepestRowDecidesButTestsMayOpenTheRowsBelow",
     HEADER + CORE_ROWS,
     {"core/geometry/Parent.h": "namespace Ruvadi::Core\n{\nint y;\n}\n",
      "core/tests/GeometryTest.cpp": "namespace Ruvadi::Core::Geometry\n{\nint z;\n}\n"},
     1, ["core/geometry/Parent.h:1: namespace Ruvadi::Core is not allowed by the row core/geometry/"],
     ["core/tests/GeometryTest.cpp"]),
    ("NamesAFileInNoFolderAndARowWithoutItsFolder",
     HEADER + CORE_ROWS + "| `map/` | `lib_map` | `Ruvadi::Map` |\n",
     {"core/A.h": "namespace Ruvadi::Core\n{\nint a;\n}\n",
      "core/geometry/B.h": "namespace Ruvadi::Core::Geometry\n{\nint b;\n}\n",
      "other/C.h": "namespace Ruvadi::Other\n{\nint c;\n}\n"},
     1, ["other/C.h: in no folder of the table", "the row map/ names a folder that does not exist"], []),
    ("AllowsTheSchemasPackagesWhereTheRowSaysSo",
     HEADER + "| `protocol/` | `lib_protocol` | `Ruvadi::Protocol` and its schemas' packages |\n",
     {"protocol/core/Items.proto": "syntax = \"proto3\";\npackage ruvadi.protos.item_kinds2go;\n",
      "protocol/core/Items.h": "namespace Ruvadi::Protos::ItemKinds2Go\n{\nint i;\n}\n"
                               "namespace Ruvadi::Protocol\n{\nint j;\n}\n",
      "protocol/core/Stray.h": "namespace Ruvadi::Protos::Stray\n{\nint k;\n}\n"},
     1, ["protocol/core/Stray.h:1: namespace Ruvadi::Protos::Stray is not allowed"], ["Items.h"]),
    ("RowsFollowTheirPathsOrSayWhoseTheirNamespacesAre",
     HEADER + CORE_ROW
     + "| `core/geometry/` | `lib_geometry` | `Ruvadi::Core` (a sub-folder in its parent's namespace) |\n"
     + "| `core/util/` | `lib_core` | `Ruvadi::Core::Util`; its group of functions `Ruvadi::Core::Util::TextMath` |\n"
     + "| `core/api/` | `lib_core_api` | `Ruvadi::Core` |\n"
     + "| `login/` | `lib_login` | the maker's: `Corvane::Platform::Auth`; the game's `Ruvadi::Login` |\n"
     + "| `marketing/` | `lib_marketing` | a vendor's library: `Plexo`, `Plexo::IO` |\n"
     + "| `roads/` | `lib_roads` | the program's parts: `Ruvadi::App` |\n",
     {"core/A.h": "namespace Ruvadi::Core\n{\nint a;\n}\n",
      "core/geometry/B.h": "namespace Ruvadi::Core\n{\nint b;\n}\n",
      "core/util/C.h": "namespace Ruvadi::Core::Util::TextMath\n{\nint c;\n}\n",
      "core/api/I.h": "namespace Ruvadi::Core\n{\nint i;\n}\n",
      "login/L.h": "namespace Corvane::Platform::Auth\n{\nint l;\n}\nnamespace Ruvadi::Login\n{\nint g;\n}\n",
      "marketing/M.h": "namespace Plexo::IO\n{\nint m;\n}\n",
      "roads/R.h": "namespace Ruvadi::App\n{\nint r;\n}\n"},
     0, ["every namespace opened under 7 folders is its row's"], []),
    ("RefusesARowsNamespaceOfNoFolderOfItsPathUnlessItSaysWhose",
     HEADER + CORE_ROWS
     + "| `core/xfer/` | `lib_xfer` | `Ruvadi::Core::Geometry` |\n"
     + "| `device/` | `lib_device` | `Ruvadi::Device`, `Ruvadi::Manager` |\n"
     + "| `login/` | `lib_login` | `Corvane::Platform::Auth` |\n"
     + "| `marketing/` | `lib_marketing` | `Ruvadi::Marketing`, `Plexo`; the maker's facade `Corvane::Marketing` |\n",
     {"core/A.h": "", "core/geometry/B.h": "", "core/xfer/C.h": "", "device/D.h": "", "login/L.h": "",
      "marketing/M.h": ""},
     1, ["docs/Decisions.md:5: the row core/xfer/ names `Ruvadi::Core::Geometry`, which is neither its path's "
         "(Ruvadi:: and the parts of core/xfer/ or of a folder above it) nor marked as the maker's, a vendor's or "
         "the program's",
         "docs/Decisions.md:6: the row device/ names `Ruvadi::Manager`",
         "docs/Decisions.md:7: the row login/ names `Corvane::Platform::Auth`",
         "docs/Decisions.md:8: the row marketing/ names `Plexo`",
         "namespace check: 4 problem(s)"],
     ["`Ruvadi::Device`", "`Ruvadi::Marketing`", "`Corvane::Marketing`"]),
    ("RefusesASecondTable",
     HEADER + CORE_ROW + "\nMore text.\n\n" + HEADER + "| `app/` | `lib_app` | `Ruvadi::App` |\n",
     {"core/A.h": "namespace Ruvadi::Core\n{\nint a;\n}\n"},
     2, ["a second folder table (the first is at line 1)"], []),
    ("RefusesAPageWithoutTheTable",
     "# Decisions\n\nNo table here.\n",
     {"core/A.h": "namespace Ruvadi::Core\n{\nint a;\n}\n"},
     2, ["no table with the columns | folder | library | namespaces |"], []),
    ("RefusesARowWithoutAFolderCell",
     HEADER + "| core | `lib_core` | `Ruvadi::Core` |\n",
     {"core/A.h": "namespace Ruvadi::Core\n{\nint a;\n}\n"},
     2, ["the folder cell names one folder as `path/`"], []),
]


def WriteTree(root, page, files):
    TreeCheck.WriteTree(root, {"docs/Decisions.md": page, **files})


def RunCases(work):
    failures = []
    for name, page, files, code, present, absent in CASES:
        root = os.path.join(work, name)
        WriteTree(root, page, files)
        failures += TreeCheck.Judge(name, [sys.executable, CHECK, "--root", root, "--no-pending"], code, present,
                                    absent)
    return failures


def RunPendingCases(work):
    """The PENDING lists excuse what they name and nothing else, and call for their own removal once unused."""
    root = os.path.join(work, "PendingEntries")
    WriteTree(root, HEADER + CORE_ROWS + "| `core/manager/` | `lib_manager` | `Ruvadi::Core::Manager` |\n",
              {"core/Old.h": "namespace Ruvadi::Old\n{\nint o;\n}\n",
               "core/Other.h": "namespace Ruvadi::Other\n{\nint p;\n}\n",
               "core/geometry/G.h": "namespace Ruvadi::Core::Geometry\n{\nint g;\n}\n"})
    rows = NamespaceCheck.ReadTable(os.path.join(root, "docs", "Decisions.md"), root)
    cases = [
        # (what, pending, pending folders, problems expected, word by word)
        ("an entry excuses its own file and namespace only",
         [("core/Old.h", "Ruvadi::Old")], ["core/manager/"],
         ["core/Other.h:1: namespace Ruvadi::Other is not allowed by the row core/ (Ruvadi::Core)"]),
        ("an entry that matches nothing asks to be deleted",
         [("core/Old.h", "Ruvadi::Old"), ("core/Other.h", "Ruvadi::Other"), ("core/Gone.h", "Ruvadi::Gone")],
         ["core/manager/"],
         ["NamespaceCheck.py: the pending exception ('core/Gone.h', 'Ruvadi::Gone') matches nothing: delete it"]),
        ("a row of a folder still to come is excused only while pending",
         [("core/Old.h", "Ruvadi::Old"), ("core/Other.h", "Ruvadi::Other")], [],
         ["docs/Decisions.md:5: the row core/manager/ names a folder that does not exist"]),
    ]
    failures = []
    for what, pending, folders, expected in cases:
        problems = NamespaceCheck.Check(root, rows, pending, folders)
        if problems != expected:
            failures.append(f"pending: {what}: got {problems}, expected {expected}")
    os.makedirs(os.path.join(root, "core", "manager"))
    problems = NamespaceCheck.Check(root, rows, [("core/Old.h", "Ruvadi::Old"), ("core/Other.h", "Ruvadi::Other")],
                                    ["core/manager/"])
    expected = ["NamespaceCheck.py: the pending folder core/manager/ exists now: delete it"]
    if problems != expected:
        failures.append(f"pending: a pending folder that exists asks to be deleted: got {problems}")
    return failures


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0],
                              lambda args: RunCases(args.work) + RunPendingCases(args.work),
                              "namespace check test: every scratch tree and the pending lists behave")


if __name__ == "__main__":
    sys.exit(main())
