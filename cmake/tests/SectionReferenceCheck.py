#!/usr/bin/env python3
"""No file of the tree points into the sections of the requirements the client was written from.

A comment, a page of docs/ or a build file says what the code does and why, in the client's own terms; a pointer to
a numbered section or to one of the requirement files tells a reader nothing the code does not. So no tracked text
file (git ls-files, but for the build folders `build/` and `build-*/` at the root and binary files) may hold:
  - a capitalised "Part" right after "the" or "The", also with "'s" and across a line break with its comment
    markers, except where it names a case of a message (a oneof case called so: followed by "case", "oneof" or
    "field");
  - "Part" or "Parts" followed by a section number, digits, a dot and digits;
  - the name of a requirement file: "piece-" and digits.
The match is case-sensitive: "part" in ordinary English, "the part of the screen", "specified" and a type or case
named with a capital elsewhere in a sentence are the client's own words.

    SectionReferenceCheck.py --root SOURCE_DIR [--git GIT] [--no-pending]

Exits 1 naming every file, line and pointer found, and every PENDING entry that excuses nothing any more; 2 when the
tree's files cannot be listed; 0 otherwise.
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import TreeCheck  # noqa: E402

# PENDING: files whose pointers another change under way rewrites, each a path the check lets pass. Empty when the
# tree holds none; the check fails on an entry whose file holds no pointer any more, so none is left behind.
PENDING = []

# Between two words of a pointer: blanks, and at a line break the markers that open the next comment line.
GAP = r"(?:\s|//|#|\*)+"
POINTERS = re.compile(
    rf"\b[Tt]he{GAP}P(?:art)\b(?!{GAP}(?:case|oneof|field)\b)(?:'s)?"
    rf"|\bP(?:art)s?{GAP}\d+\.\d+"
    rf"|\bp(?:iece)-\d+")
BUILD_FOLDER = re.compile(r"build(?:-[^/]*)?/")


class ListingError(Exception):
    pass


def Git(git, root, *args):
    try:
        return subprocess.run([git, "-C", root, *args], capture_output=True)
    except OSError as e:
        raise ListingError(f"cannot run {git}: {e}") from e


def TrackedFiles(root, git):
    """The tracked files of the work tree whose top is root, as sorted paths relative to it, outside build folders.
    A root inside a work tree (a scratch folder in a build folder) is refused rather than read as part of it."""
    top = Git(git, root, "rev-parse", "--show-toplevel")
    if top.returncode != 0 or os.path.realpath(top.stdout.decode().strip()) != os.path.realpath(root):
        raise ListingError(f"{root} is not the top of a git work tree")
    run = Git(git, root, "ls-files", "-z")
    if run.returncode != 0:
        raise ListingError(f"git ls-files failed in {root}: {run.stderr.decode(errors='replace').strip()}")
    paths = [p.decode("utf-8", errors="replace") for p in run.stdout.split(b"\0") if p]
    return sorted(p for p in paths if not BUILD_FOLDER.match(p))


def ReadText(path):
    """The file's text; None for what is not a readable text file (gone, a link, a folder, binary)."""
    if os.path.islink(path) or not os.path.isfile(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    if b"\0" in data:
        return None
    return data.decode("utf-8", errors="replace")


def Pointers(text):
    """(line, text) of every pointer the text holds, its inner gaps shown as single blanks."""
    found = []
    for match in POINTERS.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        found.append((line, re.sub(GAP, " ", match.group(0))))
    return found


def Check(root, paths, pending):
    def Found():
        for path in paths:
            text = ReadText(os.path.join(root, path))
            if text is not None:
                yield path, Pointers(text)

    return TreeCheck.ExcusedHits(
        Found(), pending,
        lambda path, line, pointer: (f"{path}:{line}: \"{pointer}\" points into the requirements; say what the code "
                                     f"does and why instead"),
        lambda path: f"{os.path.basename(__file__)}: the pending file {path} holds no pointer now: delete it")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree, a git work tree")
    parser.add_argument("--git", default="git", help="the git program (default: git on the PATH)")
    parser.add_argument("--no-pending", action="store_true", help="ignore PENDING (for trees of tests)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    try:
        paths = TrackedFiles(root, args.git)
    except ListingError as e:
        print(f"section reference check: {e}", file=sys.stderr)
        return 2
    problems = Check(root, paths, [] if args.no_pending else PENDING)
    for problem in problems:
        print(problem)
    if problems:
        print(f"section reference check: {len(problems)} problem(s); the pending files are listed in {__file__}")
        return 1
    print(f"section reference check: none of {len(paths)} tracked files points into the requirements")
    return 0


if __name__ == "__main__":
    sys.exit(main())
