/*
 * Exercises how sprite sheets, pictures, text and fonts become content that a game loads by key.
 * Files written to a scratch folder, or assets made in the test, are registered in the runtime's
 * asset table; typed loads then give handles whose status, result or error is read after some
 * frames have run. Sheet parsing is also tested directly, without the table. Later tests cover the
 * table's own bookkeeping: when a load completes, how loads and releases are counted, and how
 * labels group keys. A load is not done when it is started, so a test must run frames before it
 * reads the outcome.
 */
#include "engine/AssetTable.h"
#include "engine/ContentFolder.h"
#include "engine/FontAsset.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/SpriteSheet.h"
#include "engine/TextAsset.h"
#include "engine/TextureAsset.h"
#include "engine/tests/ScratchFolder.h"
#include "engine/tests/TestRuntime.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Ruvadi::Engine
{
namespace
{

using Testing::ScratchFolder;
using Testing::WriteFile;

// Encodes a new texture of the given size, so a test gets a picture that really decodes without a
// binary file beside it. The string is built from a range and not from a C string, because PNG
// data holds zero bytes that would cut it short.
std::string PngOf(int width, int height)
{
    const auto bytes = Texture2D(width, height).EncodeToPNG();
    return {bytes.begin(), bytes.end()};
}

class ContentKindsTest : public TestRuntime
{
protected:
    AssetTable& Content() { return Runtime->Content(); }
    // Runs frames until the load is done, at most a few.
    template <typename T> void Await(const AsyncOperationHandle<T>& handle, int frames = 3)
    {
        // Stops at the first frame that finds the handle done. A handle still pending after the
        // last frame is simply left so, without a failure here; the caller's check of the status
        // has to report it.
        for (int i = 0; i < frames && !handle.IsDone(); ++i)
            Frame();
    }
};

TEST_F(ContentKindsTest, ReadsASpriteSheetIntoAnAtlasOverItsImage)
{
    // At 64 x 32 both rects fit: "bar" starts at 16 and is 48 wide, so it ends at 64, exactly on
    // the right edge, which is still allowed.
    const auto image = std::make_shared<Texture2D>(64, 32);
    const auto parsed = SpriteSheet::Parse(
        R"({"sprites": [{"name": "icon", "rect": [0, 0, 16, 16], "pivot": [0, 1], "border": [2, 3, 4, 5],
                         "pixelsPerUnit": 50}, {"name": "bar", "rect": [16, 0, 48, 8]}]})",
        image, "ui_atlas");
    ASSERT_NE(parsed.Atlas, nullptr) << parsed.Error;
    EXPECT_EQ(parsed.Atlas->Name(), "ui_atlas");
    EXPECT_EQ(parsed.Atlas->SpriteCount(), 2);
    const Sprite* icon = parsed.Atlas->GetSprite("icon");
    ASSERT_NE(icon, nullptr);
    // The sprite refers to the very image passed to the parser, not to a copy of it.
    EXPECT_EQ(icon->Texture(), image.get());
    EXPECT_EQ(icon->Pivot(), (Vector2{0, 1}));
    EXPECT_EQ(icon->Border(), (Vector4{2, 3, 4, 5}));
    EXPECT_EQ(icon->PixelsPerUnit(), 50.0f);
    const Sprite* bar = parsed.Atlas->GetSprite("bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->TextureRect(), (Rect{16, 0, 48, 8}));
    // The sheet gives "bar" no pivot, so this is the default, the centre of the sprite.
    EXPECT_EQ(bar->Pivot(), (Vector2{0.5f, 0.5f}));
}

// One sheet that must be refused. The test runs once for each, against a 64 x 32 image.
struct SheetCase
{
    // Becomes the end of the test's name, so it must be unique in the list and made of characters
    // GoogleTest accepts there, such as letters and digits.
    const char* Name;
    const char* Json;
    // A part of the expected message, not the whole of it.
    const char* Error;
};

class BadSpriteSheet : public testing::TestWithParam<SheetCase>
{
};

TEST_P(BadSpriteSheet, IsAnErrorNamingWhatIsWrong)
{
    // The image is valid and the same for each case, so the JSON alone decides the outcome. A
    // refused sheet gives a null atlas, even where only one of its sprites is bad.
    const auto parsed = SpriteSheet::Parse(GetParam().Json, std::make_shared<Texture2D>(64, 32), "atlas");
    EXPECT_EQ(parsed.Atlas, nullptr);
    EXPECT_NE(parsed.Error.find(GetParam().Error), std::string::npos) << parsed.Error;
}

// The numbers are chosen against the 64 x 32 image. "RectOutside" starts at 60 and is 8 wide, so
// it would end at 68, past 64. "BorderTooWide" asks for 5 + 5 = 10 across a rect that is 8 wide,
// although each side would fit alone. "RectOfText" has four entries, but one is the text "0",
// which is not taken as a number.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadSpriteSheet,
    testing::Values(
        SheetCase{"Empty", "", "not JSON"}, SheetCase{"Truncated", R"({"sprites": [{"name")", "not JSON"},
        SheetCase{"NoList", R"({"frames": []})", "no \"sprites\" array"},
        SheetCase{"NoName", R"({"sprites": [{"rect": [0, 0, 1, 1]}]})", "sprite 0 has no name"},
        SheetCase{"TwiceNamed",
                  R"({"sprites": [{"name": "a", "rect": [0, 0, 1, 1]}, {"name": "a", "rect": [0, 0, 1, 1]}]})",
                  "named twice"},
        SheetCase{"RectOfText", R"({"sprites": [{"name": "a", "rect": ["0", 0, 1, 1]}]})", "four numbers"},
        SheetCase{"RectOutside", R"({"sprites": [{"name": "a", "rect": [60, 0, 8, 8]}]})",
                  "'a': rect leaves the 64 x 32 image"},
        SheetCase{"NegativeRect", R"({"sprites": [{"name": "a", "rect": [0, 0, -1, 8]}]})", "rect leaves"},
        SheetCase{"BorderTooWide", R"({"sprites": [{"name": "a", "rect": [0, 0, 8, 8], "border": [5, 0, 5, 0]}]})",
                  "border leaves its rect"},
        SheetCase{"ZeroPixelsPerUnit", R"({"sprites": [{"name": "a", "rect": [0, 0, 8, 8], "pixelsPerUnit": 0}]})",
                  "pixelsPerUnit"}),
    [](const auto& info) { return std::string(info.param.Name); });

// The game's features address an atlas by its name ("atlas_root"): a sheet is also registered under it, and the
// image it cuts gives that short key up to it.
TEST_F(ContentKindsTest, ASheetIsAlsoItsAtlasNameAndItsImageKeepsItsFullKey)
{
    ScratchFolder folder("content-");
    const auto& root = folder.Path();
    std::filesystem::create_directories(root / "ui");
    WriteFile(root / "ui/icons.png", PngOf(32, 16));
    WriteFile(root / "ui/icons.sheet.json", R"({"sprites": [{"name": "gold", "rect": [0, 0, 16, 16]}]})");
    WriteFile(root / "taken.sheet.json", "{}");
    WriteFile(root / "taken.json", "{}"); // "taken" would be shared: neither file gets it

    const auto keys = ContentFolder::Register(Content(), root, nullptr, ContentFolder::Keys::AlsoWithoutExtension);
    // Files come in sorted order, each full key followed by the short keys that file won.
    // "taken.sheet.json" keeps "taken.sheet", since no other file wants it, but its atlas name
    // "taken" is also what "taken.json" shortens to, so that one is dropped for both. "ui/icons"
    // is wanted by the picture and the sheet too, yet here the sheet gets it, because it cuts that
    // very picture.
    EXPECT_EQ(keys, (std::vector<std::string>{"taken.json", "taken.sheet.json", "taken.sheet", "ui/icons.png",
                                              "ui/icons.sheet.json", "ui/icons.sheet", "ui/icons"}));
    // Asking for a SpriteAtlas proves which file owns the short key: the picture under this key
    // would not give an atlas with a "gold" sprite.
    auto atlas = Content().LoadAsync<SpriteAtlas>("ui/icons");
    Await(atlas);
    ASSERT_EQ(atlas.Status(), AsyncOperationStatus::Succeeded) << atlas.Error();
    EXPECT_NE(atlas.Result()->GetSprite("gold"), nullptr);
}

TEST_F(ContentKindsTest, LoadsAFolderByKeyAndFailsOnlyTheBadFiles)
{
    ScratchFolder folder("content-");
    const auto& root = folder.Path();
    std::filesystem::create_directories(root / "ui");
    WriteFile(root / "ui/icons.png", PngOf(32, 16));
    WriteFile(root / "ui/icons.sheet.json", R"({"sprites": [{"name": "gold", "rect": [0, 0, 16, 16]}]})");
    WriteFile(root / "ui/broken.png", "not a picture");
    // This picture is valid; the sheet beside it cuts 16 x 16 out of 8 x 8. So the sheet's load
    // fails on its rect, and not because its image is unreadable.
    WriteFile(root / "ui/outside.png", PngOf(8, 8));
    WriteFile(root / "ui/outside.sheet.json", R"({"sprites": [{"name": "big", "rect": [0, 0, 16, 16]}]})");
    WriteFile(root / "tables/strings.json", "");
    std::filesystem::create_directories(root / "tables");
    WriteFile(root / "tables/strings.json", R"({"hello": "Hallo"})");
    WriteFile(root / "tables/bad.json", "{oops");
    // These ten characters are no real font, yet the load below succeeds: at this stage a font
    // file is taken as bytes, and only an empty one is seen to be refused.
    WriteFile(root / "Zuume.ttf", "font bytes");
    WriteFile(root / "Empty.otf", "");
    WriteFile(root / "notes.md", "not content");

    // Registering does not judge what is in the files: the broken picture, the bad table and the
    // empty font all get keys and fail when they are loaded. "notes.md" gets none, as its
    // extension is not one the folder takes. The order is by character code, so capitals come
    // before small letters.
    const auto keys = ContentFolder::Register(Content(), root);
    EXPECT_EQ(keys, (std::vector<std::string>{"Empty.otf", "Zuume.ttf", "tables/bad.json", "tables/strings.json",
                                              "ui/broken.png", "ui/icons.png", "ui/icons.sheet.json", "ui/outside.png",
                                              "ui/outside.sheet.json"}));

    auto atlas = Content().LoadAsync<SpriteAtlas>("ui/icons.sheet.json");
    auto texture = Content().LoadAsync<TextureAsset>("ui/icons.png");
    auto table = Content().LoadAsync<TextAsset>("tables/strings.json");
    auto font = Content().LoadAsync<FontAsset>("Zuume.ttf");
    auto broken = Content().LoadAsync<TextureAsset>("ui/broken.png");
    auto outside = Content().LoadAsync<SpriteAtlas>("ui/outside.sheet.json");
    auto badTable = Content().LoadAsync<TextAsset>("tables/bad.json");
    auto empty = Content().LoadAsync<FontAsset>("Empty.otf");
    // All eight loads were started before any frame ran and none has a special load behaviour, so
    // waiting for one of them is enough for the checks on the others.
    Await(atlas);

    ASSERT_EQ(atlas.Status(), AsyncOperationStatus::Succeeded) << atlas.Error();
    ASSERT_NE(atlas.Result()->GetSprite("gold"), nullptr);
    // The width is that of the whole picture, 32, and not of the 16 wide cut: a sprite refers to
    // the full image and keeps its own rect.
    EXPECT_EQ(atlas.Result()->GetSprite("gold")->Texture()->Width(), 32);
    ASSERT_EQ(texture.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(texture.Result()->Texture().Height(), 16);
    ASSERT_EQ(table.Status(), AsyncOperationStatus::Succeeded);
    // The text is handed out as it stands in the file. It must be JSON to load, but it is not
    // rewritten.
    EXPECT_EQ(table.Result()->Text(), R"({"hello": "Hallo"})");
    ASSERT_EQ(font.Status(), AsyncOperationStatus::Succeeded);
    // The asset's name drops the extension, while the key it was loaded by keeps it.
    EXPECT_EQ(font.Result()->Name(), "Zuume");
    EXPECT_EQ(font.Result()->Bytes().size(), 10u);

    // The messages carry the full key, so that one bad file among many can be found from its
    // error.
    EXPECT_EQ(broken.Error(), "Content ui/broken.png: the image does not decode");
    EXPECT_NE(outside.Error().find("ui/outside.sheet.json"), std::string::npos) << outside.Error();
    EXPECT_NE(outside.Error().find("rect leaves"), std::string::npos) << outside.Error();
    EXPECT_EQ(badTable.Error(), "Content tables/bad.json is not JSON");
    EXPECT_EQ(empty.Error(), "Content Empty.otf: the font file is empty");

    std::string error;
    // A folder that does not exist gives an empty list of keys and puts the reason in the optional
    // string.
    EXPECT_TRUE(ContentFolder::Register(Content(), root / "missing", &error).empty());
    EXPECT_NE(error.find("is not a folder"), std::string::npos);
}

TEST_F(ContentKindsTest, ShortKeysReachAFileWithoutItsExtensionUnlessTheyWouldBeShared)
{
    ScratchFolder folder("content-");
    const auto& root = folder.Path();
    std::filesystem::create_directories(root / "text");
    WriteFile(root / "UI-text.json", R"({"ValueTable": []})");
    WriteFile(root / "text/Errors-text.json", R"({"ValueTable": [1]})");
    WriteFile(root / "icon.png", PngOf(4, 4));
    WriteFile(root / "icon.json", "{}"); // "icon" would be shared: neither file gets it
    WriteFile(root / "notes.json", "{}");
    WriteFile(root / "notes.json.txt", "hello"); // its short key is the other file's full key: it keeps its own
    WriteFile(root / "deep.sheet.json", "{}");   // only the last extension goes ("deep.sheet"); the atlas: "deep"
    WriteFile(root / ".json", "{}");             // a name that is all extension keeps its one key

    const auto keys = ContentFolder::Register(Content(), root, nullptr, ContentFolder::Keys::AlsoWithoutExtension);
    // "notes.json" gets the short key "notes". "notes.json.txt" would shorten to "notes.json",
    // which is already a full key, and a short key does not displace a full one. The two "icon"
    // files appear under their full keys alone.
    EXPECT_EQ(keys, (std::vector<std::string>{".json", "UI-text.json", "UI-text", "deep.sheet.json", "deep.sheet",
                                              "deep", "icon.json", "icon.png", "notes.json", "notes", "notes.json.txt",
                                              "text/Errors-text.json", "text/Errors-text"}));

    auto byAddress = Content().LoadAsync<TextAsset>("UI-text");
    auto nested = Content().LoadAsync<TextAsset>("text/Errors-text");
    // This load names no type, so it cannot fail for being of the wrong kind: it fails because
    // "icon" leads to no asset.
    auto shared = Content().LoadObjectAsync("icon");
    Await(byAddress);
    Await(nested);
    Await(shared);
    ASSERT_EQ(byAddress.Status(), AsyncOperationStatus::Succeeded) << byAddress.Error();
    EXPECT_EQ(byAddress.Result()->Text(), R"({"ValueTable": []})");
    ASSERT_EQ(nested.Status(), AsyncOperationStatus::Succeeded) << nested.Error();
    EXPECT_EQ(nested.Result()->Text(), R"({"ValueTable": [1]})");
    EXPECT_EQ(shared.Status(), AsyncOperationStatus::Failed);

    // Without the option the files keep their full keys only.
    const auto plain = ContentFolder::Register(Content(), root);
    // The same folder is registered again into the same table. The list tells what this call
    // registered, so the short keys from the first call do not show up in it.
    EXPECT_EQ(plain, (std::vector<std::string>{".json", "UI-text.json", "deep.sheet.json", "icon.json", "icon.png",
                                               "notes.json", "notes.json.txt", "text/Errors-text.json"}));
}

TEST_F(ContentKindsTest, AReaderFromAboveTakesItsFilesBeforeTheFoldersOwnKinds)
{
    ScratchFolder folder("readers-");
    // The folder's own kind for .json files refuses text that is not JSON, so a successful load of
    // this file shows that the reader had it first.
    WriteFile(folder.Path() / "Login.layout.json", "not json, yet the reader's");
    WriteFile(folder.Path() / "plain.json", "{}");
    std::vector<std::string> read;
    // The suffix is written in another case than the file's ".layout.json" and still matches:
    // letter case does not count here.
    const ContentFolder::FileReader reader{".LAYOUT.json",
                                           [&read](const std::filesystem::path& file, const std::string& key,
                                                   const std::filesystem::path& root) -> ContentFolder::FileReader::Made
                                           {
                                               // Notes each call with the key, the file name and
                                               // whether a root was given, so the test can check
                                               // both what the reader is told and how often it
                                               // runs.
                                               read.push_back(key + " " + file.filename().string() + " " +
                                                              (root.empty() ? "" : "in folder"));
                                               // The text is not what the file holds, so finding
                                               // "made" later proves that the asset came from this
                                               // reader.
                                               return {std::make_shared<TextAsset>(key, "made"), {}};
                                           }};
    const auto keys =
        ContentFolder::Register(Content(), folder.Path(), nullptr, ContentFolder::Keys::AlsoWithoutExtension, {reader});
    // A file claimed by a reader takes part in the short keys as well. Only its last extension
    // goes, giving "Login.layout"; there is no further "Login", the extra name that a sheet gets
    // for its atlas.
    EXPECT_EQ(keys, (std::vector<std::string>{"Login.layout.json", "Login.layout", "plain.json", "plain"}));
    auto layout = Content().LoadAsync<TextAsset>("Login.layout");
    auto plain = Content().LoadAsync<TextAsset>("plain");
    Await(layout);
    Await(plain);
    ASSERT_EQ(layout.Status(), AsyncOperationStatus::Succeeded) << layout.Error();
    EXPECT_EQ(layout.Result()->Text(), "made");
    EXPECT_EQ(read, (std::vector<std::string>{"Login.layout.json Login.layout.json in folder"}))
        << "read once, when its key is first loaded, under its full key";
    EXPECT_EQ(plain.Result()->Text(), "{}") << "other files keep the folder's own kinds";
}

TEST_F(ContentKindsTest, ATypedLoadOfAnotherKindFailsClearly)
{
    Content().Register("ui_font_material", std::make_shared<Material>("Zuume SDF Material"));
    Content().Register("readme", std::make_shared<TextAsset>("readme", "text"));
    // The key exists, so what fails is the type alone, and the message says so instead of calling
    // the key invalid.
    auto wrong = Content().LoadAsync<FontAsset>("readme");
    auto material = Content().LoadAsync<Material>("ui_font_material");
    Await(wrong);
    EXPECT_EQ(wrong.Error(), "Asset of key readme has another type");
    ASSERT_EQ(material.Status(), AsyncOperationStatus::Succeeded);
    // The key and the asset's name are independent: the material is found under one and reports
    // the other.
    EXPECT_EQ(material.Result()->Name(), "Zuume SDF Material");
}

TEST_F(ContentKindsTest, CompletesEachKeyAsItsTestBehaviourSays)
{
    // "fast" is given no behaviour below, so it shows the default, which is to complete on the
    // next frame.
    for (const char* key : {"slow", "fast", "failing", "never"})
        Content().Register(key, std::make_shared<TextAsset>(key, key));
    Content().SetLoadBehaviour("slow", LoadBehaviour::AfterFrames(3));
    Content().SetLoadBehaviour("failing", LoadBehaviour::Fail("disk on fire"));
    Content().SetLoadBehaviour("never", LoadBehaviour::Never());
    std::vector<std::string> order;
    std::vector<AsyncOperationHandle<TextAsset>> loads;
    for (const char* key : {"slow", "fast", "failing", "never"})
    {
        loads.push_back(Content().LoadAsync<TextAsset>(key));
        // Added before any frame has run, so no completion can be missed. The key is captured by
        // value because the loop variable changes with each turn.
        loads.back().OnCompleted(
            [&order, key](const auto& done)
            {
                // An entry reads "fast@1" or "failing failed@0": the number tells whether the
                // handle carried a result when the callback ran.
                order.push_back(std::string(key) + (done.Status() == AsyncOperationStatus::Succeeded ? "" : " failed") +
                                "@" + std::to_string(done.Result() != nullptr ? 1 : 0));
            });
    }
    // First frame. The set failure arrives now as well, no sooner than a normal load would, and
    // the callbacks run in the order the loads were started.
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"fast@1", "failing failed@0"}));
    EXPECT_EQ(loads[2].Error(), "disk on fire");
    Frame();
    EXPECT_EQ(order.size(), 2u);
    // After two frames the slow load is still counted as in flight, and nothing new has completed.
    EXPECT_EQ(Content().CountsOf("slow").InFlight, 1);
    // Third frame since the start, which is when AfterFrames(3) lets the load complete.
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"fast@1", "failing failed@0", "slow@1"})) << "out of order";
    // With the three frames above, "never" has now had eight and is still pending.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_FALSE(loads[3].IsDone());
    EXPECT_EQ(Content().CountsOf("never").InFlight, 1);
    EXPECT_EQ(Content().CountsOf("failing").Failed, 1);
}

TEST_F(ContentKindsTest, CountsLoadsAndReleasesAndFreesAMadeAssetWithItsLastLoad)
{
    ScratchFolder folder("content-");
    WriteFile(folder.Path() / "photo.png", PngOf(4, 4));
    ContentFolder::Register(Content(), folder.Path());
    // The two loads overlap, so the picture is made once and both handles point to it.
    auto first = Content().LoadAsync<TextureAsset>("photo.png");
    auto second = Content().LoadAsync<TextureAsset>("photo.png");
    Await(second);
    ASSERT_EQ(first.Result(), second.Result()) << "one asset for both loads";
    // Completed counts loads, while Live counts the asset they share: two loads, one living asset.
    EXPECT_EQ(Content().CountsOf("photo.png").Completed, 2);
    EXPECT_EQ(Content().CountsOf("photo.png").Live, 1);
    first.Release();
    // One load still holds the picture, so the first release leaves it alive. Only the second
    // brings Live down to 0.
    EXPECT_EQ(Content().CountsOf("photo.png").Live, 1);
    second.Release();
    const KeyLoadCounts counts = Content().CountsOf("photo.png");
    EXPECT_EQ(counts.Released, 2);
    EXPECT_EQ(counts.Live, 0);
    EXPECT_EQ(counts.InFlight, 0);
    // The key stays registered after its asset was freed, so a later load reads the file again.
    auto again = Content().LoadAsync<TextureAsset>("photo.png");
    Await(again);
    EXPECT_EQ(again.Status(), AsyncOperationStatus::Succeeded) << "made again by the next load";
}

TEST_F(ContentKindsTest, ALabelListsKeysAndLoadsThemAll)
{
    Content().Register("Zuume", std::make_shared<FontAsset>("Zuume", std::vector<std::uint8_t>{1}));
    Content().Register("Icons", std::make_shared<FontAsset>("Icons", std::vector<std::uint8_t>{2}));
    EXPECT_TRUE(Content().AddLabel("Preloaded_Fonts", "Zuume"));
    EXPECT_TRUE(Content().AddLabel("Preloaded_Fonts", "Icons"));
    // Adding a key to a label twice is accepted, but it is listed once. A key that the table does
    // not know is refused with false.
    EXPECT_TRUE(Content().AddLabel("Preloaded_Fonts", "Icons"));
    EXPECT_FALSE(Content().AddLabel("Preloaded_Fonts", "missing"));
    EXPECT_EQ(Content().LabelKeys("Preloaded_Fonts"), (std::vector<std::string>{"Zuume", "Icons"}));
    // A label stands for its keys here; the assets come back in the order the keys were labelled.
    auto fonts = Content().LoadAssetsAsync({"Preloaded_Fonts"});
    Await(fonts);
    ASSERT_EQ(fonts.Status(), AsyncOperationStatus::Succeeded) << fonts.Error();
    ASSERT_EQ(fonts.Result()->size(), 2u);
    EXPECT_EQ((*fonts.Result())[0]->Name(), "Zuume");
    EXPECT_EQ((*fonts.Result())[1]->Name(), "Icons");
}

TEST_F(ContentKindsTest, AListingGivesALabelsKeysWithTheirLocationsOnALaterFrame)
{
    Content().Register("Zuume", std::make_shared<FontAsset>("Zuume", std::vector<std::uint8_t>{1}));
    Content().Register("Icons", std::make_shared<FontAsset>("Icons", std::vector<std::uint8_t>{2}));
    // Labelled in the reverse order of registration, so the checks below can tell the two apart:
    // the listing follows the labelling.
    ASSERT_TRUE(Content().AddLabel("Preloaded_Fonts", "Icons"));
    ASSERT_TRUE(Content().AddLabel("Preloaded_Fonts", "Zuume"));
    auto label = Content().LoadResourceLocationsAsync("Preloaded_Fonts");
    auto key = Content().LoadResourceLocationsAsync("Zuume");
    // Neither a label nor a key. A listing of it succeeds with an empty list, whereas loading an
    // unknown key fails.
    auto unknown = Content().LoadResourceLocationsAsync("nothing");
    // Even a listing that needs no file is not done until a frame has run.
    EXPECT_FALSE(label.IsDone());
    Await(unknown);
    ASSERT_EQ(label.Status(), AsyncOperationStatus::Succeeded);
    ASSERT_EQ(label.Result()->size(), 2u);
    EXPECT_EQ((*label.Result())[0].PrimaryKey, "Icons");
    // An asset registered directly has no separate address, so its location is the key itself.
    EXPECT_EQ((*label.Result())[0].Location.InternalId, "Icons");
    EXPECT_EQ((*label.Result())[1].PrimaryKey, "Zuume");
    ASSERT_EQ(key.Result()->size(), 1u);
    EXPECT_EQ((*key.Result())[0].PrimaryKey, "Zuume");
    ASSERT_EQ(unknown.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_TRUE(unknown.Result()->empty());

    // A load behaviour can be set on a label's name too, and it then governs the listing of that
    // label.
    Content().SetLoadBehaviour("Preloaded_Fonts", LoadBehaviour::Fail("catalog unreadable"));
    auto failed = Content().LoadResourceLocationsAsync("Preloaded_Fonts");
    Await(failed);
    EXPECT_EQ(failed.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(failed.Error(), "catalog unreadable");
}

TEST_F(ContentKindsTest, AFontFileOutsideAFolderIsAFontOfTheGivenName)
{
    ScratchFolder folder("content-");
    WriteFile(folder.Path() / "Face-Bold.ttf", "font bytes");
    // The key and the font's name are passed in and differ from the file name, which has a hyphen.
    // So the name checked below cannot have been taken from the path.
    ContentFolder::RegisterFontFile(Content(), "Face Bold", folder.Path() / "Face-Bold.ttf", "Face Bold");
    // There is no such file. Registering it reports nothing; the failure comes from the load and
    // names the key.
    ContentFolder::RegisterFontFile(Content(), "Gone", folder.Path() / "Gone.ttf", "Gone");
    auto font = Content().LoadAsync<FontAsset>("Face Bold");
    auto gone = Content().LoadAsync<FontAsset>("Gone");
    Await(gone);
    ASSERT_EQ(font.Status(), AsyncOperationStatus::Succeeded) << font.Error();
    EXPECT_EQ(font.Result()->Name(), "Face Bold");
    EXPECT_EQ(font.Result()->Bytes().size(), 10u);
    EXPECT_EQ(gone.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(gone.Error().find("Gone"), std::string::npos) << gone.Error();
}

} // namespace
} // namespace Ruvadi::Engine
