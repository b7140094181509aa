#!/usr/bin/env python3
"""The stand-in pictures of the content: every picture the templates and layout documents name, drawn once.

The game's art comes from its asset bundles; the stand-in content carries a small flat picture for each one the
screens ask for instead: a portrait per hero (a figure in the hero's two colours), an icon per vault item, vault,
ability, avatar part, reality card and store SKU. The names follow the client's picture keys (UIAssetLoadHelper) from the
fake game's templates (plugin/fakegame/data), the constants of controllers that name a picture of their own
(NAMED_IN_CODE), the pictures of layout documents' own controls (NAMED_IN_LAYOUT) and the layout documents' "sprite"
fields (standin/content/ui).

    StandInArt.py write   draws every named picture the content lacks into standin/content (pictures already
                          there are kept as they are), and every atlas that lacks a named sprite (drawn whole)
    StandInArt.py check   lists every named picture the content lacks and exits 1 when there is one

The pictures are palette PNGs of a few flat colours, so each stays under a kilobyte or two.
"""

import argparse
import glob
import hashlib
import json
import math
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "standin", "content")
TEMPLATES = os.path.join(ROOT, "plugin", "fakegame", "data")
SIDE = 128

# The client's picture keys for a template id (ui/framework/controls/UIAssetLoadHelper.cpp, core/constants/UIConst.h):
# the template's prefix, then the kind of picture and the keys made from the id without its prefix.
RULES = [
    ("CI_", "portrait", lambda i: ["UI_Portrait_" + i]),
    ("CCOC_", "portrait", lambda i: ["UI_Portrait_" + i]),
    ("VI_", "vault_item", lambda i: ["UI_Icon_VaultItem_" + re.sub(r"_Tier.*$", "", i)]),
    ("VT_", "vault", lambda i: ["UI_Icon_Vault_" + i]),
    ("CCOA_", "ability", lambda i: ["UI_Icon_" + i]),
    ("AVCO_", "avatar_part", lambda i: ["UI_Icon_" + i]),
    ("ARP_", "reality", lambda i: ["UI_Icon_" + i + "_Reality", "UI_Preview_" + i + "_Reality"]),
    ("CCOPC_", "proc", lambda i: ["UI_Icon_CCOPC_" + i]),
]
# The avatar's empty slots and colours show no picture of their own (the editor draws the slot or the swatch).
NO_PICTURE = re.compile(r"^UI_Icon_(Empty_|Color_|HairBlank$)")
# Pictures a controller names by a constant of its own rather than from a template.
NAMED_IN_CODE = [
    ("vs_ui_background_selected", "backdrop", "activities/incident/ui/IncidentCharacterSubController.cpp"),
    # The boot overlay's spinner, which its screen turns (boot/login/BootDelayScreen.cpp).
    ("ui_boot_spinner", "spinner", "standin/content/ui/boot/BootDelay.layout.json"),
    # The map interaction notice's two icons: a plain notice, and the quest list that has no room left.
    ("UI_Icon_Notice_Default", "notice", "standin/content/ui/popups/MapInteractionNotice.layout.json"),
    ("UI_Icon_Notice_QuestListFull", "quest_list", "standin/content/ui/popups/MapInteractionNotice.layout.json"),
    # The character event popup's player figure, and the emblem its faction icon shows until a hero's faction loads.
    ("UI_Icon_CharacterEvent_Player", "portrait", "standin/content/ui/popups/CharacterEventPopup.layout.json"),
    ("UI_Icon_CharacterEvent_Faction", "ability", "standin/content/ui/popups/CharacterEventPopup.layout.json"),
    # The backgrounds of a buff's and a debuff's proc icon, light tiles the combat settings' colours tint.
    ("UI_Icon_CCOPC_Positive_Background", "proc_background", "combat/presentation/ui/ProcIconSubController.cpp"),
    ("UI_Icon_CCOPC_Negative_Background", "proc_background", "combat/presentation/ui/ProcIconSubController.cpp"),
    # The earned star of the encounter reward (ui/screens/templates/EncounterRewardView.h).
    ("UI_Icon_Reward_Star", "reward_star", "ui/screens/templates/EncounterRewardView.h"),
]
# Pictures a layout document names for a control of its own, drawn by kind: the combat buttons' basic attacks and
# the ranged one's weapon, the rift rescue's guardian and its shot list's shot.
NAMED_IN_LAYOUT = [
    ("UI_Icon_Hud_Melee", "melee", "standin/content/ui/combat/HudButton.layout.json"),
    ("UI_Icon_Hud_Ranged", "ranged", "standin/content/ui/combat/HudButton.layout.json"),
    ("UI_Icon_Hud_RangedWeapon", "weapon", "standin/content/ui/combat/HudButton.layout.json"),
    ("UI_RiftRescue_Guardian", "monster", "standin/content/ui/scenes/RiftRescueHud.layout.json"),
    # The social introductions' pictures: friends in every game, the contacts' address book, and the rows' default
    # for a feature without a picture of its own.
    ("ui_onboarding_friends", "friends", "standin/content/ui/crossgame/CvxOnboardingPictureFriends.layout.json"),
    ("ui_onboarding_contacts", "address_book", "standin/content/ui/crossgame/CvxOnboardingPictureContacts.layout.json"),
    ("ui_onboarding_feature", "feature", "standin/content/ui/crossgame/CvxOnboardingFeaturePicture.layout.json"),
    ("UI_Icon_RiftRescue_Shot", "rift_shot", "standin/content/ui/riftrescue/RiftRescueShotEntry.layout.json"),
    # The faction base's emblem in the head of its room panels.
    ("UI_Icon_FactionBase", "base", "standin/content/ui/map/FactionBaseRooms.layout.json"),
    # The contact rows' badges: the player icon of this game, a player of another of the maker's games, and the disc
    # a contact who does not play shows the first letter of the name on, and the dot of a newly signed-up player.
    ("ui_contacts_badge_game_player", "game_player", "standin/content/ui/contacts/AbiContactRow.layout.json"),
    ("ui_contacts_badge_other_game", "other_game_player", "standin/content/ui/contacts/AbiContactRow.layout.json"),
    ("ui_contacts_badge_letter", "letter_disc", "standin/content/ui/contacts/AbiContactRow.layout.json"),
    ("ui_contacts_new_dot", "new_dot", "standin/content/ui/contacts/AbiContactRow.layout.json"),
    # The star the phone number's confirmation plays when the number is verified.
    ("ui_contacts_verified_star", "verified_star",
     "standin/content/ui/contacts/AbiVerificationConfirmation.layout.json"),
]
# Sprites controllers take from an atlas by name (SetImageFromAtlas): the atlas is "NAME.sheet.json" over
# "NAME.png", one square of SIDE pixels a sprite, left to right.
NAMED_IN_ATLAS = {
    "atlas_root": [
        ("icon_letter", "letter", "social/inbox/InboxRows.cpp"),
        ("icon_vault", "vault", "social/inbox/InboxRows.cpp"),
        ("icon_consumables", "vault_item", "economy/vault/VaultController.h"),
        ("UI_Icon_Tab_Briefcases", "vault_item", "economy/vault/VaultController.h"),
        ("UI_Icon_Tab_Materials", "vault_item", "economy/vault/VaultController.h"),
        ("UI_Icon_Tab_Vault", "vault", "economy/vault/VaultController.h"),
    ],
}
# A fight's characters show their portraits (CharacterSlotHelper, CombatEnemySubController): the combat
# characters (CCOC_) and those a fight names by id.
FIGHT_CHARACTER = re.compile(r'ref_ccoc_character_id:\s*"([A-Za-z0-9_]+)"')
# A store slot's item shows the picture of its SKU id (economy/store/StoreHelper.cpp).
SKU_ID = re.compile(r'sku_id:\s*"([A-Za-z0-9_]+)"')
# A store screens' tile shows the picture its SKU's presentation names (economy/storescreens/StoreCategory.cpp).
IMAGE_ID = re.compile(r'key:\s*"image_id"\s*value:\s*"([A-Za-z0-9_]+)"')
TEMPLATE_ID = re.compile(r'template_id:\s*"([A-Za-z0-9_]+)"')
SPRITE = re.compile(r'"sprite"\s*:\s*"([^"]+)"')


def named_pictures():
    """Every picture key the templates and layouts name, with the kind of picture and where it is named."""
    named = {}
    for path in sorted(glob.glob(os.path.join(TEMPLATES, "*.txtpb"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
            for character in FIGHT_CHARACTER.findall(text):
                named.setdefault("UI_Portrait_" + character, ("portrait", os.path.relpath(path, ROOT)))
            for sku in SKU_ID.findall(text) + IMAGE_ID.findall(text):
                named.setdefault(sku, ("store", os.path.relpath(path, ROOT)))
            for template in TEMPLATE_ID.findall(text):
                for prefix, kind, keys in RULES:
                    if template.startswith(prefix):
                        for key in keys(template[len(prefix):]):
                            if not NO_PICTURE.match(key):
                                named.setdefault(key, (kind, os.path.relpath(path, ROOT)))
    for key, kind, where in NAMED_IN_CODE + NAMED_IN_LAYOUT:
        named.setdefault(key, (kind, where))
    for path in sorted(glob.glob(os.path.join(CONTENT, "**", "*.layout.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            for key in SPRITE.findall(f.read()):
                named.setdefault(key, ("layout", os.path.relpath(path, ROOT)))
    return named


def atlas_missing():
    """The atlases whose sheet lacks a sprite a controller names (or that are not in the content at all)."""
    missing = []
    for atlas, sprites in sorted(NAMED_IN_ATLAS.items()):
        sheet = os.path.join(CONTENT, atlas + ".sheet.json")
        names = set()
        if os.path.isfile(sheet) and present(atlas):
            with open(sheet, encoding="utf-8") as f:
                names = {entry.get("name") for entry in json.load(f).get("sprites", [])}
        for sprite, kind, where in sprites:
            if sprite not in names:
                missing.append((atlas, sprite, kind, where))
    return missing


def write_atlas(atlas, sprites):
    """One palette PNG with the sprites side by side and its sheet; the sprites' palettes are merged."""
    palette = []
    pictures = []
    for sprite, kind, _ in sprites:
        own, canvas = draw(sprite, kind)
        remap = []
        for colour in own:
            if colour not in palette:
                palette.append(colour)
            remap.append(palette.index(colour))
        pictures.append(bytes(remap[v] if v else 0 for v in canvas.pixels))
    width = SIDE * len(sprites)
    rows = bytearray()
    for y in range(SIDE):
        for picture in pictures:
            rows += picture[y * SIDE:(y + 1) * SIDE]
    data = png_of(palette, width, SIDE, rows)
    with open(os.path.join(CONTENT, atlas + ".png"), "wb") as f:
        f.write(data)
    # Sheet rects are in pixels from the lower left; every sprite spans the whole height.
    lines = [json.dumps({"name": sprite, "rect": [SIDE * i, 0, SIDE, SIDE]}) for i, (sprite, _, _) in
             enumerate(sprites)]
    text = '{"sprites": [\n  ' + ",\n  ".join(lines) + "\n]}\n"
    with open(os.path.join(CONTENT, atlas + ".sheet.json"), "w", encoding="utf-8") as f:
        f.write(text)
    return len(data) + len(text.encode("utf-8"))


def present(key):
    return any(os.path.isfile(os.path.join(CONTENT, key + ext)) for ext in (".png", ".jpg", ".jpeg"))


# Drawing: a canvas of palette indices, 0 transparent.
class Canvas:
    def __init__(self, side):
        self.side = side
        self.pixels = bytearray(side * side)

    def fill(self, index, inside):
        for y in range(self.side):
            for x in range(self.side):
                if inside(x + 0.5, y + 0.5):
                    self.pixels[y * self.side + x] = index

    def circle(self, index, cx, cy, r):
        self.fill(index, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)

    def ellipse(self, index, cx, cy, rx, ry):
        self.fill(index, lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1)

    def rect(self, index, x0, y0, x1, y1, radius=0):
        def inside(x, y):
            if not (x0 <= x <= x1 and y0 <= y <= y1):
                return False
            dx = max(x0 + radius - x, 0, x - (x1 - radius))
            dy = max(y0 + radius - y, 0, y - (y1 - radius))
            return dx * dx + dy * dy <= radius * radius
        self.fill(index, inside)

    def polygon(self, index, points):
        def inside(x, y):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                    hit = not hit
            return hit
        self.fill(index, inside)


def colours(name):
    """Two colours of a name: a strong one and a darker one of a neighbouring hue, the same on every run. Hues stop
    short of purple and magenta, so that no picture reads as the missing-picture colour."""
    digest = hashlib.sha256(name.encode("utf-8")).digest()
    hue = digest[0] / 255.0 * 0.70
    def hsv(h, s, v):
        i = int(h * 6) % 6
        f = h * 6 - int(h * 6)
        p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
        r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
        return (round(r * 255), round(g * 255), round(b * 255))
    return hsv(hue, 0.65, 0.90), hsv((hue + 0.08) % 1.0, 0.55, 0.45)


# The theme's panel and ink (standin/content/theme.json "surfaceRaised", "textMuted").
PANEL = (0x2A, 0x35, 0x50)
INK = (0xB8, 0xC2, 0xD6)
WHITE = (0xF2, 0xF4, 0xF8)
# The rift's glow (theme "riftGlow") and a deeper ring of it, the guardian's hide and its eyes' embers.
RIFT = (0x7C, 0x4D, 0xFF)
RIFT_DEEP = (0x3E, 0x26, 0x8A)
HIDE = (0x1A, 0x1D, 0x2B)
HIDE_LIGHT = (0x4B, 0x52, 0x70)
EMBER = (0xFF, 0xB8, 0x30)


def star(cx, cy, outer, inner, points):
    out = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / points - math.pi / 2
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def draw(key, kind):
    """The picture of a key: its palette (index 0 transparent) and its canvas."""
    main, dark = colours(key)
    palette = [(0, 0, 0), main, dark, PANEL, INK, WHITE]
    c = Canvas(SIDE)
    s = SIDE
    lower = key.lower()
    if kind == "portrait":
        # The figure: shoulders and head in the hero's colour over a round backdrop in the darker one.
        c.rect(3, 0, 0, s, s, radius=s * 0.12)
        c.circle(2, s / 2, s / 2, s * 0.44)
        c.ellipse(1, s / 2, s * 0.98, s * 0.36, s * 0.30)
        c.circle(3, s / 2, s * 0.36, s * 0.20)
        c.circle(4, s / 2, s * 0.41, s * 0.17)
    elif kind == "reality":
        # A card: a sky over a horizon with a sun, framed.
        c.rect(4, s * 0.14, s * 0.04, s * 0.86, s * 0.96, radius=s * 0.06)
        c.rect(2, s * 0.18, s * 0.08, s * 0.82, s * 0.92, radius=s * 0.04)
        c.circle(5, s * 0.62, s * 0.36, s * 0.12)
        c.polygon(1, [(s * 0.18, s * 0.92), (s * 0.18, s * 0.62), (s * 0.40, s * 0.50), (s * 0.60, s * 0.66),
                      (s * 0.82, s * 0.56), (s * 0.82, s * 0.92)])
    elif kind == "letter":
        # An envelope.
        c.rect(5, s * 0.10, s * 0.24, s * 0.90, s * 0.78, radius=s * 0.04)
        c.polygon(1, [(s * 0.10, s * 0.26), (s * 0.90, s * 0.26), (s * 0.50, s * 0.56)])
    elif kind == "backdrop":
        # A selected card's backdrop: the theme's panel with a bright frame.
        c.rect(4, 0, 0, s, s, radius=s * 0.08)
        c.rect(3, s * 0.05, s * 0.05, s * 0.95, s * 0.95, radius=s * 0.05)
    elif kind == "spinner":
        # A ring with a gap and a bright head, so that its turning shows.
        def arc(x, y, start, end):
            d = math.hypot(x - s / 2, y - s / 2)
            angle = math.degrees(math.atan2(y - s / 2, x - s / 2)) % 360
            return s * 0.34 <= d <= s * 0.46 and start <= angle < end
        c.fill(5, lambda x, y: arc(x, y, 0, 270))
        c.fill(1, lambda x, y: arc(x, y, 230, 270))
        palette[1] = (0x2A, 0x62, 0xD4)
    elif kind == "notice":
        # A round badge with an exclamation mark.
        c.circle(1, s / 2, s / 2, s * 0.46)
        c.rect(5, s * 0.44, s * 0.20, s * 0.56, s * 0.62, radius=s * 0.04)
        c.circle(5, s / 2, s * 0.76, s * 0.07)
        palette[1] = (0x2A, 0x62, 0xD4)
    elif kind == "quest_list":
        # A clipboard whose lines are all taken, with a warning badge in its corner.
        c.rect(4, s * 0.14, s * 0.10, s * 0.78, s * 0.92, radius=s * 0.06)
        c.rect(3, s * 0.34, s * 0.04, s * 0.58, s * 0.16, radius=s * 0.03)
        for k in range(4):
            y = s * (0.28 + 0.14 * k)
            c.rect(3, s * 0.24, y, s * 0.68, y + s * 0.06)
        c.circle(1, s * 0.74, s * 0.74, s * 0.22)
        c.rect(3, s * 0.71, s * 0.60, s * 0.77, s * 0.77)
        c.circle(3, s * 0.74, s * 0.84, s * 0.035)
        palette[1] = (0xF5, 0xC5, 0x18)
    elif kind == "store":
        # A crate with a ribbon.
        c.rect(2, s * 0.12, s * 0.18, s * 0.88, s * 0.88, radius=s * 0.06)
        c.rect(1, s * 0.44, s * 0.18, s * 0.56, s * 0.88)
        c.rect(1, s * 0.12, s * 0.46, s * 0.88, s * 0.58)
        c.circle(5, s / 2, s * 0.52, s * 0.08)
    elif kind == "ability":
        c.circle(2, s / 2, s / 2, s * 0.46)
        c.polygon(1, star(s / 2, s / 2, s * 0.40, s * 0.17, 5))
        c.circle(5, s / 2, s / 2, s * 0.08)
    elif kind == "base":
        # A keep: a tower with battlements and a gate on a hill, a banner over it.
        c.circle(2, s / 2, s * 1.20, s * 0.62)
        c.rect(1, s * 0.26, s * 0.36, s * 0.74, s * 0.82)
        for x in (0.26, 0.42, 0.58):
            c.rect(1, s * x, s * 0.26, s * (x + 0.10), s * 0.38)
        c.rect(1, s * 0.68, s * 0.26, s * 0.74, s * 0.38)
        c.rect(4, s * 0.42, s * 0.58, s * 0.58, s * 0.82, radius=s * 0.06)
        c.rect(4, s * 0.49, s * 0.06, s * 0.51, s * 0.26)
        c.polygon(5, [(s * 0.51, s * 0.06), (s * 0.70, s * 0.11), (s * 0.51, s * 0.16)])
    elif kind == "vault":
        # A chest: a lid over a body with a clasp.
        c.rect(2, s * 0.12, s * 0.40, s * 0.88, s * 0.86, radius=s * 0.05)
        c.rect(1, s * 0.12, s * 0.20, s * 0.88, s * 0.44, radius=s * 0.08)
        c.rect(4, s * 0.12, s * 0.42, s * 0.88, s * 0.48)
        c.rect(5, s * 0.44, s * 0.38, s * 0.56, s * 0.58, radius=s * 0.02)
    elif kind == "avatar_part":
        # A garment tag: a rounded tile with a hanger's hook.
        c.rect(3, s * 0.08, s * 0.08, s * 0.92, s * 0.92, radius=s * 0.14)
        c.polygon(1, [(s * 0.50, s * 0.30), (s * 0.84, s * 0.66), (s * 0.84, s * 0.78), (s * 0.16, s * 0.78),
                      (s * 0.16, s * 0.66)])
        c.circle(4, s * 0.50, s * 0.26, s * 0.07)
    elif kind == "monster":
        # The rift's guardian: a horned, broad-shouldered figure with glowing eyes, stepping out of the rift's glow.
        # Drawn at twice the side: the screen shows it large.
        palette = [(0, 0, 0), RIFT, RIFT_DEEP, HIDE, HIDE_LIGHT, EMBER]
        c = Canvas(SIDE * 2)
        s = c.side
        c.ellipse(2, s * 0.50, s * 0.52, s * 0.48, s * 0.47)
        c.ellipse(1, s * 0.50, s * 0.54, s * 0.38, s * 0.40)
        # Horns, then the arms hanging beside the body, then the body and the head over them.
        c.polygon(4, [(s * 0.40, s * 0.26), (s * 0.30, s * 0.06), (s * 0.46, s * 0.22)])
        c.polygon(4, [(s * 0.60, s * 0.26), (s * 0.70, s * 0.06), (s * 0.54, s * 0.22)])
        c.polygon(3, [(s * 0.24, s * 0.40), (s * 0.12, s * 0.78), (s * 0.22, s * 0.82), (s * 0.34, s * 0.52)])
        c.polygon(3, [(s * 0.76, s * 0.40), (s * 0.88, s * 0.78), (s * 0.78, s * 0.82), (s * 0.66, s * 0.52)])
        c.circle(4, s * 0.17, s * 0.82, s * 0.06)
        c.circle(4, s * 0.83, s * 0.82, s * 0.06)
        c.polygon(3, [(s * 0.22, s * 0.42), (s * 0.36, s * 0.34), (s * 0.64, s * 0.34), (s * 0.78, s * 0.42),
                      (s * 0.68, s * 0.96), (s * 0.32, s * 0.96)])
        c.polygon(4, [(s * 0.50, s * 0.46), (s * 0.58, s * 0.58), (s * 0.50, s * 0.70), (s * 0.42, s * 0.58)])
        c.circle(3, s * 0.50, s * 0.28, s * 0.11)
        c.polygon(5, [(s * 0.42, s * 0.27), (s * 0.48, s * 0.29), (s * 0.47, s * 0.31), (s * 0.42, s * 0.30)])
        c.polygon(5, [(s * 0.58, s * 0.27), (s * 0.52, s * 0.29), (s * 0.53, s * 0.31), (s * 0.58, s * 0.30)])
    elif kind == "proc_background":
        # A tile with a lighter rim, white enough that the tint the icon's category gives it shows true.
        palette = [(0, 0, 0), WHITE, (0xC8, 0xCC, 0xD4), PANEL, INK, WHITE]
        c.rect(2, 0, 0, s, s, radius=s * 0.16)
        c.rect(1, s * 0.06, s * 0.06, s * 0.94, s * 0.94, radius=s * 0.12)
    elif kind == "proc" and "burn" in lower:
        # A flame: an orange tongue around a yellow core, on a dark disc.
        palette = [(0, 0, 0), (0xFF, 0x8A, 0x1E), (0xFF, 0xD8, 0x4A), HIDE, INK, WHITE]
        c.circle(3, s / 2, s / 2, s * 0.46)
        c.polygon(1, [(s * 0.50, s * 0.08), (s * 0.66, s * 0.34), (s * 0.78, s * 0.28), (s * 0.80, s * 0.56),
                      (s * 0.72, s * 0.78), (s * 0.50, s * 0.88), (s * 0.28, s * 0.78), (s * 0.20, s * 0.56),
                      (s * 0.26, s * 0.36), (s * 0.36, s * 0.46)])
        c.polygon(2, [(s * 0.50, s * 0.40), (s * 0.60, s * 0.58), (s * 0.62, s * 0.72), (s * 0.50, s * 0.82),
                      (s * 0.38, s * 0.72), (s * 0.40, s * 0.58)])
    elif kind == "proc" and "regrowth" in lower:
        # A green cross on a dark disc: health coming back.
        palette = [(0, 0, 0), (0x4C, 0xD0, 0x6A), (0x2A, 0x80, 0x40), HIDE, INK, WHITE]
        c.circle(3, s / 2, s / 2, s * 0.46)
        c.rect(1, s * 0.40, s * 0.18, s * 0.60, s * 0.82, radius=s * 0.04)
        c.rect(1, s * 0.18, s * 0.40, s * 0.82, s * 0.60, radius=s * 0.04)
    elif kind == "proc":
        # Two chevrons leaning away on a dark disc: a step aside.
        palette = [(0, 0, 0), (0x6C, 0xC8, 0xFF), (0x2A, 0x62, 0xD4), HIDE, INK, WHITE]
        c.circle(3, s / 2, s / 2, s * 0.46)
        for dx in (0.0, 0.24):
            c.polygon(1, [(s * (0.22 + dx), s * 0.24), (s * (0.36 + dx), s * 0.24), (s * (0.56 + dx), s * 0.50),
                          (s * (0.36 + dx), s * 0.76), (s * (0.22 + dx), s * 0.76), (s * (0.42 + dx), s * 0.50)])
    elif kind == "rift_shot":
        # A bolt of the rift's light flying right: a glowing head with its trail, on the panel.
        palette = [(0, 0, 0), RIFT, RIFT_DEEP, PANEL, (0xD8, 0xCC, 0xFF), WHITE]
        c.rect(3, 0, 0, s, s, radius=s * 0.14)
        c.polygon(2, [(s * 0.10, s * 0.42), (s * 0.62, s * 0.30), (s * 0.62, s * 0.70), (s * 0.10, s * 0.58)])
        c.polygon(1, [(s * 0.26, s * 0.45), (s * 0.64, s * 0.38), (s * 0.64, s * 0.62), (s * 0.26, s * 0.55)])
        c.circle(1, s * 0.66, s * 0.50, s * 0.22)
        c.circle(4, s * 0.66, s * 0.50, s * 0.14)
        c.circle(5, s * 0.68, s * 0.48, s * 0.06)
    elif kind == "reward_star":
        # An earned star: gold with an amber rim and a pale gleam.
        palette = [(0, 0, 0), (0xFF, 0xD0, 0x40), (0xB0, 0x70, 0x10), PANEL, INK, (0xFF, 0xF1, 0xB8)]
        c.polygon(2, star(s / 2, s * 0.53, s * 0.48, s * 0.21, 5))
        c.polygon(1, star(s / 2, s * 0.53, s * 0.40, s * 0.17, 5))
        c.circle(5, s * 0.42, s * 0.42, s * 0.06)
    elif kind == "melee":
        # A sword held upright: blade, guard and grip.
        c.polygon(5, [(s * 0.44, s * 0.64), (s * 0.44, s * 0.16), (s * 0.50, s * 0.06), (s * 0.56, s * 0.16),
                      (s * 0.56, s * 0.64)])
        c.rect(1, s * 0.26, s * 0.62, s * 0.74, s * 0.72, radius=s * 0.03)
        c.rect(2, s * 0.45, s * 0.72, s * 0.55, s * 0.90)
        c.circle(1, s * 0.50, s * 0.92, s * 0.06)
    elif kind == "weapon":
        # A pistol's side: barrel, grip and trigger guard.
        c.rect(5, s * 0.10, s * 0.30, s * 0.90, s * 0.48, radius=s * 0.04)
        c.polygon(5, [(s * 0.52, s * 0.48), (s * 0.76, s * 0.48), (s * 0.70, s * 0.88), (s * 0.50, s * 0.88)])
        c.rect(1, s * 0.36, s * 0.48, s * 0.50, s * 0.64, radius=s * 0.03)
    elif kind == "ranged":
        # A target in its sights: rings, a centre and the cross hairs.
        c.circle(5, s / 2, s / 2, s * 0.42)
        c.circle(2, s / 2, s / 2, s * 0.34)
        c.circle(1, s / 2, s / 2, s * 0.22)
        c.circle(5, s / 2, s / 2, s * 0.08)
        c.rect(5, s * 0.48, s * 0.02, s * 0.52, s * 0.98)
        c.rect(5, s * 0.02, s * 0.48, s * 0.98, s * 0.52)
    elif kind == "friends":
        # Two friends side by side on a rounded tile, the nearer one in front, and a spark of the new.
        palette = [(0, 0, 0), (0x3D, 0xA8, 0x6A), (0x2A, 0x62, 0xD4), PANEL, INK, WHITE]
        c.rect(3, 0, 0, s, s, radius=s * 0.18)
        c.ellipse(2, s * 0.64, s * 0.92, s * 0.24, s * 0.26)
        c.circle(2, s * 0.64, s * 0.40, s * 0.15)
        c.ellipse(1, s * 0.38, s * 0.98, s * 0.26, s * 0.28)
        c.circle(1, s * 0.38, s * 0.44, s * 0.17)
        c.polygon(5, star(s * 0.84, s * 0.18, s * 0.10, s * 0.03, 4))
    elif kind == "address_book":
        # An address book: a bound cover with a figure on its page and the tabs of its letters.
        palette = [(0, 0, 0), (0xF5, 0xA6, 0x23), (0xB0, 0x6A, 0x10), PANEL, INK, WHITE]
        c.rect(2, s * 0.16, s * 0.06, s * 0.82, s * 0.94, radius=s * 0.06)
        c.rect(1, s * 0.22, s * 0.06, s * 0.82, s * 0.94, radius=s * 0.06)
        for k in range(3):
            y = s * (0.20 + 0.24 * k)
            c.rect(5, s * 0.80, y, s * 0.90, y + s * 0.12, radius=s * 0.02)
        c.circle(5, s * 0.52, s * 0.40, s * 0.12)
        c.ellipse(5, s * 0.52, s * 0.72, s * 0.20, s * 0.14)
        c.rect(1, s * 0.30, s * 0.78, s * 0.74, s * 0.88)
    elif kind == "feature":
        # A new feature: a bright star with two sparks on a rounded tile.
        palette = [(0, 0, 0), (0xFF, 0xD0, 0x40), (0x2A, 0x62, 0xD4), PANEL, INK, WHITE]
        c.rect(3, 0, 0, s, s, radius=s * 0.18)
        c.circle(2, s * 0.46, s * 0.54, s * 0.34)
        c.polygon(1, star(s * 0.46, s * 0.54, s * 0.28, s * 0.12, 5))
        c.polygon(5, star(s * 0.80, s * 0.20, s * 0.10, s * 0.03, 4))
        c.polygon(5, star(s * 0.18, s * 0.86, s * 0.06, s * 0.02, 4))
    elif kind == "game_player":
        # This game's player icon: a figure on the game's blue disc with a gold star on its chest.
        palette = [(0, 0, 0), (0x2A, 0x62, 0xD4), (0x1B, 0x3F, 0x8C), (0xFF, 0xD0, 0x40), INK, WHITE]
        c.circle(1, s / 2, s / 2, s * 0.48)
        c.fill(5, lambda x, y: ((x - s / 2) / (s * 0.30)) ** 2 + ((y - s * 0.94) / (s * 0.30)) ** 2 <= 1 and
               (x - s / 2) ** 2 + (y - s / 2) ** 2 <= (s * 0.48) ** 2)
        c.circle(5, s / 2, s * 0.38, s * 0.17)
        c.polygon(3, star(s / 2, s * 0.80, s * 0.09, s * 0.04, 5))
    elif kind == "other_game_player":
        # A player of another of the maker's games: a figure on a green disc with a second one behind it.
        palette = [(0, 0, 0), (0x3D, 0xA8, 0x6A), (0x23, 0x6B, 0x42), PANEL, INK, WHITE]
        c.circle(1, s / 2, s / 2, s * 0.48)
        inside = lambda x, y: (x - s / 2) ** 2 + (y - s / 2) ** 2 <= (s * 0.48) ** 2
        c.fill(2, lambda x, y: ((x - s * 0.66) / (s * 0.22)) ** 2 + ((y - s * 0.90) / (s * 0.26)) ** 2 <= 1 and
               inside(x, y))
        c.circle(2, s * 0.66, s * 0.40, s * 0.13)
        c.fill(5, lambda x, y: ((x - s * 0.42) / (s * 0.26)) ** 2 + ((y - s * 0.96) / (s * 0.30)) ** 2 <= 1 and
               inside(x, y))
        c.circle(5, s * 0.42, s * 0.42, s * 0.16)
    elif kind == "letter_disc":
        # The disc under a contact's first letter: the raised panel with a lighter rim.
        c.circle(4, s / 2, s / 2, s * 0.48)
        c.circle(3, s / 2, s / 2, s * 0.44)
        palette[3] = (0x3A, 0x45, 0x60)
        palette[4] = (0x5A, 0x66, 0x85)
    elif kind == "verified_star":
        # A verified number: a gold star with an amber rim and a white tick across it.
        palette = [(0, 0, 0), (0xFF, 0xD0, 0x40), (0xB0, 0x70, 0x10), PANEL, INK, WHITE]
        c.polygon(2, star(s / 2, s * 0.53, s * 0.48, s * 0.24, 5))
        c.polygon(1, star(s / 2, s * 0.53, s * 0.40, s * 0.20, 5))
        c.polygon(5, [(s * 0.34, s * 0.52), (s * 0.45, s * 0.62), (s * 0.67, s * 0.40), (s * 0.72, s * 0.46),
                      (s * 0.45, s * 0.72), (s * 0.29, s * 0.58)])
    elif kind == "new_dot":
        # The dot of a newly signed-up player: an orange disc ringed in the row's colour so that it stands off the
        # badge it sits on.
        palette = [(0, 0, 0), (0xFF, 0x8A, 0x30), (0x1E, 0x27, 0x38), PANEL, INK, WHITE]
        c.circle(2, s / 2, s / 2, s * 0.48)
        c.circle(1, s / 2, s / 2, s * 0.36)
    elif "currency" in lower or "credits" in lower or "gems" in lower or "energy" in lower:
        c.circle(2, s / 2, s / 2, s * 0.44)
        c.circle(1, s / 2, s / 2, s * 0.36)
        c.circle(5, s / 2, s / 2, s * 0.14)
    elif "shard" in lower or "beacon" in lower:
        c.polygon(1, [(s * 0.50, s * 0.06), (s * 0.80, s * 0.40), (s * 0.50, s * 0.94), (s * 0.20, s * 0.40)])
        c.polygon(2, [(s * 0.50, s * 0.06), (s * 0.80, s * 0.40), (s * 0.50, s * 0.50)])
    elif "medkit" in lower or "tonic" in lower or "potion" in lower or "boost" in lower:
        c.rect(5, s * 0.14, s * 0.22, s * 0.86, s * 0.82, radius=s * 0.10)
        c.rect(1, s * 0.42, s * 0.32, s * 0.58, s * 0.72)
        c.rect(1, s * 0.28, s * 0.44, s * 0.72, s * 0.60)
    elif "briefcase" in lower or "key" in lower or "supplies" in lower or "scrap" in lower:
        c.rect(2, s * 0.36, s * 0.18, s * 0.64, s * 0.34, radius=s * 0.04)
        c.rect(3, s * 0.42, s * 0.24, s * 0.58, s * 0.34)
        c.rect(1, s * 0.10, s * 0.30, s * 0.90, s * 0.82, radius=s * 0.08)
        c.rect(2, s * 0.10, s * 0.50, s * 0.90, s * 0.56)
    else:
        # A gem on a disc.
        c.circle(3, s / 2, s / 2, s * 0.46)
        c.polygon(1, [(s * 0.30, s * 0.30), (s * 0.70, s * 0.30), (s * 0.84, s * 0.46), (s * 0.50, s * 0.84),
                      (s * 0.16, s * 0.46)])
        c.polygon(5, [(s * 0.30, s * 0.30), (s * 0.50, s * 0.30), (s * 0.40, s * 0.46), (s * 0.16, s * 0.46)])
    return palette, c


def png_of(palette, width, height, pixels):
    """A palette PNG of width x height indices (row by row from the top), index 0 transparent."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(pixels[y * width:(y + 1) * width]) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", b"".join(bytes(c) for c in palette)) + chunk(b"tRNS", b"\x00") +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def png(palette, canvas):
    return png_of(palette, canvas.side, canvas.side, canvas.pixels)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("mode", choices=["write", "check"])
    args = parser.parse_args()
    missing = [(key, kind, where) for key, (kind, where) in sorted(named_pictures().items()) if not present(key)]
    atlases = atlas_missing()
    if args.mode == "check":
        for key, kind, where in missing:
            print(f"no picture {key} ({kind}, named in {where})")
        for atlas, sprite, kind, where in atlases:
            print(f"no sprite {sprite} in the atlas {atlas} ({kind}, named in {where})")
        return 1 if missing or atlases else 0
    written = 0
    for key, kind, where in missing:
        if kind == "layout":
            print(f"a layout names {key} ({where}): draw it by hand, it is no template's picture")
            continue
        data = png(*draw(key, kind))
        with open(os.path.join(CONTENT, key + ".png"), "wb") as f:
            f.write(data)
        written += len(data)
        print(f"{key}.png {len(data)} bytes")
    for atlas in sorted({entry[0] for entry in atlases}):
        size = write_atlas(atlas, NAMED_IN_ATLAS[atlas])
        written += size
        print(f"{atlas}.png and {atlas}.sheet.json {size} bytes")
    print(f"{len(missing)} pictures, {len(set(a[0] for a in atlases))} atlases, {written} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
