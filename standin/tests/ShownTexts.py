#!/usr/bin/env python3
"""Every text key the client can show has an entry in the English text tables.

The keys come from three places, and each is read from the tree as it stands:

  - the layout documents: a text display's text that is written as a key (a dotted identifier, a snake_case name or
    a table's name and a dot) must be a key of a table, else the screen would show it as it stands;
  - the client's sources: a string literal that is a whole key of a standard table ("UI.Vault.Discard_Title"),
    outside tests, comments and log group names, and the store screens library's own snake_case keys ("buy_for"),
    which its text views look up in the Store table;
  - the templates of the fake game's data: the name key of every template of a kind whose name the screens show
    (items, vault pages, heroes, abilities, equipables, quests, campaigns and their missions, away missions, rift
    shots, avatar parts, realities, factions), formed as the client forms it, the avatar editor's category titles,
    and the texts the store catalogue's SKUs name.

A missing entry is printed with where it comes from; the exit status is 1 when there is one.
"""

import argparse
import glob
import json
import os
import re
import sys

# A text written as a key: dotted identifiers ("Vault.Credits.Name") or snake_case names ("buy_for").
DOTTED = re.compile(r"[A-Za-z][A-Za-z0-9_]*(?:\.[A-Za-z0-9_]+)+")
SNAKE = re.compile(r"[a-z][a-z0-9]*(?:_[a-z0-9]+)+")
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')

# The template kinds whose names a screen shows: the template id's prefix, the table, the fields shown, and whether
# the key keeps the prefix (the client keys a template by the id its references carry, which for most kinds drops the
# prefix: "VI_Credits" is referenced as "Credits" and named by "Vault.Credits.Name").
TEMPLATE_NAMES = [
    # prefix   table                  fields                          keeps prefix
    ("VI_", "Vault", ("Name", "Description"), False),
    ("VT_", "Vault", ("Name",), False),
    ("CI_", "CharacterInfo", ("HeroName",), False),
    ("CCOA_", "CombatAbilities", ("Name",), False),
    ("CCOEQ_", "CombatCoreEquipable", ("Name",), False),
    ("QG_", "Task", ("Name", "Description"), False),
    ("TA_", "Task", ("Name", "Description"), False),
    ("CA_", "Campaign", ("Name",), False),
    ("CAM_", "CampaignMission", ("Name", "Description"), False),
    ("AM_", "AwayMission", ("Name",), False),
    ("RRSC_", "RiftRescue", ("Name",), False),  # a shot entry is named by its shot item's configuration name
    ("AVCO_", "AvatarCollectable", ("Name",), True),
    ("ARP_", "AltRealities", ("Name", "Description"), False),
    ("FAC_", "Common", ("Name",), False),
]

# A template's own display name ("item_name" of a vault item) is the text its name key shows.
DISPLAY_NAME = re.compile(r'template_id:\s*"VI_([^"]+)"[^{]*\{[^{]*?\bitem_name:\s*"([^"]+)"', re.S)

# The store catalogue's presentation texts that the store screens show, looked up in the Store table, and the tab of
# each of its categories ("<id>_name"). A category's title is the text of its id, or the id itself where the table
# has none (a table never stores a key as its own value), so it needs no entry.
STORE_PRESENTATION = ("name", "title", "description", "banner_text")
STORE_TABLE = "Store"
# The store screens' library: its own keys are snake_case literals of its sources, looked up in the Store table
# too; the item's presentation field names are no texts.
STORE_LIBRARY = os.path.join("economy", "storescreens")
STORE_FIELD_NAMES = os.path.join(STORE_LIBRARY, "IapItem.h")

SKIPPED_FOLDERS = {"tests", "bench", "fuzz", "build", "streaming-assets", "content", ".git"}


def load_tables(content):
    """The standard tables of the content folder: {table: set of entry keys}."""
    tables = {}
    for path in sorted(glob.glob(os.path.join(content, "*-text.json"))):
        name = os.path.basename(path)[: -len("-text.json")]
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
        tables[name] = {entry["Key"] for entry in table.get("ValueTable", [])}
    return tables


def has_entry(tables, key):
    table, _, entry = key.partition(".")
    return entry in tables.get(table, ())


def has_authored_entry(tables, key):
    """A key as the code writes it: whole, or as a text rider's authored key, an entry of its table UI written
    without the table ("Vault.Discard_Title" is "UI.Vault.Discard_Title")."""
    return has_entry(tables, key) or has_entry(tables, "UI." + key)


def looks_like_key(text, tables):
    text = text.strip()
    if DOTTED.fullmatch(text) or SNAKE.fullmatch(text):
        return True
    return any(text.startswith(name + ".") for name in tables)


def layout_texts(content):
    """(layout, node path, text) of every text display of the layout documents."""
    for path in sorted(glob.glob(os.path.join(content, "ui", "**", "*.layout.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            document = json.load(f)
        layout = os.path.relpath(path, os.path.join(content, "ui"))
        stack = [(document, document.get("name", ""))]
        while stack:
            node, node_path = stack.pop()
            for component in node.get("components", []):
                value = component.get("text")
                if component.get("type") == "Text" and isinstance(value, str):
                    yield layout, node_path, value
            for child in node.get("children", []):
                stack.append((child, node_path + "/" + child.get("name", "")))


def without_comment(line):
    """The line up to a "//" comment that starts outside a string literal."""
    quoted = False
    at = 0
    while at < len(line):
        char = line[at]
        if quoted and char == "\\":
            at += 2
            continue
        if char == '"':
            quoted = not quoted
        elif not quoted and line.startswith("//", at):
            return line[:at]
        at += 1
    return line


def source_keys(root, tables):
    """(file:line, key) of every literal that is a whole key of a standard table in the client's sources."""
    heads = tuple(name + "." for name in tables)
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(d for d in folders if d not in SKIPPED_FOLDERS and not d.startswith("build"))
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                lines = f.readlines()
            for number, line in enumerate(lines, 1):
                stripped = line.strip()
                # Comments, log group names and the entries of a table embedded in a sample ("Key":...) are no
                # keys the code shows.
                if stripped.startswith(("//", "*", "/*")) or "LogGroup" in line or '"Key":' in line:
                    continue
                for literal in LITERAL.findall(without_comment(line)):
                    if not literal.startswith(heads) or "{" in literal:
                        continue
                    # A prefix that code completes ("UI.Availability_Complete_" + state) is no key of its own.
                    if literal.endswith((".", "_")) or ".." in literal or not DOTTED.fullmatch(literal):
                        continue
                    yield f"{os.path.relpath(path, root)}:{number}", literal


def template_ids(data):
    """(file, template id) of every template of the fake game's data."""
    for path in sorted(glob.glob(os.path.join(data, "*.txtpb"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for template_id in re.findall(r'template_id:\s*"([^"]+)"', text):
            yield os.path.basename(path), template_id


def display_names(data):
    """(template id, key, text) of every vault item whose template carries its display name."""
    for path in sorted(glob.glob(os.path.join(data, "*.txtpb"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for item_id, name in DISPLAY_NAME.findall(text):
            yield f"{os.path.basename(path)} VI_{item_id}", f"Vault.{item_id}.Name", name


def template_keys(data):
    """(template id, key) of every name key a template's kind shows."""
    for origin, template_id in template_ids(data):
        for prefix, table, fields, keeps_prefix in TEMPLATE_NAMES:
            if not template_id.startswith(prefix):
                continue
            key_id = template_id if keeps_prefix else template_id[len(prefix):]
            for field in fields:
                yield f"{origin} {template_id}", f"{table}.{key_id}.{field}"


def category_keys(data):
    """(template file, key) of the avatar editor's categories: each "title_loc" is named by "UI.{title_loc}.Name"."""
    for path in sorted(glob.glob(os.path.join(data, "*.txtpb"))):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for title in re.findall(r'title_loc:\s*"([^"]+)"', text):
            yield f"{os.path.basename(path)} title_loc", f"UI.{title}.Name"


def store_keys(data):
    """(SKU, key) of the presentation texts of every SKU of the store catalogue."""
    path = os.path.join(data, "StoreCatalogue.txtpb")
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for key, value in re.findall(r'presentation_data\s*\{\s*key:\s*"([^"]+)"\s*value:\s*"([^"]+)"', text):
        if key in STORE_PRESENTATION:
            yield f"StoreCatalogue.txtpb {key}", f"{STORE_TABLE}.{value}"
        elif key == "category":
            yield "StoreCatalogue.txtpb category", f"{STORE_TABLE}.{value}_name"


def store_library_keys(root):
    """(file:line, key) of the store screens library's own text keys."""
    folder = os.path.join(root, STORE_LIBRARY)
    for path in sorted(glob.glob(os.path.join(folder, "**", "*.*"), recursive=True)):
        relative = os.path.relpath(path, root)
        if not path.endswith((".cpp", ".h")) or f"{os.sep}tests{os.sep}" in path or relative == STORE_FIELD_NAMES:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                stripped = line.strip()
                if stripped.startswith(("//", "*", "/*")) or "LogGroup" in line:
                    continue
                for literal in LITERAL.findall(without_comment(line)):
                    if SNAKE.fullmatch(literal):
                        yield f"{relative}:{number}", f"{STORE_TABLE}.{literal}"


def missing_texts(root):
    """Every shown key without an English entry, as lines "origin: key"."""
    content = os.path.join(root, "standin", "content")
    data = os.path.join(root, "plugin", "fakegame", "data")
    tables = load_tables(content)
    missing = []
    for layout, node, text in layout_texts(content):
        if looks_like_key(text, tables) and not has_entry(tables, text.strip()):
            missing.append(f"layout {layout} {node}: {text}")
    for origin, key in source_keys(root, tables):
        if not has_authored_entry(tables, key):
            missing.append(f"source {origin}: {key}")
    for origin, key in store_library_keys(root):
        if not has_entry(tables, key):
            missing.append(f"source {origin}: {key}")
    for origin, key in list(template_keys(data)) + list(category_keys(data)) + list(store_keys(data)):
        if not has_entry(tables, key):
            missing.append(f"template {origin}: {key}")
    return sorted(set(missing))


def values(content):
    """{"Table.key": value} of the standard tables (the first entry of a key, as lookups find it)."""
    found = {}
    for path in sorted(glob.glob(os.path.join(content, "*-text.json"))):
        name = os.path.basename(path)[: -len("-text.json")]
        with open(path, encoding="utf-8") as f:
            for entry in json.load(f).get("ValueTable", []):
                found.setdefault(f"{name}.{entry['Key']}", entry["Value"])
    return found


def renamed_items(root):
    """Every vault item whose name entry says other than its template's display name, as lines."""
    content = os.path.join(root, "standin", "content")
    shown = values(content)
    return sorted(f"template {origin}: {key} is \"{shown[key]}\", its template names it \"{name}\""
                  for origin, key, name in display_names(os.path.join(root, "plugin", "fakegame", "data"))
                  if key in shown and shown[key] != name)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", required=True, help="the source tree")
    arguments = parser.parse_args()
    missing = missing_texts(arguments.root)
    renamed = renamed_items(arguments.root)
    for line in missing:
        print(f"no English text: {line}")
    for line in renamed:
        print(f"another name: {line}")
    print(f"{len(missing)} shown keys without an English text, {len(renamed)} items named otherwise than their "
          "templates")
    return 1 if missing or renamed else 0


if __name__ == "__main__":
    sys.exit(main())
