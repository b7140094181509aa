#!/usr/bin/env python3
"""The option echo check on small scratch trees of its own, one per case, written under --work.

    OptionEchoCheckTest.py --work SCRATCH_DIR

Each case writes a few source files, runs OptionEchoCheck.py on them and expects its exit code and the lines it
prints. Exits 1 naming every case that went otherwise.
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
CHECK = os.path.join(HERE, "OptionEchoCheck.py")

INCLUDE = '#include "app/common/OptionValues.h"\n'

# Option rows that echo well: through Echo or Quote, a length, a value kept outside any message, and v[0] named only
# in comments and literals.
QUIET = INCLUDE + """const AppOptions::Option kOptions[] = {
    {"--kit", "", 1, "STYLE", "", "help",
     [](AppOptions& o, Values v)
     {
         // return Bad(Core::Format("not {0}", v[0]));
         if (v[0].empty())
             return Bad(Core::Format("--kit needs a style, not '{0}' (\\"v[0]\\")", Echo(v[0])));
         if (v[0].size() > 64)
             return Bad(Core::Format("--kit needs at most 64 bytes, not {0}", v[0].size()));
         if (v[1] == "x")
             return Bad("--kit is " + AppOptions::Quote( v [1] ) + ", not x");
         o.Kit = std::string(v[0]);
         return Result<void>::Ok();
     }},
};
"""

# (name, {path: text}, expected exit code, lines the output must hold, lines it must not hold)
CASES = [
    ("AcceptsEchoQuoteALengthAndValuesKeptOutsideMessages",
     {"roads/combat/CombatOptions.cpp": QUIET}, 0,
     ["every option value a message echoes goes through Echo"], []),
    ("RefusesAPlantedRawValueNamingFileAndLine",
     {"roads/combat/CombatOptions.cpp": QUIET,
      "roads/map/MapOptions.cpp": INCLUDE + "\nauto row = [](AppOptions& o, Values v)\n{\n"
                                  "    return Bad(Core::Format(\"--map is a view, not {0}\", v[0]));\n};\n"}, 1,
     ["roads/map/MapOptions.cpp:5: v[0] is echoed raw in a message (write Echo(v[0]))", "1 problem(s)"],
     ["CombatOptions.cpp"]),
    ("RefusesEveryRawFormInEveryMessageCall",
     {"samples/SampleOptions.cpp": INCLUDE + (
         "Result<void> Row(AppOptions& o, Values values)\n{\n"
         "    if (values[0] == \"a\")\n"
         "        return Result<void>::Fail(ErrorCode::InvalidInput, std::string(values[0]));\n"
         "    if (values[1] == \"b\")\n"
         "        return Bad(Core::Format(\"not {0}\", values[1].substr(1)));\n"
         "    return Bad(Core::Format(\"not {0} {1}\", Echo(values[0]),\n"
         "                            values [ 1 ]));\n}\n")}, 1,
     ["samples/SampleOptions.cpp:5: values[0] is echoed raw",
      "samples/SampleOptions.cpp:7: values[1] is echoed raw",
      "samples/SampleOptions.cpp:9: values[1] is echoed raw", "3 problem(s)"],
     ["SampleOptions.cpp:8:"]),
    ("AQuoterAroundMoreThanTheValueDoesNotQuoteIt",
     {"roads/login/LoginOptions.cpp": INCLUDE + (
         "auto row = [](AppOptions& o, Values v) { return Bad(Core::Format(\"{0}\", Echo(v[0]) + v[1])); };\n"
         "auto other = [](AppOptions& o, Values v) { return Bad(Core::Format(\"{0}\", Echo(std::string(v[0])))); };\n"
         )}, 1,
     ["roads/login/LoginOptions.cpp:2: v[1] is echoed raw", "roads/login/LoginOptions.cpp:3: v[0] is echoed raw",
      "2 problem(s)"], []),
    ("FilesWithoutTheOptionValuesTestsAndBuildFoldersAreNotRead",
     {"ui/Other.cpp": "void F(Values v) { Log(Core::Format(\"{0}\", v[0])); }\n",
      "roads/combat/tests/CombatOptionsTest.cpp": INCLUDE + "auto r = [](Values v) { return Bad(v[0]); };\n",
      "build/test/Gen.cpp": INCLUDE + "auto r = [](Values v) { return Bad(v[0]); };\n",
      "roads/combat/CombatOptions.cpp": QUIET}, 0,
     ["every option value a message echoes goes through Echo"], ["Other.cpp", "CombatOptionsTest.cpp", "Gen.cpp"]),
]


def RunCases(work):
    failures = []
    for name, files, code, present, absent in CASES:
        root = os.path.join(work, name)
        TreeCheck.WriteTree(root, files)
        failures += TreeCheck.Judge(name, [sys.executable, CHECK, "--root", root], code, present, absent)
    return failures


def main():
    return TreeCheck.TestMain(__doc__.splitlines()[0], lambda args: RunCases(args.work),
                              "option echo check test: every scratch tree behaves")


if __name__ == "__main__":
    sys.exit(main())
