#!/usr/bin/env python3
"""The shown-texts check on small scratch trees: each row plants one kind of key with or without its entry and
states what the check must report."""

import json
import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import ShownTexts  # noqa: E402


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)


def table(entries):
    return json.dumps({"Created": "", "Edited": "", "ValueTable": [
        {"Key": key, "Value": value, "TextMetaData": {"Context": None, "Gender": 0}} for key, value in entries]})


def layout(text):
    return json.dumps({"name": "Screen", "children": [
        {"name": "Title", "components": [{"type": "Text", "text": text}]},
        {"name": "Toasts", "components": [{"type": "ToastService", "text": "Toasts/Box/Label"}]}]})


# name, files planted beside an empty UI table, the lines the check must report (without their prefix)
CASES = [
    ("LayoutKeyWithoutEntry", {"standin/content/ui/a/Screen.layout.json": layout("Vault.Credits.Name")},
     ["layout a/Screen.layout.json Screen/Title: Vault.Credits.Name"]),
    ("LayoutSnakeCaseKey", {"standin/content/ui/a/Screen.layout.json": layout("buy_for")},
     ["layout a/Screen.layout.json Screen/Title: buy_for"]),
    ("LayoutKeyWithEntry", {"standin/content/ui/a/Screen.layout.json": layout("Vault.Credits.Name"),
                            "standin/content/Vault-text.json": table([("Credits.Name", "Credits")])}, []),
    ("LayoutWords", {"standin/content/ui/a/Screen.layout.json": layout("Buy for")}, []),
    ("SourceKeyWithoutEntry", {"ui/Screen.cpp": 'Show("UI.Sample.Ok");\n'},
     ["source ui/Screen.cpp:1: UI.Sample.Ok"]),
    ("SourceKeyWithEntry", {"ui/Screen.cpp": 'Show("UI.Sample.Ok");\n',
                            "standin/content/UI-text.json": table([("Sample.Ok", "OK")])}, []),
    ("AuthoredKeyOfTheUiTable", {"ui/Screen.h": 'constexpr const char* kTitle = "Vault.Discard_Title";\n',
                                 "standin/content/UI-text.json": table([("Vault.Discard_Title", "Discard {i1n}")])},
     []),
    ("CommentsTestsLogGroupsAndPrefixes",
     {"ui/Screen.cpp": '// rider.UpdateText("UI.Coins");\n'
                       'auto& log = LogGroup::Create("UI.locs_helper");\n'
                       'const std::string prefix = "UI.Availability_Complete_";\n'
                       'const char* table = R"({"Key":"Campaign.short","Value":"x"})";\n'
                       'Open("https://host/UI.path"); // "UI.Sample.Ok" after a comment\n',
      "ui/tests/ScreenTest.cpp": 'Show("UI.Sample.Ok");\n'}, []),
    ("TemplateNameWithoutPrefix", {"plugin/fakegame/data/Vault.txtpb": 'template { template_id: "VI_Credits" }\n'},
     ["template Vault.txtpb VI_Credits: Vault.Credits.Description",
      "template Vault.txtpb VI_Credits: Vault.Credits.Name"]),
    ("TemplateNameKeepingPrefix",
     {"plugin/fakegame/data/Avatar.txtpb": 'template { template_id: "AVCO_FieldCap" }\n'},
     ["template Avatar.txtpb AVCO_FieldCap: AvatarCollectable.AVCO_FieldCap.Name"]),
    ("TemplateNamed", {"plugin/fakegame/data/Avatar.txtpb": 'template { template_id: "AVCO_FieldCap" }\n',
                       "standin/content/AvatarCollectable-text.json": table([("AVCO_FieldCap.Name", "Field cap")])},
     []),
    ("AvatarCategoryTitle",
     {"plugin/fakegame/data/Avatar.txtpb": 'categories { title_loc: "Avatar_Category_Body" }\n'},
     ["template Avatar.txtpb title_loc: UI.Avatar_Category_Body.Name"]),
    ("StoreCatalogue",
     {"plugin/fakegame/data/StoreCatalogue.txtpb":
      'available_sku {\n  presentation_data { key: "category" value: "Deals" }\n'
      '  presentation_data { key: "name" value: "store_sku_name" }\n'
      '  presentation_data { key: "image_id" value: "store_sku" }\n}\n',
      "standin/content/Store-text.json": table([("Deals_name", "Deals")])},
     ["template StoreCatalogue.txtpb name: Store.store_sku_name"]),
    ("StoreLibraryKeys",
     {"economy/storescreens/View.cpp": 'Set(TextOf("claim_free"));\n// "store_item_expired" in a comment\n',
      "economy/storescreens/IapItem.h": 'constexpr std::string_view kImageIdKey = "image_id";\n'},
     ["source economy/storescreens/View.cpp:1: Store.claim_free"]),
]


class ShownTextsCheck(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="shown-texts-")
        self.addCleanup(shutil.rmtree, self.root)
        write(self.root, "standin/content/UI-text.json", table([]))
        os.makedirs(os.path.join(self.root, "plugin", "fakegame", "data"))

    def plant(self, files):
        for path, text in files.items():
            write(self.root, path, text)

    def test_reports_each_shown_key_without_an_entry(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                self.setUp()
                self.plant(files)
                self.assertEqual(ShownTexts.missing_texts(self.root), sorted(expected))

    def test_reports_an_item_named_otherwise_than_its_template(self):
        self.plant({"plugin/fakegame/data/Map.txtpb":
                    'template {\n  template_id: "VI_ScrapMetal"\n'
                    '  vault_item { ref_vt_vault_type: "Materials" item_name: "Scrap metal" }\n}\n',
                    "standin/content/Vault-text.json": table([("ScrapMetal.Name", "Scrap")])})
        self.assertEqual(ShownTexts.renamed_items(self.root),
                         ['template Map.txtpb VI_ScrapMetal: Vault.ScrapMetal.Name is "Scrap", '
                          'its template names it "Scrap metal"'])

    def test_accepts_an_item_named_as_its_template(self):
        self.plant({"plugin/fakegame/data/Map.txtpb":
                    'template {\n  template_id: "VI_ScrapMetal"\n  vault_item { item_name: "Scrap metal" }\n}\n',
                    "standin/content/Vault-text.json": table([("ScrapMetal.Name", "Scrap metal")])})
        self.assertEqual(ShownTexts.renamed_items(self.root), [])


if __name__ == "__main__":
    unittest.main()
