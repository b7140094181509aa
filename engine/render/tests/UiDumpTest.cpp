/*
 * Draws a small fixed interface and checks the UiDump recorded during the pass: which graphics it
 * lists, in what order, and with what rectangles, colours and text details. The fixture builds the
 * scene through RenderTestScene, and its Dump() runs a frame, renders with a recorder attached and
 * keeps the resulting picture, so a test can compare entries with pixels of the same pass. Tests
 * change the scene before calling Dump(), then look entries up by path. Several send the dump
 * through ToJsonLines and Legibility::Parse to show that the written form loses nothing they
 * check. The last two cover dump files on disk, written beside a screenshot or directly.
 */
#include "engine/render/UiDump.h"

#include "engine/ObjectTemplate.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/Legibility.h"
#include "engine/render/Screenshot.h"
#include "engine/render/tests/RenderTestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{
namespace
{

// A tiny screen (160 x 120): a backdrop, a button with its label, an image clipped by a rect mask, and a text cut
// at its rectangle.
class UiDumpTest : public RenderTestScene
{
protected:
    // The scene is laid out in units with y up from the bottom, while a dump counts rows from the
    // top: a rectangle at y with height h starts at row 120 - y - h.
    void SetUp() override
    {
        // The base goes first because Place, used below, needs the scene it sets up.
        RenderTestScene::SetUp();
        // The test's own name is part of the folder name, so tests of this fixture do not share
        // files.
        Folder = std::filesystem::temp_directory_path() /
                 ("ruvadi-ui-dump-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(Folder);

        (void)Place("Backdrop", nullptr, 0, 0, 160, 120).Owner().AddComponent<Image>().SetColor(Rgb(20, 40, 60));
        RectTransform& ok = Place("Ok", nullptr, 10, 10, 60, 30);
        auto& face = ok.Owner().AddComponent<Image>();
        (void)face.SetColor(Rgb(200, 0, 0));
        // The button draws through the image on the same object, so the pair yields one entry,
        // marked as a button.
        ok.Owner().AddComponent<Button>().SetTargetGraphic(&face);
        auto& label = Place("Label", &ok, 0, 0, 60, 30).Owner().AddComponent<Text>();
        // No colour is set on the label; the tests rely on the default being opaque white.
        label.SetText("Go");
        (void)label.SetFontSize(14);
        // The clip object carries a mask but no graphic, so it shows up in the path of its child
        // and never as an entry.
        RectTransform& clip = Place("Clip", nullptr, 100, 0, 20, 20);
        clip.Owner().AddComponent<RectMask2D>();
        (void)Place("Wide", &clip, -10, 0, 40, 20).Owner().AddComponent<Image>().SetColor(Rgb(0, 0, 255, 0.5f));
        auto& cut = Place("Cut", nullptr, 10, 60, 40, 16).Owner().AddComponent<Text>();
        cut.SetText("far too long a line for this box to hold");
        (void)cut.SetFontSize(12);
        // Forty characters at size 12 cannot fit a 40 by 16 box, so this text is the scene's
        // example of an overflow.
        cut.SetOverflow(TextOverflow::Truncate);
        cut.SetWrapping(TextWrap::Wrap);
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the folder first, then the scene.
        std::filesystem::remove_all(Folder);
        RenderTestScene::TearDown();
    }

    // Records one rendered frame. The frame is run before the recorder is attached, so changes a
    // test has just made to the scene are taken in and only the RenderScreen call below is
    // recorded.
    UiDump Dump()
    {
        Frame();
        UiDump dump;
        Renderer& renderer = Runtime->Extension<Renderer>();
        renderer.SetRecorder(&dump);
        Drawn = renderer.RenderScreen();
        // The renderer holds a pointer to the local dump, so it must be detached before the
        // function returns. This also leaves later passes unrecorded, which the test without a
        // recorder depends on.
        renderer.SetRecorder(nullptr);
        return dump;
    }

    std::filesystem::path Folder;
    // The picture of the latest Dump() call, from the very pass that filled the returned entries;
    // each call replaces it.
    RenderSurface Drawn;
};

// Returns the first entry with that path, as a pointer into the dump, so the dump must outlive it.
// A miss is recorded as a non-fatal failure that names the path, and the test runs on; hence the
// ASSERT_NE that callers put before reading several fields.
const UiDumpEntry* Find(const UiDump& dump, const std::string& path)
{
    for (const UiDumpEntry& entry : dump.Entries)
        if (entry.Path == path)
            return &entry;
    ADD_FAILURE() << "no entry for " << path;
    return nullptr;
}

// Shared edges count as inside, so a rectangle lies inside itself. Right and bottom are compared
// as position plus size: for {10, 80, 60, 30} they are 70 and 110.
bool Inside(const UiDumpRect& inner, const UiDumpRect& outer)
{
    return inner.X >= outer.X && inner.Y >= outer.Y && inner.X + inner.Width <= outer.X + outer.Width &&
           inner.Y + inner.Height <= outer.Y + outer.Height;
}

TEST_F(UiDumpTest, RecordsEachDrawnGraphicInDrawingOrderWithItsScreenRectangleAndColour)
{
    const UiDump dump = Dump();
    // Fatal, since the indexing below needs all five. Canvas, Clip and the Button component add
    // none of their own, and a parent comes before its child.
    ASSERT_EQ(dump.Entries.size(), 5u);
    EXPECT_EQ(dump.Entries[0].Path, "Canvas/Backdrop");
    EXPECT_EQ(dump.Entries[1].Path, "Canvas/Ok");
    EXPECT_EQ(dump.Entries[2].Path, "Canvas/Ok/Label");
    EXPECT_EQ(dump.Entries[3].Path, "Canvas/Clip/Wide");
    EXPECT_EQ(dump.Entries[4].Path, "Canvas/Cut");

    const UiDumpEntry& backdrop = dump.Entries[0];
    EXPECT_EQ(backdrop.Kind, "image");
    EXPECT_EQ(backdrop.Rect, (UiDumpRect{0, 0, 160, 120}));
    EXPECT_EQ(backdrop.Color, (Color32{20, 40, 60, 255}));
    EXPECT_FALSE(backdrop.Button);

    // y down from the top: the button's 30 units from 10 up are rows 80 to 109.
    const UiDumpEntry& ok = dump.Entries[1];
    EXPECT_EQ(ok.Rect, (UiDumpRect{10, 80, 60, 30}));
    EXPECT_EQ(ok.Color, (Color32{200, 0, 0, 255}));
    EXPECT_TRUE(ok.Button);

    // The clip cuts the wide image to the mask's 20 columns; its colour keeps the alpha it was drawn with.
    const UiDumpEntry& wide = dump.Entries[3];
    // Wide starts 10 left of the mask and spans columns 90 to 129; the mask leaves 100 to 119. Its
    // rows start at 120 - 0 - 20 = 100.
    EXPECT_EQ(wide.Rect, (UiDumpRect{100, 100, 20, 20}));
    // An alpha of 0.5 is 127.5 of 255, recorded as 128.
    EXPECT_EQ(wide.Color, (Color32{0, 0, 255, 128}));
}

// A clip that moves with its parent (a page of a sideways tab view turned into sight) clips where it is now: the
// graphic below it, laid out before the move and not changed since, is still drawn, at its new place.
TEST_F(UiDumpTest, AClipMovedWithItsParentClipsAtItsNewPlace)
{
    RectTransform& pane = Place("Pane", nullptr, 130, 40, 20, 20);
    RectTransform& clip = Place("PaneClip", &pane, 0, 0, 20, 20);
    clip.Owner().AddComponent<RectMask2D>();
    (void)Place("Tile", &clip, 0, 0, 20, 20).Owner().AddComponent<Image>().SetColor(Rgb(0, 200, 0));
    // This first pass matters: it lays the tile out at the old place, so the second pass would
    // show a clip rectangle left over from before the move.
    const UiDump before = Dump();
    const UiDumpEntry* first = Find(before, "Canvas/Pane/PaneClip/Tile");
    ASSERT_NE(first, nullptr);
    // The top row is 120 - 40 - 20 = 60.
    EXPECT_EQ(first->Rect, (UiDumpRect{130, 60, 20, 20}));

    (void)pane.SetAnchoredPosition({70, 40});
    const UiDump after = Dump();
    const UiDumpEntry* moved = Find(after, "Canvas/Pane/PaneClip/Tile");
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->Rect, (UiDumpRect{70, 60, 20, 20}));
    // The entry alone could be right while nothing was painted, so the picture is checked too. The
    // tile now covers columns 70 to 89 and rows 60 to 79, and this pixel is at its middle.
    EXPECT_EQ(Drawn.Pixel(80, 70), (Color32{0, 200, 0, 255}));
}

TEST_F(UiDumpTest, RecordsATextsStringSizeGlyphsAndTheColourUnderItsGlyphs)
{
    const UiDump dump = Dump();
    const UiDumpEntry* label = Find(dump, "Canvas/Ok/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Kind, "text");
    EXPECT_EQ(label->Text, "Go");
    EXPECT_FLOAT_EQ(label->FontSize, 14.0f);
    EXPECT_EQ(label->Color, (Color32{255, 255, 255, 255}));
    EXPECT_FALSE(label->Overflowed);
    EXPECT_FALSE(label->Glyphs.Empty());
    EXPECT_TRUE(Inside(label->Glyphs, label->Rect));
    // The label fills the button exactly, so its glyphs must also lie within the button's
    // rectangle, given here in numbers and not taken from the entry under test.
    EXPECT_TRUE(Inside(label->Glyphs, UiDumpRect{10, 80, 60, 30}));
    // Drawn white over the button's face: what lies under its glyphs is the face.
    ASSERT_TRUE(label->Background.has_value());
    EXPECT_EQ(*label->Background, (Color32{200, 0, 0, 255}));
    // The glyphs were drawn after: there is white in the label's glyph rectangle now.
    bool white = false;
    // Exact white needs a pixel the glyph covers fully; one at a blended edge would still hold
    // some of the red. One such pixel is enough.
    for (int y = label->Glyphs.Y; y < label->Glyphs.Y + label->Glyphs.Height; ++y)
        for (int x = label->Glyphs.X; x < label->Glyphs.X + label->Glyphs.Width; ++x)
            white = white || Drawn.Pixel(x, y) == Color32{255, 255, 255, 255};
    EXPECT_TRUE(white);

    const UiDumpEntry* cut = Find(dump, "Canvas/Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_TRUE(cut->Overflowed);
}

TEST_F(UiDumpTest, ATextCutWithAnEllipsisIsNotOverflowed)
{
    // Only the overflow mode differs from the fixture's truncated text, so the changed flag comes
    // from the ellipsis and not from the string or the box.
    Runtime->Find("Cut")->GetComponent<Text>()->SetOverflow(TextOverflow::Ellipsis);
    const UiDump dump = Dump();
    const UiDumpEntry* cut = Find(dump, "Canvas/Cut");
    ASSERT_NE(cut, nullptr);
    EXPECT_FALSE(cut->Overflowed);
}

TEST_F(UiDumpTest, LeavesOutWhatIsNotDrawnAndRecordsNothingWithoutARecorder)
{
    Runtime->Find("Ok")->SetActive(false);
    const UiDump dump = Dump();
    // Switching off Ok also takes out its child Label, leaving Backdrop, Wide and Cut.
    EXPECT_EQ(dump.Entries.size(), 3u);
    // Calling rfind with position 0 can only match at the start, so npos means the path does not
    // begin with Canvas/Ok.
    for (const UiDumpEntry& entry : dump.Entries)
        EXPECT_EQ(entry.Path.rfind("Canvas/Ok", 0), std::string::npos) << entry.Path;
    // The pass without a recorder draws the same picture.
    const RenderSurface again = Runtime->Extension<Renderer>().RenderScreen();
    // Dump() has already detached its recorder and nothing changed in between, so differing pixels
    // would mean that recording affects the drawing.
    EXPECT_EQ(again.Pixels(), Drawn.Pixels());
}

TEST_F(UiDumpTest, ItsLinesReadBackAsTheSameEntries)
{
    const UiDump dump = Dump();
    const std::string lines = dump.ToJsonLines();
    // Pins the exact text of the first line, field order included. It ends right after the colour:
    // a plain image that is no button and has no sprite writes no fields for those.
    EXPECT_EQ(lines.rfind("{\"path\":\"Canvas/Backdrop\",\"kind\":\"image\",\"rect\":[0,0,160,120],"
                          "\"color\":[20,40,60,255]}\n",
                          0),
              0u)
        << lines;
    const ParsedUiDump read = Legibility::Parse(lines);
    ASSERT_EQ(read.Error, "");
    // Equal sizes are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ(read.Dump.Entries.size(), dump.Entries.size());
    for (std::size_t i = 0; i < dump.Entries.size(); ++i)
    {
        const UiDumpEntry& a = dump.Entries[i];
        const UiDumpEntry& b = read.Dump.Entries[i];
        EXPECT_EQ(a.Path, b.Path);
        EXPECT_EQ(a.Kind, b.Kind);
        EXPECT_EQ(a.Rect, b.Rect);
        EXPECT_EQ(a.Color, b.Color);
        EXPECT_EQ(a.Button, b.Button);
        EXPECT_EQ(a.Text, b.Text);
        EXPECT_FLOAT_EQ(a.FontSize, b.FontSize);
        EXPECT_EQ(a.Glyphs, b.Glyphs);
        EXPECT_EQ(a.Overflowed, b.Overflowed);
        // Both sides are optional, so an entry without a background must also read back without
        // one.
        EXPECT_EQ(a.Background, b.Background);
        EXPECT_EQ(a.Sprite, b.Sprite);
    }
}

// The sprite an image draws is recorded by name, and reads back; an image without one records none, and an old dump
// line without the field reads as an image without a sprite.
TEST_F(UiDumpTest, AnImageRecordsTheSpriteItDraws)
{
    // The image is handed a plain pointer, so this owner has to stay alive for as long as the
    // image may draw the sprite.
    const auto icon = Sprite::FromTexture("UI_Icon_VaultItem_Credits", std::make_shared<Texture2D>(4, 4));
    Image* face = Runtime->Find("Ok")->GetComponent<Image>();
    face->SetSprite(icon.get());
    const UiDump dump = Dump();
    // The dump holds the name by now. The image lets go of the sprite here, before the icon is
    // destroyed at the end of the test.
    face->SetSprite(nullptr);
    const UiDumpEntry* ok = Find(dump, "Canvas/Ok");
    const UiDumpEntry* backdrop = Find(dump, "Canvas/Backdrop");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(ok->Sprite, std::optional<std::string>("UI_Icon_VaultItem_Credits"));
    EXPECT_EQ(backdrop->Sprite, std::nullopt);
    const ParsedUiDump read = Legibility::Parse(dump.ToJsonLines());
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(Find(read.Dump, "Canvas/Ok")->Sprite, ok->Sprite);
    EXPECT_EQ(Find(read.Dump, "Canvas/Backdrop")->Sprite, std::nullopt);
}

// A picture its image draws at alpha 0 while nothing fades it is lost: the check names it. The same picture in
// its colour, or fading in, is no problem.
TEST_F(UiDumpTest, APictureDrawnClearIsFoundByTheCheck)
{
    const auto icon = Sprite::FromTexture("UI_Icon_VaultItem_Credits", std::make_shared<Texture2D>(4, 4));
    auto& picture = Place("Icon", nullptr, 120, 40, 30, 30).Owner().AddComponent<Image>();
    picture.SetSprite(icon.get());
    // Each call takes a fresh dump, so it judges the picture as it is at that moment. Problems of
    // other rules are dropped, because the scene may have some, such as its cut text.
    const auto problems = [this]
    {
        const UiDump dump = Dump();
        std::vector<std::string> found;
        for (const LegibilityProblem& problem : Legibility::Check(dump, {160, 120}).Problems)
            if (problem.Rule == LegibilityRule::ClearPicture)
                found.insert(found.end(), problem.Paths.begin(), problem.Paths.end());
        return found;
    };
    EXPECT_TRUE(problems().empty());
    (void)picture.SetColor(Color::Clear());
    EXPECT_EQ(problems(), (std::vector<std::string>{"Canvas/Icon"}));
    (void)picture.SetColor(Color::White());
    // The picture is white again, but the group at 0 multiplies its alpha down to 0.
    ASSERT_TRUE(picture.Owner().AddComponent<CanvasGroup>().SetAlpha(0.0f));
    const UiDump fading = Dump();
    const UiDumpEntry* shown = Find(fading, "Canvas/Icon");
    ASSERT_NE(shown, nullptr);
    // The entry is still recorded, with the same alpha 0 as the clear picture reported above.
    // Alpha alone therefore cannot decide the rule; the fade has to count as well.
    EXPECT_EQ(shown->Color.a, 0);
    EXPECT_TRUE(problems().empty());
}

// A graphic says which layout documents it lies in, outermost first, by their keys: a panel whose root the screen
// renamed, and a row document built under it. A graphic made in code lies in none and its line has no such field.
TEST_F(UiDumpTest, AGraphicNamesTheLayoutDocumentsItLiesInOutermostFirst)
{
    std::filesystem::create_directories(Folder / "ui");
    // The stream is a temporary, closed at the end of its statement, so the whole file is on disk
    // before Load reads it.
    std::ofstream(Folder / "ui" / "Panel.layout.json") << R"({"name": "Panel", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0.5], "sizeDelta": [0, 0]},
        {"type": "Image", "color": "#204060FF"}],
      "children": [{"name": "Rows", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]})";
    std::ofstream(Folder / "ui" / "Row.layout.json") << R"({"name": "Row", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Row", "fontSize": 12}]})";
    std::string error;
    // One document is asked for without the .json ending and the other with it; both end up with a
    // key that has neither ending, ui/Panel and ui/Row.
    const auto panel = LayoutContent::Load(Folder, "ui/Panel.layout", &error);
    ASSERT_NE(panel, nullptr) << error;
    const auto row = LayoutContent::Load(Folder, "ui/Row.layout.json", &error);
    ASSERT_NE(row, nullptr) << error;
    GameObject& attacking = panel->Instantiate(*Runtime, &Root->Owner().GetTransform());
    // After the rename the path says AttackingPanel while the document key stays ui/Panel, which
    // shows that the key does not come from the object's name.
    attacking.SetName("AttackingPanel");
    // Rows has no graphic and so no entry of its own; it only serves as the parent that places the
    // row inside the panel.
    GameObject* rows = LayoutPaths::FindObject(attacking, "Rows");
    ASSERT_NE(rows, nullptr);
    (void)row->Instantiate(*Runtime, &rows->GetTransform());

    const UiDump dump = Dump();
    const UiDumpEntry* backdrop = Find(dump, "Canvas/Backdrop");
    const UiDumpEntry* face = Find(dump, "Canvas/AttackingPanel");
    const UiDumpEntry* label = Find(dump, "Canvas/AttackingPanel/Rows/Row");
    ASSERT_TRUE(backdrop != nullptr && face != nullptr && label != nullptr);
    EXPECT_TRUE(backdrop->Documents.empty());
    EXPECT_EQ(face->Documents, (std::vector<std::string>{"ui/Panel"}));
    EXPECT_EQ(label->Documents, (std::vector<std::string>{"ui/Panel", "ui/Row"}));

    const std::string lines = dump.ToJsonLines();
    // The closing brace in the search text makes this the panel's own line, where the list holds
    // one key and is the last field.
    EXPECT_NE(lines.find("\"documents\":[\"ui/Panel\"]}"), std::string::npos) << lines;
    EXPECT_NE(lines.find("\"documents\":[\"ui/Panel\",\"ui/Row\"]"), std::string::npos) << lines;
    // The backdrop is drawn first, so its entry is the text up to the first line break.
    EXPECT_EQ(lines.substr(0, lines.find('\n')).find("documents"), std::string::npos) << "the backdrop's line";
    const ParsedUiDump read = Legibility::Parse(lines);
    ASSERT_EQ(read.Error, "");
    ASSERT_EQ(read.Dump.Entries.size(), dump.Entries.size());
    for (std::size_t i = 0; i < dump.Entries.size(); ++i)
        EXPECT_EQ(read.Dump.Entries[i].Documents, dump.Entries[i].Documents) << dump.Entries[i].Path;
}

TEST_F(UiDumpTest, AnImageOfTheMissingSpriteOrAFallbackOfItIsMarkedMissing)
{
    const auto texture = std::make_shared<Texture2D>(4, 4);
    const auto missing = Sprite::FromTexture(std::string(UiDump::kMissingSpriteName), texture);
    // A fallback is named after the missing sprite, followed by a slash and more text.
    const auto fallback = Sprite::FromTexture(std::string(UiDump::kMissingSpriteName) + "/V", texture);
    const auto icon = Sprite::FromTexture("UI_Icon_VaultItem_Credits", texture);
    // The null case stands for an image that was never given a sprite, which must not be taken for
    // a missing one.
    const struct
    {
        Sprite* Shown;
        bool Missing;
    } cases[] = {{missing.get(), true}, {fallback.get(), true}, {icon.get(), false}, {nullptr, false}};
    Image* face = Runtime->Find("Ok")->GetComponent<Image>();
    for (const auto& each : cases)
    {
        face->SetSprite(each.Shown);
        const UiDump dump = Dump();
        const UiDumpEntry* ok = Find(dump, "Canvas/Ok");
        ASSERT_NE(ok, nullptr);
        EXPECT_EQ(ok->Missing, each.Missing) << (each.Shown != nullptr ? each.Shown->Name() : "no sprite");
        // No other image in the scene has a sprite, so searching the whole dump for the mark is
        // the same as searching Ok's line.
        EXPECT_EQ(dump.ToJsonLines().find("\"missing\":true") != std::string::npos, each.Missing);
    }
    face->SetSprite(nullptr);
    EXPECT_TRUE(UiDump::IsMissingSprite("ui_missing_sprite_indicator"));
    EXPECT_TRUE(UiDump::IsMissingSprite("ui_missing_sprite_indicator/Credits"));
    // Sharing the beginning is not enough: after the full name there must be nothing or a slash,
    // and here an underscore follows.
    EXPECT_FALSE(UiDump::IsMissingSprite("ui_missing_sprite_indicator_old"));
    EXPECT_FALSE(UiDump::IsMissingSprite("UI_Icon_VaultItem_Credits"));
}

TEST_F(UiDumpTest, AWrappedTextRecordsEachLineAndTheWidthItsLinesMayTake)
{
    auto& words = Place("Words", nullptr, 10, 20, 70, 40).Owner().AddComponent<Text>();
    words.SetText("one two three");
    (void)words.SetFontSize(12);
    words.SetWrapping(TextWrap::Wrap);
    // Turned off explicitly, so that the label can stand for a text that does not wrap in the
    // checks further down.
    Runtime->Find("Label")->GetComponent<Text>()->SetWrapping(TextWrap::Overflow);
    const UiDump dump = Dump();
    const UiDumpEntry* entry = Find(dump, "Canvas/Words");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->LineWidth, 70);
    // Fatal, because the first two lines are indexed below.
    ASSERT_GE(entry->Lines.size(), 2u);
    std::string joined;
    for (const UiDumpLine& line : entry->Lines)
    {
        joined += line.Text;
        EXPECT_FALSE(line.Glyphs.Empty()) << line.Text;
        EXPECT_TRUE(Inside(line.Glyphs, entry->Glyphs)) << line.Text;
        EXPECT_LE(line.Glyphs.Width, 70) << line.Text;
    }
    // The joined lines give back the whole string, spaces included, so a space at a break stays in
    // the text of one of the lines.
    EXPECT_EQ(joined, "one two three");
    // Rows count downward, so the earlier line has the smaller Y.
    EXPECT_LT(entry->Lines[0].Glyphs.Y, entry->Lines[1].Glyphs.Y);
    // A text on one line records none, and one that does not wrap no width.
    const UiDumpEntry* label = Find(dump, "Canvas/Ok/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Lines.empty());
    EXPECT_EQ(label->LineWidth, 0);
    // They read back.
    const ParsedUiDump read = Legibility::Parse(dump.ToJsonLines());
    ASSERT_EQ(read.Error, "");
    const UiDumpEntry* again = Find(read.Dump, "Canvas/Words");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Lines, entry->Lines);
    EXPECT_EQ(again->LineWidth, 70);
}

TEST_F(UiDumpTest, AGraphicFadingRecordsItsFade)
{
    auto& group = Runtime->Find("Ok")->AddComponent<CanvasGroup>();
    ASSERT_TRUE(group.SetAlpha(0.5f));
    const UiDump dump = Dump();
    const UiDumpEntry* ok = Find(dump, "Canvas/Ok");
    const UiDumpEntry* backdrop = Find(dump, "Canvas/Backdrop");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_FLOAT_EQ(ok->Fade, 0.5f);
    // The fade is already multiplied into the recorded colour: 255 * 0.5 = 127.5, and the
    // tolerance of 1 accepts either rounding.
    EXPECT_NEAR(ok->Color.a, 128, 1);
    EXPECT_FLOAT_EQ(backdrop->Fade, 1.0f);
    const ParsedUiDump read = Legibility::Parse(dump.ToJsonLines());
    ASSERT_EQ(read.Error, "");
    EXPECT_FLOAT_EQ(Find(read.Dump, "Canvas/Ok")->Fade, 0.5f);
    // Without a group the fade is 1, and it must read back as 1 and not as 0.
    EXPECT_FLOAT_EQ(Find(read.Dump, "Canvas/Backdrop")->Fade, 1.0f);
}

// Binary mode keeps the bytes as written, so the result can be compared directly with ToJsonLines.
// A file that cannot be opened gives an empty string.
std::string Contents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(UiDumpTest, TheScreenshotWritesTheDumpOfItsOwnPassAtItsFrame)
{
    const auto picture = Folder / "shot.png";
    const auto lines = Folder / "shot.jsonl";
    // Declared before the screenshot, whose callback holds a reference to it, so it is destroyed
    // after it.
    std::vector<ScreenshotResult> results;
    Screenshot shot(*Runtime, picture.string(), 2, [&results](const ScreenshotResult& r) { results.push_back(r); });
    shot.DumpTo(lines.string());
    Frame();
    Runtime->Find("Ok")->SetActive(false); // before frame 2: the dump shows frame 2's screen
    Frame();
    // One frame past the requested one: the single result expected below shows that the shot is
    // taken once.
    Frame();
    // Results and files are read only after this call.
    shot.Finish();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Error, "");
    EXPECT_EQ(results[0].DumpError, "");
    EXPECT_EQ(results[0].Frame, 2);
    // Five entries less Ok and Label. A dump of frame 1 would have had all five.
    EXPECT_EQ(results[0].DumpEntries, 3u);
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
    const ParsedUiDump read = Legibility::Parse(Contents(lines));
    ASSERT_EQ(read.Error, "");
    EXPECT_EQ(read.Dump.Entries.size(), 3u);
}

TEST_F(UiDumpTest, ADumpReplacesOnlyAnEarlierDumpOrAnEmptyFile)
{
    UiDump dump;
    UiDumpEntry entry;
    entry.Path = "A";
    entry.Kind = "image";
    entry.Rect = {0, 0, 1, 1};
    entry.Color = {1, 2, 3, 255};
    dump.Entries.push_back(entry);
    const auto earlier = Folder / "earlier.jsonl";
    const auto empty = Folder / "empty.jsonl";
    const auto notes = Folder / "notes.txt";
    const auto json = Folder / "other.json";
    // This single path field is enough for the file to count as an earlier dump.
    std::ofstream(earlier) << "{\"path\":\"Old\"}\n";
    std::ofstream(empty) << "";
    std::ofstream(notes) << "kept";
    // Valid JSON but without a path at its start, so being JSON does not make a file replaceable.
    std::ofstream(json) << "{\"name\": 1}";
    // The link leads to a file that may itself be replaced, so a refusal can only be due to the
    // link.
    std::filesystem::create_symlink(earlier, Folder / "link.jsonl");
    // Write returns a reason when it refuses and nothing when it has written.
    EXPECT_FALSE(UiDump::Write(earlier.string(), dump).has_value());
    EXPECT_FALSE(UiDump::Write(empty.string(), dump).has_value());
    // Equality with the full text shows that the old line was replaced and not added to.
    EXPECT_EQ(Contents(earlier), dump.ToJsonLines());
    EXPECT_EQ(Contents(empty), dump.ToJsonLines());
    for (const auto& refused : {notes, json})
    {
        const auto reason = UiDump::Write(refused.string(), dump);
        ASSERT_TRUE(reason.has_value()) << refused;
        EXPECT_NE(reason->find("not a dump of the screen"), std::string::npos) << *reason;
    }
    // A refusal must leave the file as it was.
    EXPECT_EQ(Contents(notes), "kept");
    const auto link = UiDump::CheckPath((Folder / "link.jsonl").string());
    ASSERT_TRUE(link.has_value());
    EXPECT_NE(link->find("symbolic link (a dump is never"), std::string::npos) << *link;
    // The folder named missing is never created, and a path inside it is refused by the check,
    // before any dump is written.
    EXPECT_TRUE(UiDump::CheckPath((Folder / "missing" / "a.jsonl").string()).has_value());
}

} // namespace
} // namespace Ruvadi::Engine
