#!/usr/bin/env python3
"""The section reference check on small scratch git trees of its own, one per case, written under --work.

    SectionReferenceCheckTest.py --work SCRATCH_DIR [--git GIT]

Each case writes a few files, adds those it tracks to a fresh repository, runs SectionReferenceCheck.py on it and
expects its exit code and the lines it prints. Exits 1 naming every case that went otherwise.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import SectionReferenceCheck  # noqa: E402
import TreeCheck  # noqa: E402

CHECK = os.path.join(HERE, "SectionReferenceCheck.py")
# The words the check refuses, kept out of this file's own text so that the tree's check passes over it.
PART = "Part"
PIECE = "piece"

# The client's own words, each of which the check lets pass.
OWN_WORDS = {
    "protocol/heroes/AvatarPart.proto":
        f"// An avatar part to wear or hold; the {PART} case of an avatar collectable.\n"
        f"message AvatarCollectable {{\n    oneof item {{\n        AvatarPart {PART.lower()} = 1;\n    }}\n}}\n",
    "economy/CMakeLists.txt": "# The star split is specified to the bit: single precision, no contraction.\n",
    "engine/FileStore.h": f"// {PART} of a file, and the whole file's size when it was read.\n",
    "engine/Camera.h": "// A viewport cut by the screen draws to the part left, the part of the screen inside.\n",
    "avatar/PartSet.h": f"// Addresses of object templates, each of which becomes one {PART}.\n"
                        f"Log().Error(\"{PART} set's owner is null.\");\n"
                        f"// The {PART.lower()}'s own copies; the `{PART}` the set made.\n",
    "ui/framework/TextReference.h": "// The singular form (piece 0) for 1, the plural (piece 1) otherwise.\n",
    "app/content/Conflict.layout.json": f"{{\"text\": \"{PART}\", \"items\": \"{PART}s: 3.5 kg\"}}\n",
    "docs/Avatar.md": f"## {PART} sets and parts\n\nThe {PART.lower()} 9.1 metres away; {PIECE}s of the board.\n",
}

# (name, tracked files, untracked files, expected exit code, lines the output must hold, lines it must not hold)
CASES = [
    ("AcceptsTheClientsOwnWords", OWN_WORDS, {}, 0, ["none of 8 tracked files points into the requirements"], []),
    ("RefusesAPlantedPointerNamingFileLineAndPointer",
     {**OWN_WORDS,
      "bench/TrainingBench.cpp": f"// The training manager's queries.\n// The {PART}'s walk of every template.\n"},
     {}, 1, [f"bench/TrainingBench.cpp:2: \"The {PART}'s\" points into the requirements", "1 problem(s)"],
     ["AvatarPart.proto", "CMakeLists.txt", "FileStore.h", "Camera.h", "PartSet.h", "TextReference.h", "layout.json",
      "Avatar.md"]),
    ("RefusesEveryFormInEveryKindOfFile",
     {"combat/Runner.h": f"    // What the {PART} leaves to the client around it.\n"
                         f"    // In the declaration order of the\n    // {PART} where it names them.\n",
      "docs/Store.md": f"A refresh whose future failed (the\n{PART}'s version left them queued).\n",
      "docs/Notes.md": f"As {PART} 9.138 and {PART}s 1.101 and 1.102 say; see {PIECE}-07.md.\n",
      "map/CMakeLists.txt": f"# The band the {PART}'s case makes, as\n# {PART}\n# 12.3 has it.\n",
      "tools/Gen.py": f"# From {PIECE}-19 of the set.\n",
      "core/Text.cpp": f"const char* Text = \"the {PART}\";\n"},
     {}, 1,
     [f"combat/Runner.h:1: \"the {PART}\"", f"combat/Runner.h:2: \"the {PART}\"",
      f"docs/Store.md:1: \"the {PART}'s\"", f"docs/Notes.md:1: \"{PART} 9.138\"",
      f"docs/Notes.md:1: \"{PART}s 1.101\"", f"docs/Notes.md:1: \"{PIECE}-07\"",
      f"map/CMakeLists.txt:1: \"the {PART}'s\"", f"map/CMakeLists.txt:2: \"{PART} 12.3\"",
      f"tools/Gen.py:1: \"{PIECE}-19\"", f"core/Text.cpp:1: \"the {PART}\"", "10 problem(s)"], []),
    ("ReadsNeitherBuildFoldersNorUntrackedNorBinaryFiles",
     {"build/test/Generated.h": f"// the {PART}'s\n", "build-asan/Notes.md": f"{PIECE}-01\n",
      "content/Image.png": f"\0PNG the {PART}'s {PIECE}-02\0",
      "buildtools/Notes.md": f"{PART} 1.2\n", "core/Quiet.h": "// Nothing to see.\n"},
     {"core/Draft.h": f"// the {PART}'s draft\n"}, 1, [f"buildtools/Notes.md:1: \"{PART} 1.2\"", "1 problem(s)"],
     ["Generated.h", "build-asan", "Image.png", "Draft.h"]),
]


def Git(git, root, *args):
    subprocess.run([git, "-C", root, *args], check=True, capture_output=True)


def WriteRepository(git, root, tracked, untracked):
    TreeCheck.WriteTree(root, tracked)
    Git(git, root, "init", "-q")
    # Build folders are ignored in the real tree; here they are forced in to show that the check skips them anyway.
    Git(git, root, "add", "-f", "-A")
    for path, text in untracked.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)


def RunCases(work, git):
    failures = []
    for name, tracked, untracked, code, present, absent in CASES:
        root = os.path.join(work, name)
        WriteRepository(git, root, tracked, untracked)
        failures += TreeCheck.Judge(name, [sys.executable, CHECK, "--root", root, "--git", git, "--no-pending"], code,
                                    present, absent)
    return failures


def RunOutsideTheTopOfARepository(work, git):
    """A folder that is no git tree, or only a folder inside one, cannot be listed: the check says so and exits 2."""
    outside = os.path.join(work, "NotARepository")
    TreeCheck.WriteTree(outside, {"core/A.h": f"// the {PART}'s\n"})
    inside = os.path.join(work, "InsideARepository")
    WriteRepository(git, inside, {"core/A.h": f"// the {PART}'s\n"}, {})
    failures = []
    for name, root in (("NotARepository", outside), ("InsideARepository", os.path.join(inside, "core"))):
        failures += TreeCheck.Judge(name, [sys.executable, CHECK, "--root", root, "--git", git], 2,
                                    ["is not the top of a git work tree"], ["A.h:"])
    return failures


def RunPendingCases(work, git):
    """PENDING excuses the files it names and nothing else, and calls for its own removal once a file is clean."""
    root = os.path.join(work, "PendingEntries")
    WriteRepository(git, root, {"app/Road.cpp": f"// the {PART}'s order\n", "app/Other.cpp": f"// {PART} 3.4\n",
                                "app/Clean.cpp": "// the part of the screen\n"}, {})
    paths = SectionReferenceCheck.TrackedFiles(root, git)
    cases = [
        # (what, pending, problems expected, word by word)
        ("an entry excuses its own file only", ["app/Road.cpp"],
         [f"app/Other.cpp:1: \"{PART} 3.4\" points into the requirements; say what the code does and why instead"]),
        ("an entry whose file is clean asks to be deleted", ["app/Road.cpp", "app/Other.cpp", "app/Clean.cpp"],
         ["SectionReferenceCheck.py: the pending file app/Clean.cpp holds no pointer now: delete it"]),
        ("an entry whose file is gone asks to be deleted", ["app/Road.cpp", "app/Other.cpp", "app/Gone.cpp"],
         ["SectionReferenceCheck.py: the pending file app/Gone.cpp holds no pointer now: delete it"]),
    ]
    failures = []
    for what, pending, expected in cases:
        problems = SectionReferenceCheck.Check(root, paths, pending)
        if problems != expected:
            failures.append(f"pending: {what}: got {problems}, expected {expected}")
    return failures


def RunAll(args):
    return (RunCases(args.work, args.git) + RunOutsideTheTopOfARepository(args.work, args.git) +
            RunPendingCases(args.work, args.git))


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0], RunAll,
                              "section reference check test: every scratch tree and the pending list behave",
                              [("--git", {"default": "git", "help": "the git program (default: git on the PATH)"})])


if __name__ == "__main__":
    sys.exit(main())
