#!/usr/bin/env python3
"""Runs every road the client documents (README.md, --help) against the built binary, as a table of cases.

Each case starts on a fresh data folder of its own and may run the client several times on it (a first start, then
a second start that finds what the first kept). A run passes when it

  - ends within the time allowed and is not killed by a signal or stopped by a sanitizer;
  - exits with the status the row gives;
  - prints the row's lines in the row's order (regular expressions, each matched against a whole line, so frame
    numbers and times are patterns), prints no line that begins as one of its absent lines, and ends with its last
    line when one is given;
  - prints no Error line when it exits 0, but those the row allows, and no stack trace;
  - leaves each picture the row asks for: a file with the PNG signature and the width and height asked.

Every run of a case is judged, the later starts also after an earlier one failed. A case that fails runs once more
alone: one that passes then is printed as LATE with its first try's problems and does not fail the table.
The table is data: a road an option adds later is one more row. "{case}" in an option is the case's own folder.
"""

import concurrent.futures
import dataclasses
import json
import os
import re
import shutil
import struct
import sys
import time
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ClientRuns  # noqa: E402

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def app(pattern):
    """A line the app prints at information level; pattern is a regular expression."""
    return r"I \[app\] " + pattern


def exact(text):
    """A line the app prints at information level, word for word."""
    return app(re.escape(text))


def up(system):
    return app(rf"frame \d+: system {re.escape(system)} Up")


def ar_reveal(pattern):
    """A line of the AR reveal's developer mode; pattern is a regular expression after "ar reveal: "."""
    return r"I \[app\.ar_reveal\] ar reveal:? " + pattern


def ar_upload(pattern):
    """A line of the AR upload road; pattern is a regular expression after "ar upload: "."""
    return r"I \[app\.ar_upload\] ar upload: " + pattern


# The AR upload road's file: 10 KiB of printable bytes that differ from chunk to chunk.
AR_UPLOAD_FILE = "".join(chr(33 + (i * 7) % 90) for i in range(10240))


AR_STATES = ["Init", "CapabilityCheck", "WaitingForMesh", "AutoPositioning", "PlaySequence", "SequenceComplete"]
MAP_READY = app(r"map ready at frame \d+ \(\d+\.\d s\)")
LANDING = exact("FindAndRunFirstExperience: no queue, map opened")
# The systems that wait for the session come up once it is signed in, the templates and the inventory after them.
SIGNED_IN_SYSTEMS = [up("auth_manager"), up("player_manager"), up("gmt_manager"), up("inventory_manager")]
# The screens of a new player: what a start with cached credentials never shows, nor asks the guest secret again.
NEW_PLAYER = [app("age gate: .*"), exact("terms accepted"), app("login choice.*"), exact("new player chosen")]
NEW_PLAYER_ABSENT = NEW_PLAYER + [exact("fake web: POST /plfe/guesttoken -> 200")]
SCREENS = [exact("age gate: country NL, minimum age 16"), exact("age gate: birth date submitted"),
           exact("terms accepted")]
NO_LANDING = app(r"all systems down; ran \d+ frames")
SYSTEMS_REGISTERED = re.compile(app(r"boot done; systems registered: (.*); starting them"))
USAGE = r"usage: ruvadi \[OPTION\]\.\.\."
# What a refused command line prints after its one line, instead of the whole help.
HELP_HINT = re.escape("try 'ruvadi --help'")
# A frame of a stack trace as the log prints it under its line: "binary(function+0xoffset) [0xaddress]".
STACK_FRAME = re.compile(r"\S*\(.*\) \[0x[0-9a-f]+\]")
# The fixture's POIs have no photo, which the landing screen reports; before a faction base's live object arrives
# its health cannot be computed yet.
BASE_FIXTURE_ERRORS = [
    r"E \[ui\.faction_bases\] \[FactionBase\] Error: POI with Id base-50 don't have poi image in file",
    r"E \[ui\.faction_bases\] \[FactionBase\] Error: Trying to update the max health of the faction, but it is 0\."]
# The fixture player's look holds an id without a part template, which the first inventory removes (and saves). An
# avatar built from the look before that meets the id too, and a part still loading for it when the repaired look
# replaces it finishes for an owner that is gone; which of these a run sees follows the machine's pace.
LOOK_FIXTURE_ERRORS = [r"E \[avatar2\.manager\] Invalid body part AVCO_RetiredVisor - removing from player data\.",
                       r"E \[avatar2\.instance\] Invalid part proto - AVCO_RetiredVisor is null\.",
                       r"E \[avatar2\.instance\] Owner has been deleted since finishing loading part AVCO_\w+\."]
# A guest's start: the friends system refuses social features by design and says so once, as news.
GUEST_REFUSAL = r"I \[systems\.friends_manager\] Social features are disabled for users authenticated with Guest login"
SITE_FIXTURE_ERRORS = [
    r"E \[ui\.faction_bases\] \[FactionBase\] Error: POI with Id site-450 don't have poi image in file"]


# The stage fixture's panel line: the panel in screen pixels (origin bottom left) and its border.
# Each time a tap-to-continue prompt of a cinematic comes on screen.
CINEMATIC_PROMPT = "cinematic prompt: tap to continue shown"
STAGE_PANEL = (r"cutscene cine_Stage: panel \((?P<x0>\d+), (?P<y0>\d+)\)-\((?P<x1>\d+), (?P<y1>\d+)\) "
               r"border (?P<b>30)")

# The road of the nearest spawn's fight, from the encounter's start to its resolve reply.
ENCOUNTER_ROAD = [
    exact("encounter spawn-30: RefEncoCombat started"),
    exact("combat CCOD_Street: prepared, CR level 0, team B 2 waves"),
    exact("start combat spawn-30 -> SUCCESS"),
    app(r"combat CCOD_Street: seed 25, \d+ core events in \d+ frames, winner team A"),
    app(r"resolve combat spawn-30: STANDARD, characters \[Mirel, Vexa\], damage \d+/\d+ -> SUCCESS, 2 reward boxes")]
# The items of the street fight's two reward boxes, named as the reward screens name them (the stand-in tables have no
# text for either, so by their keys' table and id).
STREET_REWARDS = exact("rewards: Credits x20, Medkit x1")


def landed_road(login_line, before=(), after=()):
    """The lines of a run that signs in and lands: its own lines before the login, the login, then the landing."""
    return [*before, login_line, *SIGNED_IN_SYSTEMS, LANDING, *after, MAP_READY]


@dataclasses.dataclass
class Run:
    options: list
    status: int = 0
    lines: list = dataclasses.field(default_factory=list)
    absent: list = dataclasses.field(default_factory=list)
    last: str = None
    errors: list = dataclasses.field(default_factory=list)  # Error lines a run that exits 0 may print
    pictures: list = dataclasses.field(default_factory=list)  # (file in the case folder, width, height)
    # (file in the case folder, x, y, (r, g, b), a Grey or a Near): a pixel of a picture, in screen pixels (origin
    # bottom left, y up, as the scripted input's points are)
    pixels: list = dataclasses.field(default_factory=list)
    # (pattern, patterns): the lines the first pattern matches are, one for one and in this order, those the list's
    # patterns match
    only: tuple = None
    # (pattern, n): exactly n lines match the pattern; (pattern, (low, high)): from low to high lines do
    counts: list = dataclasses.field(default_factory=list)
    # patterns each of which some line matches, wherever it comes
    present: list = dataclasses.field(default_factory=list)
    # (pattern, spots): the first line the pattern matches gives the pixels to check: spots(match) is a list of
    # (file in the case folder, x, y, colour) as `pixels` takes them, placed by what the line printed
    line_pixels: list = dataclasses.field(default_factory=list)


@dataclasses.dataclass(frozen=True)
class Grey:
    """A pixel colour whose red, green and blue lie within `within` of each other (a grayscale picture)."""
    within: int = 2

    def matches(self, colour):
        return max(colour) - min(colour) <= self.within

    def __str__(self):
        return f"grey (R, G and B within {self.within} of each other)"


@dataclasses.dataclass(frozen=True)
class Near:
    """A pixel colour each of whose red, green and blue lies within `within` of the colour's."""
    colour: tuple
    within: int = 2

    def matches(self, colour):
        return all(abs(seen - wanted) <= self.within for seen, wanted in zip(colour, self.colour))

    def __str__(self):
        return f"{tuple(self.colour)} (each channel within {self.within})"


@dataclasses.dataclass(frozen=True)
class Not:
    """A pixel colour that is not the given one (any channel more than `within` away)."""
    colour: tuple
    within: int = 0

    def matches(self, colour):
        return any(abs(seen - wanted) > self.within for seen, wanted in zip(colour, self.colour))

    def __str__(self):
        return f"not {tuple(self.colour)}"


def panel_border_spots(name):
    """The spots of a printed panel `(x0, y0)-(x1, y1) border b`: white in the middle of its border band on each of
    its four sides, and not white at its centre (the scene the panel shows)."""
    def spots(match):
        x0, y0, x1, y1, border = (int(match.group(key)) for key in ("x0", "y0", "x1", "y1", "b"))
        half, mid_x, mid_y = border // 2, (x0 + x1) // 2, (y0 + y1) // 2
        white = (255, 255, 255)
        return [(name, x0 + half, mid_y, white), (name, x1 - 1 - half, mid_y, white),
                (name, mid_x, y0 + half, white), (name, mid_x, y1 - 1 - half, white),
                (name, mid_x, mid_y, Not(white))]
    return spots


@dataclasses.dataclass
class Case:
    name: str
    runs: list
    files: dict = dataclasses.field(default_factory=dict)  # written into the case folder before the first run


def first_start(login, options, before=(), after=()):
    return Run(options, lines=landed_road(exact(f"login {login} -> Authorized"), SCREENS + list(before), after),
               last=MAP_READY)


def cached_start(login, options=()):
    return Run(list(options), lines=landed_road(exact(f"login cached {login} -> Authorized")),
               absent=NEW_PLAYER_ABSENT + [app(r"login .* -> (?!Authorized$).*")], last=MAP_READY)


def bad_command_line(name, options, message):
    return Case(name, [Run(options, status=2, lines=[r"ruvadi: " + message, HELP_HINT],
                           absent=[app(r"frame \d+: "), USAGE])])


def step_failed(step, why):
    return r"E \[app\] step " + re.escape(step) + " failed: " + why


def delete_path(path, screens, result):
    lines = [app(f"delete account: screen {re.escape(screen)}") for screen in screens]
    return Case(f"delete-account-{path}", [Run(
        ["--login", "guest", "--delete-account", "--delete-path", path],
        lines=[exact("login guest_login_token -> Authorized"), LANDING, *lines,
               exact(f"delete account: result {result}, contact support false"), exact("EvtPlayerLogout"),
               app(r"login .* -> Authorized"), LANDING, MAP_READY],
        absent=[exact("on.file@example.com")], last=MAP_READY)])


def social_calls(name, options, first, summary, total, counts, present=()):
    """The social client's calls on the road: the first call's line, the closing line, and how many lines of each
    kind the run prints between them."""
    return Case(name, [Run(
        options,
        lines=[LANDING, exact(first), exact(summary)],
        counts=[(app(r"social: \S+\.\S+ (->|failed:) .*"), total)] + list(counts),
        present=list(present),
        absent=[app(r".*signature=")], errors=LOOK_FIXTURE_ERRORS)])


def controls_sample(line):
    """A line of the controls sample, word for word."""
    return r"I \[app\.controls_sample\] " + re.escape("controls-sample: " + line)


def controls_sample_like(pattern):
    """A line of the controls sample; pattern is a regular expression."""
    return r"I \[app\.controls_sample\] controls-sample: " + pattern


CONTROLS_SAMPLE_PORTRAIT = r"https://127\.0\.0\.1:\d+/portraits/ab/cd/ef/abcdef\.png"
CONTROLS_SAMPLE_REFUSED = r"http://127\.0\.0\.1:\d+/portraits/x\.png"
# Where the incident overview draws the middle of its skill icon on each phone (origin bottom left).
INCIDENT_SKILL_ICON_MIDDLE = {"1080x2340": (136, 1687), "1440x2560": (149, 1846)}
CONTROLS_SAMPLE_PICTURES_DONE = (r"I \[app\.controls_sample\] controls-sample: pictures done, scan threads 0, "
                                 r"camera playing false, live textures \d+")
CONTROLS_SAMPLE_PICTURES = [
    controls_sample_like(r"frame \d+ Sample_Controller\.Badge loaded ui_sample_badge"),
    controls_sample_like(r"frame \d+ Sample_Controller\.Missing loaded ui_missing_sprite_indicator"),
    controls_sample_like(r"frame \d+ Sample_Controller\.Portrait downloaded " + CONTROLS_SAMPLE_PORTRAIT + " 64x64"),
    controls_sample_like(r"frame \d+ Sample_Controller\.Portrait downloaded " + CONTROLS_SAMPLE_PORTRAIT + " 64x64"),
    controls_sample_like(r"frame \d+ Sample_Controller\.Missing loaded ui_sample_badge"),
    controls_sample_like(r"frame \d+ Sample_Controller\.Portrait refused " + CONTROLS_SAMPLE_REFUSED),
    controls_sample("Sample_Controller.Arc fill 0.500"),
    controls_sample_like(r"frame \d+ " + re.escape('Sample_Controller.Scanner scanned "ruvadi-sample"')),
    CONTROLS_SAMPLE_PICTURES_DONE]

CONTROLS_SAMPLE_BUTTONS = [controls_sample(line) for line in [
    "frame 11 Sample_Controller.OkButton Click", 'frame 31 popup "Finish the tutorial first"',
    "frame 51 Sample_Controller.OkButton Click", "frame 60 Sample_Controller.HoldButton FingerDown",
    "frame 100 Sample_Controller.HoldButton Click", "frame 110 Sample_Controller.HoldButton FingerUp",
    'frame 125 Sample_Controller.NameInput "A"', 'frame 126 Sample_Controller.NameInput "Ad"',
    'frame 127 Sample_Controller.NameInput "Ada"', "frame 160 Sample_Controller.Burst callback",
    "frame 180 Sample_Controller.Camera snapshot 256x256", "frame 180 trigger VFXTrigger Sample_Controller.Burst",
    "frame 180 Sample_Controller.Burst complete", "buttons done"]]

# The rows' window after the scroll: moved down the list, ten rows (A > 0, B = A + 9, B at most the last row 24).
CONTROLS_SAMPLE_LISTS_MOVED = "(" + "|".join(f"{a}-{a + 9}" for a in range(1, 16)) + ")"
CONTROLS_SAMPLE_LISTS_DONE = controls_sample("lists done, Rows pooled objects made 10")
CONTROLS_SAMPLE_LISTS = [
    controls_sample_like(r"frame \d+ Sample_Controller\.Rows children 10 rows 0-9"),
    controls_sample_like(r"frame 60 Sample_Controller\.Rows children 10 rows " + CONTROLS_SAMPLE_LISTS_MOVED),
    controls_sample_like(r"frame \d+ Sample_Controller\.Cards snapped card [0-4]"),
    controls_sample_like(r"frame \d+ Sample_Controller\.News refresh"),
    controls_sample("grid columns 3 rows 3 height 320.0"),
    controls_sample("Sample_Controller.Requirements rows 3 shown 2"),
    controls_sample("Sample_Controller.Stability dividers 0 90 180 270")]

# The tweens sample's finish lines, in order: the hit after its flight and fade (within a frame of 0.25 s), the fill
# once on the frame of its stop, full, the fades once after the longest, the steps after both moves and again at once
# on frame 150, the toast after its whole timeline.
CONTROLS_SAMPLE_TWEENS_DONE = controls_sample("tweens done")
CONTROLS_SAMPLE_TWEENS = [
    controls_sample_like(r"frame (19|20|21) Sample_Controller\.Hit finished t=0\.(225|250|275)"),
    *[controls_sample(line) for line in [
        "frame 30 Sample_Controller.Fill finished t=0.250", "frame 30 Sample_Controller.Fill value 1.000",
        "frame 34 Sample_Controller.Fades finished t=0.600", "frame 50 Sample_Controller.Steps finished t=1.000",
        "frame 110 Sample_Controller.Toast finished t=2.500", "frame 150 Sample_Controller.Steps finished t=0.000"]],
    CONTROLS_SAMPLE_TWEENS_DONE]


def test_scene(name, lines):
    return Case(f"test-scene-{name}", [Run(
        ["--login", "none", "--test-scene", name], lines=[exact(f"test scene {name}"), *lines],
        absent=[app(r"login .* -> ")], last=app(r"login choice at frame \d+"))])


TABLE = [
    # The plain run: a development build signs in as the developer; the second start with the cached login.
    Case("plain", [first_start("developer", []), cached_start("developer")]),
    # The README's short run: 120 frames of 16 ms take a first start and a cached one to the map.
    Case("plain-readme-example", [first_start("developer", ["--frames", "120", "--dt", "0.016"]),
                                  cached_start("developer", ["--frames", "120", "--dt", "0.016"])]),
    # Every run sends its log lines to the game server: the upload starts after the environment, and the lines
    # logged up to its first frame leave at once, signed with the log service's key (the fake checks it).
    Case("log-upload", [Run([], lines=[up("environment_manager"), up("log_persistence_manager"),
                                       exact("fake web: POST /plfe/logging -> 200"), MAP_READY],
                            absent=[app(r"fake web: POST /plfe/logging -> (?!200$).*")], last=MAP_READY)]),
    Case("editor", [first_start("developer", ["--editor"])]),
    Case("login-guest", [first_start("guest_login_token", ["--login", "guest"],
                                     before=[exact("fake web: POST /plfe/guesttoken -> 200")]),
                         cached_start("guest_login_token")]),
    # The loading screen's bar reports the systems' start, then the landing.
    Case("loading-screen-bar", [Run(["--login", "guest"], lines=[
        app(r'loading: (0|1)\.\d{3} "Starting Game Systems \(\d+%\)"'), LANDING])]),
    Case("login-developer", [first_start("developer", ["--login", "developer"]), cached_start("developer")]),
    # The fakes are no local server: the Google button signs in with Google's fake, in an editor run with the
    # desktop's token from the fake's token endpoint.
    Case("login-google", [first_start("google", ["--login", "google"], before=[exact("login choice: google")]),
                          cached_start("google")]),
    Case("login-google-editor", [first_start("google", ["--login", "google", "--editor"],
                                             before=[exact("login choice: google")])]),
    Case("login-facebook", [first_start("facebook", ["--login", "facebook"]), cached_start("facebook")]),
    Case("login-kidsafe", [first_start("super_awesome", ["--login", "kidsafe"],
                                       before=[exact("fake web: POST /oauth/token -> 200")]),
                           Run([], lines=landed_road(exact("login cached super_awesome -> Authorized")),
                               absent=NEW_PLAYER_ABSENT + [app(r"fake web: POST /oauth/token")], last=MAP_READY)]),
    Case("login-none", [Run(["--login", "none"], lines=SCREENS + [app(r"login choice at frame \d+")],
                            absent=[app(r"login .* -> "), MAP_READY], last=app(r"login choice at frame \d+"))]),
    # Cached credentials sign in whatever --login says, unless none.
    Case("login-none-with-cached-credentials", [
        first_start("guest_login_token", ["--login", "guest"]),
        Run(["--login", "none"], absent=[app(r"login .* -> "), MAP_READY], last=app(r"login choice at frame \d+"))]),
    # A cached developer login is tried only in an editor run; outside one the run signs in as --login asks.
    Case("cached-developer-outside-the-editor", [
        first_start("developer", ["--login", "developer"]),
        Run(["--login", "guest"], lines=landed_road(exact("login guest_login_token -> Authorized")),
            absent=[app("login cached developer")], last=MAP_READY)]),
    # A linked guest signs in with the provider, and the next start with its cached login.
    Case("link-google", [
        Run(["--login", "guest", "--link", "google"],
            lines=[exact("login guest_login_token -> Authorized"), exact("login cached google -> Authorized"),
                   exact("link google -> Succeeded, Authorized, cached provider google"), MAP_READY],
            last=MAP_READY),
        cached_start("google")]),
    Case("link-facebook", [
        Run(["--login", "guest", "--link", "facebook"],
            lines=[exact("login guest_login_token -> Authorized"), exact("login cached facebook -> Authorized"),
                   exact("link facebook -> Succeeded, Authorized, cached provider facebook"), MAP_READY],
            last=MAP_READY),
        cached_start("facebook")]),
    # The shared login: the other app's token, the returning-player screen, this app's token; then the kept copy.
    Case("shared-login", [
        Run(["--shared-login"],
            lines=[exact("age gate: country NL, minimum age 16"), exact("login choice: shared login"),
                   exact("shared login: settings downloaded"),
                   exact("login cvx-shared-login-token -> Authorized"),
                   exact("shared login: token of fixture-other-app via google"),
                   exact("shared login: screen ConfirmUseCredentials"),
                   exact("shared login: result ReturningPlayerSuccess"), exact("shared login: token published"),
                   LANDING, MAP_READY],
            absent=[exact("shared login: token withdrawn")], last=MAP_READY),
        Run(["--shared-login"], lines=landed_road(exact("login cvx-shared-login-token -> Authorized")),
            absent=NEW_PLAYER_ABSENT + [app("shared login: screen "), exact("shared login: token withdrawn")],
            last=MAP_READY)]),
    # The other app's account has no player here yet: the new-player screen, whose confirm makes one and signs in.
    Case("shared-login-new-player", [Run(
        ["--shared-login", "--shared-new-player", "--screenshot", "{case}/new.png", "--screenshot-on",
         "shared login: screen ConfirmNewPlayer"],
        lines=[exact("login choice: shared login"), exact("shared login: settings downloaded"),
               exact("shared login: token of fixture-other-app via google"),
               exact("shared login: screen ConfirmNewPlayer"), exact("shared login: result NewPlayerSuccess"),
               exact("shared login: token published"), LANDING, MAP_READY],
        absent=[exact("shared login: screen ConfirmUseCredentials")], pictures=[("new.png", 1080, 2340)],
        last=MAP_READY)]),
    # A logout withdraws this app's token; the player chooses the shared login again.
    Case("shared-login-logout", [Run(
        ["--shared-login", "--scenario", "logout"],
        # The second publication and the landing are independent: the calls that follow a login (the push token's)
        # may put either first.
        lines=[exact("login cvx-shared-login-token -> Authorized"), exact("shared login: token published"),
               exact("EvtPlayerLogout"), exact("shared login: token withdrawn"), exact("login choice: shared login"),
               exact("login cvx-shared-login-token -> Authorized"), LANDING, MAP_READY],
        counts=[(exact("shared login: token published"), 2)], last=MAP_READY)]),
    # Every call of the social client against the fake social service, then on the offline services, then with
    # the third call refused: that service fails its later calls at once while the others go on.
    social_calls("social-calls", ["--social-calls"], "social: SocialServiceV2.CreateInviteCode -> SUCCESS",
                 'social calls: 55 replied, 0 failed, 56 proxy actions, host "social-1"', 55,
                 [(app(r"social: \S+ failed: .*"), 0)],
                 present=[exact("social: PhotoApiService.GetImageTexture -> 64x64"),
                          exact("fake web: PUT /photos/upload/photo-2 -> 201")]),
    social_calls("social-calls-offline", ["--social-calls", "offline"],
                 "social: MockSocialService.CreateInviteCode -> SUCCESS",
                 'social calls: 48 replied, 0 failed, 0 proxy actions, host ""', 48,
                 [(app(r"social: \S+ failed: .*"), 0), (app(r"social: NotificationService\..*"), 0)]),
    # Contact import: the onboarding's four steps with the permission, the consent and the phone number verified by
    # the fake's SMS code (a new account has no number), then the import's sync of
    # the fake phone's contacts (45, less the name that is only a number and the second holder of a shared address)
    # in three pages of one batch; a later refresh on the same data folder finds the sync not due.
    Case("contact-import", [
        Run(["--login", "facebook", "--contact-import"], present=[
            exact("contacts: step introduction shown"), exact("contacts: step permission shown"),
            exact("contacts: step discoverability shown"), exact("contacts: permission Granted"),
            exact("contacts: step phone shown"), app(r"contacts: phone verified \*\*\*\d{4}"),
            exact("contacts: consent ContactListConsent OPT_IN"), exact("contacts: onboarding -> true"),
            exact("contacts: sync 43 contacts in 3 pages, 1 batches -> 43 invitable (5 this game, 3 other games)")]),
        Run(["--login", "facebook", "--contact-refresh"],
            present=[exact("contacts: background sync skipped (not due)")],
            absent=[app(r"contacts: sync .*")]),
    ]),
    # The social introductions of the cross-game library: the first one as an update (the fake's player has completed
    # the cross-game friend list, so the profile and the contact import are new), the online onboarding's two pages
    # with the consent declined, the consent question alone confirmed; every introduction stored as completed.
    Case("crossgame-onboarding", [
        Run(["--login", "facebook", "--crossgame", "onboarding"], present=[
            exact("crossgame: onboarding: 2 entries shown"), exact("crossgame: online onboarding: page 1 of 2"),
            exact("crossgame: online onboarding: page 2 of 2"), exact("crossgame: online status consent -> OPT_OUT"),
            exact("crossgame: online toggle shown"), exact("crossgame: online status consent -> OPT_IN"),
            exact("crossgame: tutorials completed [CROSS_GAME_FRIEND_LIST, PROFILE, ADDRESS_BOOK_IMPORT, "
                  "ONLINE_STATUS_OVERVIEW, ONLINE_STATUS_TOGGLE]")],
            absent=[app(r"crossgame: error .*"), app(r"crossgame: onboarding failed .*")],
            counts=[(exact("crossgame: closed, blocker 0"), 1)]),
    ]),
    # A player new to the social features: the first introduction lists every feature, the friend list's two rows
    # (the friends and their nicknames) among them, and stores each introduction once.
    Case("crossgame-first-onboarding", [
        Run(["--login", "facebook", "--scenario", "first-onboarding", "--crossgame", "onboarding"], present=[
            exact("crossgame: onboarding: 4 entries shown"), exact("crossgame: online onboarding: page 1 of 2"),
            exact("crossgame: tutorials completed [PROFILE, CROSS_GAME_FRIEND_LIST, ADDRESS_BOOK_IMPORT, "
                  "ONLINE_STATUS_OVERVIEW, ONLINE_STATUS_TOGGLE]")],
            absent=[app(r"crossgame: error .*"), app(r"crossgame: onboarding failed .*")],
            counts=[(exact("crossgame: closed, blocker 0"), 1)]),
    ]),
    # The contact list after the import's sync: its rows with the players of this game first, a search, the full name
    # asked once, a friend request, an SMS (the composer with one number) and an e-mail invitation, each accepted by
    # the fake, then the close that destroys the manager; no contact's address or number reaches the output.
    Case("contact-list", [
        Run(["--login", "facebook", "--contact-import"], present=[
            exact("contacts: list 43 rows, 5 of this game first"), app(r'contacts: search "an" -> \d+ rows'),
            app(r"contacts: invite row \d+ by FriendRequest -> SUCCESS"),
            app(r"contacts: invite row \d+ by Sms -> SUCCESS"), app(r"contacts: invite row \d+ by Email -> SUCCESS"),
            exact("contacts: sms composer opened (1 numbers)"), exact("contacts: manager destroyed")],
            absent=[app(r".*@example\.com.*"), app(r".*\+1555\d{4,}.*")],
            counts=[(exact("contacts: full name asked"), 1)]),
    ]),
    # The settings screen opened from the list after the invitations: the name set by the first invitation, the
    # consent the onboarding stored, the verified number as the account service masks it; turning discoverability
    # off is stored by the fake; the phone row's flow verifies the same number again and the row reads it back (the
    # onboarding's "phone verified" line stays the onboarding's alone); no contact's address or number reaches the
    # output.
    Case("contact-settings", [
        Run(["--login", "facebook", "--contact-import", "--contact-settings"], present=[
            exact("contacts: settings name set, discoverable on, phone ***0143"),
            exact("contacts: discoverable off -> SUCCESS"),
            exact("contacts: settings phone change -> verified, phone ***0143"),
            exact("contacts: manager destroyed")],
            absent=[app(r".*@example\.com.*"), app(r".*\+1555\d{4,}.*"), exact("contacts: settings not shown")],
            counts=[(app(r"contacts: phone verified .*"), 1)]),
    ]),
    # The own profile's settings opened from the profile as a host would: the logins linked (the session's
    # Facebook), the last-played consent turned off and stored, Google linked with its token provider's fake and
    # unlinked again through the unlink question, the full name changed in the change-name row's input (the account
    # first given one when it has none), the other game's code name saved as the shown name on close, then the
    # profile closed with the blocker down; the picture is taken once the settings have opened.
    Case("crossgame-settings", [
        Run(["--login", "facebook", "--crossgame", "settings", "--screenshot", "{case}/settings.png",
             "--screenshot-on", "crossgame: links"], lines=[
            exact("crossgame: links [facebook]"), exact("crossgame: consent LastPlayedDateConsent -> OPT_OUT"),
            exact("crossgame: link google -> Success"), exact("crossgame: unlink google -> Success"),
            exact("crossgame: full name Ravel Okoro-Vance -> SUCCESS"),
            exact("crossgame: shown name app talverin -> SUCCESS"),
            exact("crossgame: closed, blocker 0")],
            absent=[app(r"crossgame: error .*"), app(r"crossgame: settings failed .*")],
            pictures=[("settings.png", 1080, 2340)]),
    ]),
    # Declining the introduction ends the onboarding: no sync.
    Case("contact-import-decline", [Run(["--login", "facebook", "--contact-import", "decline"],
                                        present=[exact("contacts: step introduction shown"),
                                                 exact("contacts: onboarding -> false")],
                                        absent=[app(r"contacts: sync .*"), app(r"contacts: step permission .*")])]),
    # Refusing the system's permission dialog ends the onboarding after the permission step: no sync.
    Case("contact-import-deny", [Run(["--login", "facebook", "--contact-import", "deny"],
                                     present=[exact("contacts: step permission shown"),
                                              exact("contacts: permission Denied"),
                                              exact("contacts: onboarding -> false")],
                                     absent=[app(r"contacts: sync .*"), app(r"contacts: step discoverability .*")])]),
    # A run after a refusal: the system would not ask again, so the permission step opens its manual instructions (the
    # default entry's four for the fake phone's Android version); declined once, then followed to the settings page,
    # where the player grants it, and the onboarding goes on to the sync.
    Case("contact-import-manual", [
        Run(["--login", "facebook", "--contact-import", "deny"],
            present=[exact("contacts: permission Denied"), exact("contacts: onboarding -> false")]),
        Run(["--login", "facebook", "--contact-import", "deny"],
            present=[exact("contacts: permission AlreadyRequested"),
                     exact("contacts: manual permission shown (4 instructions)"),
                     exact("contacts: onboarding -> false")],
            absent=[app(r"contacts: sync .*"), app(r"contacts: step discoverability .*")]),
        Run(["--login", "facebook", "--contact-import"],
            present=[exact("contacts: permission AlreadyRequested"),
                     exact("contacts: manual permission shown (4 instructions)"),
                     exact("contacts: step discoverability shown"), exact("contacts: onboarding -> true"),
                     exact("contacts: sync 43 contacts in 3 pages, 1 batches -> 43 invitable (5 this game, 3 other "
                           "games)")],
            absent=[app(r"contacts: onboarding failed .*")]),
    ]),
    # The own cross-game profile opened as a host would: the fixture player's two games, the one invite worth
    # showing (to a released game the player does not play; the invites to a game played and to the unreleased app
    # are reported read), no previews left, the joined year and the walked distance; the player dismisses the invite,
    # and its game is a preview now; then closed, the blocker down.
    Case("crossgame-own", [Run(["--login", "facebook", "--crossgame", "own"],
                               present=[exact("crossgame: open complete"),
                                        exact("crossgame: own profile: 2 games, 1 invites, 0 previews, joined 2023, "
                                              "42 KM"),
                                        exact("crossgame: invites dismissed: 0 invites, 1 previews"),
                                        exact("crossgame: close complete"), exact("crossgame: closed, blocker 0")],
                               absent=[app(r"crossgame: error .*"), app(r"crossgame: .* failed .*")])]),
    # A device in Thai: the localization's debug screen reads the device language and its locale service's culture
    # (its own registry has no device manager: country US), and the own profile and the onboarding draw in Thai.
    Case("crossgame-thai", [
        Run(["--login", "facebook", "--device-language", "thai", "--crossgame", "locale", "--screenshot",
             "{case}/locale.png", "--screenshot-on", "crossgame: locale"],
            lines=[exact("crossgame: locale language Thai, culture Thai (Thailand), country US"),
                   exact("crossgame: closed, blocker 0")],
            pictures=[("locale.png", 1080, 2340)]),
        Run(["--login", "facebook", "--device-language", "thai", "--crossgame", "own", "--screenshot",
             "{case}/own.png", "--screenshot-on", "crossgame: own profile:"],
            present=[app(r"crossgame: own profile: 2 games, .*"), exact("crossgame: closed, blocker 0")],
            absent=[app(r"crossgame: error .*"), app(r"crossgame: .* failed .*")],
            pictures=[("own.png", 1080, 2340)]),
        Run(["--login", "facebook", "--device-language", "thai", "--crossgame", "onboarding", "--screenshot",
             "{case}/onboarding.png", "--screenshot-on", "crossgame: open complete"],
            present=[exact("crossgame: onboarding: 2 entries shown"), exact("crossgame: closed, blocker 0")],
            absent=[app(r"crossgame: error .*"), app(r"crossgame: onboarding failed .*")],
            pictures=[("onboarding.png", 1080, 2340)]),
    ]),
    # A first refresh before any sync is not due either (the import screen runs the first sync).
    Case("contact-refresh-first", [Run(["--login", "facebook", "--contact-refresh"],
                                       present=[app(r"contacts: background sync skipped \((no permission|not due)\)")])]),
    # The friend profile of the fixture's friend Quill (two games, online, one of the player's games to invite to): the
    # player gives a nickname in its settings, sends the invite the profile offers and closes it, with the input
    # blocker down at the end.
    Case("crossgame-friend", [
        Run(["--login", "facebook", "--crossgame", "friend"],
            only=(app(r"crossgame: .*"), [
                exact("crossgame: open"), exact("crossgame: open complete"),
                exact("crossgame: friend profile: online true, 2 games, can invite 1"),
                exact("crossgame: nickname modal shown, nickname typed"),
                exact("crossgame: nickname -> SUCCESS"), exact("crossgame: game invite talverin -> SUCCESS"),
                exact("crossgame: close"), exact("crossgame: close complete"),
                exact("crossgame: closed, blocker 0")]),
            absent=[app(r"crossgame: error .*")]),
    ]),
    # The profile as it shows: the online marker on the game Quill plays now (the second row), none on the first. On
    # a folder of its own: the fake keeps a nickname given in an earlier run, which would show above the rows.
    Case("crossgame-friend-picture", [
        Run(["--login", "facebook", "--crossgame", "friend", "--screen", "1080x2340", "--screenshot",
             "{case}/friend.png", "--screenshot-on", "crossgame: friend profile:"],
            present=[exact("crossgame: friend profile: online true, 2 games, can invite 1")],
            pictures=[("friend.png", 1080, 2340)],
            pixels=[("friend.png", 860, 1144, Near((70, 200, 90), 8)),
                    ("friend.png", 860, 1392, Near((20, 26, 39), 8))]),
    ]),
    social_calls("social-calls-banned", ["--scenario", "social-banned", "--social-calls"],
                 "social: SocialServiceV2.CreateInviteCode -> SUCCESS",
                 'social calls: 28 replied, 27 failed, 28 proxy actions, host "social-1"', 55,
                 [(exact("social: SocialServiceV2.SendFriendInvite failed: "
                         "SendProxyRequest failed; player is banned from social: ACCESS_DENIED"), 1),
                  (app(r"social: \S+ failed: Player is banned from social"), 26),
                  (app(r"social: \S+ -> .*"), 28)]),
    delete_path("email", ["Intro", "Helpshift confirmation"], "Success"),
    delete_path("lock", ["Intro", "Phone auth", "Scheduled delete"], "Success"),
    delete_path("name", ["Intro", "Confirm delete", "Scheduled delete"], "SuccessWithoutAuth"),
    # The player fails the device lock: the error screen, whose try-again-later ends the flow with the error; as
    # after any outcome the player is logged out and signs in again. The picture is taken on the error screen's line.
    Case("delete-account-lock-fail", [Run(
        ["--login", "guest", "--delete-account", "--delete-path", "lock-fail", "--screenshot", "{case}/error.png",
         "--screenshot-on", "delete account: screen Error"],
        lines=[exact("login guest_login_token -> Authorized"), LANDING, exact("delete account: screen Intro"),
               exact("delete account: screen Phone auth"), exact("delete account: screen Error"),
               exact("delete account: result ErrorPhoneAuthLibError, contact support false"),
               exact("EvtPlayerLogout"), app(r"login .* -> Authorized"), LANDING, MAP_READY],
        errors=[r"E \[corvane\.log_service\] \(DeleteAccount\) Auth lib returned failure Fail"],
        pictures=[("error.png", 1080, 2340)], last=MAP_READY)]),
    # A new player too young for the country: the age gate turns it away and the run stops on that screen; the next
    # start, on the same data folder, goes straight back to it without asking the birth date again.
    Case("age-gate-under-age", [
        Run(["--login", "none", "--scenario", "under-age", "--screenshot", "{case}/away.png", "--screenshot-on",
             "age gate: turned away"],
            lines=[exact("age gate: country NL, minimum age 16"), exact("age gate: birth date submitted"),
                   exact("age gate: turned away"), app(r"age gate turned away at frame \d+")],
            absent=[exact("terms accepted"), app(r"login choice.*")], pictures=[("away.png", 1080, 2340)]),
        Run(["--login", "none", "--scenario", "under-age"],
            lines=[exact("age gate: turned away"), app(r"age gate turned away at frame \d+")],
            absent=[exact("age gate: birth date submitted"), exact("terms accepted"), app(r"login choice.*")]),
    ]),
    Case("delete-account-default-path", [Run(
        ["--delete-account"],
        lines=[exact("delete account: screen Intro"), exact("delete account: screen Confirm delete"),
               exact("delete account: result SuccessWithoutAuth, contact support false"), exact("EvtPlayerLogout"),
               exact("login developer -> Authorized"), MAP_READY], last=MAP_READY)]),
    # The scenarios of the boot chain and the game calls.
    Case("scenario-outage", [Run(
        ["--scenario", "outage"], lines=landed_road(exact("login developer -> Authorized")), last=MAP_READY,
        errors=[r"E \[manager\.player_manager\] get-or-create player failed \(RPC error \(\d+\): ServerError\); "
                r"asking again in \d+ s"])]),
    Case("scenario-logout", [Run(
        ["--scenario", "logout"],
        lines=[exact("login developer -> Authorized"), exact("EvtPlayerLogin"), exact("EvtPlayerLogout"),
               exact("login developer -> Authorized"), exact("EvtPlayerLogin"), LANDING, MAP_READY],
        last=MAP_READY)]),
    Case("scenario-ccs-offline", [Run(
        ["--scenario", "ccs-offline"],
        lines=[exact("CCSMessage: The servers are down for maintenance. Please try again later. (OFFLINE)"),
               *landed_road(exact("login developer -> Authorized"))], last=MAP_READY)]),
    Case("scenario-ccs-upgrade", [Run(
        ["--scenario", "ccs-upgrade"], status=1,
        lines=[app(r"CCSMessage: .* \(UPGRADE_CLIENT\)"),
               r"E \[app\] the landing ran 0 times of 1 after \d+ frames: the configuration service stopped the boot: "
               r"it asks for a client upgrade"],
        absent=[app(r"login .* -> "), MAP_READY], last=NO_LANDING)]),
    Case("scenario-ccs-garbage", [Run(
        ["--scenario", "ccs-garbage"], status=1,
        lines=[app(r"CCSMessage: .* \(NOT_SET\)"),
               r"E \[app\] the landing ran 0 times of 1 after \d+ frames: the configuration service stopped the boot: "
               r"its answer is not a JSON object of text members \(\d+ bytes\)"],
        absent=[app(r"login .* -> "), MAP_READY], last=NO_LANDING)]),
    Case("scenario-no-prompt", [Run(
        ["--scenario", "no-prompt"], status=1,
        lines=[r"E \[app\] the landing ran 0 times of 1 after \d+ frames: the location prompt was never accepted"],
        absent=[exact("location prompt accepted"), app(r"login .* -> "), MAP_READY], last=NO_LANDING)]),
    # The steps played once landed.
    Case("fight", [Run(["--fight", "Fixture"], lines=[LANDING, app(
        r"fight Fixture: level \d+, gear points \d+, in-combat consumables \d+, damage taken \d+: "
        r"winner \d+ events \d+ results \d+ draws \d+ hash [0-9a-f]{16}"), app(r"fight Fixture: won in \d+ turns"),
        MAP_READY], last=MAP_READY)]),
    # The spawns' street fight by its short name and by its template id: the avatar alone in the player's places, as
    # the line-up screen leaves the ally places it is given none for.
    *[Case(f"fight-street-{kind}", [Run(["--fight", name], lines=[LANDING, app(
        rf"fight {name}: level \d+, gear points \d+, in-combat consumables \d+, damage taken \d+: "
        r"winner 1 events \d+ results \d+ draws \d+ hash [0-9a-f]{16}"), app(rf"fight {name}: won in \d+ turns"),
        MAP_READY], last=MAP_READY)]) for kind, name in [("name", "Street"), ("template-id", "CCOD_Street")]],
    Case("fight-unknown", [Run(["--fight", "Nowhere"], status=1, lines=[MAP_READY],
                               last=step_failed("fight", "fight Nowhere: not built: .*; known fights: .*Street.*"))]),
    # The street fight's opening board as the fight's own runner and states stage it, played to its first idle state
    # with no report to the server: both sides placed on their board points, the avatar built by the avatar system
    # and the Grunt from its model template, a tap and (at the player's next idle state) a swipe to the right taken
    # as the hero's commands, and the picture taken at "combat stage: ready" with the avatar's red vest and the
    # Grunt's green at the VFX_Spine2 points the lines give; the fight is then quit.
    Case("combat-stage", [Run(["--login", "guest", "--combat-stage", "Street", "--screenshot", "{case}/stage.png",
                               "--screenshot-on", "combat stage: ready"], lines=[
        LANDING,
        exact("combat stage: friendly actor 0 PlayerAvatar at (0, 0) -> (0.00, -1000.00, -3.00)"),
        exact("combat stage: enemy actor 1 Grunt at (0, 0) -> (0.00, -1000.00, 3.00)"),
        exact("combat stage: PlayerAvatar visuals ready (avatar), RestingIdle Kit_Brawler_Idle"),
        exact("combat stage: Grunt visuals ready (model), RestingIdle Kit_Brawler_Idle"),
        exact("combat input: tap -> Tap"), exact("combat input: swipe right -> Swipe"),
        app(r"combat stage: PlayerAvatar at screen \(\d+, \d+\)"), app(r"combat stage: Grunt at screen \(\d+, \d+\)"),
        exact("combat stage: ready"), MAP_READY],
        counts=[(app(r"combat input: .*"), 2)],
        absent=[app(r"resolve combat .*")],
        pictures=[("stage.png", 1080, 2340)],
        line_pixels=[
            (app(r"combat stage: PlayerAvatar at screen \((?P<x>\d+), (?P<y>\d+)\)"),
             lambda m: [("stage.png", int(m["x"]), int(m["y"]), Near((200, 60, 40), 6))]),
            (app(r"combat stage: Grunt at screen \((?P<x>\d+), (?P<y>\d+)\)"),
             lambda m: [("stage.png", int(m["x"]), int(m["y"]), Near((60, 150, 70), 6))])])]),
    # The burning street staged the same way: the Scorcher's first ability, charged from the start, burns the avatar
    # on the enemies' turn, so that at "combat stage: ready" the heads-up display's proc list shows the burn's icon
    # (the flame on the debuff's red tile, its count 2 on a dark badge) under the avatar's own.
    Case("combat-stage-burning", [Run(["--login", "guest", "--combat-stage", "BurningStreet", "--screenshot",
                                       "{case}/stage.png", "--screenshot-on", "combat stage: ready"], lines=[
        LANDING,
        exact("combat stage: enemy actor 1 Scorcher at (0, 0) -> (0.00, -1000.00, 3.00)"),
        exact("combat stage: Scorcher visuals ready (model), RestingIdle Kit_Brawler_Idle"),
        exact("combat input: tap -> Tap"), exact("combat state ActiveAbilityState"),
        exact("combat input: swipe right -> Swipe"), exact("combat stage: ready"), MAP_READY],
        absent=[app(r"resolve combat .*")],
        pictures=[("stage.png", 1080, 2340)],
        pixels=[("stage.png", 26, 711, Near((170, 39, 50), 6)), ("stage.png", 60, 699, Near((255, 216, 74), 6))])]),
    Case("quest", [Run(["--quest", "FixtureQuest"], lines=[
        LANDING, exact("quest FixtureQuest: limit 0 of 2"), exact("quest FixtureQuest: added"),
        exact("quest FixtureQuest: progress 3 of 3"), exact("quest FixtureQuest: complete"),
        exact("quest FixtureQuest: claimed, rewards FixturePotion x2"), exact("rewards: Fixture potion x2"),
        MAP_READY], last=MAP_READY)]),
    Case("quest-unknown", [Run(["--quest", "Nowhere"], status=1, lines=[MAP_READY],
                               last=step_failed("quest", "quest Nowhere: .*; known quest givers: .*FixtureQuest.*"))]),
    # A name an option gives that nothing here holds fails its step, which names what there is (one of them given).
    *[Case(f"unknown-{name}", [Run(["--login", "guest", *options], status=1,
                                   last=step_failed(step, f"{why}; known {kind}: .*{re.escape(one)}.*"))])
      for name, options, step, why, kind, one in [
          ("encounter", ["--encounter", "Nope"], "encounter",
           re.escape("encounter Nope refused: Cannot start encounter. Encounter is null"), "encounters", "spawn-30"),
          ("reality", ["--switch-reality", "Nope"], "reality switch", "reality switch to Nope failed", "realities",
           "Mirror"),
          ("hero", ["--char-info", "Nope"], "charinfo", "the roster lists no hero Nope", "heroes", "Vexa"),
          ("vault-item", ["--vault", "use:Nope"], "vault", "no tile shows Nope", "items", "Tonic"),
          ("map-entity", ["--tap-map-entity", "Nope"], "tap map entity", r"no map entity Nope among the \d+ on the map",
           "map entities", "spawn-30"),
          ("incident", ["--incident", "Nope"], "incident", "the server holds no incident Nope", "incidents", "inc-40"),
      ]],
    Case("switch-reality", [Run(["--switch-reality", "Mirror"], lines=[
        LANDING, exact("current reality: Prime"), exact("reality switch to Mirror succeeded"),
        exact("EvtRealitySwitched received"), exact("current reality: Mirror"), MAP_READY], last=MAP_READY)]),
    # The realities' looks: Prime's day look first, then after the switch Mirror's night look, each replacing the
    # five layer materials once and never again in 20 s of steady frames; the top view in the night palette (the
    # courtyard's ground and the river's water, unchanged under a white sun without fog).
    Case("reality-looks", [Run(["--login", "guest", "--switch-reality", "Mirror", "--map-view", "top",
                                "--play-seconds", "20", "--screenshot", "{case}/mirror.png"], lines=[
        LANDING, exact("reality look PrimeDay: hours 0-0, None"), exact("reality materials replaced: 5"),
        exact("EvtRealitySwitched received"), exact("reality look MirrorNight: hours 0-0, Night"),
        exact("reality materials replaced: 5"), MAP_READY],
        counts=[(app(r"reality look .*"), 2), (app(r"reality materials replaced: .*"), 2)],
        pictures=[("mirror.png", 1080, 2340)],
        pixels=[("mirror.png", 490, 1220, (70, 74, 92)), ("mirror.png", 590, 920, (36, 64, 128))],
        last=MAP_READY)]),
    Case("pool-fight", [Run(["--pool-fight", "7"], lines=[
        LANDING, app(r"enemy slot \d+\.\d+\.\d+: \S+ \S+ level \d+"), app(r"fight environment \S+"),
        app(r"fight difficulty [01](\.\d+)?"), MAP_READY], last=MAP_READY)]),
    Case("pool-draws", [Run(["--pool-draws", "7", "3"], lines=[r"-?\d+ -?\d+ -?\d+"],
                            absent=[app(r"frame \d+: ")])]),
    bad_command_line("pool-draws-past-the-bound", ["--pool-draws", "1", "99999999999"],
                     r"--pool-draws prints at most 1000000 draws, not 99999999999"),
    Case("download-all", [Run(["--download-all"], lines=[
        app(r"download-all: \d+ bundles, \d+ bytes to download"),
        app(r"download-all done: (\d+) of \1 bytes, 0 bundles failed"), MAP_READY], last=MAP_READY)]),
    Case("download-all-fault", [Run(["--download-all", "--content-fault", "error"], status=1, lines=[
        app(r"download-all done: \d+ of \d+ bytes, 1 bundles failed"), MAP_READY],
        last=step_failed("download-all", r"1 bundles failed, \d+ of \d+ bytes downloaded"))]),
    # The reality select opened as the map's button opens it, snapped to Mirror: 30 rift energy of the cap of 100
    # pay the switch's 20, so go takes the press; the fake debits the cost and switches, the map's visuals hear the
    # event and the banner shows. The picture, taken at the select's line, shows the overlay: the go button in the
    # primary blue and the Wardens' icon (its cross) beside their name. The next run finds the player in Mirror (the
    # fake keeps the switch and the energy paid): snapped to Prime, which costs nothing, go takes the press again.
    # Snapped to Prime once more, the reality the player is in, go is held off and nothing is sent.
    Case("reality-select", [
        Run(["--login", "guest", "--map-view", "top", "--reality-select", "Mirror", "--screenshot", "{case}/select.png",
             "--screenshot-on", "reality select: selected"], lines=[
            LANDING, exact("reality select: selected Mirror, energy 30 of 100, cost 20, go enabled"),
            exact("fake game: SWITCH_REALITY Mirror -> SUCCESS"),
            exact("EvtRealitySwitched received"), exact("reality banner Mirror"), MAP_READY],
            pictures=[("select.png", 1080, 2340)],
            pixels=[("select.png", 700, 250, Near((42, 98, 212), 6)), ("select.png", 164, 1040, Near((46, 144, 255), 6))],
            last=MAP_READY),
        Run(["--login", "guest", "--reality-select", "Prime"], lines=[
            LANDING, exact("reality select: selected Prime, energy 10 of 100, cost 0, go enabled"),
            exact("fake game: SWITCH_REALITY Prime -> SUCCESS"), exact("reality banner Prime"), MAP_READY],
            last=MAP_READY),
        Run(["--login", "guest", "--reality-select", "Prime"], lines=[
            LANDING, exact("reality select: selected Prime, energy 10 of 100, cost 0, go disabled"), MAP_READY],
            absent=[app(r"fake game: SWITCH_REALITY.*"), app(r"reality banner .*")],
            last=MAP_READY)]),
    Case("reality-select-unlisted", [Run(["--reality-select", "Nowhere"], status=1, lines=[
        exact("reality select: Nowhere is not listed"), MAP_READY],
        last=step_failed("reality select", "reality select: Nowhere is not listed; known realities: .*Prime.*"))]),
    Case("screens", [Run(["--login", "guest", "--screens", "store,vault!,pop,map", "--screen", "720x1280",
                          "--screenshot", "{case}/map.png"], lines=[
        LANDING, app(r"ui: \d+ controllers registered"), exact("screens: script starts, stack [map]"),
        exact("screens: script done, stack [map]"), MAP_READY],
        only=(app(r"screen (opened|closed) .*"), [exact(line) for line in [
            "screen closed map", "screen opened store [map > store]", "screen closed store",
            "screen opened vault [map > store > vault]", "screen closed vault", "screen closed store",
            "screen opened map [map]", "screen opened map [map]"]]),
        pictures=[("map.png", 720, 1280)], last=MAP_READY)]),
    # The developer sandbox's screen (development builds): pushed over the map once the safety prompt is tapped
    # away, its picture taken once it shows.
    # A tap step after the push: the sandbox's nested-lists section button, pressed once its scene has loaded; a name
    # nothing shown carries fails the step.
    Case("screens-tap", [
        Run(["--login", "guest", "--screens", "sandbox,tap:sandbox_btn_sublist"],
            lines=[exact("screen opened sandbox [map > sandbox]"), exact("screens: tapped sandbox_btn_sublist"),
                   exact("screens: script done, stack [map > sandbox]")]),
        Run(["--login", "guest", "--screens", "sandbox,tap:sandbox_btn_nowhere"], status=1,
            lines=[exact("screen opened sandbox [map > sandbox]")],
            absent=[app(r"screens: tapped .*"), exact("screens: script done, stack [map > sandbox]")],
            last=step_failed("screens", "no shown button sandbox_btn_nowhere to tap")),
    ]),
    Case("screens-sandbox", [Run(["--login", "guest", "--screens", "sandbox", "--input", "{case}/tap.txt",
                                  "--screenshot", "{case}/sandbox.png",
                                  "--screenshot-on", "screen opened sandbox", "--screenshot-after", "10"], lines=[
        LANDING, exact("screen opened sandbox [map > sandbox]"), exact("screens: script done, stack [map > sandbox]")],
        pictures=[("sandbox.png", 1080, 2340)])],
         files={"tap.txt": "# the safety prompt's one button, \"I understand\"\n60 tap 540 801\n"}),
    # The settings screen's e-mail button, tapped once the screen shows: the fake server stores the subscription
    # and the screen shows it; with settings-fail the server refuses, the screen logs it and shows it off again.
    Case("settings-email", [Run(["--login", "guest", "--screens", "settings", "--toggle-email"], lines=[
        LANDING, exact("screen opened settings [map > settings]"), exact("settings: e-mail subscription tapped"),
        exact("settings: email on")], absent=[exact("settings: email off")])]),
    Case("settings-fail", [Run(["--login", "guest", "--screens", "settings", "--toggle-email", "--scenario",
                                "settings-fail"], lines=[
        LANDING, exact("screen opened settings [map > settings]"), exact("settings: e-mail subscription tapped"),
        exact("settings: email off")], absent=[exact("settings: email on")],
        errors=[r"E \[ui\.settings\] Failed to unsubscribe to Email"])]),
    # The settings screen's "Download All Assets": the size question (the fixture's bundles make less than a
    # megabyte), the download behind the loading screen and its closing prompt, each prompt's yes pressed as a
    # player would (the question's picture); a second start on the same folder holds every bundle and is told there
    # is nothing to download. A bundle the store refuses ends in the failure prompt, and the step fails.
    Case("settings-download", [
        Run(["--login", "guest", "--screens", "settings", "--download-assets", "--screenshot", "{case}/question.png",
             "--screenshot-on", "settings: prompt \"Download All Assets\": Do you", "--screenshot-after", "5"], lines=[
            LANDING, exact("screen opened settings [map > settings]"), exact("settings: download all assets tapped"),
            exact("settings: prompt \"Download All Assets\": Do you want to download all content? It is recommended "
                  "to be connected to wifi. Download size: 0MB"),
            exact("settings: downloading behind the loading screen"),
            exact("settings: prompt \"Download All Assets\": All assets downloaded. Press OK to return to Settings."),
            exact("settings: download all assets done")],
            pictures=[("question.png", 1080, 2340)], pixels=[("question.png", 540, 1200, (250, 250, 250))]),
        Run(["--login", "guest", "--screens", "settings", "--download-assets"], lines=[
            exact("settings: download all assets tapped"),
            exact("settings: prompt \"Download All Assets\": There are no assets to download. Press OK to return to "
                  "Settings."),
            exact("settings: download all assets done")],
            absent=[exact("settings: downloading behind the loading screen")])]),
    Case("settings-download-fault", [Run(["--login", "guest", "--screens", "settings", "--download-assets",
                                          "--content-fault", "error"], status=1, lines=[
        exact("settings: downloading behind the loading screen"),
        app(r"settings: prompt \"Download All Assets\": The download did not finish: \d+ of \d+ bytes downloaded\. "
            r"Press OK to return to Settings\.")],
        absent=[exact("settings: download all assets done")],
        last=step_failed("download-assets", r"the download of all assets ended with \"The download did not finish: .*"))]),
    # Sound on the road: the audio system comes up, the map screen's music starts at full volume, the hub's settings
    # button taps once, the settings slider's drag sound plays while it moves and its volume handler brings the music
    # to 0.40, and a second start on the same folder starts the music at the stored volume.
    Case("sound", [
        Run(["--login", "guest", "--music-volume", "0.4", "--sound-log"], lines=[
            exact("haptics: HasVibrations false"), up("SoundEngineAudioManager"),
            app(r"sound \d+\.\d\ds: start Play_Music_Map on MapScreen \(Music 1\.00\)"),
            exact("map screen: map_btn_settings pressed"),
            app(r"sound \d+\.\d\ds: start Play_UI_Tap on map_btn_settings \(UI 0\.71\)"),
            app(r"sound \d+\.\d\ds: start Play_UI_Slider on settings_sldr_music \(UI 0\.35\)"),
            app(r"sound \d+\.\d\ds: parameter Music_Volume on global \(Music 0\.40\)"),
            app(r"sound \d+\.\d\ds: level Play_Music_Map on MapScreen \(Music 0\.40\)"),
            app(r"sound \d+\.\d\ds: stop Play_UI_Slider on settings_sldr_music \(UI 0\.35\)"),
            exact("settings: music slider at 0.40"),
            app(r"sound: 3 voices played, 1 playing, banks \[Init, .*\]"), MAP_READY],
            # One tap of the hub's button, and the volume stored by its one writer: the slider's handler.
            counts=[(app(r"sound \d+\.\d\ds: start Play_UI_Tap .*"), 1),
                    (app(r"sound \d+\.\d\ds: parameter Music_Volume on global \(Music 0\.40\)"), 1)],
            last=MAP_READY),
        Run(["--login", "guest", "--sound-log"], lines=[
            up("SoundEngineAudioManager"),
            app(r"sound \d+\.\d\ds: start Play_Music_Map on MapScreen \(Music 0\.40\)"), MAP_READY],
            absent=[app(r"sound \d+\.\d\ds: start Play_Music_Map on MapScreen \(Music 1\.00\)")])]),
    # The character info screen on Vexa as the roster opens it: its line once the three hero models are ready; the
    # picture shows Vexa's model (its purple, placed by its rig's offset) in the screen's window above the arrows, the
    # window's own colour beside it. Then the jacket of Vexa's first training tier crafted and put on the avatar: the look keeps it (no part of
    # it is refused as unknown).
    Case("char-info", [
        Run(["--login", "guest", "--char-info", "Vexa", "--screenshot", "{case}/charinfo.png"], lines=[
            LANDING, exact("charinfo: Vexa level 4, shards 12/160, neighbours Tamsin | Torrin"), MAP_READY],
            # The fake's content has no models for the two neighbours: the fallback hero stands in for each.
            errors=[r"E \[basicanimatedactor\] Basic Animated Actor: Mesh Assembler does not exist for: "
                    r"(Tamsin|Torrin)"],
            pictures=[("charinfo.png", 1080, 2340)],
            pixels=[("charinfo.png", 540, 1594, Near((150, 60, 170), 6)),
                    ("charinfo.png", 100, 1440, Near((49, 77, 121), 6))],
            last=MAP_READY),
        Run(["--login", "guest", "--char-info", "Vexa", "--craft", "VexaJacket"], lines=[
            exact("charinfo: Vexa level 4, shards 12/160, neighbours Tamsin | Torrin"),
            exact("craft popup: open for VexaJacket"), exact("craft VexaJacket -> SUCCESS"),
            exact("equip VexaJacket: UPDATE_AVATAR -> SUCCESS"), MAP_READY],
            errors=[r"E \[basicanimatedactor\] Basic Animated Actor: Mesh Assembler does not exist for: "
                    r"(Tamsin|Torrin)"],
            absent=[r"E \[avatar2\.(manager|instance)\] Invalid (body part|part proto -) (AVCO_)?VexaJacket.*"],
            last=MAP_READY)]),
    # Hero training: the character info screen on Vexa, her one training node with its two tiers, the node's avatar
    # item card before and after tier 0 is completed on the fake (which records the tier in her progress), and the
    # fake's own line of the call. The picture is the training screen then: the node's button lit as selected, tier
    # 1 done (its header in the highest-completed colour), tier 2 unfolded with its cost (the credits' picture, what
    # it costs and what is held, under the name and description of the jacket it crafts), its requirements met and its
    # complete button, and the node's card crafted. Beside the node's button, Vexa's rank row: her second rank tier
    # under way (the first is done), the blade and the jacket behind their locks, and the progress meter of her three
    # rank tiers, the first green, the others black.
    Case("training", [
        Run(["--login", "guest", "--training", "Vexa:Node1:0", "--screenshot", "{case}/training.png"], lines=[
            exact("charinfo: Vexa level 4, shards 12/160, neighbours Tamsin | Torrin"),
            exact("training Vexa: nodes [Node1 (2 tiers), VexaRank (3 tiers), VexaRankSuit (1 tiers)], "
                  "visible [Node1, VexaRank, VexaRankSuit]"),
            exact("avatar item card VexaWraps: IN_PROGRESS"),
            exact("fake game: COMPLETE_TRAINING_NODE_TIER Vexa/Node1/0 -> SUCCESS"),
            exact("training Vexa Node1 tier 0: COMPLETE_TRAINING_NODE_TIER -> SUCCESS"),
            exact("training Vexa Node1: progress [1]"),
            exact("avatar item card VexaWraps: COMPLETED"),
            exact("training Vexa rank row: VexaRank tier 1 IN_PROGRESS, costume VexaRankSuit, "
                  "meter [done, open, open]"), MAP_READY],
            errors=[r"E \[basicanimatedactor\] Basic Animated Actor: Mesh Assembler does not exist for: "
                    r"(Tamsin|Torrin)"],
            pictures=[("training.png", 1080, 2340)],
            pixels=[("training.png", 100, 2040, Near((42, 98, 212), 6)),
                    ("training.png", 540, 1660, Near((42, 98, 212), 6)),
                    ("training.png", 216, 770, Near((252, 225, 127), 12)),
                    ("training.png", 150, 550, Near((42, 98, 212), 6)),
                    ("training.png", 403, 1838, (0, 255, 0)), ("training.png", 641, 1838, (0, 0, 0)),
                    ("training.png", 880, 1838, (0, 0, 0))],
            last=MAP_READY)]),
    # A tier the fake refuses: Torrin's plate needs Quill unlocked, so its card is locked, the fake answers ERR, the
    # road prints the refusal and its step fails; nothing is recorded.
    Case("training-refused", [
        Run(["--login", "guest", "--training", "Torrin:GearPlate:0"], status=1, lines=[
            exact("training Torrin: nodes [GearGauntlets (1 tiers), GearPlate (1 tiers)], visible [GearGauntlets, "
                  "GearPlate]"),
            exact("avatar item card IronGauntlets: IN_PROGRESS"), exact("avatar item card WardenPlate: LOCKED"),
            exact("fake game: COMPLETE_TRAINING_NODE_TIER Torrin/GearPlate/0 -> ERR"),
            exact("training Torrin GearPlate tier 0: COMPLETE_TRAINING_NODE_TIER -> refused"), MAP_READY],
            absent=[app(r"training Torrin GearPlate: progress .*")],
            errors=[r"E \[basicanimatedactor\] Basic Animated Actor: Mesh Assembler does not exist for: .*"],
            last=step_failed("training", "the tier was not completed"))]),
    # The avatar on the road: the fixture's look repaired at the first inventory and saved, the map avatar built and
    # baked, its torso through the map's camera; the alias prompt's random draw is saved too. The picture shows the
    # vest's red at the torso point.
    Case("avatar-alias-random", [Run(["--login", "guest", "--alias", "random", "--screenshot", "{case}/avatar.png"],
                                     lines=[exact("avatar: look repaired"), exact("avatar: UPDATE_AVATAR -> SUCCESS"),
                                            app(r"avatar fake-player-1: Map instance ready, 2 part sets, baked into 1 "
                                                r"atlases"), MAP_READY],
                                     # The avatar system comes up while the look is repaired, before or after it; the
                                     # alias prompt, the avatar's save, its bake and the torso's report come in the
                                     # order the machine's pace gives them.
                                     # (the map instance is built again, and its torso reported again, when the alias's
                                     # save comes first).
                                     counts=[(exact("avatar: look repaired"), 1), (up("AvatarManager2"), 1),
                                             (app(r"avatar fake-player-1: torso at screen \(540, 1329\)"), (1, 2)),
                                             (app(r'alias: drawn ".+"'), 1), (app(r'alias ".+" -> SUCCESS'), 1)],
                                     pictures=[("avatar.png", 1080, 2340)],
                                     pixels=[("avatar.png", 540, 1329, Near((200, 60, 40), 6))], last=MAP_READY)]),
    # The player profile pushed as the hub's profile button pushes it: the picture's download from the portrait store
    # (no portrait saved on this device), the hero state and its figures (the fixture's first level: 1000 to the
    # next); the picture shows the hero profile over the map.
    Case("profile-hero", [Run(["--login", "facebook", "--profile", "hero", "--screenshot", "{case}/hero.png"],
                              lines=[app(r"profile picture: download https://\S+/portraits/fa/ke/-p/layer-1\.png\.png"),
                                     LANDING, exact("profile: state HeroProfile"),
                                     exact("hero profile: level 1, XP 0/1000, ATK 10, DEF 10, HP 132, coins 0")],
                              counts=[(app(r"profile: state .*"), 1), (app(r"hero profile: .*"), 1)],
                              pictures=[("hero.png", 1080, 2340)], last=MAP_READY)]),
    # The profile opened straight into the avatar editor, as the contextual data "avatarcustomization" asks.
    Case("profile-edit", [Run(["--login", "facebook", "--profile", "edit"],
                              lines=[LANDING, exact("profile: state PlayerProfileAvatar")],
                              absent=[app(r"hero profile: .*")], last=MAP_READY)]),
    # The avatar edit in the editor: the fixture's goggles, whose strap sits where the cap does (the prompt opens and
    # the road takes the cap off), a skin colour, the shoulders' slider at 75, then "btn_done": the save's answer with
    # the portrait camera's picture; the road goes back into the editor from the hero profile, so the picture shows
    # the editor. The second run on the same data dir finds the portrait the save wrote.
    Case("avatar-edit", [
        Run(["--login", "facebook", "--profile", "edit", "--avatar-edit", "--screenshot", "{case}/editor.png"],
            lines=[app(r"profile picture: download https://\S+/portraits/fa/ke/-p/layer-1\.png\.png"),
                   exact("profile: state PlayerProfileAvatar"),
                   exact("avatar editor: conflict prompt lists 1 part"),
                   exact("avatar editor: part FieldGoggles applied, conflicts [AVCO_FieldCap]"),
                   exact("avatar editor: slider TOP_WIDE positive 50 negative 0"),
                   exact("avatar editor: saved preset 0 -> SUCCESS, portrait 256x256"),
                   exact("profile: state PlayerProfileAvatar")],
            counts=[(app(r"avatar editor: part .*"), 1), (app(r"avatar editor: conflict prompt .*"), 1),
                    (app(r"avatar editor: saved .*"), 1)],
            pictures=[("editor.png", 1080, 2340)], last=MAP_READY),
        Run(["--login", "facebook"], lines=[exact("profile picture: from portrait.png")],
            absent=[app(r"profile picture: download .*")], last=MAP_READY)]),
    # The code-name panel's edit with a free name, then the preset window's third slot, which the fixture player's
    # three daily bonuses do not open; the first slot is selected.
    Case("profile-codename-preset", [
        Run(["--login", "facebook", "--codename", "NovaKit", "--preset", "2"],
            # The slot is pressed at once, the code name's answer comes from the server: in either order.
            lines=[LANDING], counts=[(exact("codename: NovaKit -> Updated Nickname!"), 1),
                                     (exact("preset: slot 2 -> locked"), 1)],
            last=MAP_READY),
        Run(["--login", "facebook", "--preset", "0"], lines=[exact("preset: slot 0 -> selected")], last=MAP_READY),
        # With the profile asked for, the window's button is the hero profile's: the slot is pressed once it shows.
        Run(["--login", "facebook", "--profile", "hero", "--preset", "1"],
            lines=[LANDING, exact("profile: state HeroProfile"),
                   exact("hero profile: level 1, XP 0/1000, ATK 10, DEF 10, HP 132, coins 0"),
                   exact("preset: slot 1 -> selected")], last=MAP_READY)]),
    # The roster after the landing: its grid's figures, then the search typed into its bar; the picture shows the
    # two heroes found, closed up at the grid's top (a locked portrait's veil), and the grid's empty surface below.
    Case("roster", [Run(["--login", "guest", "--screens", "roster", "--roster-search", "ga",
                         "--screenshot", "{case}/roster.png"], lines=[
        LANDING, exact("screen opened roster [map > roster]"), exact("roster: 12 entries, 3 unlocked"),
        exact('roster search "ga": 2 shown'), MAP_READY],
        only=(app(r"roster(:| search) .*"), [exact("roster: 12 entries, 3 unlocked"), exact('roster search "ga": 2 shown')]),
        pictures=[("roster.png", 1080, 2340)],
        pixels=[("roster.png", 290, 1452, (17, 21, 29)), ("roster.png", 540, 740, (30, 39, 56))], last=MAP_READY)]),
    # The roster's gear tab once the roster shows: its three lists' figures from the fixture's gear; the picture
    # shows the tab with its craftable list: three tiles in the first row (the third's frame), nothing beside them
    # (the fourth wraps to the next row).
    Case("roster-gear", [Run(["--login", "guest", "--screens", "roster", "--roster-tab", "gear",
                              "--screenshot", "{case}/gear.png"], lines=[
        LANDING, exact("screen opened roster [map > roster]"), exact("roster: 12 entries, 3 unlocked"),
        exact("roster gear: 4 craftable, 3 missing materials, 2 crafted"), MAP_READY],
        only=(app(r"roster gear: .*"), [exact("roster gear: 4 craftable, 3 missing materials, 2 crafted")]),
        pictures=[("gear.png", 1080, 2340)],
        pixels=[("gear.png", 640, 1110, Near((42, 53, 80))), ("gear.png", 900, 1110, Near((16, 22, 35)))],
        last=MAP_READY)]),
    # The gear tab's first craftable tile tapped and crafted: the fake server crafts it, the lists are rebuilt (one
    # more crafted) and the tab's gear stats popup shows over the veil (the picture, once the map's prompt that
    # came up over the roster was closed).
    Case("roster-gear-craft", [Run(["--login", "guest", "--screens", "roster", "--roster-tab", "gear", "--roster-craft",
                                    "--screenshot", "{case}/stats.png", "--screenshot-on",
                                    "roster gear: gear stats shown", "--screenshot-after", "100"], lines=[
        LANDING, exact("roster gear: 4 craftable, 3 missing materials, 2 crafted"),
        exact("roster gear: craft VexaWraps -> SUCCESS"), exact("roster gear: gear stats shown for VexaWraps"),
        MAP_READY],
        pictures=[("stats.png", 1080, 2340)], pixels=[("stats.png", 540, 670, Near((42, 96, 212), 12))],
        last=MAP_READY)]),
    Case("element-demo", [Run(["--login", "guest", "--element-demo"], lines=[
        LANDING, exact("element-demo: list_rows jump 5 during notification, -1 after"),
        exact("trigger ui-interaction ElementDemo_Controller.btn_go before"), exact("element-demo: btn_go clicked"),
        exact("trigger ui-interaction ElementDemo_Controller.btn_go after"), MAP_READY],
        only=(app(r"element-demo: frame \d+ txt_title notified .*"),
              [app(r'element-demo: frame \d+ txt_title notified "third"')]), last=MAP_READY)]),
    # One popup on its own once landed, drawn: the prompt's panel, the news card's surface, the player message's
    # band while it shows (frame 152, before its fade ends), the placeholder screens' own backdrops.
    *[Case(f"popup-sample-{name}", [Run(
        ["--login", "guest", "--popup-sample", name, "--screenshot", "{case}/popup.png"] + extra,
        lines=[LANDING, app(rf"popup-sample: {re.escape(name)} opened at frame \d+")],
        pictures=[("popup.png", 1080, 2340)], pixels=[("popup.png", x, y, Near(colour))], last=MAP_READY)])
      for name, extra, x, y, colour in [
          ("prompt", [], 85, 1100, (250, 250, 250)),
          ("prompt-input", [], 85, 1100, (250, 250, 250)),
          ("prompt-warning", [], 85, 1100, (250, 250, 250)),
          ("news-launch", [], 85, 1100, (30, 39, 56)),
          ("news-full", [], 85, 1100, (30, 39, 56)),
          ("selected-item", [], 85, 1100, (30, 39, 56)),
          ("rewards", [], 85, 1100, (28, 36, 64)),
          ("character-event", [], 85, 1100, (30, 39, 56)),
          ("message", ["--screenshot-on", "popup-sample: message opened", "--screenshot-after", "60"], 100, 590,
           (42, 53, 80)),
          ("missionstatus", [], 540, 2000, (74, 47, 107)),
          ("storyarchive", [], 540, 2000, (92, 58, 30)),
          ("vault-expansion", [], 85, 1100, (30, 39, 56)),
          # The tooltip bubble over the middle of the map, its middle arrow under it.
          ("tooltip", [], 540, 1250, (42, 53, 80))]],
    # The encounter reward screen with three stars: a spawn's scaled credits (160 split by the star scalars into
    # 80, +20, +60) and story shards, its count-up steps in order, then the close that ends the reward sequence; the
    # picture (while the screen holds) shows the earned stars and the continue button.
    Case("reward-sample-3", [Run(
        ["--login", "guest", "--reward-sample", "3", "--screenshot", "{case}/reward.png",
         "--screenshot-on", "encounter reward: star 2"],
        lines=[LANDING, exact("encounter reward: 3 stars, main Credits, 1 sub-rewards"),
               exact("encounter reward: star 0 main +20 from 80"), exact("encounter reward: star 1 main +60 from 100"),
               exact("encounter reward: star 2 main +0 from 160"), exact("EvtRewardsCollected")],
        pictures=[("reward.png", 1080, 2340)],
        pixels=[("reward.png", 419, 1569, Near((255, 209, 64))), ("reward.png", 150, 685, Near((42, 98, 212)))])]),
    Case("reward-sample-0", [Run(["--login", "guest", "--reward-sample", "0"], lines=[
        LANDING, exact("encounter reward: 0 stars, main Credits, 1 sub-rewards"), exact("EvtRewardsCollected")],
        absent=[app(r"encounter reward: star \d+ .*")])]),
    bad_command_line("team-up-unknown", ["--team-up", "nowhere"], r"--team-up is create, join or leave, not 'nowhere'"),
    bad_command_line("reward-sample-too-many", ["--reward-sample", "9"], r"--reward-sample needs 0 to 5 stars, not '9'"),
    bad_command_line("popup-sample-unknown", ["--popup-sample", "banner"],
                     r"--popup-sample is message, prompt, prompt-input, prompt-warning, news-launch, news-full, "
                     r"selected-item, missionstatus, storyarchive, notice-closer, notice-quest, rewards, "
                     r"character-event, vault-expansion or tooltip, not 'banner'"),
    # The map's notices fade out by themselves (3.3 s from the sample's opening): the picture is taken 60 frames after
    # it, while the banner shows, once the scripted player has closed the two prompts the map opens on landing (each
    # read for 30 frames).
    *[Case(f"popup-sample-{name}", [Run(
        ["--login", "guest", "--popup-sample", name, "--screenshot", "{case}/notice.png", "--screenshot-on",
         f"popup-sample: {name} opened", "--screenshot-after", "60"],
        lines=[LANDING, app(rf"popup-sample: {re.escape(name)} opened at frame \d+")],
        pictures=[("notice.png", 1080, 2340)], pixels=[("notice.png", 90, 2110, Near((42, 53, 80)))],
        last=MAP_READY)]) for name in ("notice-closer", "notice-quest")],
    Case("element-demo-tutorial-busy", [Run(["--login", "guest", "--element-demo", "--tutorial-busy"], lines=[
        LANDING, exact("element-demo: list_rows jump 5 during notification, -1 after"),
        app(r'element-demo: frame \d+ txt_title notified "third"'), MAP_READY],
        absent=[app(r"trigger ui-interaction ElementDemo_Controller\."), exact("element-demo: btn_go clicked")],
        last=MAP_READY)]),
    # A tutorial step on its own, once the landing's prompts have closed: the dialogue box of "Welcome" (its panel
    # in the dialogue colour above the hub), and the hub's missions button lifted above the input blocker with the arrow over it, which the
    # player's tap on it completes.
    Case("tutorial-sample-welcome", [Run(
        ["--login", "guest", "--tutorial-sample", "Welcome", "--screenshot", "{case}/welcome.png",
         "--screenshot-on", "tutorial-sample: Welcome started", "--screenshot-after", "10"],
        lines=[LANDING, exact('tutorial Welcome: line 1 "Vexa"'), app(r"tutorial-sample: Welcome started at frame \d+"),
               MAP_READY],
        pictures=[("welcome.png", 1080, 2340)], pixels=[("welcome.png", 80, 490, Near((0xF5, 0xEE, 0xDC)))],
        last=MAP_READY)]),
    Case("tutorial-sample-missions", [Run(
        ["--login", "guest", "--tutorial-sample", "Missions", "--screenshot", "{case}/missions.png",
         "--screenshot-on", "tutorial-sample: Missions started", "--screenshot-after", "10"],
        lines=[LANDING, app(r"tutorial-sample: Missions started at frame \d+"),
               exact("tutorial Missions: target Hub_Controller.hub_missions_btn lifted at screen (921, 1928), "
                     "arrow ARROW_DOWN"), exact("tutorial-sample: tap at screen (921, 1928)"),
               exact("fake game: COMPLETE_TUTORIAL Missions -> SUCCESS"),
               exact("tutorial Missions: COMPLETE_TUTORIAL -> SUCCESS"), MAP_READY],
        pictures=[("missions.png", 1080, 2340)], pixels=[("missions.png", 921, 680, Near((255, 237, 53)))],
        last=MAP_READY)]),
    Case("ui-binding-demo", [Run(["--login", "guest", "--ui-binding-demo", "--screenshot", "{case}/sample.png"], lines=[
        LANDING, app(r"ui-binding: registered \d+ controls of scene UISample"),
        exact("ui-binding: grp_locked forced inactive by its kill switch"),
        exact("fake web: GET /portraits/fa/ke/-p/layer-1.png.png -> 200"), exact("ui-binding: portrait applied 64x64"),
        app(r"ui-binding: grp_tabs selected 2 at frame \d+"), MAP_READY],
        pictures=[("sample.png", 1080, 2340)],
        pixels=[("sample.png", 900, 2060, (255, 200, 0)), ("sample.png", 220, 2060, (90, 90, 90)),
                ("sample.png", 220, 280, (250, 250, 250)), ("sample.png", 540, 1170, (20, 160, 90))],
        last=MAP_READY)]),
    # The map's badge: free keys ready (the primary colour) before the collection, none after (the secondary).
    Case("collect-keys", [
        Run(["--login", "guest", "--screenshot", "{case}/ready.png"], lines=[
            LANDING, app(r"key panel: 3 held of 10, 2 waiting, next key in \d\d:\d\d:\d\d"), MAP_READY],
            pictures=[("ready.png", 1080, 2340)], pixels=[("ready.png", 100, 200, (42, 98, 212))], last=MAP_READY),
        Run(["--login", "guest", "--collect-keys", "--screenshot", "{case}/keys.png"], lines=[
            LANDING, app(r"key panel: 3 held of 10, 2 waiting, next key in \d\d:\d\d:\d\d"),
            app(r"key panel: 5 held of 10, 0 waiting, next key in \d\d:\d\d:\d\d"), MAP_READY],
            only=(app(r"key panel: .*"), [app(r"key panel: 3 held .*"), app(r"key panel: 5 held .*")]),
            pictures=[("keys.png", 1080, 2340)], pixels=[("keys.png", 100, 200, (58, 69, 96))], last=MAP_READY)]),
    # The panel over the map: its collect button (the primary colour) on the panel's surface.
    Case("open-keys", [Run(["--login", "guest", "--open-keys", "--screenshot", "{case}/panel.png"], lines=[
        LANDING, app(r"key panel: 3 held of 10, 2 waiting, next key in \d\d:\d\d:\d\d"), MAP_READY],
        pictures=[("panel.png", 1080, 2340)],
        pixels=[("panel.png", 200, 1314, (42, 98, 212)), ("panel.png", 200, 600, (30, 39, 56)),
                ("panel.png", 540, 300, (16, 22, 35))], last=MAP_READY)]),
    # The quest tracker opened as the hub's missions button does, once the tapped quest giver's quest is accepted: the
    # quest in the spawn list, then (its task finished by the fake) in the ready list with a slot freed, the claim
    # and its rewards; a second run removes it through the confirmation; a third keeps it and presses the campaign
    # tab (its picture: the story's chapters and current mission); a fourth, without the giver, finds the quest the
    # third kept (the fake's world holds it) and finishes its task (its picture: the quest ready to collect).
    Case("quest-tracker", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "giver-35", "--quest-tracker",
             "complete:FixtureQuest,claim:FixtureQuest"],
            lines=[LANDING, exact("quest giver giver-35: FixtureQuest offered, accept enabled"),
                   exact("quest giver giver-35: ADD_QUEST -> SUCCESS"),
                   exact("quest tracker: ready [], campaign [Story], spawn [FixtureQuest] (max 2)"),
                   exact("quest tracker: ready [FixtureQuest], campaign [Story], spawn [] (max 1)"),
                   exact("fake game: CLAIM_QUEST_REWARD FixtureQuest -> SUCCESS"),
                   exact("quest tracker: claim FixtureQuest -> SUCCESS, rewards FixturePotion x2"),
                   exact("rewards: Fixture potion x2"), MAP_READY],
            absent=[app(r"step quest-tracker failed.*")], last=MAP_READY),
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "giver-35", "--quest-tracker",
             "remove:FixtureQuest"],
            lines=[LANDING, exact("quest tracker: ready [], campaign [Story], spawn [FixtureQuest] (max 2)"),
                   exact("fake game: REMOVE_QUEST FixtureQuest -> SUCCESS"),
                   exact("quest tracker: ready [], campaign [Story], spawn [] (max 2)"),
                   exact("quest tracker: remove FixtureQuest -> SUCCESS"), MAP_READY],
            absent=[app(r"step quest-tracker failed.*")], last=MAP_READY),
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "giver-35", "--quest-tracker", "campaign",
             "--screenshot", "{case}/campaign.png"],
            lines=[LANDING, exact("quest tracker: ready [], campaign [Story], spawn [FixtureQuest] (max 2)"),
                   exact("quest tracker: campaign tab, 1 campaigns, selected Story"), MAP_READY],
            absent=[app(r"step quest-tracker failed.*")], pictures=[("campaign.png", 1080, 2340)], last=MAP_READY),
        Run(["--login", "guest", "--quest-tracker", "complete:FixtureQuest", "--screenshot", "{case}/ready.png"],
            lines=[LANDING, exact("quest tracker: ready [], campaign [Story], spawn [FixtureQuest] (max 2)"),
                   exact("quest tracker: ready [FixtureQuest], campaign [Story], spawn [] (max 1)"), MAP_READY],
            absent=[app(r"step quest-tracker failed.*")], pictures=[("ready.png", 1080, 2340)], last=MAP_READY)]),
    # A ring match on its own over the map (the developer component and the display), each ring tapped when it
    # reaches the target ring: three Excellent rings and their running totals; its picture is taken at the second
    # ring's line (the feedback over the zones).
    Case("ring-match", [Run(["--login", "guest", "--ring-match", "RM_Fixture", "--screenshot", "{case}/ring.png",
                             "--screenshot-on", "ring match RM_Fixture: ring 2"],
                            lines=[LANDING, exact("ring match RM_Fixture: ring 1 Excellent +100, total 100"),
                                   exact("ring match RM_Fixture: ring 2 Excellent +100, total 200"),
                                   exact("ring match RM_Fixture: ring 3 Excellent +100, total 300"),
                                   exact("ring match RM_Fixture: finished, 3 rings, points 300"), MAP_READY],
                            absent=[app(r"step ring-match failed.*")], pictures=[("ring.png", 1080, 2340)],
                            last=MAP_READY)]),
    # The missions road: the screen opens as an OPEN_MISSION link does with the new player's three daily slots (quest,
    # away mission, complete-all); a start naming one hero twice leaves send disabled, Vexa and Torrin go, an
    # hourglass shortens the mission to its end and the claim grants its reward box. A second run leaves the screen
    # open after a start (its picture: the three rows with their states and count-downs); a third leaves the details
    # panel open with one hero picked (its picture: the mission, its two hero slots, cost 1 of 2 held, send disabled).
    Case("missions", [
        Run(["--login", "guest", "--missions", "start:1:Vexa+Vexa,start:1:Vexa+Torrin,boost:1:Hourglass,claim:1"],
            lines=[LANDING, app(r"daily slot 0 Quest: Returned, resets in \d\d+:\d\d:\d\d"),
                   app(r"daily slot 1 AwayMission: not started, resets in \d\d+:\d\d:\d\d"),
                   app(r"daily slot 2 AllMissionCompleted: Returned, resets in \d\d+:\d\d:\d\d"),
                   exact("away mission Scout: 2 heroes [Vexa, -], cost 1 of 2 Charge, send disabled"),
                   exact("away mission Scout: 2 heroes [-, Vexa], cost 1 of 2 Charge, send disabled"),
                   exact("daily slot 1: send disabled, nothing sent"),
                   exact("away mission Scout: 2 heroes [Vexa, Torrin], cost 2 of 2 Charge, send enabled"),
                   exact("fake game: START_DAILY_MISSION DailyAway -> SUCCESS"),
                   exact("daily slot 1: START_DAILY_MISSION [Vexa, Torrin] -> SUCCESS"),
                   exact("fake game: CONSUME_ITEMS Hourglass -> SUCCESS"),
                   exact("consumable Hourglass used -> SUCCESS"),
                   exact("fake game: RESOLVE_DAILY_MISSION DailyAway -> SUCCESS"),
                   exact("daily slot 1: RESOLVE_DAILY_MISSION -> SUCCESS, 1 reward boxes"),
                   exact("rewards: Credits x135"),
                   app(r"daily slot 1 AwayMission: Completed, resets in .*"), MAP_READY],
            absent=[app(r"step missions failed.*")], last=MAP_READY),
        # The next run finds the slot claimed and waiting for its reset, as the first left it.
        Run(["--login", "guest", "--missions", "start:1:Vexa+Torrin"], status=1,
            lines=[LANDING, app(r"daily slot 1 AwayMission: Completed, resets in .*"),
                   step_failed("missions", "row 1 opened no away mission details")],
            absent=[app(r"fake game: START_DAILY_MISSION .*")])]),
    # The pictures of a mission under way and of an away mission's details, each on a new player's folder.
    Case("missions-under-way", [
        Run(["--login", "guest", "--missions", "start:1:Vexa+Torrin", "--screenshot", "{case}/missions.png"],
            lines=[LANDING, exact("daily slot 1: START_DAILY_MISSION [Vexa, Torrin] -> SUCCESS"),
                   app(r"daily slot 1 AwayMission: under way, resets in .*"), MAP_READY],
            absent=[app(r"step missions failed.*")], pictures=[("missions.png", 1080, 2340)], last=MAP_READY)]),
    Case("missions-details", [
        Run(["--login", "guest", "--missions", "start:1:Vexa", "--screenshot", "{case}/details.png"],
            lines=[LANDING, exact("away mission Scout: 2 heroes [Vexa, -], cost 1 of 2 Charge, send disabled"),
                   exact("daily slot 1: send disabled, nothing sent"), MAP_READY],
            absent=[app(r"step missions failed.*"), app(r"fake game: START_DAILY_MISSION .*")],
            pictures=[("details.png", 1080, 2340)], last=MAP_READY)]),
    # The hero picker of the away mission's first slot, left open (its picture: the three free heroes by name and the
    # close button), and the away missions tab with the player's own mission back from the north pier: its row framed
    # in the finished colour with the accent brush stroke and status plate, and the place's picture from the fake web
    # side (the portraits' green).
    Case("missions-picker", [
        Run(["--login", "guest", "--missions", "pick:1", "--screenshot", "{case}/picker.png"],
            lines=[LANDING, exact("away mission Scout: picker of slot 0 offers [Vexa, Torrin, Mirel]"), MAP_READY],
            absent=[app(r"step missions failed.*"), app(r"fake game: START_DAILY_MISSION .*")],
            pictures=[("picker.png", 1080, 2340)], last=MAP_READY)]),
    Case("missions-away", [
        Run(["--login", "guest", "--missions", "away", "--screenshot", "{case}/away.png"],
            lines=[LANDING, exact("away missions tab: 1 rows [Scout ready]"), MAP_READY],
            absent=[app(r"step missions failed.*")], pictures=[("away.png", 1080, 2340)],
            pixels=[("away.png", 76, 1339, (30, 255, 186)), ("away.png", 500, 1818, (15, 156, 114)),
                    ("away.png", 560, 1794, (166, 255, 228)), ("away.png", 300, 1479, Near((20, 160, 90)))],
            last=MAP_READY)]),
    # The store library: its catalogue line and its SKUs with their prices, then each purchase once the refresh that
    # follows it brought the balances, and the balances before and after it: the new player's 100 Gems pay for 30 and
    # 50, the second starter pack is refused by the fake store for want of Gems, and the blocked SKU is not in the
    # snapshot, so nothing is sent for it. The player token is never printed.
    Case("store-library", [Run(["--login", "guest", "--store-catalog", "--buy-sku",
                                "sku_small,sku_starter,sku_starter,sku_blocked"],
                               lines=[LANDING, exact("store library: 4 skus (1 blocked), balances [Gems 100], country NL"),
                                      exact("store library skus: sku_small (Gems 30), sku_starter (Gems 50), "
                                            "sku_bundle (Gems 80), sku_free (free)"),
                                      exact("store library blocked skus: sku_blocked (Gems 10)"),
                                      exact("fake store: PURCHASE_SKU sku_small -> SUCCESS"),
                                      exact("store library purchase sku_small -> Success, balances [Gems 70]"),
                                      exact("store library purchase sku_small: balances [Gems 100] -> [Gems 70]"),
                                      exact("fake store: PURCHASE_SKU sku_starter -> SUCCESS"),
                                      exact("store library purchase sku_starter -> Success, balances [Gems 20]"),
                                      exact("store library purchase sku_starter: balances [Gems 70] -> [Gems 20]"),
                                      exact("fake store: PURCHASE_SKU sku_starter -> BALANCE_TOO_LOW"),
                                      exact("store library purchase sku_starter -> BalanceTooLow, balances [Gems 20]"),
                                      exact("store library purchase sku_starter: balances [Gems 20] -> [Gems 20]"),
                                      exact("store library purchase sku_blocked -> SkuNotAvailable, balances [Gems 20]"),
                                      MAP_READY],
                               absent=[app(r"step store-library failed.*"), app(r"fake store: PURCHASE_SKU sku_blocked .*"),
                                       r".*fake-store-token.*"],
                               last=MAP_READY)]),
    # A SKU the catalogue does not hold was never on offer: its line as the library answers it, the purchases after it
    # made, and the step fails naming the SKUs the catalogue holds.
    Case("store-library-unknown-sku", [Run(["--login", "guest", "--buy-sku", "Bogus_SKU,sku_small"], status=1,
        lines=[exact("store library purchase Bogus_SKU -> SkuNotAvailable, balances [Gems 100]"),
               exact("store library purchase sku_small -> Success, balances [Gems 70]"), MAP_READY],
        absent=[app(r"fake store: PURCHASE_SKU Bogus_SKU .*")],
        last=step_failed("store-library", "the store library's catalogue holds no SKU Bogus_SKU; known SKUs: "
                                          ".*sku_small.*"))]),
    # The vault road: the four pages as their first rebuild left them, then each step on the screens in order (the
    # second briefcase finds no keys left and sends nothing), the beacon's reveal in the scene "empty" with the
    # cutscene's lines, and the vault pushed again once the reveal is over.
    # The store screens' template over the fake store and the fake web side's pictures: the tabs that have items, a
    # line per category, the special offers' pictures, the balances, then a tile opened, bought and a tab scrolled to.
    Case("store-screens", [Run(
        ["--login", "guest", "--store-screens", "open:sku_starter,buy,tab:Credits,close",
         "--screenshot", "{case}/store.png"],
        lines=[LANDING, exact("store screens: tabs [SpecialOffers, Deals, Items, Credits]"),
               exact("store screens: category SpecialOffers: [sku_bundle 80]"),
               exact("store screens: category Deals: [sku_starter 50]"),
               exact("store screens: category Items: [sku_free Free, sku_blocked 10]"),
               exact("store screens: category Credits: [sku_small 30]"),
               exact("store screens: picture sku_bundle downloaded 64x64"),
               exact("store screens: balances [Gems 100]"),
               app(r"store screens: details sku_starter: 50, limit none, hours_minutes_timer 1 5\d"),
               exact("fake store: PURCHASE_SKU sku_starter -> SUCCESS"),
               exact("store screens: buy sku_starter -> Success"),
               exact("store screens: toast \"store_item_purchased\""),
               exact("store screens: buy sku_starter: balances [Gems 100] -> [Gems 50]"),
               exact("store screens: scrolled to Credits"), exact("store screens: closed"), MAP_READY],
        errors=LOOK_FIXTURE_ERRORS,
        pictures=[("store.png", 1080, 2340)])]),
    # No store screen opens a modal: the modal step shows the screens' dialog about an item, with its title, banner
    # and description, and presses its OK a second later; the screens go on.
    Case("store-screens-modal", [Run(
        ["--login", "guest", "--store-screens", "open:sku_starter,modal:sku_bundle,tab:Credits,close"],
        lines=[LANDING, app(r"store screens: details sku_starter: .*"),
               exact("store screens: modal \"Supply bundle\" shown"),
               exact("store screens: modal \"Supply bundle\" -> Okay"),
               exact("store screens: scrolled to Credits"), exact("store screens: closed"), MAP_READY],
        counts=[(app(r"store screens: modal .*"), 2)],
        errors=LOOK_FIXTURE_ERRORS)]),
    # No catalogue answer parses: the store screens show their error toast over the bare screen, no tab, and the
    # close step still closes them.
    Case("store-screens-fail", [Run(
        ["--login", "guest", "--scenario", "store-fail", "--store-screens", "close"],
        lines=[LANDING, exact("store screens: toast \"failed_to_load_store\""),
               exact("store screens: catalogue failed"), exact("store screens: closed"), MAP_READY],
        absent=[app(r"store screens: tabs .*"), app(r"step store-screens failed.*")],
        errors=LOOK_FIXTURE_ERRORS + [r"E \[corvane\.log_service\] \(IAP\) \[RefreshHandler\] Failure while sending RPCs "
                                      r"to server: .*RPC '310001'.*"])]),
    Case("vault", [Run(["--login", "guest", "--vault",
                        "use:Tonic,discard:Credits:20,briefcase:Briefcase_Tier_2,briefcase:Briefcase_Tier_2,"
                        "expand:Currencies,heal:Tonic,beacon:Beacon_Heroes"],
                       lines=[LANDING, app(r"vault page Briefcase: 1 tiles, 2 of 10"),
                              app(r"vault page Consumable: \d+ tiles, \d+ of 20"),
                              app(r"vault page UpgradeMaterial: \d+ tiles, \d+ of 30"),
                              exact("vault page Currencies: 2 tiles, 122 of 60"),  # the credits and the heroes' charge
                              exact("vault use Tonic -> SUCCESS, Tonic now 1"),
                              exact("vault discard Credits x20 -> SUCCESS, Credits now 100"),
                              app(r"vault briefcase Briefcase_Tier_2 x1 -> SUCCESS, \d+ reward items"),
                              app(r"rewards: Credits x\d+.*"),
                              exact("vault briefcase Briefcase_Tier_2: none affordable, nothing sent"),
                              exact("vault expansion Currencies -> SUCCESS, capacity 60 -> 70"),
                              app(r"consumables PLAYER_HEALTH_INCREASE: \d+ tiles, health \d+ of \d+"),
                              exact("consumable Tonic used -> SUCCESS"),
                              exact("beacon Beacon_Heroes: TRIGGER_BEACON -> SUCCESS, hero Mirel"),
                              exact("rewards: Mirel shard x10, Credits x40"),
                              exact("pack opening Mirel: cine_PO_Test in empty"),
                              exact("cutscene cine_PO_Test: segment 0 after 0 frames"),
                              exact("pack opening Mirel done, pushed vault"), MAP_READY],
                       # AR stays off in the game: the beacon's reveal is the plain one.
                       absent=[app(r"step vault failed.*"), app(r"pack opening .*cine_PO_Test2.*"),
                               app(r"ar reveal.*")], last=MAP_READY),
                   # The next run's vault is the one the first left (the fake keeps it): a briefcase opened, the
                   # currency page expanded to 70, both Tonics used up, so the Tonic asked for cannot be used.
                   Run(["--login", "guest", "--vault", "use:Tonic"], status=1,
                       lines=[exact("vault page Briefcase: 1 tiles, 1 of 10"),
                              exact("vault page Currencies: 2 tiles, 117 of 70"),
                              step_failed("vault", "Tonic cannot be used here")],
                       absent=[exact("vault page Currencies: 2 tiles, 122 of 60")])]),
    # The map's prompts and the landing's popups are closed before the bag and each step, so the picture shows the
    # vault's discard panel over a new player's vault.
    Case("vault-discard-picture", [Run(["--login", "guest", "--vault", "use:Tonic,discard:Credits:20", "--screenshot",
                        "{case}/vault.png", "--screenshot-on", "vault discard Credits"],
                       lines=[exact("vault discard Credits x20 -> SUCCESS, Credits now 100")],
                       pictures=[("vault.png", 1080, 2340)],
                       pixels=[("vault.png", 20, 2239, (122, 74, 0)), ("vault.png", 100, 200, (179, 38, 30))])]),
    # The slot store: the shop manager up once the store library's facade has initialised, the main store's slots
    # after each population, two beacons bought on the stepper (100 of the new player's 120 Credits, the two beacons
    # granted), then the beacon's button disabled with 20 left, so the third purchase sends nothing.
    Case("store", [Run(["--login", "guest", "--store", "buy:Main:Beacon:2,buy:Main:Beacon:1"],
                       lines=[up("shop_manager"), LANDING, exact("store: tab CoreShop, 1 locations"),
                              app(r"store location Main: \[Beacon Beacon_Pack 50 Credits 3, Free Free_Tonic FREE 1, "
                                  r"DevCrate Dev_Crate 500 Credits -\], resets in \d\d:\d\d:\d\d"),
                              exact("store purchase Main/Beacon x2 -> SUCCESS"),
                              exact("rewards: Hero beacon x2"),
                              app(r"store location Main: \[Beacon Beacon_Pack 50 Credits 1, .*"),
                              exact("store purchase Main/Beacon x2: balances [Credits 120] -> [Credits 20]"),
                              exact("store slot Main/Beacon: purchase disabled, nothing sent"), MAP_READY],
                       absent=[app(r"step store failed.*"), app(r"fake game: PURCHASE_STORE_SLOT Main/Beacon x1 .*")],
                       last=MAP_READY),
                   # The store screen as the player finds it (the landing's popups closed), and the beacon's
                   # confirmation stepped to two.
                   Run(["--login", "guest", "--store", "buy:Main:DevCrate", "--screenshot", "{case}/store.png",
                        "--screenshot-on", "store slot Main/DevCrate: purchase disabled"],
                       lines=[exact("store slot Main/DevCrate: purchase disabled, nothing sent")],
                       pictures=[("store.png", 1080, 2340)]),
                   # The stock the first run left (the fake keeps the purchases): one beacon pack on offer.
                   Run(["--login", "guest", "--store", "buy:Main:Beacon:1"],
                       lines=[app(r"store location Main: \[Beacon Beacon_Pack 50 Credits 1, .*")])]),
    # The location's info popup opened from its button on the store screen, read, and closed by its own close.
    Case("store-info", [Run(["--login", "guest", "--store", "info:Main", "--screenshot", "{case}/info.png",
                             "--screenshot-on", "store info Main: header", "--screenshot-after", "2"],
                            lines=[LANDING, exact("store: tab CoreShop, 1 locations"),
                                   exact('store info Main: header "Store.LOCS_ID_STORE_LOCATION_HEADER_Main", '
                                         'body "Store.LOCS_ID_STORE_LOCATION_BODY_Main"'),
                                   exact("store info Main: closed"), MAP_READY],
                            absent=[app(r"step store failed.*")], last=MAP_READY,
                            pictures=[("info.png", 1080, 2340)])]),
    # The beacon's confirmation stepped to two, on a new player's store.
    Case("store-confirm", [Run(["--login", "guest", "--store", "buy:Main:Beacon:2", "--screenshot", "{case}/confirm.png",
                                "--screenshot-on", "store confirmation Main/Beacon x2", "--screenshot-after", "2"],
                               lines=[exact("store confirmation Main/Beacon x2"),
                                      exact("store purchase Main/Beacon x2 -> SUCCESS")],
                               pictures=[("confirm.png", 1080, 2340)])]),
    # The issue's whole run: the store library's catalogue and purchases beside the slot store (their own lines are
    # the store-library case's; the two roads' lines interleave as the calls answer).
    Case("store-and-library", [Run(["--login", "guest", "--store", "buy:Main:Beacon:2,buy:Main:Beacon:1",
                                    "--store-catalog", "--buy-sku", "sku_small,sku_starter,sku_starter,sku_blocked"],
                                   lines=[up("shop_manager"), exact("store purchase Main/Beacon x2 -> SUCCESS"),
                                          exact("store slot Main/Beacon: purchase disabled, nothing sent"), MAP_READY],
                                   absent=[app(r"step store failed.*"),
                                           app(r"fake game: PURCHASE_STORE_SLOT Main/Beacon x1 .*")],
                                   last=MAP_READY)]),
    Case("qr", [Run(["--qr", "ruvadi-qr-check"], lines=[exact('QR round trip: "ruvadi-qr-check"'), MAP_READY],
                    absent=[exact("QR round trip failed")], last=MAP_READY)]),
    # The step tracker's probe on the stand-in library: the first run uploads the services (nothing configured on
    # the device yet), the second on the same data folder finds them configured and downloads the server's record;
    # no line shows the fixture's background token. With the logout scenario the bridge's logout clears the token.
    Case("stridelink-probe", [Run(["--stridelink-probe"], lines=[
        exact("stridelink: client Success"), exact("stridelink: available 31, configured 0"),
        exact("stridelink: ConfigureServices(3) -> true by upload, configured 3"),
        app(r"stridelink: token handed to native \(\d+ bytes\)"),
        app(r"stridelink: permission Location -> GrantedInUse at frame \d+"), exact("stridelink: dialog initial -> Ok"),
        exact("stridelink: settings page opened"), MAP_READY],
        absent=[app(r".*fake-stridelink-background-token"), app(r"step stridelink-probe failed.*")]),
        Run(["--stridelink-probe"], lines=[
            exact("stridelink: available 31, configured 3"),
            exact("stridelink: ConfigureServices(3) -> true by download, configured 3"),
            app(r"stridelink: token handed to native \(\d+ bytes\)"), exact("stridelink: settings page opened")],
            absent=[app(r".*fake-stridelink-background-token"), app(r"step stridelink-probe failed.*")])]),
    Case("stridelink-logout", [Run(["--stridelink-probe", "--scenario", "logout"], lines=[
        exact("stridelink: client Success"), exact("stridelink: logout: token cleared, configured 0"),
        exact("stridelink: settings page opened")],
        absent=[app(r".*fake-stridelink-background-token"), app(r"step stridelink-probe failed.*")])]),
    # The step tracker switched on as the map prompt's Yes (API 30, target 30: background location through the
    # settings page), found enabled by the next run, then switched off as the settings toggle.
    Case("stridelink-enable", [
        Run(["--stridelink", "enable"], lines=[
            exact("stridelink: enabled 0 at start"),
            exact('stridelink: dialog initial "Enable Stride Link" -> Ok'),
            exact("stridelink: permission Location -> granted"),
            exact("stridelink: permission BackgroundLocation -> manual"),
            exact("stridelink: permission BackgroundLocation -> settings"),
            exact("stridelink: permission Activity -> granted"),
            exact("stridelink: dialog final true"), exact("stridelink: enabled 3"), MAP_READY],
            absent=[app(r".*fake-stridelink-background-token"), app(r"step stridelink failed.*")]),
        Run([], lines=[exact("stridelink: enabled 3 at start"), exact("stridelink: token refreshed"), MAP_READY],
            absent=[app(r"stridelink: dialog .*")]),
        Run(["--stridelink", "disable"], lines=[
            exact("stridelink: enabled 3 at start"),
            exact('stridelink: dialog disable "Disable Stride Link?" -> Canceled'),
            exact("stridelink: enabled 0"), MAP_READY],
            absent=[app(r"step stridelink failed.*")])]),
    Case("stridelink-declined", [Run(["--scenario", "stridelink-declined", "--stridelink", "enable"], lines=[
        exact('stridelink: dialog initial "Enable Stride Link" -> Canceled'), exact("stridelink: enabled 0"),
        MAP_READY], absent=[app(r"stridelink: permission .*"), app(r"step stridelink failed.*")])]),
    Case("stridelink-fitness", [Run(["--fitness", "daily", "7"], lines=[
        app(r"fitness: 7 daily reports, week starts Monday 04:00"),
        app(r"fitness: \d{4}-\d\d-\d\d 04:00 steps \d+, km \d+\.\d\d, kcal \d+"), MAP_READY],
        absent=[app(r"step stridelink failed.*")])]),
    # The session follows the device, which walks east from the landing on, 168 m in its 120 s: the location
    # reports move east with it.
    Case("stridelink-breadcrumbs", [Run(["--breadcrumbs", "120"], lines=[
        app(r"location report 51\.507\d*, -0\.127[0-7]\d*"), app(r"location report 51\.507\d*, -0\.125\d*"),
        app(r"breadcrumbs: [1-9]\d* records sent in [1-9]\d* uploads, 0 pending"), MAP_READY],
        absent=[app(r"step stridelink failed.*")])]),
    Case("deep-link", [Run(["--deep-link", "ruvadi://action=OPEN_SHOP;id="],
                           lines=[exact("EvtNavigationRequested: action=OPEN_SHOP"), MAP_READY],
                           absent=[app("deep link dropped"), app("EvtNavigationRequested: .*id=")],
                           last=MAP_READY),
                       Run(["--deep-link", "ruvadi://action=OPEN_MAP;action=OPEN_SHOP"],
                           lines=[exact("deep link dropped: repeated key"), MAP_READY],
                           absent=[app("EvtNavigationRequested")], last=MAP_READY)]),
    # The toast scenario: the fixture's popups first, then the quest toast, announced, consumed and gone again; 18
    # frames after it came up the banner (40, 40, 72) lies across the top of the screen.
    # The banner shows for its slides and its display length (3.4 s, about 100 frames) from the frame it is shown at
    # (the map screen checks for popups 10 s after it opens, then the fixture's six popups, each character event
    # popup and the vault overflow popup read for 30 frames by the scripted player): the picture is taken 18 frames
    # after that line, wherever the landing moves it.
    Case("toast", [Run(["--login", "guest", "--scenario", "toast", "--screenshot", "{case}/toast.png",
                        "--screenshot-on", "toast TOAST_QUEST_COMPLETED shown", "--screenshot-after", "18"],
                       lines=[LANDING, exact("communication: 1"), exact("EvtPopupsComplete"),
                              app(r"toast TOAST_QUEST_COMPLETED shown frame \d+"),
                              exact("communication: 2"), exact("consume msg_toast_quest -> SUCCESS, 0 rewards"),
                              exact("EvtToastDismissed"), MAP_READY],
                       absent=[app("consume msg_toast_quest -> failed")], last=MAP_READY,
                       pictures=[("toast.png", 1080, 2340)],
                       pixels=[("toast.png", 540, 2330, (40, 40, 72)), ("toast.png", 20, 2000, (40, 40, 72))])]),
    # The same toast tapped 20 frames after it shows: the banner goes at once and the tap follows the completed
    # quest's link to the map, with the task's id.
    Case("toast-tap", [Run(["--login", "guest", "--scenario", "toast", "--tap-toast"],
                           lines=[LANDING, app(r"toast TOAST_QUEST_COMPLETED shown frame \d+"),
                                  exact("toast scenario: toast_btn_nav pressed"), exact("EvtToastDismissed"),
                                  exact("toast navigation: action=OPEN_MAP id=T1"), MAP_READY],
                           counts=[(exact("toast navigation: action=OPEN_MAP id=T1"), 1)], last=MAP_READY)]),
    # The level-up scenario: the fixture's character popups one after another; the hero level-up's consumption
    # awards two rewards, which the overview (panel (28, 36, 64)) shows from its line on until the scripted player
    # closes it 30 frames later (the picture is taken 17 frames after the line); the sequence goes on only once the
    # overview has ended it.
    Case("level-up", [Run(["--login", "guest", "--scenario", "level-up", "--screenshot", "{case}/rewards.png",
                           "--screenshot-on", "rewards SIMPLE shown", "--screenshot-after", "17"],
                          lines=[LANDING, exact("consume msg_hero_level -> SUCCESS, 2 rewards"),
                                 exact("popup CharacterLevelUp shown"),
                                 exact("rewards SIMPLE shown: 2 rows"), exact("EvtRewardsCollected"),
                                 exact("EvtPopupsComplete"), MAP_READY],
                          absent=[app("consume .* -> failed")], last=MAP_READY,
                          pictures=[("rewards.png", 1080, 2340)],
                          pixels=[("rewards.png", 85, 1100, (28, 36, 64))])]),
    # The map on the main road: the first origin and view at the fix, tiles built one a frame, the entities around
    # the fix shown; the walk north leaves tiles and the nearest spawn behind and moves the origin once; the closing
    # counts come just before the last line.
    Case("scenario-recentre", [Run(["--login", "guest", "--scenario", "recentre"], lines=[
        exact("map origin 51.50740, -0.12780"), exact("primary threshold [60, 40]"),
        exact("map view 51.50740, -0.12780: map 886 m, game 500 m"), up("map_manager"),
        app(r"map tile 16/\d+/\d+ built at frame \d+"), LANDING,
        exact("map entity Visible EncounterSpawnProto spawn-30"), app(r"recentre: walk of 1100 m north started at frame \d+"), app(r"map tile 16/\d+/\d+ deleted"),
        exact("map entity Hidden EncounterSpawnProto spawn-30"), app(r"map origin 51\.51\d{3}, -0\.12780"),
        app(r"recentre: walk ended, no tile queued at frame \d+"),
        app(r"map tiles: \d+ built, 0 queued, \d+ deleted; \d+ entities"), MAP_READY],
        counts=[(app(r"map origin .*"), 2), (app(r"map view .*"), 1)], last=MAP_READY)]),
    # Game seconds after the landing before the run's last 150 frames; the faction base in view holds its live
    # updates, refreshed one subscription a slot of 2 s.
    Case("play-seconds", [Run(["--login", "guest", "--play-seconds", "20"], lines=[
        LANDING, exact("poi subscribe base-50 -> SUCCESS"), app(r"play seconds: 20 s after the landing at frame \d+"),
        app(r"map tiles: \d+ built, 0 queued, \d+ deleted; \d+ entities"),
        app(r"poi subscriptions: \d+ sent for \d+ POIs in \d+\.\d s"), MAP_READY], last=MAP_READY)]),
    # The top view over the fix once the map's tiles are built: the street through the fix, 20 m south of it, in
    # road surface, beneath the map screen's panels.
    Case("map-view-top", [Run(["--login", "guest", "--map-view", "top", "--screenshot", "{case}/top.png"], lines=[
        LANDING, app(r"map view top: \d+ tiles built at frame \d+"), MAP_READY],
        pictures=[("top.png", 1080, 2340)], pixels=[("top.png", 540, 1150, (255, 255, 255))], last=MAP_READY)]),
    # The map as the player sees it: the location camera over the player at its starting zoom, its four
    # visibility counts held; the player's red vest just above the screen point the line gives, the street through the
    # fix in road surface in front of and beyond it, the primary interaction ring (the reality's look places it at the
    # largest NEAR radius) crossing the street in front of the player, and the sky over the horizon.
    Case("location-camera", [Run(["--login", "guest", "--screenshot", "{case}/map.png"], lines=[
        LANDING, exact("location camera: zoom 50%, pitch 30°, player at screen (540, 1279)"),
        exact("map visible 1, entities visible 1, avatar visible 1, avatars visible 1"), MAP_READY],
        counts=[(app(r"location camera: .*"), 1)],
        pictures=[("map.png", 1080, 2340)],
        pixels=[("map.png", 540, 1329, Near((200, 60, 40), 6)), ("map.png", 540, 900, (255, 255, 255)),
                ("map.png", 540, 1001, (41, 115, 217)), ("map.png", 540, 1600, (255, 255, 255)),
                ("map.png", 540, 2300, (158, 194, 224))],
        last=MAP_READY)]),
    # Scripted fingers over the map once landed: spreading two fingers lowers the zoom (one line per whole percent
    # it passes), and a twist turns the view.
    Case("location-camera-gestures", [Run(["--login", "guest", "--input", "{case}/gestures.txt"], lines=[
        LANDING, app(r"location camera: zoom 50%, pitch 30°, player at screen \(\d+, \d+\)"),
        app(r"location camera: zoom 29%, pitch 26°, player at screen \(\d+, \d+\)"), MAP_READY],
        last=MAP_READY)],
         files={"gestures.txt": "# well after the landing (its frame moves with the templates' count): a pinch over "
                                "the map, then a twist\n80 pinch 540 1700 400 424 4\n100 twist 540 1700 300 30 6\n"}),
    # The drive: 10 s after the landing the device drives north at 20 m/s for a minute; the speed check warns once
    # (nothing closes the prompt, so no second warning and no cooldown).
    Case("scenario-drive", [Run(["--login", "guest", "--scenario", "drive"], lines=[
        LANDING, app(r"drive: 1200 m north at 20 m/s started at frame \d+"), exact("speed warning shown"),
        app(r"drive: ended at frame \d+"), MAP_READY],
        counts=[(exact("speed warning shown"), 1)], absent=[app(r"speed warning cooldown until .*")],
        last=MAP_READY)]),
    # The same drive with the warning's button pressed: the prompt closes and seven quiet minutes begin.
    Case("scenario-drive-passenger", [Run(["--login", "guest", "--scenario", "drive", "--input", "{case}/tap.txt"],
        lines=[LANDING, exact("speed warning shown"),
               app(r"speed warning cooldown until \d{4}-\d\d-\d\d \d\d:\d\d:\d\d"),
               app(r"drive: ended at frame \d+"), MAP_READY],
        counts=[(exact("speed warning shown"), 1)], last=MAP_READY)],
         files={"tap.txt": "# the warning's one button, \"I am a passenger\"\n2000 tap 540 802\n"}),
    # The device loses its signal once the map's popups are through: after 10 s without a fix the error screen opens
    # the bad-signal prompt (its picture, the description's box in the prompt's field colour at the screen's
    # centre), once; the first fix after the 12 s silence closes it. An editor run's error screen watches no fix,
    # and the step says so.
    Case("scenario-gps-lost", [Run(["--login", "guest", "--scenario", "gps-lost", "--screenshot", "{case}/gps.png",
                                    "--screenshot-on", "gps-lost: bad-signal prompt opened", "--screenshot-after", "10"],
        lines=[LANDING, exact("EvtPopupsComplete"), app(r"gps-lost: no location fix for 12 s from frame \d+"),
               app(r"gps-lost: bad-signal prompt opened at frame \d+"),
               app(r"gps-lost: bad-signal prompt closed at frame \d+"), MAP_READY],
        counts=[(app(r"gps-lost: bad-signal prompt opened .*"), 1)],
        pictures=[("gps.png", 1080, 2340)], pixels=[("gps.png", 540, 1100, (0xE4, 0xE6, 0xEB))], last=MAP_READY)]),
    Case("scenario-gps-lost-editor", [Run(["--scenario", "gps-lost"], status=1, lines=[LANDING, MAP_READY],
        absent=[app(r"gps-lost: no location fix.*")],
        last=step_failed("gps-lost", re.escape("an editor run's error screen watches no location fix "
                                               "(run with --login guest)")))]),
    # A scripted tap on the nearest entity once every entity's visuals are loaded: the bands as the entities arrive,
    # the nearest spawn's visuals first, one interaction; the zoom camera blends to the tapped spawn and renders it.
    # The map screen opens the spawn's overview; go, pressed near, starts the spawn's encounter: the street fight is
    # prepared, the line-up confirmed, the fake server starts the fight, the runner plays it on the board from seed
    # 25 through the adapter's pump, the app tapping the Grunt whenever the runner listens (team A wins), the
    # outcome is reported with its two reward boxes, the encounter ends a win, and the map comes back to the player
    # (seen from above, the cap in the picture's centre).
    Case("tap-map-entity", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                 "--screenshot", "{case}/zoom.png"], lines=[
        up("camera_manager"), LANDING, exact("map entity spawn-30 band NEAR"),
        exact("map entity spawn-120 band MID_2"), app(r"map entity spawn-30 visuals loaded at frame \d+"),
        app(r"map entity spawn-120 visuals loaded at frame \d+"), app(r"map tap spawn-30 at \(\d+, \d+\) at frame \d+"),
        exact("camera blend TouchControlCamera -> SelectedEntityCamera EaseInEaseOut 1 s"),
        exact("EntityInteraction spawn-30 EncounterSpawnProto band NEAR available true"),
        exact("camera MapZoomCamera_MainCam live"), exact("villain overview spawn-30 opened"),
        exact("encounter spawn-30: RefEncoCombat started"),
        exact("map tap: the overview of spawn-30 went to its encounter"), *ENCOUNTER_ROAD[3:], STREET_REWARDS,
        exact("encounter spawn-30 resolved win"), MAP_READY],
        counts=[(app(r"EntityInteraction .*"), 1), (app(r"encounter spawn-30: .* started"), 1)], last=MAP_READY,
        pictures=[("zoom.png", 1080, 2340)], pixels=[("zoom.png", 540, 1170, Near((64, 77, 51)))])]),
    # The far spawn, out of reach from the start: the device walks to it at a walking pace, the tap waits until it
    # is in reach, and the fight is played and won on the way; the walk then arrives on the spawn.
    Case("walk-to-far-spawn", [Run(["--login", "guest", "--walk-to", "spawn-300", "--tap-map-entity", "spawn-300"],
                                   lines=[
        LANDING, app(r"walk to spawn-300: 300 m at 1\.4 m/s started at frame \d+"),
        exact("map entity spawn-300 band NEAR"), app(r"map tap spawn-300 at \(\d+, \d+\) at frame \d+"),
        exact("EntityInteraction spawn-300 EncounterSpawnProto band NEAR available true"),
        exact("encounter spawn-300: RefEncoCombat started"),
        app(r"resolve combat spawn-300: .* -> SUCCESS, \d+ reward boxes"), exact("encounter spawn-300 resolved win"),
        app(r"walk to spawn-300: arrived at frame \d+ after \d+\.\d s"), MAP_READY],
        absent=[app(r"step .* failed.*")], last=MAP_READY)]),
    # A paid fight: the far spawn's entry costs 25 Credits, which the guest holds, so the start-combat screen shows the
    # price (the item's picture, a gold coin, the amount and "owned / required") and go is enabled; go pays and starts.
    Case("character-select-paid", [Run(["--login", "guest", "--walk-to", "spawn-300", "--tap-map-entity", "spawn-300",
                                        "--screenshot", "{case}/paid.png", "--screenshot-on",
                                        "start combat screen: go at screen"], lines=[
        LANDING, exact("encounter spawn-300: RefEncoCombat started"),
        exact("start combat screen: cost 25 Credits, allies ok, health ok, go enabled"),
        app(r"start combat screen: go at screen \(\d+, \d+\)"), exact("start combat spawn-300 -> SUCCESS"),
        exact("encounter spawn-300 resolved win"), MAP_READY],
        pictures=[("paid.png", 1080, 2340)], pixels=[("paid.png", 315, 320, Near((230, 176, 36), 12))],
        line_pixels=[(app(r"start combat screen: go at screen \((?P<x>\d+), (?P<y>\d+)\)"),
                      lambda m: [("paid.png", int(m["x"]), int(m["y"]), (255, 180, 0))])])]),
    # The character-select screen between the spawn's overview and the fight: the checks, the enemy overview, the
    # difficulty and the recommended pair; the script presses go at its printed point, where the picture shows the
    # go button's (255, 180, 0); the fight then reports the chosen allies. With --loadout the pair comes from the
    # slot picker in the order asked for; with --anim-kit the avatar's style is picked on the kit popup and applied
    # when the fight starts.
    Case("character-select", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                   "--screenshot", "{case}/select.png", "--screenshot-on",
                                   "start combat screen: go at screen"], lines=[
        LANDING, exact("encounter spawn-30: RefEncoCombat started"),
        exact("start combat screen: cost Free, allies ok, health ok, go enabled"),
        exact("enemy overview: 2 waves, 2 enemies"), app(r"difficulty: [A-Z_]+"),
        exact("character select: recommended [Mirel, Vexa]"),
        app(r"start combat screen: go at screen \(\d+, \d+\)"), exact("start combat spawn-30 -> SUCCESS"),
        app(r"resolve combat spawn-30: STANDARD, characters \[Mirel, Vexa\], .* -> SUCCESS, 2 reward boxes"),
        exact("encounter spawn-30 resolved win"), MAP_READY],
        pictures=[("select.png", 1080, 2340)],
        # The recommendation switch is on: its animator shows the mark under the button's label.
        pixels=[("select.png", 826, 1017, Near((255, 255, 255), 6))],
        line_pixels=[(app(r"start combat screen: go at screen \((?P<x>\d+), (?P<y>\d+)\)"),
                      lambda m: [("select.png", int(m["x"]), int(m["y"]), (255, 180, 0))])])]),
    # --loadout B,A: the recommendations go off (which commits the recommended pair), and the picker, which offers
    # no hero of the other slot, frees Vexa with a spare hero first: Torrin, at his daily limit, disables go until
    # Mirel replaces him; the fight then reports the pair in the order asked for.
    Case("character-select-loadout", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                           "--loadout", "Vexa,Mirel"], lines=[
        LANDING, exact("character select: loadout []"), exact("slot picker: open for slot 1"),
        exact("loadout slot 1 -> Torrin: SUCCESS"),
        exact("start combat screen: cost Free, allies over limit, health ok, go disabled"),
        exact("loadout slot 0 -> Vexa: SUCCESS"), exact("loadout slot 1 -> Mirel: SUCCESS"),
        app(r"start combat screen: go at screen \(\d+, \d+\)"),
        app(r"resolve combat spawn-30: STANDARD, characters \[Vexa, Mirel\], .* -> SUCCESS, 2 reward boxes"),
        exact("encounter spawn-30 resolved win"), MAP_READY],
        # The picker is up once for each of the three picks.
        counts=[(exact("slot picker: open for slot 1"), 2), (exact("slot picker: open for slot 0"), 1)]),
        # The switch stays off from the first run (the player's preference) and the slots hold its pair (the fake
        # keeps the loadout): the picker offers every hero, and the pair is picked in the other order.
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest", "--loadout", "Mirel,Vexa"], lines=[
            LANDING, exact("character select: loadout [Vexa, Mirel]"), exact("loadout slot 0 -> Mirel: SUCCESS"),
            exact("loadout slot 1 -> Vexa: SUCCESS"),
            app(r"resolve combat spawn-30: STANDARD, characters \[Mirel, Vexa\], .* -> SUCCESS, 2 reward boxes"),
            MAP_READY], absent=[app(r"step character select failed.*"), exact("character select: recommended [Mirel, Vexa]")])]),
    # The recommended pair in its own order: both slots hold it once the switch has gone off, so nothing is sent.
    Case("character-select-loadout-recommended", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity",
                                                       "nearest", "--loadout", "Mirel,Vexa"], lines=[
        LANDING, exact("loadout slot 0 -> Mirel: already there"), exact("loadout slot 1 -> Vexa: already there"),
        app(r"resolve combat spawn-30: STANDARD, characters \[Mirel, Vexa\], .* -> SUCCESS, 2 reward boxes"),
        MAP_READY], absent=[app(r"step character select failed.*")])]),
    # --enemy-preview: the enemy overview's second card (the second wave's Grunt) opens the information popup, its
    # picture taken on the popup's line: the Grunt's health fill red on the preview and the scrim dark beside the
    # panel; the popup closes with its back button and the fight goes on. The second run pictures the overview once
    # the popup has closed: two wave pips, the first lit (a white square round its dot), the second unlit.
    Case("character-select-enemy-preview", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest", "--enemy-preview", "1",
             "--screenshot", "{case}/preview.png", "--screenshot-on", "enemy preview: "], lines=[
            LANDING, exact("enemy overview: 2 waves, 2 enemies"), exact("enemy preview: Grunt level 1, 0 faction bonuses"),
            exact("enemy preview closed"), app(r"start combat screen: go at screen \(\d+, \d+\)"),
            exact("encounter spawn-30 resolved win"), MAP_READY],
            pictures=[("preview.png", 1080, 2340)],
            pixels=[("preview.png", 149, 1733, Near((179, 38, 30))), ("preview.png", 20, 1940, Near((14, 17, 27)))]),
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest", "--enemy-preview", "0",
             "--screenshot", "{case}/closed.png", "--screenshot-on", "enemy preview closed"], lines=[
            LANDING, exact("enemy preview: Grunt level 1, 0 faction bonuses"), exact("enemy preview closed"),
            exact("encounter spawn-30 resolved win"), MAP_READY],
            pictures=[("closed.png", 1080, 2340)],
            pixels=[("closed.png", 918, 1964, Near((255, 255, 255))), ("closed.png", 969, 1964, Near((42, 53, 80)))])]),
    bad_command_line("character-select-enemy-preview-bad", ["--enemy-preview", "first"],
                     r"--enemy-preview needs a card number from 0 to 99, not first"),
    Case("character-select-anim-kit", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                            "--anim-kit", "Brawler"], lines=[
        LANDING, exact("start combat screen: cost Free, allies ok, health ok, go enabled"),
        exact("anim kit: popup open"), exact("anim kit: Brawler"),
        app(r"start combat screen: go at screen \(\d+, \d+\)"),
        exact("start combat spawn-30 -> SUCCESS"), exact("combat CCOD_Street: avatar fighting style Brawler"),
        exact("encounter spawn-30 resolved win"), MAP_READY])]),
    # The developer's test fight: the combat menu starts LargeWaveTest with the heroes given, the board plays it (taps)
    # to its end, and nothing goes to the server: no start or resolve request.
    Case("debug-combat", [Run(["--login", "guest", "--debug-combat", "PlayerAvatar,Mirel"], lines=[
        LANDING, exact("combat CCOD_LargeWaveTest: prepared, CR level 0, team B 5 waves"),
        exact("debug combat: LargeWaveTest with [PlayerAvatar, Mirel]"), exact("combat state IdleState"),
        app(r"combat CCOD_LargeWaveTest: seed 25, \d+ core events in \d+ frames, winner team [AB]"),
        exact("debug combat: finished, nothing reported"), MAP_READY],
        absent=[app(r"start combat .* -> .*"), app(r"resolve combat .*"), app(r"step debug-combat failed.*")])]),
    bad_command_line("debug-combat-too-many", ["--debug-combat", "A,B,C,D"],
                     r"--debug-combat needs 1 to 3 hero ids A,B,\.\.\., not A,B,C,D"),
    # The street fight played on the board: the opening waves, the first turn's intro, the player's taps on the Grunt
    # as attacks, the enemy's turns, the second wave through its new-wave state and intro, and the victory; the
    # picture, taken at the first idle state, shows the avatar's red vest and the Grunt's green at the VFX_Spine2
    # points the board lines give; then the finish, the resolve request and the encounter's end.
    Case("combat-fight", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                               "--screenshot", "{case}/fight.png", "--screenshot-on", "combat state IdleState"], lines=[
        LANDING, exact("start combat spawn-30 -> SUCCESS"), exact("combat state NewWaveState"),
        exact("combat state TurnSwitchState"), exact("combat state IntroState"), exact("combat state IdleState"),
        app(r"combat board: PlayerAvatar at screen \(\d+, \d+\)"), app(r"combat board: Grunt at screen \(\d+, \d+\)"),
        exact("combat state AttackState"), exact("combat state DefenseState"), exact("combat state OpponentState"),
        exact("combat state NewWaveState"), exact("combat state IntroState"), exact("combat state VictoryState"),
        app(r"combat outro cine_Combat_Victory: cast \[.*\]"),
        app(r"combat CCOD_Street: seed 25, \d+ core events in \d+ frames, winner team A"),
        app(r"resolve combat spawn-30: STANDARD, .* -> SUCCESS, 2 reward boxes"),
        exact("encounter spawn-30 resolved win"), MAP_READY],
        absent=[exact("combat state DefeatState")],
        counts=[(app(r"combat board: .*"), 2)],
        pictures=[("fight.png", 1080, 2340)],
        line_pixels=[
            (app(r"combat board: PlayerAvatar at screen \((?P<x>\d+), (?P<y>\d+)\)"),
             lambda m: [("fight.png", int(m["x"]), int(m["y"]), Near((200, 60, 40), 12))]),
            (app(r"combat board: Grunt at screen \((?P<x>\d+), (?P<y>\d+)\)"),
             lambda m: [("fight.png", int(m["x"]), int(m["y"]), Near((60, 150, 70), 12))])])]),
    # The street fight on its combat screen: the floating bars placed over both fighters as they spawn, the friendly
    # health fill's point and both fighters' floating fill points at the first idle state, the turn and wave banners,
    # the fight player's presses of the melee button, the second wave's banner and the encounter's end; the picture,
    # taken at that idle state, shows the friendly fill's green and both floating fills' red at the printed points
    # (the avatar's over the avatar, on screen).
    Case("combat-hud", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                             "--screenshot", "{case}/hud.png", "--screenshot-on", "combat state IdleState"], lines=[
        LANDING, exact("start combat spawn-30 -> SUCCESS"), app(r"hud: bars over PlayerAvatar \(\d+\)"),
        app(r"hud: bars over Grunt \(\d+\)"), exact("combat state IdleState"),
        app(r"hud: CombatVisuals_Controller\.friendly_health_fill at screen \(\d+, \d+\)"),
        app(r"hud: enemy_controller\.0\.img_health_fill at screen \(\d+, \d+\)"),
        app(r"hud: enemy_controller\.1\.img_health_fill at screen \(\d+, \d+\)"), exact("hud: turn Player"),
        exact("hud: wave 1/2"), exact("hud: pressed melee_button"), exact("hud: turn Enemy"), exact("hud: wave 2/2"),
        exact("combat state VictoryState"), exact("encounter spawn-30 resolved win"), MAP_READY],
        pictures=[("hud.png", 1080, 2340)],
        line_pixels=[
            (app(r"hud: CombatVisuals_Controller\.friendly_health_fill at screen \((?P<x>\d+), (?P<y>\d+)\)"),
             lambda m: [("hud.png", int(m["x"]), int(m["y"]), Near((70, 200, 90), 6))]),
            *[(app(rf"hud: enemy_controller\.{actor}\.img_health_fill at screen \((?P<x>\d+), (?P<y>\d+)\)"),
               lambda m: [("hud.png", int(m["x"]), int(m["y"]), Near((220, 70, 60), 12))]) for actor in (0, 1)]])]),
    # The attack that suits the targeted enemy is marked: a few frames into the player's first turn the Grunt's
    # shield is down, so the melee button shows its bonus mark (yellow, left of its top edge) and the ranged button
    # none (the combat screen steps its own animators).
    Case("combat-hud-attack-bonus", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                          "--screenshot", "{case}/bonus.png", "--screenshot-on", "combat state IdleState",
                                          "--screenshot-after", "5"], lines=[
        LANDING, exact("start combat spawn-30 -> SUCCESS"), exact("combat state IdleState"),
        exact("hud: pressed melee_button"), exact("combat state VictoryState"), MAP_READY],
        pictures=[("bonus.png", 1080, 2340)],
        pixels=[("bonus.png", 431, 248, Near((255, 226, 74), 8)), ("bonus.png", 606, 248, Not((255, 226, 74), 40))])]),
    # The fight's heal button (the consumables screen controller's "btn_consumables", top left under fast forward),
    # tapped by the scripted input on the player's first turn of an instant combat left to that input: the
    # consumables popup for the avatar's health opens over the fight (its close button's blue). Nothing plays the
    # fight on, so its step is still pending when the frames run out.
    Case("combat-heal-button", [Run(["--login", "guest", "--encounter", "instant-street", "--fight-input", "none",
                                     "--input", "{case}/tap.txt", "--frames", "200", "--screenshot",
                                     "{case}/heal.png", "--screenshot-frame", "170"], status=1,
        lines=[LANDING, exact("encounter instant-street: RefCcodInstantCombat started"),
               exact("combat state IdleState")],
        pictures=[("heal.png", 1080, 2340)], pixels=[("heal.png", 760, 785, Near((42, 98, 212), 12))],
        last=step_failed("combat-fight", "still pending after 200 frames"))],
         files={"tap.txt": "# the heal button, once the first turn is the player's\n140 tap 100 1950\n"}),
    # The same fight played with abilities: the leading hero has no button of its own, so its charged ability is asked
    # for directly; the melee button takes the other turns.
    Case("combat-hud-abilities", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                       "--fight-input", "abilities"], lines=[
        LANDING, exact("combat state IdleState"), exact("hud: turn Player"),
        app(r"combat ability PlayerAvatar CCO_TASK_ABILITY_01: cutscene CA_1Handed_3HitCombo, roles \[.*\]"),
        exact("hud: pressed melee_button"), exact("combat state VictoryState"),
        exact("encounter spawn-30 resolved win"), MAP_READY])]),
    # The same fight with the player's charged ability (the street fight starts the avatar's first ability charged):
    # the ability state casts the fight's characters into the default ability cutscene's roles.
    Case("combat-fight-abilities", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                         "--fight-input", "abilities"], lines=[
        LANDING, exact("start combat spawn-30 -> SUCCESS"), exact("combat state IdleState"),
        app(r"combat ability PlayerAvatar CCO_TASK_ABILITY_01: cutscene CA_1Handed_3HitCombo, roles \[.*\]"),
        exact("combat state VictoryState"),
        app(r"combat CCOD_Street: seed 25, \d+ core events in \d+ frames, winner team A"),
        exact("encounter spawn-30 resolved win"), MAP_READY])]),
    # The same fight with the resolve call down in transport: the outcome report fails, and the encounter still ends
    # (a win, without a reward) and the map comes back.
    Case("resolve-down", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                               "--scenario", "resolve-down"], lines=[
        LANDING, exact("villain overview spawn-30 opened"), *ENCOUNTER_ROAD[:-1],
        app(r"resolve combat spawn-30: STANDARD, characters \[Mirel, Vexa\], damage \d+/\d+ -> failed: .+"),
        exact("encounter spawn-30 resolved win"), MAP_READY],
        absent=[app(r"resolve combat spawn-30: .* -> SUCCESS.*")],
        errors=[r"E \[combat\.encounter_rpc_metadata\] \[OnFinishCombat\] Resolve combat for encounter 'spawn-30' "
                r"failed: .+"],
        last=MAP_READY)]),
    # The same tap through the map's own camera, the location camera: the zoom camera frames the spawn from it, and
    # the encounter that go starts brings the map back to the player (the vest's red at the torso).
    Case("tap-map-entity-location-camera", [Run(["--login", "guest", "--tap-map-entity", "nearest",
                                                 "--screenshot", "{case}/zoom.png"], lines=[
        LANDING, app(r"map tap spawn-30 at \(\d+, \d+\) at frame \d+"),
        exact("camera blend TouchControlCamera -> SelectedEntityCamera EaseInEaseOut 1 s"),
        exact("EntityInteraction spawn-30 EncounterSpawnProto band NEAR available true"),
        exact("camera MapZoomCamera_MainCam live"), exact("villain overview spawn-30 opened"),
        exact("encounter spawn-30: RefEncoCombat started"),
        exact("map tap: the overview of spawn-30 went to its encounter"), exact("encounter spawn-30 resolved win"),
        MAP_READY],
        counts=[(app(r"EntityInteraction .*"), 1)], last=MAP_READY,
        pictures=[("zoom.png", 1080, 2340)], pixels=[("zoom.png", 540, 1329, Near((200, 60, 40), 6))])]),
    # The tap on the spawn 300 m away through the map screen: its combat asks for the villain spawn overview, which
    # opens with its entry cost, affordable but with go disabled (the player is not near); the scripted go shows the
    # move-closer notice and the close a second later ends the overview. The picture shows the hub over the map: the
    # profile shortcut's button and the level badge.
    Case("tap-map-entity-overview", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "spawn-300",
                                          "--screenshot", "{case}/hub.png"], lines=[
        LANDING, app(r"map tap spawn-300 at \(\d+, \d+\) at frame \d+"),
        exact("EntityInteraction spawn-300 EncounterSpawnProto band FAR available true"),
        exact("villain overview spawn-300 opened"), app(r"map tap btn_go at \(\d+, \d+\) at frame \d+"),
        exact("map notice: MOVE_CLOSER"), app(r"map tap btn_close at \(\d+, \d+\) at frame \d+"),
        exact("villain overview spawn-300 closed"), MAP_READY],
        present=[exact("villain overview spawn-300: cost 25, affordable true, go disabled")],
        absent=[app(r"villain overview spawn-300: .*(affordable false|go enabled)"), app(r"encounter .*started")],
        counts=[(exact("villain overview spawn-300 opened"), 1), (exact("villain overview spawn-300 closed"), 1)],
        last=MAP_READY, pictures=[("hub.png", 1080, 2340)],
        pixels=[("hub.png", 80, 336, Near((42, 53, 80))), ("hub.png", 150, 605, Near((42, 98, 212)))])]),
    # The quest giver 35 m away (near): the encounter manager hands it to the quest giver screen, which offers the
    # fixture quest with its accept enabled (the picture shows the offer over the map); the scripted accept sends
    # ADD_QUEST, which the fake server grants.
    Case("tap-map-entity-quest-giver", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "giver-35",
                                             "--screenshot", "{case}/offer.png", "--screenshot-on",
                                             "quest giver giver-35: FixtureQuest offered"], lines=[
        LANDING, app(r"map tap giver-35 at \(\d+, \d+\) at frame \d+"),
        exact("quest giver giver-35: FixtureQuest offered, accept enabled"), exact("activity road: qg_btn_accept pressed"),
        exact("fake game: ADD_QUEST giver-35 -> SUCCESS"), exact("quest giver giver-35: ADD_QUEST -> SUCCESS"), MAP_READY],
        counts=[(app(r"quest giver giver-35: .* offered, .*"), 1)],
        errors=LOOK_FIXTURE_ERRORS, pictures=[("offer.png", 1080, 2340)])]),
    # The heroic choice 38 m away: its overview with the three options (free, one the player can pay, one it cannot;
    # the picture, on the larger phone, shows the overview over the map);
    # the scripted go plays the choice cinematic "cine_HeroicChoice", which holds at its choice with the options' screen
    # (the second picture: the header, the three option rows with their cost boxes, the third veiled as unaffordable);
    # the road taps option 1 there and the fake server resolves it, debiting its cost and granting its box.
    Case("tap-map-entity-heroic-choice", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "choice-38",
                                              "--cinematic-choice", "1", "--screen", size, "--screenshot",
                                              f"{{case}}/{picture}", "--screenshot-on", on], lines=[
        LANDING, app(r"map tap choice-38 at \(\d+, \d+\) at frame \d+"),
        app(r"heroic choice choice-38: overview, 3 options, likes \d+"), exact("heroic choice choice-38: option 0 free"),
        exact("heroic choice choice-38: option 1 affordable"), exact("heroic choice choice-38: option 2 unaffordable"),
        exact("activity road: hc_btn_go pressed"), exact("cinematic cine_HeroicChoice: start Cutscene"),
        exact("activity road: option 1 pressed"), app(r"cinematic cine_HeroicChoice: end Cutscene after \d+ frames.*"),
        exact("fake game: RESOLVE_HEROIC_ENCOUNTER choice-38 -> SUCCESS"),
        exact("heroic choice choice-38: option 1 -> SUCCESS, 1 reward boxes"), exact("rewards: Fixture potion x3"),
        MAP_READY],
        counts=[(app(r"fake game: RESOLVE_HEROIC_ENCOUNTER .*"), 1)],
        absent=[app(r"E \[cinematic\.helper\] .*")],
        errors=LOOK_FIXTURE_ERRORS, pictures=[(picture, int(size.split("x")[0]), int(size.split("x")[1]))])
        for size, picture, on in (("1440x2560", "overview.png", "heroic choice choice-38: option 2"),
                                  ("1080x2340", "choice.png", "activity road: option 1 pressed"))]),
    # The rift rescue 35 m away: the tap starts the run (the near band is the player's confirmation), the scripted
    # player fires four shots of the built-in shot at the target, beside it, at it and at it again; the second misses
    # (stability 1 - 1/3), the fourth takes the monster's last health and the run ends with two stars, resolved by the
    # fake server with its reward box. The same run twice gives the same lines; the picture shows the heads-up
    # display after the miss.
    Case("rift-rescue", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "rift-35", "--rift-shots",
             "hit,miss,hit,hit"] + picture, lines=[
            LANDING, app(r"map tap rift-35 at \(\d+, \d+\) at frame \d+"),
            app(r"rift rescue rift-35: RescueWardens, rarity Common, CR \d+, shots \[RRSC_default_shot, Spread\]"),
            exact("rift rescue state Initialize"), exact("rift rescue state Loading"),
            exact("rift rescue state LoadScenes"), exact("rift rescue state Running"),
            app(r"rift rescue shot 1 \S+: PLAYER_SHOT -> SUCCESS"), exact("rift rescue volley 1: hit, health 2/3"),
            app(r"rift rescue shot 2 \S+: PLAYER_SHOT -> SUCCESS"),
            exact("rift rescue volley 2: miss, stability 0.667"),
            app(r"rift rescue shot 3 \S+: PLAYER_SHOT -> SUCCESS"), exact("rift rescue volley 3: hit, health 1/3"),
            app(r"rift rescue shot 4 \S+: PLAYER_SHOT -> SUCCESS"), exact("rift rescue volley 4: hit, health 0/3"),
            exact("rift rescue complete: 2 stars"),
            exact("fake game: RESOLVE_RIFTRESCUE RescueWardens -> SUCCESS"),
            exact("resolve rift rescue RescueWardens: result 2 -> SUCCESS SUCCESSLEVEL_STANDARD, 1 reward boxes"),
            exact("rewards: Credits x15"), exact("rift rescue state GiveRewards"), exact("rift rescue state Idle"),
            MAP_READY],
            counts=[(app(r"rift rescue shot \d+ .*"), 4), (app(r"fake game: PLAYER_SHOT .* -> SUCCESS"), 4)],
            absent=[app(r"rift rescue state Cancelled"), app(r"rift rescue volley \d+: neutral")],
            last=MAP_READY, errors=LOOK_FIXTURE_ERRORS, pictures=shots)
        for picture, shots in (
            (["--screen", "1080x2340", "--screenshot", "{case}/hud.png", "--screenshot-on",
              "rift rescue volley 2: miss, stability 0.667"], [("hud.png", 1080, 2340)]),
            (["--screen", "1440x2560", "--screenshot", "{case}/hud-large.png", "--screenshot-on",
              "rift rescue volley 2: miss, stability 0.667"], [("hud-large.png", 1440, 2560)]))]),
    # The same run picking its shots through the shot list: the shots button opens the list, which stands one frame
    # with its line (the picture: both entries with the shot's icon, the plain shot highlighted as the selected one),
    # then the entry is pressed; the spread shot fires first, the plain shot after it. A shot the list does not hold
    # fails the step, and no shot follows it (a case of its own: a spawn's rift rescue is resolved once).
    Case("rift-rescue-shot-list", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "rift-35", "--rift-shots",
             "hit:Spread,miss:RRSC_default_shot,hit,hit", "--screenshot", "{case}/shots.png", "--screenshot-on",
             "rift rescue shot list"], lines=[
            LANDING, exact("rift rescue state Running"),
            exact("rift rescue shot list: 2 entries [RRSC_default_shot, Spread], pressing Spread"),
            exact("rift rescue shot 1 Spread: PLAYER_SHOT -> SUCCESS"), exact("rift rescue volley 1: hit, health 2/3"),
            exact("rift rescue shot list: 2 entries [RRSC_default_shot, Spread], pressing RRSC_default_shot"),
            exact("rift rescue shot 2 RRSC_default_shot: PLAYER_SHOT -> SUCCESS"),
            exact("rift rescue volley 2: miss, stability 0.667"), exact("rift rescue volley 4: hit, health 0/3"),
            exact("rift rescue complete: 2 stars"), exact("rift rescue state Idle"), MAP_READY],
            counts=[(app(r"rift rescue shot \d+ .*"), 4), (app(r"rift rescue shot list: .*"), 2)],
            absent=[app(r"rift rescue volley \d+: neutral")],
            last=MAP_READY, errors=LOOK_FIXTURE_ERRORS, pictures=[("shots.png", 1080, 2340)],
            pixels=[("shots.png", 152, 749, Near((124, 77, 255), 6)), ("shots.png", 152, 525, Near((124, 77, 255), 6)),
                    ("shots.png", 600, 749, Near((57, 73, 171), 6))])]),
    Case("rift-rescue-shot-unlisted", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "rift-35", "--rift-shots",
             "hit,hit:Nowhere,hit"], status=1, lines=[
            exact("rift rescue volley 1: hit, health 2/3"),
            exact("rift rescue shot list: 2 entries [RRSC_default_shot, Spread], pressing Nowhere")],
            counts=[(app(r"rift rescue shot \d+ .*"), 1)],
            last=step_failed("rift rescue", "the shot list has no entry Nowhere to press"))]),
    # The rift rescue 150 m away tapped first: the move-closer notice, and the run that tap started is declined and
    # cancelled instead of waiting in Loading; the rift rescue 35 m away tapped next starts its own run, which loads
    # its scenes and runs.
    Case("rift-rescue-far-then-near", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity",
                                            "rift-150,rift-35", "--play-seconds", "15"], lines=[
        LANDING, app(r"map tap rift-150 at \(\d+, \d+\) at frame \d+"), exact("map notice: MOVE_CLOSER"),
        exact("encounter rift-150: RefRrRiftRescue started"),
        app(r"rift rescue rift-150: RescueWardens, rarity Rare, CR \d+, shots \[RRSC_default_shot, Spread\]"),
        exact("rift rescue state Initialize"), exact("rift rescue state Loading"), exact("rift rescue state Cancelled"),
        exact("rift rescue state Idle"), app(r"map tap rift-35 at \(\d+, \d+\) at frame \d+"),
        exact("encounter rift-35: RefRrRiftRescue started"),
        app(r"rift rescue rift-35: RescueWardens, rarity Common, CR \d+, shots \[RRSC_default_shot, Spread\]"),
        exact("rift rescue state Initialize"), exact("rift rescue state Loading"), exact("rift rescue state LoadScenes"),
        exact("rift rescue state Running"), exact("rift rescue hud: stability 100%"), MAP_READY],
        counts=[(app(r"rift rescue state Cancelled"), 1), (app(r"rift rescue state Running"), 1)],
        absent=[app(r"W \[ui\.map_screen_controller\] Another interaction is active.*")],
        last=MAP_READY, errors=LOOK_FIXTURE_ERRORS)]),
    # The heroic choice's resolve refused by script, then failing in transport: the screen leaves the encounter with
    # no reward, and the fake server's line says what it answered.
    Case("tap-map-entity-heroic-choice-refused", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "choice-38", "--cinematic-choice", "0",
             "--scenario", scenario], lines=[
            LANDING, exact("activity road: option 0 pressed"),
            exact(f"fake game: RESOLVE_HEROIC_ENCOUNTER choice-38 -> {answer}"),
            exact("heroic choice choice-38: option 0 -> FAILED, 0 reward boxes"), MAP_READY],
            absent=[app(r"heroic choice choice-38: option \d+ -> SUCCESS.*"), app(r"rewards: .*")],
            errors=LOOK_FIXTURE_ERRORS + [r"E \[ui\.heroic_choice_controller\] Heroic Encounter choice-38 resolve failed",
                                          r"E \[manager\.heroic_choice\] .*"])
        for scenario, answer in (("heroic-choice-refused", "ERR"), ("heroic-choice-down", "transport failure"))]),
    # The heroic choice's cinematic over slow content: its cutscene loads 60 frames late, and the map's loading spinner
    # covers the map from the request until the cinematic starts (the picture, 20 frames into the load, shows its
    # panel); the choice then plays and resolves as on the plain road.
    Case("tap-map-entity-heroic-choice-slow-cinematic", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "choice-38", "--cinematic-choice", "1",
             "--scenario", "slow-cinematic", "--screen", "1080x2340", "--screenshot", "{case}/spinner.png",
             "--screenshot-on", "cinematic requested", "--screenshot-after", "20"], lines=[
            LANDING, exact("activity road: hc_btn_go pressed"),
            exact("cinematic requested: its cutscene loads 60 frames late"),
            exact("cinematic cine_HeroicChoice: start Cutscene"), exact("activity road: option 1 pressed"),
            exact("heroic choice choice-38: option 1 -> SUCCESS, 1 reward boxes"), MAP_READY],
            counts=[(app(r"cinematic requested: .*"), 1)],
            absent=[app(r"E \[cinematic\.helper\] .*")],
            errors=LOOK_FIXTURE_ERRORS, pictures=[("spinner.png", 1080, 2340)],
            pixels=[("spinner.png", 150, 1240, Near((30, 39, 56)))])]),
    # The faction base 50 m away through the map screen: its landing screen opens on the POI's live object and shows
    # its health; the scripted supply drop is answered SUCCESS and the cooldown starts. Once the screen is up the
    # server pushes a room defeated, a health update dated two minutes ahead of the device's clock (the health shown
    # stays the pushed one, never below 0) and an object update; a second after the answer and the pushes the screen
    # closes. The landing screen asks for the POI's object again at most once per object and 2 s: no storm of
    # subscriptions over the 20 s played.
    Case("faction-base-supply-drop", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "base-50",
                                           "--supply-drop", "--scenario", "base-clock-skew", "--play-seconds", "20"],
                                          lines=[
        LANDING, app(r"map tap base-50 at \(\d+, \d+\) at frame \d+"),
        app(r"faction base base-50: health \d+/1000, supply drop ready"),
        exact("faction base pushes for base-50, health dated 2 minutes ahead"),
        app(r"map tap faction_interact_btn at \(\d+, \d+\) at frame \d+"), exact("supply drop base-50 -> SUCCESS"),
        app(r"faction base base-50: health \d+/1000, supply drop cooldown \d+:\d\d"),
        exact("room attacking/1 defeated"), app(r"faction base base-50: health 900/1000, supply drop cooldown \d+:\d\d"),
        app(r"play seconds: 20 s after the landing at frame \d+"),
        # The deferred cycle of both POIs and the immediate subscription of the tap, with a re-subscription at most
        # every 2 s: fewer than a hundred in the run's 30-odd seconds, where one a frame would be near a thousand.
        app(r"poi subscriptions: \d{1,2} sent for 2 POIs in .*")],
        # The screen left open to the end keeps the last health it showed as the game stops.
        absent=[app(r"faction base base-50: health -"), app(r"faction base base-50: health \d+/0,.*"),
                app(r"supply drop base-50 -> (?!SUCCESS).*")],
        errors=BASE_FIXTURE_ERRORS,
        counts=[(exact("supply drop base-50 -> SUCCESS"), 1)])]),
    # The construction site 450 m away: the landing screen opens and the construction panel shows the site's level
    # and progress (150 contributed at level 2: 50 of 200); the script picks the first item of Wardens' list, sets
    # the slider to 5 and contributes; the answer is POI_ATTACK_SUCCESS and the pushed object moves the progress on.
    # The picture shows the panel over the landing screen.
    Case("construction-site-contribute", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity",
                                               "site-450", "--contribute", "5"], lines=[
        LANDING, app(r"map tap site-450 at \(\d+, \d+\) at frame \d+"),
        exact("construction site-450: level 2, progress 50/200"),
        app(r"map tap item_select_button at \(\d+, \d+\) at frame \d+"),
        app(r"map tap btn_select at \(\d+, \d+\) at frame \d+"), app(r"map tap contribute_slider to 5 at frame \d+"),
        app(r"map tap contribute at \(\d+, \d+\) at frame \d+"),
        exact("construction site-450: level 2, progress 55/200"),
        app(r"contribute .+ x5 -> POI_ATTACK_SUCCESS"), app(r"map tap site_back_button at \(\d+, \d+\) at frame \d+"),
        MAP_READY],
        errors=SITE_FIXTURE_ERRORS,
        last=MAP_READY)]),
    # A room fight of base-50: the attacking room panel's first room starts its fight with the faction-base game
    # mode; the server answers each report of the fight (the join, the attacks, the end) with POI_ATTACK_SUCCESS, the
    # fight is played from seed 25 and reported, and the encounter ends.
    Case("faction-base-room-fight", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "base-50",
                                          "--faction-rooms", "attacking", "--room-fight"], lines=[
        LANDING, exact("faction rooms attacking shown"), exact("encounter base-50-defending: RefEncoCombat started"),
        exact("combat CCOD_FactionBase: prepared, CR level 0, team B 3 waves"),
        exact("start combat base-50-defending -> SUCCESS"),
        exact("faction base base-50 room 0: POI_FB_JOIN -> POI_ATTACK_SUCCESS"),
        # The room's last report goes when the fight is decided, before the runner's finish.
        app(r"faction base base-50 room 0: POI_FB_(ROOM_DEFEATED|DISCONNECT) -> POI_ATTACK_SUCCESS"),
        app(r"combat CCOD_FactionBase: seed 25, \d+ core events in \d+ frames, winner team [AB]"),
        app(r"resolve combat base-50-defending: (STANDARD|FAILURE), characters \[Mirel, Vexa\], damage \d+/\d+ -> SUCCESS, "
            r"2 reward boxes"),
        app(r"encounter base-50-defending resolved (win|loss)"), MAP_READY],
        counts=[(exact("faction base base-50 room 0: POI_FB_JOIN -> POI_ATTACK_SUCCESS"), 1)],
        absent=[app(r"faction base .* -> (?!POI_ATTACK_SUCCESS$).*")],
        # The base's enemies have no models in the app's content: they fight unseen.
        errors=BASE_FIXTURE_ERRORS + [
            r"E \[core\.asset_list\] Could not find asset (for asset address|name for Asset key:) ent_(Thug|Bruiser)",
            r"E \[combat\.character\] (Thug|Bruiser) of actor \d+ fights without visuals: ent_(Thug|Bruiser) has no "
            r"model assembler",
            r"E \[combat\.visuals\] (Attacker|Defender) prop interaction context (could|fould) not be found for "
            r"(Thug|Bruiser)"])]),
    # The start refused by the server: the prepared fight is dropped, nothing is played, and the encounter ends
    # unfought (no loss) for its starter, so the map shows its spawns again.
    Case("start-combat-refused", [Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "nearest",
                                       "--scenario", "start-combat-refused"], lines=[
        LANDING, exact("villain overview spawn-30 opened"), *ENCOUNTER_ROAD[:2], exact("start combat spawn-30 -> ERR"),
        exact("encounter spawn-30 ended unfought"), MAP_READY],
        absent=[app(r"combat CCOD_Street: seed .*"), app(r"resolve combat .*")],
        errors=[r"E \[manager\.encounter\] Failed to start combat encounter due to unsuccessful response status: ERR"],
        last=MAP_READY)]),
    # The same start from nowhere: the encounter's starter hears the refusal, so its step fails with the reason.
    Case("encounter-start-refused", [Run(["--login", "guest", "--encounter", "spawn-30", "--scenario",
                                          "start-combat-refused"], status=1,
        lines=[exact("encounter spawn-30: RefEncoCombat started"), exact("start combat spawn-30 -> ERR"), MAP_READY],
        absent=[app(r"resolve combat .*")],
        last=step_failed("encounter", re.escape("encounter spawn-30 refused: Failed to start combat encounter due to "
                                                "unsuccessful response status: ERR")))]),
    # An instant combat started from nowhere once landed: no character select, the fight played and reported.
    Case("encounter-instant", [Run(["--login", "guest", "--encounter", "instant-street"], lines=[
        LANDING, exact("encounter instant-street: RefCcodInstantCombat started"),
        exact("combat CCOD_Street: prepared, CR level 0, team B 2 waves"),
        exact("start combat instant-street -> SUCCESS"),
        app(r"combat CCOD_Street: seed 25, \d+ core events in \d+ frames, winner team A"),
        app(r"resolve combat instant-street: STANDARD, characters \[\], damage \d+/\d+ -> SUCCESS, 2 reward boxes"),
        exact("encounter instant-street resolved win"), MAP_READY], last=MAP_READY)]),
    # The campaign: its summary, the intro cinematic node played and recorded by the fake server, the summary again
    # with the street fight as the active mission; then the whole story, its fights, task and reward claimed.
    # The onboarding queue of a new player offered "EN_onboarding": its four steps in order with the taps of the road
    # (the two dialogue lines' next button, the lifted missions button), the intro's activation, the resolve, and
    # after the second login no queue any more (the server recorded the queue's entitlement).
    Case("onboarding", [Run(
        ["--login", "guest", "--onboarding", "--scenario", "logout"],
        lines=[exact("login guest_login_token -> Authorized"),
               exact("FindAndRunFirstExperience: queue Onboarding started"),
               exact("experience Onboarding step 0 RefTutoTutorial: started"),
               exact('tutorial Welcome: line 1 "Vexa"'), exact('tutorial Welcome: line 2 "Torrin"'),
               exact("tutorial Welcome: COMPLETE_TUTORIAL -> SUCCESS"),
               exact("experience Onboarding step 0 RefTutoTutorial: finished"),
               exact("experience Onboarding step 1 CampaignData: started"),
               exact("campaign mission Story 0.0.0 intro: ACTIVATE_CAMPAIGN_MISSION -> SUCCESS"),
               exact("experience Onboarding step 1 CampaignData: finished"),
               exact("experience Onboarding step 2 RefTutoTutorial: started"),
               app(r"tutorial Missions: target Hub_Controller\.hub_missions_btn lifted at screen \(\d+, \d+\), "
                   r"arrow ARROW_\w+"),
               exact("tutorial Missions: COMPLETE_TUTORIAL -> SUCCESS"),
               exact("experience Onboarding step 2 RefTutoTutorial: finished"),
               exact("experience Onboarding step 3 ScreenTransition: started"),
               exact("experience Onboarding step 3 ScreenTransition: finished"),
               exact("experience Onboarding: RESOLVE_PLAYER_EXPERIENCE_QUEUE -> SUCCESS"),
               exact("EvtPlayerLogout"), LANDING, MAP_READY],
        counts=[(app(r"FindAndRunFirstExperience: .*"), 2), (app(r"experience Onboarding step \d+ \w+: started"), 4)],
        absent=[app(r"experience Onboarding step \d+ \w+: skipped")], last=MAP_READY)]),
    Case("campaign", [
        Run(["--login", "guest", "--campaign", "Story:1"], lines=[
            LANDING,
            exact("campaign Story: visible true, available true, chapter 0 rows [1, 2, 1], complete 0/6, "
                  "active mission 0.0.0"),
            exact("campaign mission Story 0.0.0 Cinematic: started"),
            exact("fake game: RESOLVE_CAMPAIGN_MISSION Story_Intro -> SUCCESS"),
            exact("campaign mission Story 0.0.0 Cinematic: RESOLVE_CAMPAIGN_MISSION -> SUCCESS"),
            exact("rewards: Story shard x5"),
            exact("campaign Story: visible true, available true, chapter 0 rows [1, 2, 1], complete 1/6, "
                  "active mission 0.1.0")]),
        # The next run goes on from the mission the first left active (the fake keeps the progress): the other five.
        Run(["--login", "guest", "--campaign", "Story:5", "--frames", "6000"], lines=[
            LANDING,
            exact("campaign Story: visible true, available true, chapter 0 rows [1, 2, 1], complete 1/6, "
                  "active mission 0.1.0"),
            exact("campaign mission Story 0.1.0 Encounter: started"),
            exact("start combat instant-street -> SUCCESS"),
            exact("campaign mission Story 0.2.0 Task: RESOLVE_CAMPAIGN_MISSION -> SUCCESS"),
            exact("rewards: Story shard x10"),
            exact("campaign mission Story 0.3.0 Encounter: started"),
            exact("fake game: RESOLVE_CAMPAIGN_MISSION Story_Gift -> SUCCESS"),
            exact("campaign mission Story 1.1.0 Cinematic: RESOLVE_CAMPAIGN_MISSION -> SUCCESS"),
            exact("campaign Story: visible true, available true, chapter 0 rows [1, 2, 1], complete 6/6, "
                  "active mission none")]),
    ]),
    bad_command_line("campaign-count", ["--login", "guest", "--campaign", "Story:x"],
                     r"--campaign needs a mission count of 0 to 20 after ':', not 'Story:x'"),
    # A campaign the templates do not hold has no mission to play: the step fails.
    Case("campaign-unknown", [Run(["--login", "guest", "--campaign", "Other:1"], status=1, lines=[
        LANDING, exact("campaign Other: visible false, available false, chapter 0 rows [], complete 0/0, "
                       "active mission none"),
        step_failed("campaign", "campaign Other has no mission to play at difficulty 0")])]),
    # The screens left open for their pictures: the landing screen of base-50 with its attacking room panel over it
    # (the rooms of the defending floor), and the construction panel of site-450 over its landing screen.
    Case("faction-base-pictures", [
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "base-50", "--faction-rooms", "attacking",
             "--screenshot", "{case}/rooms.png"], lines=[
            LANDING, app(r"faction base base-50: health \d+/1000, supply drop ready"),
            exact("faction rooms attacking shown"), MAP_READY],
            absent=[app(r"faction base base-50: health \d+/0,.*")],
            errors=BASE_FIXTURE_ERRORS,
            pictures=[("rooms.png", 1080, 2340)]),
        Run(["--login", "guest", "--map-view", "top", "--tap-map-entity", "site-450", "--screen", "1440x2560",
             "--screenshot", "{case}/site.png"], lines=[
            LANDING, exact("construction site-450: level 2, progress 50/200"), MAP_READY],
            errors=SITE_FIXTURE_ERRORS,
            pictures=[("site.png", 1440, 2560)])]),
    # The map's move into an incident once every entity's visuals have settled: each kind's line as it loads, then
    # the transition cinematic's preload, wait and finish, and the map cameras back.
    Case("map-transition", [Run(["--login", "guest", "--map-transition"], lines=[
        LANDING, exact("map entity spawn-30 kind CombatEncounterMapEntity difficulty EASY level 1"),
        exact("map entity base-50 kind PoiMapEntity"), exact("map entity giver-90 kind QuestGiverMapEntity"),
        exact("map entity rift-150 kind RiftRescueMapEntity"), exact("map entity choice-180 kind HeroicChoiceMapEntity"),
        exact("map entity debug-200 kind MapDebugSpawnPoint"),
        app(r"transition: start into incident inc_map_transition with Vexa at frame \d+"),
        exact("transition: preloaded"), exact("transition: running"), exact("transition: finished"),
        exact("map cameras on"), MAP_READY], last=MAP_READY)]),
    # The overview's three panels opened in turn before go, each as its button opens it, then the same go.
    Case("incident-panels", [Run(["--login", "guest", "--incident", "inc-40", "--incident-panels"], lines=[
        app(r"incident road: overview shown, 1 cards, 1 heroes in the grid, 1 consumables, 3 rewards"),
        exact("incident road: hero grid shown"), exact("incident road: consumables shown"),
        exact("incident road: rewards shown"), exact("incident inc-40: go with Torrin, consumables 0"),
        exact("incident state Idle")],
        counts=[(app(r"incident road: overview shown, .*"), 1)], errors=LOOK_FIXTURE_ERRORS)]),
    # The fixture incident inc-40 handed to the incident manager as a tap would: the overview (its picture on both
    # phones) with the hero of might Torrin on the leading card, go into the map's transition, the loads, the
    # cutscene with its ring match tapped on the beat (three Excellent rings: 300 points, 3 stars), the resolve with
    # its reward box shown by the map, and the runner back in Idle once the rewards are closed.
    Case("incident", [Run(["--login", "guest", "--incident", "inc-40", "--ring-taps", "exact", "--screen", size,
                           "--screenshot", "{case}/overview.png", "--screenshot-on", "incident road: overview shown"],
                          lines=[
        LANDING, exact("incident state IncidentOverview"),
        exact("incident inc-40: selected, skill CST_MIGHT, goal 40, heroes [Torrin]"),
        app(r"incident road: overview shown, 1 cards, 1 heroes in the grid, 1 consumables, 3 rewards"),
        exact("incident inc-40: go with Torrin, consumables 0"), exact("incident state PrepareIncident"),
        exact("incident state AnimateResults"),
        exact("ring match RM_Fixture: ring 1 Excellent +100, total 100"),
        exact("ring match RM_Fixture: ring 2 Excellent +100, total 200"),
        exact("ring match RM_Fixture: ring 3 Excellent +100, total 300"), exact("incident inc-40: points 300, stars 3"),
        exact("incident state ServerResolve"), exact("fake game: RESOLVE_INCIDENT inc-40 -> SUCCESS"),
        exact("resolve incident inc-40: hero Torrin, stars 3 -> SUCCESS, 1 reward boxes"),
        exact("rewards: Credits x50"), exact("incident state GiveRewards"), exact("rewards SIMPLE shown: 1 rows"),
        exact("incident state Idle"),
        MAP_READY],
        counts=[(app(r"fake game: RESOLVE_INCIDENT .*"), 1)],
        errors=LOOK_FIXTURE_ERRORS, pictures=[("overview.png", int(size.split("x")[0]), int(size.split("x")[1]))],
        # The middle of the skill's icon beside "MIGHT": the pale centre of the might icon, not the missing picture.
        pixels=[("overview.png", *INCIDENT_SKILL_ICON_MIDDLE[size], Near((191, 255, 255), 12))])
        for size in ("1080x2340", "1440x2560")]),
    # The same incident with no tap: every ring is missed, 0 points, 1 star.
    Case("incident-no-taps", [Run(["--login", "guest", "--incident", "inc-40", "--ring-taps", "none"], lines=[
        LANDING, exact("incident inc-40: go with Torrin, consumables 0"), exact("incident inc-40: points 0, stars 1"),
        exact("resolve incident inc-40: hero Torrin, stars 1 -> SUCCESS, 1 reward boxes"),
        exact("incident state Idle"), MAP_READY], errors=LOOK_FIXTURE_ERRORS)]),
    # A cinematic the content does not hold ends without starting: the step fails.
    Case("cinematic-unknown", [Run(["--login", "guest", "--cinematic", "cine_Nope"], status=1,
        lines=[r"E \[cinematic\.helper\] The cinematic cine_Nope did not load", MAP_READY],
        absent=[app(r"cinematic cine_Nope: start .*")],
        last=step_failed("cinematic", "the cinematic cine_Nope did not load"))]),
    Case("cinematic", [Run(["--login", "guest", "--cinematic", "cine_Fixture", "--cutscene-log"], lines=[
        LANDING, exact("cinematic cine_Fixture: start Cutscene"),
        app(r"cutscene cine_Fixture: Hero\.PlayAnimationAction Done at frame 6\d\.\d"),
        app(r"cutscene cine_Fixture: segment 1 after \d+ frames"),
        app(r"cinematic cine_Fixture: end Cutscene after \d+ frames, time scale 1\.00")])]),
    # The stage fixture: the camera on, its panel with a 30-pixel border from frame 30, the hero's walk, the light's
    # ramp, the particles and the whoosh; the picture is taken at the end of the frame that printed the panel, and
    # shows the white border band there around the scene.
    Case("cinematic-stage", [Run(
        ["--login", "guest", "--cinematic", "cine_Stage", "--cutscene-log", "--sound-log", "--screenshot",
         "{case}/stage.png", "--screenshot-on", "cutscene cine_Stage: panel"],
        lines=[LANDING, exact("cinematic cine_Stage: start Cutscene"), exact("cutscene cine_Stage: camera Cam_Main on"),
               app(STAGE_PANEL), r"screenshot .*stage\.png 1080x2340 frame \d+",
               app(r"cinematic cine_Stage: end Cutscene after \d+ frames, time scale 1\.00")],
        present=[app(r"cutscene cine_Stage: Hero\.SimpleSplineAction Done at frame \d+\.\d"),
                 app(r"sound \d+\.\d\ds: start Play_C_SFX_Whoosh .*")],
        pictures=[("stage.png", 1080, 2340)],
        line_pixels=[(app(STAGE_PANEL), panel_border_spots("stage.png"))])]),
    # The portal fixture: the hero's glide into the portal (5 units at 3 a second), the wait for the tap on the
    # portal's tap element (the scripted tap 20 frames after the element is made), the light's ramp after it, and
    # the end.
    Case("cinematic-portal", [Run(
        ["--login", "guest", "--cinematic", "cine_Portal", "--cinematic-taps", "--cutscene-log"],
        lines=[LANDING, exact("cinematic cine_Portal: start Cutscene"),
               exact("cutscene cine_Portal: Hero.IntroCinematicPortalAction Done at frame 50.0"),
               exact("cutscene cine_Portal: Hero.IntroCineOpenPortalAction Running at frame 50.0"),
               exact("cutscene cine_Portal: Hero.IntroCineOpenPortalAction Done at frame 70.0"),
               exact("cutscene cine_Portal: Glow.LightColorAction Done at frame 85.0"),
               exact("cinematic cine_Portal: end Cutscene after 85 frames, time scale 1.00")])]),
    # The dialogue fixture driven by scripted taps and the second option: the opening hold on the cutscene's own
    # tap-to-continue prompt, three lines (the third in the flat box, its scene box out of the camera's view), each
    # with its prompt, the choice panel, the pick sending the playback to segment 3, the
    # report of the pick to the fake server, and the end. The first picture is taken when the first box shows (the
    # scene's box, its panel at the printed centre); the second when the third line shows in the flat box, whose
    # panel is read at the middle of its lower half.
    Case("cinematic-dialogue", [Run(
        ["--login", "guest", "--cinematic", "cine_Dialogue", "--cinematic-taps", "--cinematic-choice", "1",
         "--screenshot", "{case}/dialogue.png", "--screenshot-on", "dialogue cine_Dialogue: box"],
        lines=[LANDING, exact("cinematic cine_Dialogue: start Cutscene"), exact(CINEMATIC_PROMPT),
               exact('dialogue cine_Dialogue: "Mirel": "The gate holds for now, but the wards are failing."'),
               exact("dialogue cine_Dialogue: box at screen (540, 1170)"),
               r"screenshot .*dialogue\.png 1080x2340 frame \d+",
               exact('dialogue cine_Dialogue: "Torrin": "Then we choose: raid the vault or save the watchers."'),
               exact('dialogue cine_Dialogue: "Mirel": "Whatever you pick, I will follow you."'),
               exact("choices cine_Dialogue: [Raid the vault, Save the watchers]"),
               exact("choice cine_Dialogue: Decide.Crucial -> segment 3"),
               exact('dialogue cine_Dialogue: "Torrin": "The watchers will remember who came for them."'),
               exact("cine complete cine_Dialogue [Decide.Crucial] -> SUCCESS"),
               app(r"cinematic cine_Dialogue: end Cutscene after \d+ frames, time scale 1\.00")],
        counts=[(app(r'dialogue cine_Dialogue: ".*'), 4), (app(r"dialogue cine_Dialogue: box at .*"), 1),
                (exact(CINEMATIC_PROMPT), 5)],
        pictures=[("dialogue.png", 1080, 2340)], pixels=[("dialogue.png", 540, 1170, Near((245, 238, 220)))]),
        Run(["--login", "guest", "--cinematic", "cine_Dialogue", "--cinematic-taps", "--cinematic-choice", "1",
             "--screenshot", "{case}/flat.png", "--screenshot-on", 'dialogue cine_Dialogue: "Mirel": "Whatever'],
            lines=[LANDING, exact('dialogue cine_Dialogue: "Mirel": "Whatever you pick, I will follow you."'),
                   r"screenshot .*flat\.png 1080x2340 frame \d+",
                   exact("choice cine_Dialogue: Decide.Crucial -> segment 3")],
            pictures=[("flat.png", 1080, 2340)], pixels=[("flat.png", 540, 380, Near((245, 238, 220)))]),
        # The first option's branch: its line in an on-screen box of the dialogue canvas (over the lower third),
        # waiting on the cutscene's own prompt, then cleared; the picture's point is on the box's panel.
        Run(["--login", "guest", "--cinematic", "cine_Dialogue", "--cinematic-taps", "--cinematic-choice", "0",
             "--screenshot", "{case}/overlay.png", "--screenshot-on", 'dialogue cine_Dialogue: "Mirel": "The vault'],
            lines=[LANDING, exact("choice cine_Dialogue: Decide.Reward -> segment 2"), exact(CINEMATIC_PROMPT),
                   exact('dialogue cine_Dialogue: "Mirel": "The vault it is. Take what you can carry."'),
                   r"screenshot .*overlay\.png 1080x2340 frame \d+",
                   exact("cine complete cine_Dialogue [Decide.Reward] -> SUCCESS")],
            pictures=[("overlay.png", 1080, 2340)], pixels=[("overlay.png", 880, 600, Near((245, 238, 220)))])]),
    # The talking-head fixture tapped on line by line: four lines alternating between the speakers and sides. The
    # picture is taken while the second line shows, 17 frames after it began (its box faded in); the point is on the
    # box's panel.
    Case("cinematic-thc", [Run(["--login", "guest", "--cinematic", "thc_Fixture", "--cinematic-taps", "--screenshot",
                                "{case}/thc.png", "--screenshot-on", "thc thc_Fixture: line 1",
                                "--screenshot-after", "17"], lines=[
        LANDING, exact("cinematic thc_Fixture: start THC"), exact("thc thc_Fixture: line 0 Mirel left"),
        exact("thc thc_Fixture: line 1 Torrin right"), r"screenshot .*thc\.png 1080x2340 frame \d+",
        exact("thc thc_Fixture: line 2 Mirel left"), exact("thc thc_Fixture: line 3 Torrin right")],
        counts=[(app(r"thc thc_Fixture: line .*"), 4), (exact(CINEMATIC_PROMPT), 4)],
        pictures=[("thc.png", 1080, 2340)], pixels=[("thc.png", 100, 1620, Near((245, 238, 220)))])]),
    # Both fixtures queued as interruptions: the talking head plays directly (its start announced twice, its end
    # once), the cutscene by its address (start and end twice each); the interruption's lines enclose the playback.
    Case("cinematic-interruption", [
        Run(["--login", "guest", "--cinematic", "thc_Fixture", "--cinematic-taps", "--as-interruption"], lines=[
            LANDING, exact("interruption thc_Fixture: begin"), exact("cinematic thc_Fixture: start THC"),
            exact("thc thc_Fixture: line 0 Mirel left"), exact("thc thc_Fixture: line 3 Torrin right"),
            app(r"cinematic thc_Fixture: end THC after \d+ frames, time scale 1\.00"),
            exact("interruption thc_Fixture: complete")],
            counts=[(exact("cinematic thc_Fixture: start THC"), 2), (app(r"cinematic thc_Fixture: end .*"), 1)]),
        Run(["--login", "guest", "--cinematic", "cine_Dialogue", "--cinematic-taps", "--cinematic-choice", "0",
             "--as-interruption"], lines=[
            LANDING, exact("interruption cine_Dialogue: begin"), exact("cinematic cine_Dialogue: start Cutscene"),
            exact("choice cine_Dialogue: Decide.Reward -> segment 2"),
            exact("cine complete cine_Dialogue [Decide.Reward] -> SUCCESS"),
            app(r"cinematic cine_Dialogue: end Cutscene after \d+ frames, time scale 1\.00"),
            exact("interruption cine_Dialogue: complete")],
            counts=[(exact("cinematic cine_Dialogue: start Cutscene"), 2),
                    (app(r"cinematic cine_Dialogue: end Cutscene .*"), 2)])]),
    Case("text", [Run(["--login", "none", "--text", "UI.sample.keys|n=3|u=3", "--text", "UI.sample.keys|n=1|u=1",
                       "--text", "UI.sample.pick|d=alpha:beta", "--text", "UI.sample.none", "--text",
                       "UI.sample.broken|n=1"], lines=[
        up("text_manager"), exact("text tables: 29 of 29 standard tables loaded"),
        exact('text UI.sample.keys -> "You hold 3 keys."'), exact('text UI.sample.keys -> "You hold 1 key."'),
        exact('text UI.sample.pick -> "Picked beta."'),
        exact('text UI.sample.none -> unresolved, shows "UI.sample.none"'),
        exact('text UI.sample.broken -> unresolved, shows "UI.sample.broken"')], absent=[app("text table missing: ")],
        errors=[r"E \[manager\.text_manager\] Incomplete token found: Oops \{n1"])]),
    Case("text-culture", [Run(["--login", "none", "--culture", "de-DE", "--text", "UI.sample.keys|n=2,5|u=2,5"],
                              lines=[exact('text UI.sample.keys -> "You hold 2,5 keys."')])]),
    Case("text-sample", [Run(["--login", "guest", "--text-sample", "--screen", "720x1280", "--screenshot",
                              "{case}/text.png"], lines=[
        exact("fonts preloaded: DejaVu Sans, DejaVu Sans Bold"), LANDING,
        exact('text-sample: rider UI.sample.title -> "Text sample"'),
        exact('text-sample: ability CCOA_SampleStrike level 2 -> "Strikes 2 foes for 40% damage."'),
        exact('text-sample: compare CCOEQ_SampleBlade 3/1 -> <style="upgradePos">Attack +12</style>\\nHealth +5'),
        MAP_READY], pictures=[("text.png", 720, 1280)], last=MAP_READY)]),
    Case("back-key", [Run(["--back-key", "20"], lines=[exact("EvtSystemBackPressed at frame 20"), MAP_READY],
                          last=MAP_READY)]),
    Case("support-faq", [Run(["--support-faq"], lines=[
        exact("EvtPlayerLogin"), app(r'helpshift sdk: ShowFAQs \{.*"Logged-in_Main-Menu".*\}'), MAP_READY],
        last=MAP_READY)]),
    Case("delete-ticket", [Run(["--delete-ticket"], lines=[
        app(r"helpshift sdk: ShowFAQs \{.*\}"), exact("delete-account ticket: success true (201)"), MAP_READY],
        last=MAP_READY)]),
    Case("dump-roster", [Run(["--dump", "roster"], lines=[app(
        r"hero \S+: (unlocked|locked), level -?\d+, rank -?\d+, shards -?\d+, next -?\d+, health -?\d+, "
        r"shield -?\d+, attack -?\d+, defense -?\d+"), MAP_READY], last=MAP_READY)]),
    Case("dump-post-fx", [Run(["--dump-post-fx", "64", "32"], lines=[
        exact("post-fx camera 64x32"), app(r"command buffer \S+ on .* at \S+: \d+ commands")])]),
    Case("dev-panels", [Run(["--dev-panels"], lines=[
        LANDING, exact("gui [experiments] button: Download GMTs"),
        exact("gui [object] field: Ruvadi.Engine.SkinnedMeshRenderer"),
        exact("gui [hierarchy] button: DontDestroyOnLoad"),
        exact("gui [Combat Settings] label: Max Character Energy On Start"),
        exact("gui [Combat Settings] label: VILLAIN_SPAWN"),
        exact("gui [playerExperienceQueue] label: No current player experience queue running"),
        exact("gui [comicFilter] label: Filter: [comic filter preview]"),
        exact("gui [comicFilter] label: ShaderOutputDropdown: Final"),
        exact("gui [Briefcases] label: ***To test, give yourself the briefcase 1-4 reward box in the rewards menu***"),
        exact("gui [Briefcases] label: Owned briefcase types: 1"),
        exact("gui [Briefcases] button: Briefcase_Tier_2 Count: 2"), app(r"audio debug window: \d+\.\d Frames"),
        MAP_READY],
        last=MAP_READY)]),
    test_scene("viewer", [exact("TestCharacterViewer: characters None, Sir Knight, Mage; scenes None, Forest, Cave"),
                          exact("EnvironmentViewer: environment 0 none, scene light on")]),
    test_scene("navigation", [exact("TestCharNav: tick 1, entity at (0, 0), moving to (1, 0) in 1 s"),
                              exact("TestCharNav: heading 179.98")]),
    test_scene("cloth", [exact("TestCloth: 10 characters"), exact("TestCloth: character 9 at (2, 0, 1)"),
                         exact("TestCloth: 12 characters"), exact("TestCloth: character 11 at (-1, 0, 2)"),
                         exact("TestCloth: scale 1.2 on 12 of 12 characters, anchors kept on 12, sash at half strength on 12, layers 11 and 12 ignore each other")]),
    test_scene("blendshapes", [app(r"Avatar_BlendshapeTester: active \[Morph\.Nose_Long 100\].*")]),
    test_scene("vfx", [exact("TestVfxSpawner: effects Sparks, Smoke"),
                       exact("TestVfxSpawner: Sparks at (-1, 0, 0), 1 placed"),
                       exact("TestVfxSpawner: Sparks at (-2, 0, 1), 5 placed"),
                       exact("TestVfxSpawner: Smoke at (-1, 0, 1), 6 placed"),
                       exact("TestVfxSpawner: reset, 0 placed, every effect gone")]),
    test_scene("presentation", [exact("AnimatedTransform: 0.1, 0.2, 0.3 below its curve in successive frames"),
                                exact("CharVisibilityController: marker at 0.5, 1 materials, glow 0.5, _TRANSITION_ON on"),
                                exact("CharVisibilityController: marker at 0, 1 materials, glow 0, _TRANSITION_ON off"),
                                exact("UI_Image_Outline_Controller: _ShadowAngle 3, _Distance 1, _DSHADOW_ON on"),
                                exact("ResizeSpriteToScreen: a 1 x 1 sprite on a 1080 x 2340 screen, orthographic size 5, scale (4.62, 10, 1)")]),
    # The engine alone.
    Case("ui-sample", [Run(["--ui-sample"], lines=[
        r"I \[app\.ui_sample\] ui-sample: canvas scale 2\.000 size 540\.0x1170\.0",
        r"I \[app\.ui_sample\] ui-sample: Row 7 rect \(60\.0, 700\.0\)-\(1020\.0, 860\.0\)",
        r"I \[app\.ui_sample\] ui-sample: frame 11 clicked Row 7",
        r"I \[app\.ui_sample\] ui-sample: list position \d\.\d{3}"], absent=[app(r"frame \d+: system ")])]),
    # The tile sample: every tile around the kit's fix built and drawn from above, a pixel a metre; the fix on a
    # street crossing, a courtyard building to its north-west, the park to its north-east and the river south.
    Case("tile-sample", [Run(
        ["--tile-sample", "--screenshot", "{case}/tiles.png"],
        lines=[r"I \[app\.tile_sample\] tile sample: 16/\d+/\d+ area \d+/\d+ building \d+/\d+ road \d+/\d+ ground 1",
               r"I \[app\.tile_sample\] tile sample: \d+ tiles, \d+ vertices, \d+ triangles, 0 dropped features",
               r"screenshot .*/tiles\.png 1080x2340 frame 2"],
        absent=[app(r"frame \d+: system ")], pictures=[("tiles.png", 1080, 2340)],
        pixels=[("tiles.png", 540, 1170, (255, 255, 255)),
                ("tiles.png", 490, 1220, (236, 232, 224)),
                ("tiles.png", 460, 1220, (214, 208, 198)),
                ("tiles.png", 590, 1220, (156, 204, 124)),
                ("tiles.png", 590, 920, (120, 172, 222))])]),
    # The avatar sample: the fake's field vest, cap and training sword on the code-built body, the hair remove asset
    # placing nothing, the torso hidden under the vest, the worn part baked into one atlas; the picture after the
    # bake shows the vest's red at the printed chest point (the renderer is unlit).
    Case("avatar-sample", [Run(
        ["--avatar-sample", "--screenshot", "{case}/avatar.png"],
        lines=[r"I \[app\.avatar_sample\] avatar-sample: part sets AVCO_FieldVest, AVCO_FieldCap, AVCO_TrainingSword "
               r"loaded, 0 fallback, 0 failed",
               r"I \[app\.avatar_sample\] avatar-sample: base body shows 1572 of 1872 triangles",
               r"I \[app\.avatar_sample\] avatar-sample: torso at screen \(540, 1471\)",
               r"I \[app\.avatar_sample\] avatar-sample: baked 1 renderers into 1 atlases, 1 drawn",
               r"screenshot .*/avatar\.png 1080x2340 frame 8"],
        absent=[app(r"frame \d+: system "), r"avatar-sample: the avatar was not built"],
        pictures=[("avatar.png", 1080, 2340)],
        pixels=[("avatar.png", 540, 1471, Near((200, 60, 40), 3)),
                ("avatar.png", 540, 1800, Near((219, 173, 140), 3))]),
        # Before the bake (the loose parts drawn): the same picture at the same points.
        Run(["--avatar-sample", "--screenshot", "{case}/before.png", "--screenshot-frame", "1"],
            lines=[r"screenshot .*/before\.png 1080x2340 frame 1",
                   r"I \[app\.avatar_sample\] avatar-sample: baked 1 renderers into 1 atlases, 1 drawn"],
            pictures=[("before.png", 1080, 2340)],
            pixels=[("before.png", 540, 1471, Near((200, 60, 40), 3)),
                    ("before.png", 540, 1800, Near((219, 173, 140), 3))])]),
    # The cutscene prompts alone: the choice panel's two choices on its last two buttons, the decision banner slid in,
    # the skip button and the tap-to-continue prompt; the picture shows the buttons' blue at both choices, the
    # banner's and the skip button's panels, and the ground where the two hidden buttons would be.
    Case("choices-sample", [Run(
        ["--choices-sample", "--screenshot", "{case}/choices.png"],
        lines=[r'I \[app\] choices-sample: banner "This choice will be remembered\."',
               r"I \[app\] choices-sample: \[Open the gate now, Wait for the others\]",
               r"screenshot .*/choices\.png 1080x2340 frame 30"],
        absent=[app(r"frame \d+: system "), r"dialogue content .*"],
        pictures=[("choices.png", 1080, 2340)],
        pixels=[("choices.png", 120, 482, (42, 98, 212)), ("choices.png", 120, 273, (42, 98, 212)),
                ("choices.png", 120, 1880, (40, 40, 72)), ("choices.png", 770, 2180, (58, 69, 96)),
                ("choices.png", 120, 900, Near((46, 79, 41), 3))]),
        Run(["--choices-sample", "--screen", "1440x2560", "--screenshot", "{case}/wide.png"],
            lines=[r"screenshot .*/wide\.png 1440x2560 frame 30"], pictures=[("wide.png", 1440, 2560)])]),
    # The contact import's screens alone: the manual-permission instructions (four rows for Android 30, the default
    # entry) at both sizes, and the error toast in Thai; no system of the client starts.
    Case("contact-screen", [
        Run(["--contact-screen", "permission", "--screenshot", "{case}/permission.png"],
            lines=[r"I \[app\] contact-screen: permission shown",
                   r"screenshot .*/permission\.png 1080x2340 frame 30"],
            absent=[app(r"frame \d+: system ")],
            pictures=[("permission.png", 1080, 2340)]),
        Run(["--contact-screen", "permission", "--screen", "1440x2560", "--screenshot", "{case}/wide.png"],
            lines=[r"screenshot .*/wide\.png 1440x2560 frame 30"], pictures=[("wide.png", 1440, 2560)]),
        Run(["--contact-screen", "toast-thai", "--screenshot", "{case}/toast.png"],
            lines=[r"I \[app\] contact-screen: toast-thai shown"], pictures=[("toast.png", 1080, 2340)])]),
    # The cross-game framework's own screens alone over a stand-in entry screen: the confirm modal (in the library's
    # default colour) at both sizes, and the error toast in Thai; no system of the client starts.
    Case("crossgame-screen", [
        Run(["--crossgame-screen", "confirm", "--screenshot", "{case}/confirm.png"],
            lines=[r"I \[app\] crossgame-screen: confirm shown",
                   r"screenshot .*/confirm\.png 1080x2340 frame 30"],
            absent=[app(r"frame \d+: system ")],
            pictures=[("confirm.png", 1080, 2340)]),
        Run(["--crossgame-screen", "confirm", "--screen", "1440x2560", "--screenshot", "{case}/wide.png"],
            lines=[r"screenshot .*/wide\.png 1440x2560 frame 30"], pictures=[("wide.png", 1440, 2560)]),
        Run(["--crossgame-screen", "toast-thai", "--screenshot", "{case}/toast.png"],
            lines=[r"I \[app\] crossgame-screen: toast-thai shown"], pictures=[("toast.png", 1080, 2340)])]),
    # The phone-number screens alone: the number screen with its country list open (the device's country first)
    # at both sizes, and the code screen in Thai with four digits typed.
    Case("contact-screen-phone", [
        Run(["--contact-screen", "phone-picker", "--screenshot", "{case}/picker.png"],
            lines=[r"I \[app\] contact-screen: phone-picker shown",
                   r"screenshot .*/picker\.png 1080x2340 frame 30"],
            absent=[app(r"frame \d+: system ")],
            pictures=[("picker.png", 1080, 2340)]),
        Run(["--contact-screen", "phone-picker", "--screen", "1440x2560", "--screenshot", "{case}/wide.png"],
            lines=[r"screenshot .*/wide\.png 1440x2560 frame 30"], pictures=[("wide.png", 1440, 2560)]),
        Run(["--contact-screen", "phone-code-thai", "--screenshot", "{case}/code.png"],
            lines=[r"I \[app\] contact-screen: phone-code-thai shown"], pictures=[("code.png", 1080, 2340)])]),
    # The contact list after its sync over the offline twins: players of this game first, each row's address line
    # fitted to its place and the invite button in the primary colour, at both screen sizes.
    Case("contact-screen-list", [
        Run(["--contact-screen", "list", "--screenshot", "{case}/list.png"],
            lines=[r"I \[app\] contact-screen: list shown", r"screenshot .*/list\.png 1080x2340 frame 30"],
            absent=[app(r"frame \d+: system "), app(r".*@example\.com.*")],
            pictures=[("list.png", 1080, 2340)], pixels=[("list.png", 788, 668, Near((42, 98, 212), 6))]),
        Run(["--contact-screen", "list", "--screen", "1440x2560", "--screenshot", "{case}/wide.png"],
            lines=[r"screenshot .*/wide\.png 1440x2560 frame 30"], pictures=[("wide.png", 1440, 2560)])]),
    # The contact-import settings screen with its rows filled from the sample account, in English and Thai.
    Case("contact-screen-settings", [
        Run(["--contact-screen", "settings", "--screenshot", "{case}/settings.png"],
            lines=[r"I \[app\] contact-screen: settings shown",
                   r"screenshot .*/settings\.png 1080x2340 frame 30"],
            absent=[app(r"frame \d+: system "), app(r"E \[.*")],
            pictures=[("settings.png", 1080, 2340)]),
        Run(["--contact-screen", "settings-thai", "--screen", "1440x2560", "--screenshot", "{case}/thai.png"],
            lines=[r"I \[app\] contact-screen: settings-thai shown"], pictures=[("thai.png", 1440, 2560)])]),
    Case("ui-sample-screenshot", [Run(
        ["--ui-sample", "--screen", "320x200", "--screenshot", "{case}/ui.png"],
        lines=[r"screenshot .*/ui\.png 320x200 frame 120"], pictures=[("ui.png", 320, 200)])]),
    Case("ui-sample-screenshot-frame", [Run(
        ["--ui-sample", "--screen", "240x160", "--screenshot", "{case}/ui.png", "--screenshot-frame", "5"],
        lines=[r"screenshot .*/ui\.png 240x160 frame 5"], pictures=[("ui.png", 240, 160)])]),
    # A picture goes over an earlier picture of the same path.
    Case("screenshot-over-an-earlier-png", [
        Run(["--ui-sample", "--screen", "320x200", "--screenshot", "{case}/ui.png"], pictures=[("ui.png", 320, 200)]),
        Run(["--ui-sample", "--screen", "200x100", "--screenshot", "{case}/ui.png"],
            lines=[r"screenshot .*/ui\.png 200x100 frame 120"], pictures=[("ui.png", 200, 100)])]),
    # The controls sample: every line its script causes, each once, in order; at frame 25 the disabled button grey.
    Case("controls-sample-buttons", [Run(
        ["--controls-sample", "buttons", "--screenshot", "{case}/buttons.png", "--screenshot-frame", "25"],
        lines=[r"screenshot .*/buttons\.png 1080x2340 frame 25"],
        only=(r"I \[app\.controls_sample\] .*", CONTROLS_SAMPLE_BUTTONS), pictures=[("buttons.png", 1080, 2340)],
        pixels=[("buttons.png", 170, 1600, Grey(2))], absent=[app(r"frame \d+: system ")],
        last=controls_sample("buttons done"))]),
    # The pictures sample: the badge from content, the missing picture's indicator, the portrait downloaded once for
    # two records of its URL and once more when forced, the missing picture replaced by the badge's, the http address
    # refused without a request, the code scanned once; the badge teal on the screen, and the missing picture
    # the placeholder's block letter at its centre before it is replaced (frame 20) and teal after, its key named
    # once in the log.
    Case("controls-sample-pictures", [Run(
        ["--controls-sample", "pictures", "--screenshot", "{case}/missing.png", "--screenshot-frame", "20"],
        lines=[r"screenshot .*/missing\.png 1080x2340 frame 20"], pictures=[("missing.png", 1080, 2340)],
        errors=[r"E \[ui\.image_ui_control\] Could not download image from url " + CONTROLS_SAMPLE_REFUSED + " - .*"],
        pixels=[("missing.png", 270, 1800, Near((0, 153, 136))), ("missing.png", 810, 1800, Near((184, 194, 214)))]),
        Run(
        ["--controls-sample", "pictures", "--screenshot", "{case}/pictures.png"],
        lines=[*CONTROLS_SAMPLE_PICTURES[:-1], r"screenshot .*/pictures\.png 1080x2340 frame 120",
               CONTROLS_SAMPLE_PICTURES[-1]],
        counts=[(r"I \[app\.controls_sample\] fake web: GET /portraits/ab/cd/ef/abcdef\.png -> 200", 2),
                (r"I \[app\.controls_sample\] fake web: .*/portraits/x\.png.*", 0),
                (r"I \[app\.controls_sample\] controls-sample: frame \d+ Sample_Controller\.Scanner scanned .*", 1),
                (re.escape("W [engine] image on 'Missing': no picture 'ui_sample_absent' in the content, "
                           "a placeholder is drawn"), 1)],
        errors=[r"E \[ui\.image_ui_control\] Could not download image from url " + CONTROLS_SAMPLE_REFUSED + " - .*"],
        pictures=[("pictures.png", 1080, 2340)],
        pixels=[("pictures.png", 270, 1800, Near((0, 153, 136))), ("pictures.png", 810, 1800, Near((0, 153, 136)))],
        absent=[app(r"frame \d+: system "),
                controls_sample_like(r"frame \d+ Sample_Controller\.Portrait downloaded ui_")],
        last=CONTROLS_SAMPLE_PICTURES_DONE)]),
    # The lists sample: the recycled rows 0-9 once registered and a window further down after the scroll, one snapped
    # card, one refresh, the grid, requirements and gauge read off the screen, ten pooled rows made.
    # The campaign screens' pieces: the open first chapter and the locked second, the dots, and the mission tree's
    # rows [1, 2, 1] of the story's first chapter, on both phones.
    Case("controls-sample-campaign", [Run(
        ["--controls-sample", "campaign", "--screen", size, "--screenshot", "{case}/campaign.png"],
        lines=[r"I \[app\.controls_sample\] controls-sample: campaign chapters locked \[false, true\], "
               r"mission rows \[1, 2, 1\]", r"screenshot .*/campaign\.png " + size + " frame 30"],
        pictures=[("campaign.png", int(size.split("x")[0]), int(size.split("x")[1]))],
        absent=[app(r"frame \d+: system ")]) for size in ("1080x2340", "1440x2560")]),
    Case("controls-sample-lists", [Run(
        ["--controls-sample", "lists", "--screenshot", "{case}/lists.png"],
        lines=[*CONTROLS_SAMPLE_LISTS, r"screenshot .*/lists\.png 1080x2340 frame 160", CONTROLS_SAMPLE_LISTS_DONE],
        counts=[(r"I \[app\.controls_sample\] controls-sample: frame \d+ Sample_Controller\.Cards snapped .*", 1),
                (r"I \[app\.controls_sample\] controls-sample: frame \d+ Sample_Controller\.News refresh", 1)],
        pictures=[("lists.png", 1080, 2340)], absent=[app(r"frame \d+: system ")],
        last=CONTROLS_SAMPLE_LISTS_DONE)]),
    # The pages sample: the swipe lands on the next page, the plus button's two taps report 1 and 2 (the controller's
    # silent 4 is not reported back), the long count-down starts at a day, an hour, a minute and a second, the short
    # one ends once, and of two quick panel requests only the newer one shows.
    Case("controls-sample-pages", [Run(
        ["--controls-sample", "pages", "--screenshot", "{case}/pages.png"],
        lines=[controls_sample("Sample_Controller.Timer 1D:01H:01M:01S"),
               controls_sample_like(r"frame \d+ Sample_Controller\.Tabs page 1"),
               controls_sample_like(r"frame \d+ Sample_Controller\.Volume 1"),
               controls_sample_like(r"frame \d+ Sample_Controller\.Volume 2"),
               controls_sample_like(r"frame \d+ animator state at 0\.5"),
               controls_sample_like(r"frame \d+ " + re.escape("Sample_Controller.Panel shows panel_b (1 objects)")),
               controls_sample_like(r"frame \d+ Sample_Controller\.Soon end"),
               r"screenshot .*/pages\.png 1080x2340 frame 240", controls_sample("pages done")],
        counts=[(controls_sample_like(r"frame \d+ Sample_Controller\.Tabs page .*"), 1),
                (controls_sample_like(r"frame \d+ Sample_Controller\.Volume .*"), 2),
                (controls_sample_like(r"frame \d+ Sample_Controller\.Soon end"), 1),
                (controls_sample_like(r"frame \d+ Sample_Controller\.Panel shows .*"), 1)],
        pictures=[("pages.png", 1080, 2340)],
        pixels=[("pages.png", 200, 1300, Near((46, 125, 50))), ("pages.png", 200, 300, Near((0, 137, 123)))],
        absent=[app(r"frame \d+: system "), controls_sample_like(r"frame \d+ Sample_Controller\.Panel shows panel_a")],
        last=controls_sample("pages done"))]),
    # The tweens sample: every finish line once (the steps twice), in order; on frame 60 the toast is in (its
    # content panel's dark grey at the panel's lower right corner).
    Case("controls-sample-tweens", [Run(
        ["--controls-sample", "tweens", "--screenshot", "{case}/tweens.png", "--screenshot-frame", "60"],
        lines=[r"screenshot .*/tweens\.png 1080x2340 frame 60"],
        only=(r"I \[app\.controls_sample\] .*", CONTROLS_SAMPLE_TWEENS), pictures=[("tweens.png", 1080, 2340)],
        pixels=[("tweens.png", 970, 1835, Near((38, 50, 56)))], absent=[app(r"frame \d+: system ")],
        last=CONTROLS_SAMPLE_TWEENS_DONE)]),
    # The stagings sample: the quick door, the carousel's step to Item1, and the reveal played twice (three stars,
    # then none), each reveal showing its result line once.
    Case("controls-sample-stagings", [Run(
        ["--controls-sample", "stagings", "--screenshot", "{case}/stagings.png", "--screenshot-frame", "200"],
        lines=[controls_sample_like(r"frame \d+ Sample_Controller\.Door finished t=0\.300"),
               controls_sample_like(r"frame \d+ Sample_Controller\.Carousel front Item1"),
               controls_sample_like(r"frame \d+ Sample_Controller\.Reveal stars 3 result line visible true"),
               controls_sample_like(r"frame \d+ Sample_Controller\.Reveal stars 0 result line visible true")],
        counts=[(controls_sample_like(r"frame \d+ Sample_Controller\.Reveal stars 3 .*"), 1),
                (controls_sample_like(r"frame \d+ Sample_Controller\.Reveal stars 0 .*"), 1)],
        pictures=[("stagings.png", 1080, 2340)], absent=[app(r"frame \d+: system ")],
        last=controls_sample("stagings done, time-outs 0"))]),
    # The gestures sample: the rows laid out, the pad's two directions, the model's turn, the cards scrolled by the
    # list and the outer view by the drag the list handed over.
    Case("controls-sample-gestures", [Run(
        ["--controls-sample", "gestures", "--screenshot", "{case}/gestures.png", "--screenshot-frame", "100"],
        lines=[controls_sample("Sample_Controller.Roster rows 4 height 200.0 scale 0.600 sides left right left right"),
               controls_sample("Sample_Controller.Functions rows 3 sides left right left"),
               controls_sample("frame 27 pad Right"), controls_sample("frame 47 pad Up"),
               controls_sample("turntable model at 150 degrees"),
               r"screenshot .*/gestures\.png 1080x2340 frame 100",
               controls_sample("Sample_Controller.Cards at 1.000, outer view at 1.000"),
               controls_sample("Sample_Controller.Cards at 1.000, outer view at 0.659"),
               controls_sample("gestures done")],
        pictures=[("gestures.png", 1080, 2340)],
        absent=[app(r"frame \d+: system ")], last=controls_sample("gestures done"))]),
    # The sequences sample: every cell's sequence finishes once (the pulse when it is stopped on frame 150) and no
    # element waits for its time-out; on frame 60 the home groups have flown to their places (the campaign group's
    # blue in the cell's upper left quarter, the shop's purple in its lower right one).
    Case("controls-sample-sequences", [Run(
        ["--controls-sample", "sequences", "--screenshot", "{case}/sequences.png", "--screenshot-frame", "60"],
        lines=[controls_sample_like(r"frame \d+ Sample_Controller\.%s finished t=\d\.\d{3}" % name)
               for name in ["Gradient", "Fader", "Highlight", "HomeFlyIn"]]
        + [r"screenshot .*/sequences\.png 1080x2340 frame 60"]
        + [controls_sample_like(r"frame \d+ Sample_Controller\.%s finished t=\d\.\d{3}" % name)
           for name in ["ToRoster", "Pulse"]] + [controls_sample("sequences done, time-outs 0")],
        counts=[(controls_sample_like(r"frame \d+ Sample_Controller\.\w+ finished .*"), 27)],
        pictures=[("sequences.png", 1080, 2340)],
        pixels=[("sequences.png", 98, 1452, Near((79, 195, 247))), ("sequences.png", 202, 1364, Near((186, 104, 200)))],
        absent=[app(r"frame \d+: system ")], last=controls_sample("sequences done, time-outs 0"))]),
    Case("controls-sample-unknown", [Run(["--controls-sample", "sliders"], status=2, lines=[
        r"ruvadi: --controls-sample is buttons, pictures, lists, pages, gestures, tweens, stagings, sequences or "
        r"campaign, not 'sliders'",
        HELP_HINT], absent=[controls_sample("buttons done"), USAGE])]),
    # One model's animation events without a login: a bolt and a beam fly from the hand to the dummy's spine and
    # the camera shakes and comes back to rest; the sound repeat filter keeps the events at 1.00 and 1.16 and
    # drops the one at 1.10, the sword goes onto the right hand, the cloak's invisibility fades and takes itself
    # off, and the two-candidate choice alternates.
    Case("anim-events-demo", [Run(["--login", "none", "--anim-events-demo"], lines=[
        re.escape(line) for line in [
            "anim-events: bolt fired by AnimEventsHero", "anim-events: bolt hit AnimEventsDummy, stuck on Prop_Spine3",
            "anim-events: beam head hit AnimEventsDummy", "anim-events: beam tail hit AnimEventsDummy",
            "anim-events: camera shook and came back to rest",
            "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.00", "anim-events: filtered Dispatcher_C_SFX_Hit t=1.10",
            "anim-events: dispatch Dispatcher_C_SFX_Hit t=1.16", "anim-events: prop Sword on Prop_R_Hand",
            "anim-events: Cloak turning invisible", "anim-events: Cloak's invisibility ended and took itself off"]]
        + [r"anim-events: chose (A then B|B then A)"],
        counts=[(r"anim-events: dispatch .*", 2), (r"anim-events: filtered .*", 1), (r"anim-events: bolt hit .*", 1),
                (r"anim-events: beam (head|tail) hit .*", 2)])]),
    # The AR hero reveal headless in a scripted room (no login): the states in order, the floor, the placement
    # against the wall or in the air, the stage's carving, the floor patch's capture and the completion action once;
    # a device that cannot run AR ends the sequence without the cutscene and still calls back once.
    Case("ar-reveal-wall", [Run(["--ar-reveal", "Mirel", "--ar-room", "wall", "--screenshot", "{case}/ar.png"],
        lines=[*[ar_reveal(f"state {state}") for state in AR_STATES], ar_reveal("done: Mirel")],
        present=[ar_reveal(re.escape("floor at y -1.50")),
                 ar_reveal(r"portal \(-?\d+\.\d\d, -?\d+\.\d\d, -?\d+\.\d\d\) on wall, beacon "
                           r"\(-?\d+\.\d\d, -1\.50, -?\d+\.\d\d\)"),
                 ar_reveal(r"carved [1-9]\d* of \d+ triangles, \d+ meshes"),
                 ar_reveal(r"capture 1024x1024, 36 vertices, 150 indices"),
                 ar_reveal(re.escape("plane Horizontal Floor, floor True, 6.00 x 7.00 at (0.00, -1.50, 0.50)")),
                 ar_reveal(re.escape("plane Vertical Wall, floor False, 6.00 x 3.00 at (0.00, 0.00, 3.00)")),
                 ar_reveal(re.escape("plane labels face the camera's way: yes")),
                 ar_reveal(re.escape("DeviceCameraBackdrop off (not a mobile platform)"))],
        counts=[(ar_reveal(r"done: .*"), 1), (ar_reveal(r"plane (Horizontal|Vertical) .*"), 2)],
        pictures=[("ar.png", 1080, 2340)])]),
    Case("ar-reveal-open", [Run(["--ar-reveal", "Mirel", "--ar-room", "open"],
        lines=[*[ar_reveal(f"state {state}") for state in AR_STATES], ar_reveal("done: Mirel")],
        present=[ar_reveal(r"portal \(.*\) in air, beacon \(.*\)"),
                 ar_reveal(r"plane Horizontal Floor, floor True, .*")],
        absent=[ar_reveal(r"portal .* on wall.*"), ar_reveal(r"plane Vertical .*")],
        counts=[(ar_reveal(r"done: .*"), 1)])]),
    # A device that cannot run AR ends the sequence without the cutscene: the reveal asked for was not played.
    Case("ar-reveal-not-capable", [Run(["--ar-reveal", "Mirel", "--ar-capable", "false"], status=1,
        lines=[ar_reveal("state Init"), ar_reveal("state CapabilityCheck"), ar_reveal("state SequenceComplete"),
               ar_reveal("done: Mirel")],
        absent=[ar_reveal("state PlaySequence"), ar_reveal("state WaitingForMesh"), "Setting scanning"],
        present=[r"I \[engine\] Setting scanning enabled - False"], counts=[(ar_reveal(r"done: .*"), 1)],
        last=step_failed("ar reveal", "the reveal of Mirel ended without its cutscene: the device cannot run an AR "
                                      "session"))]),
    # A hero the game's templates do not hold is refused before the reveal starts, naming the heroes they hold.
    Case("ar-reveal-unknown-hero", [Run(["--ar-reveal", "Nobody"], status=1, absent=[ar_reveal(r"state .*")],
        last=step_failed("ar reveal", "no hero Nobody; known heroes: .*Mirel.*"))]),
    # The AR capture upload (no login): a 10 KiB file in three chunks through the native upload library's stand-in to
    # the fake object store, composed and read back equal; with ar-reject the store rejects chunk 1 once, the
    # stand-in sends it again, and the upload still finishes. Every bridge hold goes back.
    Case("ar-upload", [Run(["--ar-upload", "{case}/capture.bin", "--chunks", "3"],
        lines=[ar_upload(r'chunk 0 -> stored "HTTP 200"'), ar_upload(r'chunk 1 -> stored "HTTP 200"'),
               ar_upload(r'chunk 2 -> stored "HTTP 200"'), ar_upload("finished true"),
               ar_upload(r"object captures/ar/capture\.bin, 10240 bytes, equal to the file: yes"),
               ar_upload("holds outstanding 0")],
        counts=[(ar_upload(r"chunk \d+ -> .*"), 3)], absent=[r".*GOOG1.*"])],
        files={"capture.bin": AR_UPLOAD_FILE}),
    Case("ar-upload-reject", [Run(["--ar-upload", "{case}/capture.bin", "--chunks", "3", "--scenario", "ar-reject"],
        lines=[ar_upload(r'chunk 0 -> stored "HTTP 200"'),
               ar_upload(r'chunk 1 -> rejected "HTTP 403: scripted rejection of chunk 1"'),
               ar_upload(r'chunk 1 -> stored "HTTP 200"'), ar_upload(r'chunk 2 -> stored "HTTP 200"'),
               ar_upload("finished true"), ar_upload(r"object captures/ar/capture\.bin, 10240 bytes, equal to the file: yes"),
               ar_upload("holds outstanding 0")],
        counts=[(ar_upload(r"chunk \d+ -> .*"), 4)], absent=[r".*GOOG1.*"])],
        files={"capture.bin": AR_UPLOAD_FILE}),
    # One basic animated actor without a login, on a fixed seed: it starts in idle and fidgets within its 10 s.
    Case("actor-demo", [Run(["--login", "none", "--actor-demo"], lines=[
        r"actor-demo: Hero1 Idle Idle[12]", r"actor-demo: Hero1 Fidget Fidget1"])]),
    # The engine alone: one projectile's impact at its target, then a camera shake that leaves the camera where it was.
    Case("vfx-demo", [Run(["--vfx-demo"], lines=[
        re.escape("vfx-demo: impact at (10.000, 0.000, 0.000)"),
        re.escape("vfx-demo: shake done camera (0.000, 0.000, -10.000)")],
        counts=[(r"vfx-demo: impact .*", 1)])]),
    Case("tween-demo", [Run(["--tween-demo", "--dt", "0.125"], lines=[
        r"tween-demo t=0\.125 x=23\.438 alpha=0\.750", r"tween-demo t=1\.000 x=100\.000 alpha=0\.000"],
        last=r"tween-demo complete t=2\.500 x=0\.000 alpha=1\.000")]),
    Case("tween-demo-screenshot", [Run(
        ["--tween-demo", "--dt", "0.125", "--screenshot", "{case}/tween.png"],
        lines=[r"tween-demo complete t=2\.500 x=0\.000 alpha=1\.000", r"screenshot .*/tween\.png 1080x2340 frame \d+"],
        pictures=[("tween.png", 1080, 2340)])]),
    Case("tween-demo-screen", [Run(
        ["--tween-demo", "--dt", "0.125", "--screen", "320x200", "--screenshot", "{case}/tween.png"],
        lines=[r"screenshot .*/tween\.png 320x200 frame \d+"], pictures=[("tween.png", 320, 200)])]),
    Case("road-screenshot", [Run(
        ["--screen", "360x640", "--screenshot", "{case}/road.png"],
        lines=[LANDING, r"screenshot .*/road\.png 360x640 frame \d+", MAP_READY], pictures=[("road.png", 360, 640)])]),
    # What the screen shows, as JSON lines from the screenshot's own pass; alone, at the last frame.
    Case("login-none-ui-dump", [Run(
        ["--login", "none", "--screenshot", "{case}/login.png", "--ui-dump", "{case}/login.jsonl"],
        lines=[r"screenshot .*/login\.png 1080x2340 frame \d+", r"ui dump .*/login\.jsonl \d+ graphics frame \d+",
               app(r"login choice at frame \d+")],
        absent=[app(r"login .* -> ")], pictures=[("login.png", 1080, 2340)])]),
    Case("ui-sample-ui-dump-alone", [Run(
        ["--ui-sample", "--screen", "320x200", "--ui-dump", "{case}/ui.jsonl", "--screenshot-frame", "5"],
        lines=[r"ui dump .*/ui\.jsonl \d+ graphics frame 5"], absent=[r"screenshot "])]),
    Case("ui-dump-over-a-file-not-a-dump", [Run(
        ["--ui-sample", "--ui-dump", "{case}/words.txt"], status=2,
        lines=[r"ruvadi: ui dump '.*/words\.txt': .*not a dump of the screen.*"],
        absent=[r"I \[app\.ui_sample\] "])],
        files={"words.txt": "kept"}),
    Case("screenshot-over-a-file-not-png", [Run(
        ["--screenshot", "{case}/words.txt"], status=2,
        lines=[r"ruvadi: screenshot '.*/words\.txt': .*not a PNG.*"], absent=[app(r"frame \d+: ")])],
         files={"words.txt": "not a picture\n"}),
    # Scripted input and the camera's still image, on any run.
    Case("input-file", [Run(
        ["--ui-sample", "--input", "{case}/tap.txt"],
        lines=[r"I \[app\.ui_sample\] ui-sample: frame 11 clicked Row 7", r"I \[app\.ui_sample\] ui-sample: list .*"],
        absent=[r"I \[app\.ui_sample\] ui-sample: frame \d+ clicked Row 14"])],
         files={"tap.txt": "# a tap on Row 7 and nothing else\n10 tap 540 780\n"}),
    Case("input-file-not-the-grammar", [Run(
        ["--ui-sample", "--input", "{case}/tap.txt"], status=2, lines=[r"E \[app\.ui_sample\] input .*tap\.txt:2: .*"],
        absent=[r"I \[app\.ui_sample\] ui-sample: frame "])],
         files={"tap.txt": "10 tap 540 780\n20 tap 540\n"}),
    Case("camera-image-not-an-image", [Run(
        ["--camera-image", "{case}/camera.png"], status=2, lines=[r"F \[app\] camera image .*camera\.png: .*"],
        absent=[app(r"frame \d+: ")])],
         files={"camera.png": "not a picture\n"}),
    # The command line.
    Case("help", [Run(["--help"], lines=[USAGE, r"  --data-dir DIR .*", r"  --help .*"])]),
    bad_command_line("unknown-option", ["--bogus"], r"unknown option '--bogus'"),
    bad_command_line("fight-input-unknown", ["--fight-input", "walk"],
                     r"--fight-input is taps, abilities or none, not 'walk'"),
    bad_command_line("char-info-not-a-key", ["--char-info", "Ve xa"], r"--char-info needs a hero key .*'Ve xa'"),
    bad_command_line("unknown-login", ["--login", "nobody"], r"--login is .*, not 'nobody'"),
    bad_command_line("unknown-scenario", ["--scenario", "nope"], r".*'nope'.*"),
    bad_command_line("tap-map-entity-empty-entry", ["--tap-map-entity", "rift-150,,rift-35"],
                     r".*--tap-map-entity needs nearest or entity ids separated by single commas, not "
                     r"rift-150,,rift-35.*"),
    bad_command_line("rift-shots-unknown-entry", ["--rift-shots", "hit,aim"],
                     r".*--rift-shots needs hit or miss entries \(each optionally :SHOT\), not 'hit,aim'.*"),
    bad_command_line("rift-shots-empty-shot", ["--rift-shots", "hit:"], r".*--rift-shots needs hit or miss.*"),
    bad_command_line("rift-shots-trailing-comma", ["--rift-shots", "hit,"], r".*--rift-shots ends with a comma.*"),
    bad_command_line("value-given-twice", ["--frames", "5", "--frames", "6"], r"--frames is given twice.*"),
    # An option that does its work only with another is refused alone, naming what it needs.
    bad_command_line("supply-drop-alone", ["--supply-drop"], r"--supply-drop needs --tap-map-entity"),
    bad_command_line("screenshot-frame-alone", ["--screenshot-frame", "3"],
                     r"--screenshot-frame needs --screenshot or --ui-dump"),
    bad_command_line("dt-zero", ["--dt", "0"], r"--dt needs seconds above 0.*not '0'"),
    bad_command_line("play-seconds-zero", ["--play-seconds", "0"],
                     r"--play-seconds needs game seconds above 0 and at most 3600, not '0'"),
    bad_command_line("map-view-unknown", ["--map-view", "side"], r"--map-view is top, not 'side'"),
    bad_command_line("screen-too-wide", ["--screen", "8193x100"], r"--screen .*8192.*not '8193x100'"),
    bad_command_line("text-bad-letter", ["--text", "UI.a|j=1"], r"--text needs 'KEY\|L=VALUE\|\.\.\.' .*'j'.*"),
    bad_command_line("culture-unknown", ["--culture", "xx-YY"], r"--culture is a culture the texts know .*'xx-YY'"),
    bad_command_line("qr-too-long", ["--qr", "q" * 1274], r"--qr needs a text of at most 1273 bytes.*1274 bytes"),
    bad_command_line("screens-empty-step", ["--screens", "store,,pop"],
                     r"--screens needs steps separated by commas.*step 2 is empty.*'store,,pop'"),
    # The marketing newsfeed: the first fetch, the local copy the next start finds, a mark read as the news popup
    # does, and the start after it, whose in-app message is gone.
    Case("newsfeed", [
        Run(["--login", "facebook"],
            lines=[exact("login facebook -> Authorized"), exact("newsfeed: 3 articles (news 2, in-app 1) from fetch"),
                   exact("newsfeed: unread in-app inapp-0001-weekend")],
            absent=[app("newsfeed: .* loaded from Articles.dat")]),
        Run(["--newsfeed-read", "inapp-0001-weekend"],
            lines=[exact("newsfeed: 3 articles loaded from Articles.dat"),
                   exact("newsfeed: 3 articles (news 2, in-app 1) from fetch"),
                   exact("newsfeed: unread in-app inapp-0001-weekend"),
                   exact("newsfeed: mark read [inapp-0001-weekend] -> SUCCESS")]),
        Run([], lines=[exact("newsfeed: 3 articles loaded from Articles.dat"),
                       exact("newsfeed: 3 articles (news 2, in-app 1) from fetch")],
            absent=[app("newsfeed: unread in-app")])]),
    Case("newsfeed-minor", [Run(["--login", "kidsafe"], lines=[exact("newsfeed: Plexo disabled (minor)")],
                                absent=[app("newsfeed: .* from fetch")])]),
    # The newsfeed's first fetch refused in the RPC (status 9), and one that brings a post on channel 3: either is
    # logged on the "Plexo" channel and leaves the list as it was, and the run goes on to the map.
    Case("newsfeed-status-9", [Run(["--login", "facebook", "--scenario", "newsfeed-status-9"],
                                   lines=[re.escape("E [corvane.log_service] (Plexo) Fetching News Request ID: ")
                                          + r"\d+" + re.escape(" for channel(s) \\n                    Newsfeed, In "
                                                                "App Messages \\n                    resulted in "
                                                                "RpcStatus: AuthenticationError."),
                                          exact("newsfeed: 0 articles (news 0, in-app 0) from fetch"),
                                          app(r"map ready at frame \d+ \(.* s\)")],
                                   errors=[r"E \[corvane\.log_service\] \(Plexo\) Fetching News Request ID: .*"],
                                   absent=[app("newsfeed: unread in-app .*")])]),
    Case("newsfeed-channel-3", [Run(["--login", "facebook", "--scenario", "newsfeed-channel-3"],
                                    lines=[re.escape("W [corvane.log_service] (Plexo) post fake-post-channel-3 has the "
                                                     "channel 3, which is not defined"),
                                           re.escape("F [corvane.log_service] (Plexo) An Exception was thrown "
                                                     "converting PostRecord to NewsArticle"),
                                           re.escape("W [corvane.log_service] (Plexo) The server returned no "
                                                     "articles. No data to load."),
                                           exact("newsfeed: 0 articles (news 0, in-app 0) from fetch"),
                                           app(r"map ready at frame \d+ \(.* s\)")],
                                    absent=[app("newsfeed: unread in-app .*")])]),
    # A marketing deep link through the marketing library's Android listener, and the attribution SDK's start.
    Case("marketing-link", [Run(["--login", "facebook", "--marketing-link", "notification://dl_action=open_news,id=12"],
                                lines=[exact("ua: SDK started"),
                                       exact("marketing link: action open_news, notification true, {id=12}")])]),
    Case("marketing-link-ignored", [Run(["--login", "facebook", "--marketing-link", "myapp://k=v"],
                                        lines=[exact("marketing link: ignored: parsedUrl does not contain a dl_action, "
                                                     "ignoring this uri")])]),
    Case("ua-opt-out", [Run(["--login", "facebook", "--scenario", "ua-opt-out"],
                            lines=[exact("ua: SDK started"), exact("ua: SDK enabled false")])]),
    Case("ua-minor", [Run(["--login", "kidsafe"], lines=[exact("ua: not started (a minor)")],
                          absent=[app("ua: SDK started")])]),
    # The local reminders at every start, the push token after a login that is not a guest's, the crash reports
    # before the run's last line, and a start from a tapped reminder.
    Case("notifications", [
        Run(["--login", "facebook"],
            lines=[exact("push: token registered SUCCESS"), exact("push: social status SUCCESS")],
            present=[exact("notifications: LN_Reminder_1h at +3600 s, id 1"),
                     exact("notifications: LN_Reminder_24h at +86400 s, id 2"),
                     exact("notifications: 2 scheduled, 2 reported"),
                     app(r"crash reports: \d+ non-fatal errors? in [1-9]\d* forwarded log lines?")],
            absent=[app("notifications: opened")]),
        Run(["--notification-opened", "LN_Reminder_24h"],
            lines=[exact("notifications: 2 scheduled, 2 reported"),
                   exact("notifications: opened LN_Reminder_24h reported")])]),
    Case("notifications-guest", [Run(["--login", "guest"],
                                     lines=[exact("notifications: 2 scheduled, 2 reported"),
                                            exact("crash reports: 0 non-fatal errors in 0 forwarded log lines")],
                                     absent=[app("push: ")])]),
    # The inbox opened through the map's button: the fixture's two articles, the three overflow messages added (one
    # open, one whose claim is over, one consumed) beside the fixture's own; collect takes the open one's two items;
    # with the vault still full the consume awards nothing.
    Case("inbox", [
        Run(["--login", "facebook", "--inbox", "collect"],
            lines=[app("map screen: map_btn_inbox pressed"),
                   exact("inbox: news 2, messages 0, overflow 2, read 2"),
                   exact("inbox: collect msg_overflow_open -> 2 rewards"),
                   exact("rewards: Medkit x2, Credits x25"),
                   exact("inbox: news 2, messages 0, overflow 1, read 2")]),
        Run(["--login", "facebook", "--inbox", "collect-full"],
            lines=[exact("inbox: collect msg_overflow_open -> 0 rewards"), exact("rewards: none")]),
        # The picture shows the overflow tab's two rows made from the fake's messages (the document has no rows of
        # its own): each row's open button.
        Run(["--login", "facebook", "--inbox", "--screenshot", "{case}/inbox.png"],
            lines=[exact("inbox: news 2, messages 0, overflow 2, read 2")],
            pictures=[("inbox.png", 1080, 2340)],
            pixels=[("inbox.png", 760, 1600, Near((42, 98, 212), 6)), ("inbox.png", 760, 1250, Near((42, 98, 212), 6))]),
        # news: the news tab pressed once the inbox shows, its two rows on the picture.
        Run(["--login", "facebook", "--inbox", "news", "--screenshot", "{case}/news.png",
             "--screenshot-on", "inbox: news tab shown", "--screenshot-after", "5"],
            lines=[exact("inbox: news 2, messages 0, overflow 2, read 2"), exact("inbox: news tab shown")],
            absent=[app(r"inbox: collect .*")],
            pictures=[("news.png", 1080, 2340)])]),
    # The map's team-up panel: the fixture player hosts "TU_fake" with one mate, and each run finds the team-up the
    # run before left (the fake keeps it) and leaves it first with the panel's own button; create makes "TU-NEW-1"
    # hosted by the player, join scans the code of "TU-FIXTURE" (the fixture host then updates and spawns beside the
    # player), leave joins and leaves again.
    Case("team-up", [
        Run(["--login", "facebook", "--team-up", "create"],
            lines=[app("map screen: map_btn_teamup pressed")],
            only=(app("team-up: .*"),
                  [exact("team-up: TU_fake, members [1 Agent (HOST) - me, 2 Mate]"),
                   exact("team-up: none"), exact("team-up: leave -> SUCCESS"), exact("team-up: none"),
                   exact("team-up: create -> SUCCESS"), exact("team-up: TU-NEW-1, members [1 Agent (HOST) - me]")])),
        Run(["--login", "facebook", "--team-up", "join", "--screenshot", "{case}/join.png"],
            pictures=[("join.png", 1080, 2340)],
            lines=[app("map screen: map_btn_teamup pressed"),
                   exact("team-up: join -> SUCCESS"),
                   exact("team-up: TU-FIXTURE, members [1 Sorrel (HOST), 2 Agent - me]"),
                   exact("team-up avatar fixture-host-1 spawned")],
            only=(app("team-up: .*"),
                  [exact("team-up: TU-NEW-1, members [1 Agent (HOST) - me]"),
                   exact("team-up: none"), exact("team-up: leave -> SUCCESS"), exact("team-up: none"),
                   *[app(r"team-up: (?:TU-FIXTURE, members \[1 Sorrel \(HOST\), 2 Agent - me\]|join -> SUCCESS)")] * 2,
                   exact("team-up: TU-FIXTURE, members [1 Sorrel (HOST), 2 Agent - me]")])),
        Run(["--login", "facebook", "--team-up", "leave"],
            lines=[exact("team-up: join -> SUCCESS"),
                   exact("team-up: TU-FIXTURE, members [1 Sorrel (HOST), 2 Agent - me]"),
                   exact("team-up: leave -> SUCCESS"),
                   exact("team-up: none")],
            counts=[(exact("team-up: leave -> SUCCESS"), 2)])]),
    # The friends screens on the fake's fixture: two friends (Brindle, Quill) and two invites (Sorrel, Ulmo). The list
    # opens, Sorrel's invite is accepted from its row, the camera is shown Tamsin's code on the add-friend screen (one
    # search and invite for the many decoded frames), and back on the list Brindle is removed through the row's
    # prompt: the last rebuild has one friend fewer than the one before it. The reminders and the push token's lines
    # of the same start come too (a guest, in a case of its own, is refused before any screen opens). The pictures stop on the list after
    # the accept and on the add-friend screen (the player's own code above the camera's blank page).
    Case("friends", [
        Run(["--login", "facebook", "--friends"],
            lines=[exact('friends list: [invite:Sorrel, invite:Ulmo, friend:Brindle, friend:Quill] cap "2/100"'),
                   exact('friends list: [invite:Ulmo, friend:Brindle, friend:Quill, friend:Sorrel] cap "3/100"'),
                   exact('add friend: scanned "TAMSIN104"'),
                   exact("prompt: UI.Prompt.send_friend_invite_title_txt.success / "
                         "UI.Prompt.send_friend_invite_description_txt.success"),
                   exact("add friend: invite TAMSIN104 -> SUCCESS"),
                   exact('prompt: "Brindle" / UI.Prompt.remove_friend_description_txt'),
                   exact('friends list: [invite:Ulmo, friend:Quill, friend:Sorrel] cap "2/100"')],
            present=[exact("notifications: LN_Reminder_1h at +3600 s, id 1"),
                     exact("notifications: LN_Reminder_24h at +86400 s, id 2"),
                     exact("push: token registered SUCCESS"), exact("push: social status SUCCESS")],
            counts=[(app(r"add friend: scanned .*"), 1), (app(r"add friend: invite .*"), 1)],
            errors=LOOK_FIXTURE_ERRORS),
        # The next start lists the relations the first left (the fake keeps them), then accepts Ulmo's invite.
        Run(["--login", "facebook", "--friends", "list", "--screenshot", "{case}/list.png"],
            lines=[exact('friends list: [invite:Ulmo, friend:Quill, friend:Sorrel] cap "2/100"'),
                   exact('friends list: [friend:Quill, friend:Sorrel, friend:Ulmo] cap "3/100"')],
            absent=[app("add friend: ")], pictures=[("list.png", 1080, 2340)], errors=LOOK_FIXTURE_ERRORS)]),
    # The add-friend screen's picture, after the accept of a new player's first invite.
    Case("friends-add-picture", [
        Run(["--login", "facebook", "--friends", "add", "--screenshot", "{case}/add.png"],
            absent=[app("add friend: ")], pictures=[("add.png", 1080, 2340)], errors=LOOK_FIXTURE_ERRORS)]),
    Case("friends-guest", [Run(["--login", "guest", "--friends"], lines=[exact("friends: refused (guest login)")],
                               absent=[app("push: "), app("friends list: ")], counts=[(GUEST_REFUSAL, 1)])]),
    Case("newsfeed-read-unknown", [Run(["--login", "facebook", "--newsfeed-read", "no-such-post"], status=1,
                                       lines=[exact("newsfeed: mark read [no-such-post] -> not in the newsfeed"),
                                              step_failed("newsfeed-read",
                                                          "the article to mark read is not in the newsfeed")])]),
]


def picture_problem(path, width, height):
    try:
        with open(path, "rb") as file:
            head = file.read(24)
    except OSError as error:
        return f"no picture {os.path.basename(path)}: {error.strerror}"
    if len(head) < 24 or head[:8] != PNG_SIGNATURE or head[12:16] != b"IHDR":
        return f"{os.path.basename(path)} is not a PNG"
    size = struct.unpack(">II", head[16:24])
    if size != (width, height):
        return f"{os.path.basename(path)} is {size[0]}x{size[1]}, not {width}x{height}"
    return None


def png_rows(path):
    """The rows of an 8-bit RGB or RGBA PNG, top first, as byte strings, and the bytes per pixel."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG")
    position, chunks, header = 8, [], None
    while position + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        body = data[position + 8:position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
    width, height, depth, colour = header[0], header[1], header[2], header[3]
    if depth != 8 or colour not in (2, 6):
        raise ValueError(f"colour type {colour} at depth {depth}")
    step = 4 if colour == 6 else 3
    raw, stride, rows, previous, at = zlib.decompress(b"".join(chunks)), width * step, [], bytearray(width * step), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = line[i - step] if i >= step else 0
            up, corner = previous[i], previous[i - step] if i >= step else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + near[2]) & 255
        rows.append(bytes(line))
        previous = line
    return rows, step


def pixel_problem(path, x, y, colour):
    try:
        rows, step = png_rows(path)
    except (OSError, ValueError, zlib.error) as error:
        return f"{os.path.basename(path)} cannot be read: {error}"
    row = len(rows) - 1 - y
    if not 0 <= row < len(rows) or not 0 <= x < len(rows[row]) // step:
        return f"{os.path.basename(path)} has no pixel ({x}, {y})"
    seen = tuple(rows[row][x * step:x * step + 3])
    if isinstance(colour, (Grey, Near, Not)):
        return None if colour.matches(seen) else f"{os.path.basename(path)} at ({x}, {y}) is {seen}, not {colour}"
    if seen != tuple(colour):
        return f"{os.path.basename(path)} at ({x}, {y}) is {seen}, not {tuple(colour)}"
    return None


def shown(pattern):
    return pattern.replace("\\ ", " ")


def judge(run, status, lines, case_root):
    """What is wrong with one run, or an empty list."""
    if status is None:
        return ["did not end in time"]
    if any("Sanitizer" in line for line in lines):
        report = "\n".join(line for line in lines if "Sanitizer" in line or line.lstrip().startswith("#"))
        return ["a sanitizer stopped it:\n" + report[:4000]]
    if status < 0:
        return [f"killed by signal {-status}"]
    problems = []
    if status != run.status:
        problems.append(f"exit status {status}, not {run.status}")
    position = 0
    for pattern in run.lines:
        expression = re.compile(pattern)
        found = next((index for index in range(position, len(lines)) if expression.fullmatch(lines[index])), None)
        if found is None:
            earlier = any(expression.fullmatch(line) for line in lines[:position])
            problems.append(f"no line /{shown(pattern)}/" + (" after the lines before it" if earlier else ""))
        else:
            position = found + 1
    for pattern in run.present:
        if not any(re.fullmatch(pattern, line) for line in lines):
            problems.append(f"no line /{shown(pattern)}/")
    for pattern in run.absent:
        expression = re.compile(pattern)
        for line in lines:
            if expression.match(line):
                problems.append(f"a line it must not print: {line}")
    if run.only is not None:
        pattern, wanted = run.only
        matched = [line for line in lines if re.fullmatch(pattern, line)]
        if len(matched) != len(wanted) or not all(re.fullmatch(w, line) for w, line in zip(wanted, matched)):
            problems.append(f"the lines /{shown(pattern)}/ are {matched}, not /{'/, /'.join(map(shown, wanted))}/")
    for pattern, wanted in run.counts:
        matched = [line for line in lines if re.fullmatch(pattern, line)]
        low, high = wanted if isinstance(wanted, tuple) else (wanted, wanted)
        if not low <= len(matched) <= high:
            problems.append(f"{len(matched)} lines /{shown(pattern)}/, not {wanted if low == high else f'{low} to {high}'}")
    if run.last is not None and (not lines or not re.fullmatch(run.last, lines[-1])):
        problems.append(f"last line {lines[-1] if lines else '(none)'!r}, not /{shown(run.last)}/")
    if status == 0:
        allowed = [re.compile(pattern) for pattern in run.errors + LOOK_FIXTURE_ERRORS]
        for line in lines:
            if line.startswith("E ") and not any(expression.fullmatch(line) for expression in allowed):
                problems.append(f"an error line: {line}")
        # A run that did its job prints no stack trace: warnings are one line, and an error it may print is one.
        frame = next((line for line in lines if STACK_FRAME.fullmatch(line)), None)
        if frame is not None:
            problems.append(f"a stack trace: {frame}")
    # The landing waits for every system the boot registered: each of them came up.
    registered = next((match for match in map(SYSTEMS_REGISTERED.fullmatch, lines) if match), None)
    if registered and any(re.fullmatch(MAP_READY, line) for line in lines):
        for system in registered.group(1).split(", "):
            if not any(re.fullmatch(up(system), line) for line in lines):
                problems.append(f"landed without a line /{shown(up(system))}/")
    for name, width, height in run.pictures:
        problem = picture_problem(os.path.join(case_root, name), width, height)
        if problem:
            problems.append(problem)
    for name, x, y, colour in run.pixels:
        problem = pixel_problem(os.path.join(case_root, name), x, y, colour)
        if problem:
            problems.append(problem)
    for pattern, spots in run.line_pixels:
        match = next((found for found in map(re.compile(pattern).fullmatch, lines) if found), None)
        if match is None:
            problems.append(f"no line /{shown(pattern)}/ to place the pixels by")
            continue
        for name, x, y, colour in spots(match):
            problem = pixel_problem(os.path.join(case_root, name), x, y, colour)
            if problem:
                problems.append(problem)
    return problems


def keep_road_folder(kept, data_dir, outcomes, passed):
    """Keeps the data folder a road that passed left (an empty one where it left none) in kept/data, and how each of
    its runs ended in kept/runs.json, for the damage table (DataFolderDamage.py); a road that failed keeps none."""
    shutil.rmtree(kept, ignore_errors=True)
    if not passed:
        return
    os.makedirs(kept)
    if os.path.isdir(data_dir):
        os.rename(data_dir, os.path.join(kept, "data"))
    else:
        os.makedirs(os.path.join(kept, "data"))
    with open(os.path.join(kept, "runs.json"), "w") as file:
        json.dump(outcomes, file)


def run_case(case, client, work, timeout, road_folders=None):
    case_root = os.path.join(work, case.name)
    shutil.rmtree(case_root, ignore_errors=True)
    os.makedirs(case_root)
    for name, text in case.files.items():
        with open(os.path.join(case_root, name), "w") as file:
            file.write(text)
    data_dir = os.path.join(case_root, "data")
    failures = []
    outcomes = []
    for number, run in enumerate(case.runs, 1):
        options = [option.replace("{case}", case_root) for option in run.options]
        status, lines = ClientRuns.run_client(client, data_dir, timeout, options, cwd=case_root)
        with open(os.path.join(case_root, f"run-{number}.txt"), "w") as file:
            file.write("\n".join(lines) + "\n")
        outcomes.append({"status": status, "map_ready": any("map ready" in line for line in lines)})
        problems = judge(run, status, lines, case_root)
        if problems:
            tail = "\n      ".join(lines[-12:])
            failures.append(f"run {number} ({' '.join(run.options)[:80]}): " + "\n    ".join(problems) +
                            f"\n    last lines (all in {case_root}/run-{number}.txt):\n      {tail}")
    if road_folders:
        keep_road_folder(os.path.join(road_folders, case.name), data_dir, outcomes, not failures)
    if not failures:
        shutil.rmtree(case_root, ignore_errors=True)
    return case.name, failures


def main():
    arguments = ClientRuns.parse_arguments(__doc__.splitlines()[0])
    work, client = arguments.work, arguments.client
    names = [case.name for case in TABLE]
    if len(set(names)) != len(names):
        print("two rows of one name: " + ", ".join(sorted({name for name in names if names.count(name) > 1})))
        return 1
    cases = ClientRuns.chosen_cases(TABLE, arguments)
    started = time.monotonic()
    failed = {}
    with concurrent.futures.ThreadPoolExecutor(max_workers=arguments.jobs) as pool:
        jobs = [pool.submit(run_case, case, client, work, arguments.timeout, arguments.road_folders)
                for case in cases]
        for job in jobs:
            name, problems = job.result()
            if problems:
                failed[name] = problems
            else:
                print(f"ok   {name}")
    # The client answers the fake servers' replies in the frames they arrive, and a machine under heavy load can
    # delay a reply past what a road expects of its order. A failed case runs once more, alone: one that passes then
    # is reported as late with its first try's problems, so the race stays in the log; one that fails again fails.
    failures = []
    for case in cases:
        if case.name not in failed:
            continue
        first = failed[case.name]
        name, problems = run_case(case, client, work, arguments.timeout, arguments.road_folders)
        if problems:
            failures.append(f"{name}: " + "\n  ".join(problems))
        else:
            print(f"LATE {name}: passed when run again alone; its first try under load:\n  " + "\n  ".join(first))
    for failure in failures:
        print(f"FAIL {failure}")
    runs = sum(len(case.runs) for case in cases)
    late = len(failed) - len(failures)
    print(f"{len(cases)} roads, {runs} runs, {len(failures)} failures, {late} passed when run again, "
          f"{time.monotonic() - started:.1f} s")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
