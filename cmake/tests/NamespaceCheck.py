#!/usr/bin/env python3
"""Every namespace the code opens is one its folder's row allows, and every row's namespaces follow its path.

The rows are the table "Folders, libraries and namespaces" of docs/Decisions.md: a folder, its library and the
namespaces its code lives in. A file belongs to the deepest row whose folder holds it (a folder's tests/ follow its
row). In a row's folder the code may open one of the row's namespaces, and a `Detail` or `Testing` namespace nested
in one of them; an anonymous namespace, and whatever a file nests inside one, is private to that file. Blocks that
only declare names of other folders (`namespace Ruvadi::Engine { class Runtime; }`) or only hold nested namespaces
are not openings of the folder's code. Build folders (`build*` at the root) hold generated code and are not read.

The rows themselves: a namespace a row names is `Ruvadi::` and the parts of the row's folder (an `api/` part
dropped), or of a folder above it, compared without case (`activities/altrealities/` is
`Ruvadi::Activities::AltRealities`; `combat/presentation/board/` may be `Ruvadi::Combat::Presentation`), or one
nested in such a namespace that is not another folder's (`Ruvadi::State::Rules::CombatMath`). Any other namespace
is someone else's, and the part of the cell that names it (up to a ';') says whose: "the maker's", "a vendor's" (or
"the vendor's") or "the program's" (the executable's own parts). The namespaces of a row's schemas' packages are
the packages' names and follow no folder.

    NamespaceCheck.py --root SOURCE_DIR [--decisions docs/Decisions.md] [--no-pending]

Exits 1 naming every file, line, namespace and row that break the table, 2 when the table cannot be read.
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import TreeCheck  # noqa: E402
from TreeCheck import StripCode  # noqa: E402  (comments, literals and directives blanked, lines kept)

# PENDING: known differences between the tree and the table while a rename is under way, each a (folder or file,
# namespace) pair that the check lets pass, and the rows whose folders do not exist yet. Empty when the tree matches
# the table; the check fails on an entry that no longer matches anything, so none is left behind.
PENDING = []
PENDING_FOLDERS = []

# The words that mark a namespace outside its folder's path as someone else's, in the part of a row's cell naming it.
OWNERS = ("the maker's", "a vendor's", "the vendor's", "the program's")
# Namespaces that may nest in any allowed one.
NESTED = ("Detail", "Testing")
SOURCE_SUFFIXES = (".h", ".cpp")
TABLE_HEADER = ("folder", "library", "namespaces")
# A namespaces cell with these words also allows the namespaces of the packages of the .proto files under the folder.
PACKAGES_WORDS = "its schemas' packages"
NAME = r"[A-Za-z_]\w*"
QUALIFIED = re.compile(rf"^(?:inline\s+)?{NAME}(?:\s*::\s*(?:inline\s+)?{NAME})*$")


class TableError(Exception):
    pass


class Row:
    def __init__(self, folder, libraries, namespaces, line, cell="", library_cell=""):
        self.Folder = folder  # "core/geometry/", always with a trailing slash
        self.Libraries = libraries
        self.Namespaces = namespaces  # with the namespaces of the schemas' packages where the cell allows them
        self.Line = line
        self.Cell = cell  # the namespaces cell as written
        self.LibraryCell = library_cell  # the library cell as written

    def Describe(self):
        allowed = ", ".join(self.Namespaces) if self.Namespaces else "no namespace"
        return f"row {self.Folder} ({allowed})"


def Cells(line):
    text = line.strip()
    if not text.startswith("|") or not text.endswith("|"):
        return None
    return [cell.strip() for cell in text[1:-1].split("|")]


def Ticked(cell):
    return re.findall(r"`([^`]+)`", cell)


def PascalCase(part):
    # The message generator's rule: underscores dropped, the first letter, the one after an underscore and the one
    # after a digit in upper case.
    result = []
    upper = True
    for c in part:
        if c == "_":
            upper = True
            continue
        result.append(c.upper() if upper else c)
        upper = c.isdigit()
    return "".join(result)


def SchemaNamespaces(folder):
    namespaces = set()
    for directory, subdirs, files in os.walk(folder):
        subdirs[:] = sorted(d for d in subdirs if not d.startswith("."))
        for name in files:
            if not name.endswith(".proto"):
                continue
            with open(os.path.join(directory, name), encoding="utf-8", errors="replace") as f:
                for line in f:
                    found = re.match(r"\s*package\s+([\w.]+)\s*;", line)
                    if found:
                        namespaces.add("::".join(PascalCase(p) for p in found.group(1).split(".")))
    return sorted(namespaces)


def ReadTable(path, root):
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except OSError as e:
        raise TableError(f"cannot read {path}: {e}")
    start = None
    for number, line in enumerate(lines):
        cells = Cells(line)
        if cells and tuple(c.lower() for c in cells) == TABLE_HEADER:
            if start is not None:
                raise TableError(f"{path}:{number + 1}: a second folder table (the first is at line {start + 1})")
            start = number
    if start is None:
        raise TableError(f"{path}: no table with the columns | folder | library | namespaces |")
    if start + 1 >= len(lines) or not re.fullmatch(r"\|(\s*:?-+:?\s*\|){3}", lines[start + 1].strip()):
        raise TableError(f"{path}:{start + 2}: the folder table has no separator row")
    rows = []
    for number in range(start + 2, len(lines)):
        cells = Cells(lines[number])
        if cells is None:
            break
        where = f"{path}:{number + 1}"
        if len(cells) != 3:
            raise TableError(f"{where}: a row of the folder table has {len(cells)} cells, not 3")
        folders = Ticked(cells[0])
        if len(folders) != 1 or not folders[0].endswith("/"):
            raise TableError(f"{where}: the folder cell names one folder as `path/`, not {cells[0]!r}")
        folder = folders[0]
        namespaces = Ticked(cells[2])
        for namespace in namespaces:
            if not re.fullmatch(rf"{NAME}(::{NAME})*", namespace):
                raise TableError(f"{where}: `{namespace}` is not a namespace")
        packages = SchemaNamespaces(os.path.join(root, folder)) if PACKAGES_WORDS in cells[2] else []
        if any(row.Folder == folder for row in rows):
            raise TableError(f"{where}: a second row for {folder}")
        rows.append(Row(folder, Ticked(cells[1]), sorted(set(namespaces + packages)), number + 1, cells[2], cells[1]))
    if not rows:
        raise TableError(f"{path}:{start + 1}: the folder table has no rows")
    return rows


class Block:
    def __init__(self, name, anonymous, line):
        self.Name = name  # the full name, "" for a block that is not a namespace
        self.Anonymous = anonymous
        self.Line = line
        self.Own = []  # the text directly inside, without nested namespace blocks
        self.IsNamespace = name is not None
        self.InsideAnonymous = False


FORWARD = re.compile(
    rf"(?:template\s*<[^;{{}}]*>\s*)?(?:class|struct|union|enum(?:\s+(?:class|struct))?)\s+{NAME}"
    rf"(?:\s*:\s*[\w:\s]+)?\s*;")


def OnlyForwardDeclarations(text):
    rest = FORWARD.sub(" ", text)
    return rest.strip() == ""


def Openings(text):
    """(line, full name) of every namespace block that holds code of its own."""
    code = StripCode(text)
    token = re.compile(rf"\bnamespace\b|[{{}}]|;")
    stack = []
    found = []
    pos = 0
    pending_name = None  # the text between 'namespace' and its '{'
    while True:
        match = token.search(code, pos)
        if match is None:
            break
        before = code[pos:match.start()]
        if stack:
            stack[-1].Own.append(before)
        what = match.group(0)
        if what == "namespace":
            preceding = code[max(0, match.start() - 40):match.start()]
            if re.search(r"\busing\s*$", preceding):
                pos = match.end()
                if stack:
                    stack[-1].Own.append("namespace")
                continue
            brace = code.find("{", match.end())
            semicolon = code.find(";", match.end())
            if brace < 0 or (0 <= semicolon < brace):
                # An alias (namespace A = B;) declares nothing in the current one.
                pos = semicolon + 1 if semicolon >= 0 else len(code)
                continue
            pending_name = code[match.end():brace].strip()
            line = code.count("\n", 0, match.start()) + 1
            outer = next((b for b in reversed(stack) if b.IsNamespace), None)
            base = outer.Name if outer else ""
            inside_anonymous = any(b.IsNamespace and (b.Anonymous or b.InsideAnonymous) for b in stack)
            if pending_name == "":
                block = Block(base, True, line)
            else:
                if not QUALIFIED.match(pending_name):
                    pos = brace + 1
                    stack.append(Block(None, False, line))
                    continue
                parts = [re.sub(r"^inline\s+", "", p.strip()) for p in pending_name.split("::")]
                block = Block("::".join(([base] if base else []) + parts), False, line)
            block.InsideAnonymous = inside_anonymous
            stack.append(block)
            pos = brace + 1
            continue
        if what == "{":
            stack.append(Block(None, False, 0))
        elif what == "}":
            if not stack:
                pos = match.end()
                continue
            block = stack.pop()
            if block.IsNamespace:
                own = "".join(block.Own)
                checked = not block.Anonymous and not block.InsideAnonymous
                if checked and own.strip() and not OnlyForwardDeclarations(own):
                    found.append((block.Line, block.Name))
            else:
                # A non-namespace block's text belongs to its enclosing block.
                if stack:
                    stack[-1].Own.append("{" + "".join(block.Own) + "}")
        else:
            if stack:
                stack[-1].Own.append(";")
        pos = match.end()
    return found


def PathParts(folder):
    """The parts of a folder's path that its namespace spells, in lower case: `api/` folders add none."""
    return [part.lower() for part in folder.strip("/").split("/") if part and part != "api"]


def FollowsPath(namespace, folder, folders):
    """Whether a namespace is the one of the folder's path or of a folder above it, or nests in such a one without
    being another folder's (folders: the table's folders, as PathParts)."""
    parts = namespace.split("::")
    if len(parts) < 2 or parts[0] != "Ruvadi":
        return False
    names = [part.lower() for part in parts[1:]]
    path = PathParts(folder)
    matched = 0
    while matched < min(len(names), len(path)) and names[matched] == path[matched]:
        matched += 1
    if matched == 0:
        return False
    rest = names[matched:]
    # Past the folder's own path, or at a folder above it: what nests there must not be a folder of the table.
    return not rest or path[:matched] + rest[:1] not in folders


def TableProblems(page, rows):
    """The rows whose namespaces neither follow their folder's path nor say whose they are."""
    problems = []
    folders = [PathParts(row.Folder) for row in rows]
    for row in rows:
        for part in row.Cell.split(";"):
            owned = any(owner in part.lower() for owner in OWNERS)
            for namespace in Ticked(part):
                if owned or FollowsPath(namespace, row.Folder, folders):
                    continue
                problems.append(f"{page}:{row.Line}: the row {row.Folder} names `{namespace}`, which is neither its "
                                f"path's (Ruvadi:: and the parts of {row.Folder} or of a folder above it) nor "
                                f"marked as the maker's, a vendor's or the program's")
    return problems


def Allowed(namespace, bases):
    for base in bases:
        if namespace == base:
            return True
        if namespace.startswith(base + "::"):
            rest = namespace[len(base) + 2:].split("::")
            if all(part in NESTED for part in rest):
                return True
    return False


def SourceFiles(root):
    return TreeCheck.SourceFiles(root, SOURCE_SUFFIXES)


def RowOf(path, rows):
    best = None
    for row in rows:
        if path.startswith(row.Folder) and (best is None or len(row.Folder) > len(best.Folder)):
            best = row
    return best


def AllowedIn(path, row, rows):
    """A folder's tests/ test the code of the rows under it too (one test executable per library)."""
    if path.startswith(row.Folder + "tests/"):
        return sorted({n for r in rows if r.Folder.startswith(row.Folder) for n in r.Namespaces})
    return row.Namespaces


def Check(root, rows, pending, pending_folders):
    problems = []
    used = set()
    for row in rows:
        if not os.path.isdir(os.path.join(root, row.Folder)):
            if row.Folder in pending_folders:
                used.add(("folder", row.Folder))
                continue
            problems.append(f"docs/Decisions.md:{row.Line}: the row {row.Folder} names a folder that does not exist")
    for path in SourceFiles(root):
        row = RowOf(path, rows)
        if row is None:
            problems.append(f"{path}: in no folder of the table")
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        allowed = AllowedIn(path, row, rows)
        for line, namespace in Openings(text):
            if Allowed(namespace, allowed):
                continue
            excuse = next((p for p in pending if path.startswith(p[0]) and p[1] == namespace), None)
            if excuse:
                used.add(excuse)
                continue
            problems.append(f"{path}:{line}: namespace {namespace} is not allowed by the {row.Describe()}")
    for entry in pending:
        if entry not in used:
            problems.append(f"{os.path.basename(__file__)}: the pending exception {entry} matches nothing: delete it")
    for folder in pending_folders:
        if ("folder", folder) not in used:
            problems.append(f"{os.path.basename(__file__)}: the pending folder {folder} exists now: delete it")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--decisions", help="the page with the folder table (default: ROOT/docs/Decisions.md)")
    parser.add_argument("--no-pending", action="store_true", help="ignore the PENDING lists (for trees of tests)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    decisions = args.decisions or os.path.join(root, "docs", "Decisions.md")
    try:
        rows = ReadTable(decisions, root)
    except TableError as e:
        print(f"namespace check: {e}", file=sys.stderr)
        return 2
    pending = [] if args.no_pending else PENDING
    pending_folders = [] if args.no_pending else PENDING_FOLDERS
    page = os.path.relpath(decisions, root).replace(os.sep, "/")
    problems = TableProblems(page, rows) + Check(root, rows, pending, pending_folders)
    for problem in problems:
        print(problem)
    if problems:
        print(f"namespace check: {len(problems)} problem(s); the table is in {decisions}")
        return 1
    print(f"namespace check: every namespace opened under {len(rows)} folders is its row's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
