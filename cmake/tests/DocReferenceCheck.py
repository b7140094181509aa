#!/usr/bin/env python3
"""The pages name what the tree holds: every back-quoted path resolves, and the folder table names every library.

Paths. In README.md and docs/*.md, every inline code span (`...`, outside fenced blocks) that is a path must name a
file or folder of the tree. A span is a path when it is one word of file-name characters (letters, digits and
`_ . + - / * ? < > { } ,`, with an optional line suffix) and either holds a '/' or ends in a source or page extension
(.h, .cpp, .md, .cmake, .txt, .proto, .py, .sh, .json, .layout, .txtpb, ...). A span of several words is a command or
code; its first word is read as a path when it starts with "./" (`./scripts/run --frames 120`). Not paths: URLs,
options (`--frames`), C++ names (`Ruvadi::App`), alternatives and values (`A|B`, `KEY=VALUE`, `Z/X/Y`), elisions
(`Name...Frame`), a bare extension (`.proto`), and a word with a '/' whose first part is the name of no folder of
the tree and which neither ends in '/' nor has an extension (`allocs/send`, a benchmark counter).
  - Anchored and partial. A path whose first part is an entry of the root (`map/`, `README.md`) is read from the
    root. Any other path (`board/`, `runner/CombatRunner`, `data/Templates.txtpb`, `ListRows.h`) is a short form that
    a page uses inside the folder it is about: it resolves when it is the end of a path of the tree.
  - A path without an extension may name a file, a folder, or the sources of a type (`app/Services` for
    `app/Services.h` and `.cpp`: a file whose name is the last part and an extension). A path ending in '/' names a
    folder.
  - `path:LINE`, `path:A-B` and `path:A,B` name a file and lines that it holds.
  - Patterns name at least one entry: `*` and `?` within one part, `**` for any number of parts, `<word>` and
    `{word}` for any one name (`roads/<area>/`, `bench/<Area>.cmake`), `{a,b}` for each of its alternatives (all must
    resolve), and, when the literal path names nothing, an upper-case word for any name (`fixtures/NAME.bin`).
  - A layout document is named by its content address, without the `.json` of its file, and a path of the shipped
    content folder may be named from that folder (`ui/scenes/Inbox.layout` is
    `standin/content/ui/scenes/Inbox.layout.json`).
  - Not read: what the build or a run makes (`build/`, `build-*/`, `<build>/`, and the client's data folder
    `<data>/`), absolute paths and paths from the home or another variable (`/tmp/ruvadi`, `~/x`, `$XDG_DATA_HOME/x`),
    and paths outside the tree (`../shared/...`). A generated message file (`core/Rpc.msg.h`, `.msg.cpp`, and the
    test oracle's `.pb.h`, `.pb.cc`) is read as its schema (`core/Rpc.proto`, a short form of
    `protocol/core/Rpc.proto`).
  - A code span may run over a line break inside its paragraph, never over a blank line.
  - Build folders (`build*` at the root) and hidden folders are not part of the tree.
The target of every Markdown link (`[Map](docs/Map.md)`, outside code; web and mail links aside) names, without its
`#fragment`, a file or folder of the tree, read from the page's own folder.

Libraries. The library column of the table "Folders, libraries and namespaces" of docs/Decisions.md names every
library the client's CMake files declare (`add_library`, `ruvadi_add_api_library`, `ruvadi_add_protos(TARGET ...)`,
but not an ALIAS or IMPORTED one) in the row of the declaring file's folder or of a folder below it; and every target
a row names is a library or program (`add_executable`) that a CMake file of the row's folder or of a folder above it
declares. Not the client's: libraries of tests (any `tests/` folder), of the benchmarks and fuzz targets (`bench/`,
`fuzz/`) and of the build's own projects and helpers (`cmake/`, and names made of variables).
  - Names. A library is named for its home, the folder of the first row that names it (of those at or below the
    folder that declares it): `ruvadi_` and the folder's path with '/' as '_' (`core/xfer/` is `ruvadi_core_xfer`),
    or that name and a part for a second library of the folder (`ruvadi_core_xfer_api`), where the part is not the
    path of a folder below whose row does not name it (`ruvadi_map_tiles` belongs to `map/tiles/`, not to `map/`).
    A name the maker or a vendor gives (a native library the client opens by its file name) is marked so in the
    library cell, after the name: "(the maker's ...)", "(a vendor's ...)" or "(the vendor's ...)". Programs keep
    the names they are run by.

    DocReferenceCheck.py --root SOURCE_DIR [--no-pending]

Exits 1 naming every page, line and path or link that does not resolve and every library the table misses or names
wrongly; 2 when the folder table cannot be read; 0 otherwise.
"""

import argparse
import glob
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import NamespaceCheck  # noqa: E402  (the folder table's reader)

# PENDING: paths that the pages name and that another change under way adds to the tree, each a root-relative path
# the check lets pass while it is missing. Empty when every path resolves; the check fails on an entry that exists,
# so none is left behind.
PENDING = []

EXTENSIONS = (".h", ".cpp", ".c", ".cc", ".md", ".cmake", ".txt", ".proto", ".py", ".sh", ".json", ".layout",
              ".txtpb", ".in", ".yml", ".yaml", ".ttf")
GENERATED_MESSAGES = (".msg.h", ".msg.cpp", ".pb.h", ".pb.cc")
# The shipped content folder, whose documents the pages name by their content address (`ui/scenes/Inbox.layout` is
# the file standin/content/ui/scenes/Inbox.layout.json).
CONTENT = "standin/content/"
LAYOUT = ".layout"
MADE_FOLDERS = re.compile(r"^(?:build|build-[^/]*|<build>|<data>)(?:/|$)")
SPAN = re.compile(r"(?<!`)(`+)(?!`)(.+?)(?<!`)\1(?!`)", re.S)
FENCE = re.compile(r"^\s*(```|~~~)")
LINK = re.compile(r"\]\(\s*<?([^()\s<>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
WORD = re.compile(r"^[\w.+\-/*?<>{},]+$")
LINE_SUFFIX = re.compile(r"^(?P<path>[^:]+?)(?::(?P<lines>\d+(?:\s*[-,]\s*\d+)*))?$")
PLACEHOLDER = re.compile(r"<[^<>/]+>|\{[^{},/]+\}")
ALTERNATION = re.compile(r"\{([^{}/]*,[^{}/]*)\}")
UPPER_WORD = re.compile(r"(?<![A-Za-z])[A-Z][A-Z0-9_]*(?![a-z])")

CMAKE_DECLARATIONS = [
    ("library", re.compile(r"\badd_library\s*\(\s*([^\s)]+)([^)]*)")),
    ("library", re.compile(r"\bruvadi_add_api_library\s*\(\s*([^\s)]+)()")),
    ("library", re.compile(r"\bruvadi_add_protos\s*\(\s*TARGET\s+([^\s)]+)()")),
    ("program", re.compile(r"\badd_executable\s*\(\s*([^\s)]+)([^)]*)")),
]
NOT_THE_CLIENTS = re.compile(r"^(?:cmake|bench|fuzz)/|(?:^|/)tests/")
LIBRARY_PREFIX = "ruvadi_"
# The words after a library's name in its cell that mark the name as the maker's or a vendor's.
FOREIGN_NAMES = ("the maker's", "a vendor's", "the vendor's")
TARGET_NAME = re.compile(r"^[A-Za-z][\w.+-]*$")


class Tree:
    """The files and folders below root, as paths relative to it, outside build folders and hidden ones."""

    def __init__(self, root):
        self.Root = root
        self.Files = set()
        self.Folders = set()
        for directory, subdirs, files in os.walk(root):
            relative = os.path.relpath(directory, root).replace(os.sep, "/")
            relative = "" if relative == "." else relative + "/"
            subdirs[:] = sorted(d for d in subdirs if not d.startswith(".") and not (relative == "" and
                                                                                    d.startswith("build")))
            for d in subdirs:
                self.Folders.add(relative + d)
            for name in files:
                self.Files.add(relative + name)
        self.Top = {p for p in self.Files | self.Folders if "/" not in p}
        self.FolderNames = {p.rsplit("/", 1)[-1] for p in self.Folders}
        self.FileTails = Tails(self.Files)
        self.FolderTails = Tails(self.Folders)
        self.AllPaths = sorted(self.Files | self.Folders)

    def LineCount(self, path):
        with open(os.path.join(self.Root, path), "rb") as f:
            data = f.read()
        return data.count(b"\n") + (0 if data.endswith(b"\n") or not data else 1)


def Tails(paths):
    tails = {}
    for path in paths:
        parts = path.split("/")
        for i in range(len(parts)):
            tails.setdefault("/".join(parts[i:]), []).append(path)
    return tails


def Blocks(text):
    """(first line, text) of every paragraph outside fenced blocks."""
    lines = text.split("\n")
    fenced = False
    for number, line in enumerate(lines):
        if FENCE.match(line):
            fenced = not fenced
            lines[number] = ""
        elif fenced:
            lines[number] = ""
    start = 0
    while start < len(lines):
        if not lines[start].strip():
            start += 1
            continue
        end = start
        while end < len(lines) and lines[end].strip():
            end += 1
        yield start + 1, "\n".join(lines[start:end])
        start = end


def Spans(text):
    """(line, text) of every inline code span outside fenced blocks. A span may run over a line break inside its
    paragraph (the break reads as a blank), never over a blank line."""
    for first, block in Blocks(text):
        for match in SPAN.finditer(block):
            yield first + block.count("\n", 0, match.start()), match.group(2).replace("\n", " ").strip()


def Links(text):
    """(line, target) of every Markdown link outside code, without its #fragment; none for web and mail links."""
    for first, block in Blocks(text):
        code = SPAN.sub(lambda m: re.sub(r"[^\n]", " ", m.group(0)), block)
        for match in LINK.finditer(code):
            target = match.group(1).split("#", 1)[0]
            if target and not re.match(r"^[a-z][a-z0-9+.-]*:", target):
                yield first + code.count("\n", 0, match.start()), target


def Candidate(span):
    """The path a span names (with its line suffix), or None when it is no path."""
    words = span.split()
    if len(words) != 1:
        if not words or not words[0].startswith("./"):
            return None
        span = words[0]
    if span.startswith("./"):
        span = span[2:]
    if "://" in span or span.startswith(("-", "/", "~", "$", "..")) or ".." in span:
        return None
    if not WORD.match(span.replace(":", "")) or "::" in span:
        return None
    found = LINE_SUFFIX.match(span)
    if found is None:
        return None
    path = found.group("path")
    if path.startswith(".") and "/" not in path:
        return None  # a bare extension
    return path, found.group("lines")


def LooksLikeAPath(path, tree):
    if path.endswith(EXTENSIONS):
        return True
    if "/" not in path:
        return False
    if path.endswith("/"):
        return True
    first = path.split("/", 1)[0]
    return first in tree.Top or first in tree.FolderNames


def Alternatives(path):
    found = ALTERNATION.search(path)
    if found is None:
        return [path]
    result = []
    for choice in found.group(1).split(","):
        result += Alternatives(path[:found.start()] + choice.strip() + path[found.end():])
    return result


def PatternOf(path, uppercase):
    """A regular expression over the tree's paths for a path with patterns."""
    out = []
    for part in path.split("/"):
        if part == "**":
            out.append(".*")
            continue
        text = ""
        pos = 0
        tokens = [PLACEHOLDER] + ([UPPER_WORD] if uppercase else [])
        while pos < len(part):
            match = min((m for m in (t.search(part, pos) for t in tokens) if m), key=lambda m: m.start(),
                        default=None)
            end = match.start() if match else len(part)
            text += Glob(part[pos:end])
            if match is None:
                break
            text += "[^/]+"
            pos = match.end()
        out.append(text)
    return "/".join(out)


def Glob(text):
    """A regular expression for one part with shell wildcards."""
    return re.escape(text).replace(r"\*", "[^/]*").replace(r"\?", "[^/]")


def HasPattern(path):
    return any(c in path for c in "*?") or PLACEHOLDER.search(path) is not None


class Resolver:
    """Reads a path by the rules of the opening comment against one tree."""

    def __init__(self, tree):
        self.Tree = tree

    def Matches(self, path, folder, anchored, uppercase=False):
        """The tree's paths that a path (without its trailing '/') names."""
        tree = self.Tree
        if not uppercase and not HasPattern(path):
            if anchored:
                if folder:
                    return [path] if path in tree.Folders else []
                found = [path] if path in tree.Files or path in tree.Folders else []
                if not found and "." not in path.rsplit("/", 1)[-1]:
                    stem = path + "."
                    found = [p for p in tree.AllPaths if p.startswith(stem) and "/" not in p[len(stem):]]
                return found
            found = list(tree.FolderTails.get(path, []))
            if not folder:
                found += tree.FileTails.get(path, [])
                if not found and "." not in path.rsplit("/", 1)[-1]:
                    stem = re.compile(r"(?:^|/)" + re.escape(path) + r"\.[^/]+$")
                    found = [p for p in tree.Files if stem.search(p)]
            return found
        pattern = PatternOf(path, uppercase)
        if not folder and "." not in path.rsplit("/", 1)[-1]:
            pattern += r"(?:\.[^/]+)?"
        regex = re.compile(("" if anchored else r"(?:.*/)?") + pattern + "$")
        pool = tree.Folders if folder else tree.Files | tree.Folders
        return [p for p in pool if regex.match(p)]

    def Find(self, bare, folder, anchored):
        """The literal path, then its content address forms, then with its upper-case words as placeholders."""
        forms = [(bare, anchored)]
        if bare.endswith(LAYOUT):
            forms.append((bare + ".json", anchored))
        forms += [(CONTENT + form, True) for form, _ in list(forms)]
        for uppercase in (False, True):
            for form, fromRoot in forms:
                if uppercase and not UPPER_WORD.search(form):
                    continue
                found = self.Matches(form, folder, fromRoot, uppercase)
                if found:
                    return found
        return []

    def Resolve(self, path, lines):
        """What is wrong with the path, or None when it resolves."""
        tree = self.Tree
        for suffix in GENERATED_MESSAGES:
            if path.endswith(suffix):
                path = path[:-len(suffix)] + ".proto"
                return None if self.Matches(path, False, False) else "names a generated file of no schema"
        folder = path.endswith("/")
        bare = path.rstrip("/")
        first = bare.split("/", 1)[0]
        anchored = first in tree.Top or PLACEHOLDER.fullmatch(first) is not None
        found = self.Find(bare, folder, anchored)
        if not found:
            what = "folder" if folder else "file or folder"
            where = "of the tree" if anchored else "at the end of a path of the tree"
            return f"names no {what} {where}"
        if lines:
            files = [p for p in found if p in tree.Files]
            if not files:
                return "names lines of a folder"
            numbers = [int(n) for n in re.findall(r"\d+", lines)]
            if min(numbers) == 0:
                return "names line 0 (lines count from 1)"
            last = max(numbers)
            counts = [tree.LineCount(p) for p in files]
            if all(last > count for count in counts):
                return f"points past the end of {files[0]} ({counts[0]} lines)"
        return None


def Pages(root):
    pages = sorted(glob.glob(os.path.join(root, "docs", "*.md")))
    readme = os.path.join(root, "README.md")
    if os.path.isfile(readme):
        pages.insert(0, readme)
    return pages


def CheckPaths(root, tree, pending):
    """The problems of the pages' paths and links, and how many were read."""
    problems = []
    used = set()
    checked = 0
    resolver = Resolver(tree)
    for page in Pages(root):
        name = os.path.relpath(page, root).replace(os.sep, "/")
        with open(page, encoding="utf-8", errors="replace") as f:
            text = f.read()
        for line, span in Spans(text):
            candidate = Candidate(span)
            if candidate is None:
                continue
            path, lines = candidate
            if MADE_FOLDERS.match(path) or not LooksLikeAPath(path, tree):
                continue
            for alternative in Alternatives(path):
                checked += 1
                if alternative.rstrip("/") in pending:
                    used.add(alternative.rstrip("/"))
                    continue
                wrong = resolver.Resolve(alternative, lines)
                if wrong:
                    shown = alternative + (f":{lines}" if lines else "")
                    problems.append(f"{name}:{line}: `{shown}` {wrong}")
        folder = os.path.dirname(name)
        for line, target in Links(text):
            checked += 1
            path = os.path.normpath(os.path.join(folder, target)).replace(os.sep, "/")
            if path in pending:
                used.add(path)
            elif path not in tree.Files and path not in tree.Folders:
                problems.append(f"{name}:{line}: the link ({target}) names no file or folder of the tree")
    for entry in pending:
        if entry in tree.Files or entry in tree.Folders:
            problems.append(f"{os.path.basename(__file__)}: the pending path {entry} exists now: delete it")
        elif entry not in used:
            problems.append(f"{os.path.basename(__file__)}: no page names the pending path {entry}: delete it")
    return problems, checked


def StripCMakeComments(text):
    out = []
    for line in text.split("\n"):
        quoted = False
        for i, c in enumerate(line):
            if c == '"' and (i == 0 or line[i - 1] != "\\"):
                quoted = not quoted
            elif c == "#" and not quoted:
                line = line[:i]
                break
        out.append(line)
    return "\n".join(out)


def Declarations(tree):
    """(kind, name, CMake file, line) of every library and program the client's CMake files declare."""
    found = []
    for path in sorted(tree.Files):
        name = path.rsplit("/", 1)[-1]
        if name != "CMakeLists.txt" and not name.endswith(".cmake"):
            continue
        if NOT_THE_CLIENTS.search(path):
            continue
        with open(os.path.join(tree.Root, path), encoding="utf-8", errors="replace") as f:
            text = StripCMakeComments(f.read())
        for kind, regex in CMAKE_DECLARATIONS:
            for match in regex.finditer(text):
                target, rest = match.group(1), match.group(2)
                if "${" in target or re.search(r"\b(?:ALIAS|IMPORTED)\b", rest):
                    continue
                found.append((kind, target, path, text.count("\n", 0, match.start()) + 1))
    return found


def Folder(path):
    return path.rsplit("/", 1)[0] + "/" if "/" in path else ""


def CheckLibraries(decisions, rows, tree):
    problems = []
    declared = Declarations(tree)
    page = os.path.relpath(decisions, tree.Root).replace(os.sep, "/")
    for kind, target, path, line in declared:
        if kind != "library":
            continue
        folder = Folder(path)
        if not any(target in row.Libraries and row.Folder.startswith(folder) for row in rows):
            problems.append(f"{page}: no row of {folder or 'the root'} or below names the library {target} "
                            f"({path}:{line})")
    for row in rows:
        for target in row.Libraries:
            if not TARGET_NAME.match(target):
                continue
            if not any(t == target and row.Folder.startswith(Folder(p)) for _, t, p, _ in declared):
                elsewhere = sorted({p for _, t, p, _ in declared if t == target})
                where = f" (declared in {', '.join(elsewhere)})" if elsewhere else ""
                problems.append(f"{page}:{row.Line}: the row {row.Folder} names {target}, which no CMake file of "
                                f"{row.Folder} or above declares{where}")
    return problems


def ForeignName(row, target):
    """Whether the library cell marks a target's name as the maker's or a vendor's: the text after the name, up to
    the next name, says so."""
    cell = row.LibraryCell
    start = cell.find(f"`{target}`")
    if start < 0:
        return False
    rest = cell[start + len(target) + 2:]
    note = rest.split("`", 1)[0].lower()
    return any(word in note for word in FOREIGN_NAMES)


def CheckLibraryNames(decisions, rows, tree):
    """The libraries the table names whose names do not follow their home row's folder."""
    problems = []
    page = os.path.relpath(decisions, tree.Root).replace(os.sep, "/")
    # Each library's declaring folders; a row outside them is the other check's to refuse.
    declaring = {}
    for kind, target, path, _ in Declarations(tree):
        if kind == "library":
            declaring.setdefault(target, []).append(Folder(path))
    homes = {}
    for row in rows:
        for target in row.Libraries:
            if not any(row.Folder.startswith(folder) for folder in declaring.get(target, [])):
                continue
            if target not in homes or len(row.Folder) < len(homes[target].Folder):
                homes[target] = row
    for target, home in sorted(homes.items(), key=lambda item: (item[1].Line, item[0])):
        if ForeignName(home, target):
            continue
        expected = LIBRARY_PREFIX + home.Folder.strip("/").replace("/", "_")
        wrong = None
        if target != expected and not target.startswith(expected + "_"):
            wrong = f"is not named {expected} or {expected}_<part>"
        elif target != expected:
            part = target[len(expected) + 1:]
            for row in rows:
                below = row.Folder[len(home.Folder):].strip("/").replace("/", "_")
                if row is home or not row.Folder.startswith(home.Folder) or target in row.Libraries:
                    continue
                if part == below or part.startswith(below + "_"):
                    wrong = f"is named for {row.Folder}, whose row does not name it"
                    break
        if wrong:
            problems.append(f"{page}:{home.Line}: the library {target} of the row {home.Folder} {wrong} (a name "
                            f"the maker or a vendor gives says so after it)")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--no-pending", action="store_true", help="ignore PENDING (for trees of tests)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    decisions = os.path.join(root, "docs", "Decisions.md")
    try:
        rows = NamespaceCheck.ReadTable(decisions, root)
    except NamespaceCheck.TableError as e:
        print(f"doc reference check: {e}", file=sys.stderr)
        return 2
    tree = Tree(root)
    problems, checked = CheckPaths(root, tree, [] if args.no_pending else PENDING)
    problems += CheckLibraries(decisions, rows, tree)
    problems += CheckLibraryNames(decisions, rows, tree)
    for problem in problems:
        print(problem)
    if problems:
        print(f"doc reference check: {len(problems)} problem(s); the rules are in {__file__}")
        return 1
    print(f"doc reference check: the {checked} paths and links of {len(Pages(root))} pages resolve and the folder "
          f"table names every library of the tree, each named for its folder")
    return 0


if __name__ == "__main__":
    sys.exit(main())
