#!/usr/bin/env python3
"""Api folders hold interfaces, not implementations.

An `api/` folder is the header-only target (ruvadi_add_api_library) through which folders built before its owner
reach the owner's services: plain types, interfaces, channel messages and a locator factory. A body of real code
there is compiled into every folder that includes it, runs in the layer of the includer rather than the owner's,
and drags the owner's includes down the folder order with it. So a function defined in a header or source under
an `api/` folder may have a body of at most MAX_STATEMENT_LINES lines that hold code (lines of braces, parentheses
and semicolons alone do not count): an accessor, a small inline helper or a default, not an algorithm. A body that
is one switch returning a value for each case (an enumeration's names) is a table and passes whatever its length. A
longer body goes to the owner folder's library, beside the interface.

Test code (a `tests/` folder, wherever it sits) is not read, nor are comments, literals and preprocessor lines. A
file that keeps a longer body for now is named in PENDING with the reason; the check fails on an entry without a
reason and on one that no longer names a file with a long body, so none is left behind. Build folders (`build*` at
the root) are not read.

    ApiBodyCheck.py --root SOURCE_DIR [--no-pending] [--pending PATH=REASON ...]

Exits 1 naming every file, line, function and length over the limit, and every bad PENDING entry; 0 otherwise.
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import TreeCheck  # noqa: E402
from TreeCheck import StripCode  # noqa: E402  (comments, literals and directives blanked, lines kept)

MAX_STATEMENT_LINES = 5

# Files under api/ folders that keep a longer body, each with the reason it stays there. A body stays where a folder
# built before the owner calls it (it cannot link the owner's library), or where it is a template over the caller's
# type; the rest is pending a change that moves it.
ANIMATION_DATA = ("the animation's data assets and their queries: the map's entities, boot's content and the avatar "
                  "meshes, all built before animation/, load, hold and read them, and animation/ has no library "
                  "before those folders to define them in")
AUDIO = ("the audio layer's folder (cinematics/audio/api/, before the controls and the animation events that run "
         "its action lists) is header-only, and its library is ruvadi_cinematics, built after both: there is no "
         "library before its callers to define the lists' and handlers' steps in")
PENDING = [
    ("activities/api/EncounterActivityEvents.h",
     "RiftRescueInitValues::Make fills the message that the encounter manager (combat/presentation/, built before "
     "activities/) sends"),
    ("animation/api/AbstractAnimationCriteria.h", ANIMATION_DATA),
    ("animation/api/AnimatedNavigation.h",
     "the map avatar's locomotion (map/avatar/, built before animation/) drives the navigation's movement"),
    ("animation/api/AnimationPrioritySet.h", ANIMATION_DATA + "; GetMostRelevantAnimation is a template over the "
     "caller's criterion and status"),
    ("animation/api/BAA_IdleFidgetConfig.h",
     ANIMATION_DATA + "; RandomlySelectEnum is a template over the enumeration"),
    ("animation/api/IBasicAnimatedActor.h",
     "Instantiate is the locator factory's entry, which the map's entities (map/entities/, built before animation/) "
     "call to make their animated actors"),
    ("animation/api/MagicaClothControl.h", ANIMATION_DATA),
    ("animation/api/RigData.h", ANIMATION_DATA),
    ("avatar/api/AvatarHelper.h",
     "the map avatars (map/avatar/, built before avatar/) load the player's and the team-mates' models through "
     "LoadMapAvatar"),
    ("cinematics/api/CutsceneAttribute.h",
     "FormOf classifies the attribute numbers by range: a constexpr property of the attribute enumeration"),
    ("cinematics/audio/api/AudioActionList.h", AUDIO),
    ("cinematics/audio/api/AudioActionListExtension.h", AUDIO),
    ("cinematics/audio/api/AudioContextDefinitionList.h", AUDIO),
    ("cinematics/audio/api/AudioID.h", AUDIO),
    ("cinematics/audio/api/BasicAudioActionHandler.h", AUDIO),
    ("cinematics/audio/api/SceneReceiverAudioActionHandler.h", AUDIO),
    ("combat/presentation/api/CombatHelper.h",
     "the map's encounter entities (map/entities/, built before combat/presentation/) grade a fight's difficulty "
     "through GetCombatDifficultyFromCcod and DifficultyFromFill"),
    ("economy/api/BeaconHelper.h",
     "the shared reward screens (ui/screens/, built before economy/) tell beacons from other items with it"),
    ("economy/api/RewardHelper.h",
     "the villain spawn helper (map/entities/, built before economy/) lists a reward option's items with it"),
    ("map/api/CameraBlendOptions.h",
     "a template over the feature's own camera-state enumeration (the map's, the fight's, the profile's)"),
    ("map/api/CameraStateTags.h",
     "a template over the feature's own camera-state enumeration (the map's, the fight's, the profile's)"),
    ("map/api/TMesh.h",
     "the meshing interface's value type is in the map's own namespace, which has no full library to define its "
     "steps in (the meshing's is Ruvadi::Map::AR); it moves to map/ar/ with the meshing in its own change"),
    ("state/api/IConditionalManager.h",
     "Holds, which boot/ (built before state/) calls, reads an evaluation through Read"),
    ("state/api/IGmtManager.h",
     "Find, Get and PrefixOf are templates over the caller's template kind, and RemoveAll serves the template "
     "TrimPrefix; boot/ (built before state/) reads templates through them"),
    ("state/api/IInventoryManager.h", "LocalChange is a template over the caller's record types"),
    ("state/api/StateChannels.h",
     "the channels' send table is the header's own static, filled by the subscriptions of every folder"),
    ("ui/framework/api/ColorConfig.h",
     "Fields is the constexpr table of the theme's colour fields by name, one row a field"),
    ("ui/screens/api/ErrorWarningPrompt.h",
     "the speed check (map/avatar/, built before ui/screens/) raises its warning prompt through this constructor"),
    ("ui/screens/api/NavigationUtils.h",
     "the deep-link manager (boot/, built before ui/screens/) parses links with ParseSchema"),
]

SOURCE_SUFFIXES = (".h", ".cpp")
API_FOLDER = "api"
TEST_FOLDER = "tests"
# Heads that open a scope of declarations (descended into) or a list of values (skipped), never a function body.
SCOPE_HEAD = re.compile(r"^(?:class|struct|union|namespace|extern)\b")
ENUM_HEAD = re.compile(r"^enum\b")
TEMPLATE_PREFIX = re.compile(r"^template\s*<")
ATTRIBUTE = re.compile(r"\[\[.*?\]\]", re.S)
OPERATOR_NAME = re.compile(r"\boperator\s*(?:\(\s*\)|\[\s*\]|[^\s(]+)")
FUNCTION_NAME = re.compile(r"((?:\w+\s*::\s*)*(?:operator\s*(?:\(\s*\)|\[\s*\]|[^\s(]+)|~?\w+))\s*(?:<[^()]*>)?\s*$")
# Characters that make no statement by themselves.
PUNCTUATION = re.compile(r"[\s{}();,]")
# The lines of a switch that maps each value to what it returns (an enumeration's names): a table, not an algorithm.
TABLE_LINE = re.compile(r"^(?:switch\s*\(.*\)"
                        r"|(?:(?:case\s+[\w:\s]+|default\s*):\s*)+(?:return\b[^;]*;)?"
                        r"|return\b[^;]*;)$")


def IsApiFile(path):
    folders = path.split("/")[:-1]
    return API_FOLDER in folders and TEST_FOLDER not in folders


def SkipTemplatePrefix(head):
    """The head without a leading `template <...>` (with nested angle brackets)."""
    while True:
        match = TEMPLATE_PREFIX.match(head)
        if match is None:
            return head
        depth = 0
        for i in range(match.end() - 1, len(head)):
            if head[i] == "<":
                depth += 1
            elif head[i] == ">":
                depth -= 1
                if depth == 0:
                    head = head[i + 1:].lstrip()
                    break
        else:
            return head


def TopLevelEquals(head):
    """Whether the head assigns (`= {`, `= [](...) {`) before any parenthesis: a value, not a declaration."""
    text = OPERATOR_NAME.sub("operator", head)
    depth = 0
    for c in text:
        if c in "(<[":
            if c == "(" and depth == 0:
                return False
            depth += 1
        elif c in ")>]":
            depth = max(0, depth - 1)
        elif c == "=" and depth == 0:
            return True
    return False


def Classify(head):
    """"scope", "function" or "value" for the text before a `{` at namespace or class scope."""
    head = ATTRIBUTE.sub(" ", head).strip()
    head = re.sub(r"^(?:(?:public|protected|private)\s*:\s*)+", "", head)
    head = SkipTemplatePrefix(head)
    if SCOPE_HEAD.match(head):
        return "scope"
    if ENUM_HEAD.match(head) or "(" not in head:
        return "value"
    if TopLevelEquals(head):
        # A lambda assigned at namespace or class scope is a function all the same.
        return "function" if re.search(r"=\s*\[[^\]]*\]\s*\(", head) else "value"
    return "function"


def FunctionName(head):
    """The function's name and where in the head it stands (its lambda's name for a lambda)."""
    blanked = ATTRIBUTE.sub(lambda m: " " * len(m.group(0)), head)
    lambda_intro = re.search(r"(\w+)\s*=\s*\[[^\]]*\]\s*\(", blanked)
    if lambda_intro:
        return lambda_intro.group(1), lambda_intro.start(1)
    depth = 0
    for i, c in enumerate(blanked):
        if c == "(" and depth == 0:
            # The first parenthesis at the top level opens the parameters, unless it names operator().
            before = blanked[:i].rstrip()
            if re.search(r"\boperator\s*$", before):
                continue
            match = FUNCTION_NAME.search(before)
            if match:
                return re.sub(r"\s+", "", match.group(1)), match.start(1)
            return "a function", i
        if c == "<":
            depth += 1
        elif c == ">":
            depth = max(0, depth - 1)
    return "a function", len(head.rstrip())


def MatchingBrace(code, start):
    depth = 0
    for i in range(start, len(code)):
        if code[i] == "{":
            depth += 1
        elif code[i] == "}":
            depth -= 1
            if depth == 0:
                return i
    return len(code) - 1


def HasInitializerList(head):
    """A constructor's `) : member(...)`, whose members' braces come before the body's."""
    close = head.rfind(")")
    return close >= 0 and re.search(r"(?<!:):(?!:)", head[close:]) is not None


def BodyStart(code, brace, head):
    """The `{` that opens the body: past a constructor's braced member initialisers (`m_a{a}, m_b{b} {`)."""
    if not HasInitializerList(head):
        return brace
    while True:
        end = MatchingBrace(code, brace)
        rest = code[end + 1:]
        stripped = rest.lstrip()
        if stripped.startswith(","):
            following = code.find("{", end + 1)
            if following < 0:
                return brace
            brace = following
            continue
        if stripped.startswith("{"):
            return end + 1 + (len(rest) - len(stripped))
        return brace


def StatementLines(code, open_brace, close_brace):
    """The lines of the body that hold code; none when the body is one switch that maps values to returns."""
    inner = code[open_brace + 1:close_brace]
    lines = [line.strip().strip("{}").strip() for line in inner.split("\n") if PUNCTUATION.sub("", line)]
    if lines and lines[0].startswith("switch") and all(TABLE_LINE.match(line) for line in lines):
        return 0
    return len(lines)


def Bodies(text):
    """(line of its name, name, statement lines) of every function defined at namespace or class scope."""
    code = StripCode(text)
    found = []
    i = 0
    head_start = 0
    n = len(code)
    while i < n:
        c = code[i]
        if c in ";}":
            head_start = i + 1
        elif c == "{":
            head = code[head_start:i]
            kind = Classify(head)
            if kind == "scope":
                head_start = i + 1
            elif kind == "value":
                i = MatchingBrace(code, i)
                head_start = i + 1
            else:
                body = BodyStart(code, i, head)
                end = MatchingBrace(code, body)
                name, offset = FunctionName(head)
                line = code.count("\n", 0, head_start + offset) + 1
                found.append((line, name, StatementLines(code, body, end)))
                i = end
                head_start = i + 1
        i += 1
    return found


def LongBodies(text, limit):
    return [(line, f"{name} ({count} lines)") for line, name, count in Bodies(text) if count > limit]


def Check(root, pending, limit):
    problems = [f"{os.path.basename(__file__)}: the pending file {path} has no reason: say why its body stays, "
                f"or move the body" for path, reason in pending.items() if not reason.strip()]

    def Found():
        for path in TreeCheck.SourceFiles(root, SOURCE_SUFFIXES):
            if not IsApiFile(path):
                continue
            with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                yield path, LongBodies(f.read(), limit)

    problems += TreeCheck.ExcusedHits(
        Found(), set(pending),
        lambda path, line, what: (f"{path}:{line}: {what} is a body of more than {limit} lines in an api folder: "
                                  f"an api folder holds interfaces; move it to its folder's library"),
        lambda path: f"{os.path.basename(__file__)}: the pending file {path} has no long body now: delete it")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    parser.add_argument("--no-pending", action="store_true", help="ignore PENDING (for trees of tests)")
    parser.add_argument("--pending", action="append", default=[], metavar="PATH=REASON",
                        help="a further pending file and its reason (for trees of tests)")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    pending = {} if args.no_pending else dict(PENDING)
    for entry in args.pending:
        path, _, reason = entry.partition("=")
        pending[path] = reason
    problems = Check(root, pending, MAX_STATEMENT_LINES)
    for problem in problems:
        print(problem)
    if problems:
        print(f"api body check: {len(problems)} problem(s); the pending files are listed in {__file__}")
        return 1
    print(f"api body check: no function in an api folder has a body of more than {MAX_STATEMENT_LINES} lines")
    return 0


if __name__ == "__main__":
    sys.exit(main())
