#!/usr/bin/env python3
"""The file access check on small scratch trees of its own, one per case, written under --work.

    FileAccessCheckTest.py --work SCRATCH_DIR

Each case writes a few source files, runs FileAccessCheck.py on them (without the tree's own allowed files) and
expects its exit code and the lines it prints. Exits 1 naming every case that went otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
CHECK = os.path.join(HERE, "FileAccessCheck.py")

# What a client file may hold: the names in comments, literals and preprocessor lines, the store itself, and
# identifiers that only contain the names.
QUIET = """#include "engine/FileStore.h"
#include <fstream> // no stream is opened here: std::ifstream in(path);
/* std::ofstream out(path); fopen(path, "r"); */
const char* Text = "std::fstream f; fopen(\\"x\\", \\"r\\")";
const char* Raw = R"x(std::ifstream in(path);)x";
int Myfopen(const char*);
struct Config { int OfstreamCount = 0; };
auto read = Ruvadi::Engine::FileStore::Read(file);
void* library = dlopen(name, RTLD_NOW); // ::open(path, O_RDONLY) in a comment
bool ok = archive.open(name) && m_zip->open(name) && Zip::open(name) && Reopen(name) && opener(name);
int opened = 0, created = 0;
"""

# (name, {path: text}, extra allowed files, expected exit code, lines the output must hold, lines it must not hold)
CASES = [
    ("AcceptsWhatOpensNothingAndTheFoldersOfTestsFuzzAndBenchmarks",
     {"core/Quiet.cpp": QUIET,
      "core/tests/QuietTest.cpp": "#include <fstream>\nvoid F() { std::ofstream(\"scratch\") << 1; }\n",
      "login/sharedlogin/tests/Fixture.h": "inline std::ifstream Open() { return std::ifstream(\"x\"); }\n",
      "fuzz/Target.cpp": "void F() { std::ofstream out(\"input\"); }\n",
      "bench/Bench.cpp": "void F() { std::ifstream in(\"fixture\"); }\n"},
     [], 0, ["no file is opened outside the file store"], []),
    ("RefusesAPlantedStreamNamingFileLineAndName",
     {"core/Quiet.cpp": QUIET,
      "login/sharedlogin/Store.cpp": "#include <fstream>\n\nvoid Load()\n{\n    std::ifstream in(m_file);\n}\n"},
     [], 1, ["login/sharedlogin/Store.cpp:5: std::ifstream opens a file outside Engine::FileStore"],
     ["core/Quiet.cpp"]),
    ("RefusesEveryFormOfStreamAndFopen",
     {"engine/Many.cpp": "void A() { std::ofstream out(p, std::ios::trunc); }\n"
                         "void B() { std :: fstream both(p); }\n"
                         "using std::ifstream;\nvoid C() { ifstream in(p); }\n"
                         "void D() { std::basic_ofstream<char> wide(p); std::filebuf buffer; }\n"
                         "void E() { FILE* f = fopen(p, \"w\"); f = std::freopen(p, \"r\", f); }\n"},
     [], 1, ["engine/Many.cpp:1: std::ofstream", "engine/Many.cpp:2: std::fstream", "engine/Many.cpp:3: std::ifstream",
             "engine/Many.cpp:4: ifstream", "engine/Many.cpp:5: std::basic_ofstream", "engine/Many.cpp:5: std::filebuf",
             "engine/Many.cpp:6: fopen", "engine/Many.cpp:6: std::freopen", "8 problem(s)"], []),
    ("RefusesTheSystemCallsThatOpenOrCreateByName",
     {"plugin/tracker/Config.cpp": "#include <fcntl.h>\n"
                                   "int A() { return ::open(p, O_RDONLY | O_NONBLOCK); }\n"
                                   "int B() { return openat(dir, name, O_RDONLY); }\n"
                                   "int C() { return creat(p, 0600) + :: open64 (p, 0); }\n"
                                   "int D() { return ::mkostemp(pattern, O_CLOEXEC) + mkstemp(pattern); }\n"},
     [], 1, ["plugin/tracker/Config.cpp:2: ::open opens a file outside Engine::FileStore",
             "plugin/tracker/Config.cpp:3: openat", "plugin/tracker/Config.cpp:4: creat",
             "plugin/tracker/Config.cpp:4: ::open64", "plugin/tracker/Config.cpp:5: ::mkostemp",
             "plugin/tracker/Config.cpp:5: mkstemp", "6 problem(s)"], ["Config.cpp:1:"]),
    ("AFolderNamedLikeTestsIsNotATestFolder",
     {"core/testsupport/Helper.cpp": "void F() { std::ofstream out(p); }\n",
      "core/Contests.cpp": "void F() { std::ofstream out(p); }\n"},
     [], 1, ["core/testsupport/Helper.cpp:1: std::ofstream", "core/Contests.cpp:1: std::ofstream"], []),
    ("AnAllowedFileMayKeepItsStreamAndOnlyIt",
     {"tool/Main.cpp": "void F() { std::ofstream out(traceFile); }\n",
      "tool/Other.cpp": "void F() { std::ofstream out(traceFile); }\n"},
     ["tool/Main.cpp"], 1, ["tool/Other.cpp:1: std::ofstream"], ["tool/Main.cpp:"]),
    ("AnAllowedFileThatOpensNothingNowAsksToBeDeleted",
     {"tool/Main.cpp": QUIET},
     ["tool/Main.cpp", "tool/Gone.cpp"], 1,
     ["the allowed file tool/Main.cpp opens no stream now: delete it",
      "the allowed file tool/Gone.cpp opens no stream now: delete it"], []),
    ("BuildFoldersAreNotRead",
     {"build/test/generated/Gen.cpp": "void F() { std::ofstream out(p); }\n", "core/Quiet.cpp": QUIET},
     [], 0, ["no file is opened outside the file store"], ["Gen.cpp"]),
]


def RunCases(work):
    failures = []
    for name, files, allowed, code, present, absent in CASES:
        root = os.path.join(work, name)
        TreeCheck.WriteTree(root, files)
        command = [sys.executable, CHECK, "--root", root, "--no-allow-list"]
        for path in allowed:
            command += ["--allow", path]
        failures += TreeCheck.Judge(name, command, code, present, absent)
    return failures


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0], lambda args: RunCases(args.work),
                              "file access check test: every scratch tree behaves")


if __name__ == "__main__":
    sys.exit(main())
