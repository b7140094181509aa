#!/usr/bin/env python3
"""The client opens files only through its file store.

Every file the client reads or writes goes through `Engine::FileStore` (engine/FileStore.h): its own files with
Read and Write (plain files only, no link followed, no FIFO opened, a size cap, private atomic writes), content it
only reads with ReadContent. A C++ stream or a C `FILE*` opened on a path does none of that: `std::ifstream` waits
forever on a FIFO and reads an 8 GiB file whole, `std::ofstream` truncates in place with the umask's mode. So the
client's sources may not name `std::ifstream`, `std::ofstream`, `std::fstream` (nor their `basic_` forms or
`std::filebuf`), `fopen` or `freopen`. Comments, string literals and preprocessor lines (`#include <fstream>`) are
not code and are not read. Test code (a `tests/` folder), fuzz targets (`fuzz/`) and benchmarks (`bench/`) make
and read their scratch files as they please; any other file that keeps a stream is named in ALLOWED with the
reason. The system's calls that open or create a file by name are refused the same way: `open`, `openat`,
`creat` (and their `64` forms), and the `mkstemp` family, which the store uses for its private temporary files.
Build folders (`build*` at the root) are not read.

    FileAccessCheck.py --root SOURCE_DIR [--no-allow-list] [--allow PATH ...]

Exits 1 naming every file, line and name outside the allowed places, and every ALLOWED entry that names a file
that no longer opens a stream (so none is left behind); 0 otherwise.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
from TreeCheck import StripCode  # noqa: E402  (comments, literals and directives blanked, lines kept)

# Files of the client that keep a stream, each with the reason. Only read-only content and tools belong here, never a
# file of the data folder.
ALLOWED = [
    # The fight tool (ruvadi-fight), a developer's program apart from the client: it reads the fixture or trace it
    # is given and writes the trace where it is told.
    ("combat/core/tool/FightMain.cpp", "the fight tool reads its arguments' files and writes its trace"),
    # The store itself: the one place that opens the client's files by name.
    ("engine/FileStore.cpp", "the file store"),
    # The data folder's lock: flock needs a descriptor that stays open for the whole run, which no read or write of
    # the store leaves behind. It is opened as the store opens files (no link followed, no FIFO waited on, a plain
    # file only) and holds nothing.
    ("app/DataFolderLock.cpp", "the data folder's lock is a descriptor held for the whole run"),
]

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
OPENERS = re.compile(r"\b(?:std\s*::\s*)?(?:(?:basic_)?(?:[io]?fstream|filebuf)\b|(?:fopen|fopen64|freopen|freopen64)\s*\()")
# The system's own calls that open or create a file by its name: a call of the global function (`::open(`,
# `openat(`), never a member or a function of another namespace (`file.open(`, `Store::open(`).
POSIX_OPENERS = re.compile(r"(?<![\w.>:])(?:::\s*)?(?:open|open64|openat|openat64|creat|creat64|"
                           r"mkstemp|mkstemps|mkostemp|mkostemps)\s*\(")


def SourceFiles(root):
    return TreeCheck.SourceFiles(root, SOURCE_SUFFIXES)


def Openings(text):
    """(line, name) of every stream or FILE* opener the code names."""
    code = StripCode(text)
    found = []
    for match in [*OPENERS.finditer(code), *POSIX_OPENERS.finditer(code)]:
        line = code.count("\n", 0, match.start()) + 1
        found.append((line, re.sub(r"\s+", "", match.group(0)).removesuffix("(")))
    return sorted(found)


def Check(root, allowed):
    def Found():
        for path in SourceFiles(root):
            if TreeCheck.IsTestOrTool(path):
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                yield path, Openings(f.read())

    return TreeCheck.ExcusedHits(
        Found(), allowed,
        lambda path, line, name: (f"{path}:{line}: {name} opens a file outside Engine::FileStore "
                                  f"(use FileStore::Read/Write/WriteNew, or ReadContent for content the client only "
                                  f"reads)"),
        lambda path: f"{os.path.basename(__file__)}: the allowed file {path} opens no stream now: delete it")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--no-allow-list", action="store_true", help="ignore ALLOWED (for trees of tests)")
    parser.add_argument("--allow", action="append", default=[], help="a further allowed file (for trees of tests)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    allowed = ([] if args.no_allow_list else [path for path, _ in ALLOWED]) + args.allow
    problems = Check(root, allowed)
    for problem in problems:
        print(problem)
    if problems:
        print(f"file access check: {len(problems)} problem(s); the allowed files are listed in {__file__}")
        return 1
    print("file access check: no file is opened outside the file store but where it is allowed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
