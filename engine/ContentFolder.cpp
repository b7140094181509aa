/*
 * Finds the content files under a folder and registers a loader for each with an AssetTable, under
 * its relative path and, on request, under shorter keys as well. Register works in passes: it
 * collects and sorts the files, counts who claims each short key, then registers. The files'
 * contents are read inside the loaders, so an unreadable or malformed file shows up as a failed
 * load and not as an error of Register. A caller's own readers take precedence over the built-in
 * kinds.
 */
#include "engine/ContentFolder.h"

#include "engine/AssetTable.h"
#include "engine/FileStore.h"
#include "engine/FontAsset.h"
#include "engine/GameObject.h"
#include "engine/SpriteSheet.h"
#include "engine/TextAsset.h"
#include "engine/TextureAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace Ruvadi::Engine
{

namespace
{
namespace fs = std::filesystem;

// Decides which built-in loader a file gets. Other has none, so such a file is left out unless a
// caller's reader claims its suffix.
enum class FileKind
{
    Image,
    Sheet,
    Json,
    Text,
    Font,
    Other,
};

bool EndsWith(const std::string& text, std::string_view tail)
{
    // The size test must come first: with a text shorter than the tail the subtraction would wrap
    // round and compare would throw.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string Lower(std::string text)
{
    // Changes only A to Z, so the result does not depend on the locale and the bytes of UTF-8
    // letters stay as they are.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

FileKind KindOf(const std::string& key)
{
    const std::string lower = Lower(key);
    if (EndsWith(lower, ".png") || EndsWith(lower, ".jpg") || EndsWith(lower, ".jpeg"))
        return FileKind::Image;
    // Must be tested before ".json", which also matches the end of a sheet's name.
    if (EndsWith(lower, ".sheet.json"))
        return FileKind::Sheet;
    if (EndsWith(lower, ".json"))
        return FileKind::Json;
    if (EndsWith(lower, ".txt"))
        return FileKind::Text;
    if (EndsWith(lower, ".ttf") || EndsWith(lower, ".otf"))
        return FileKind::Font;
    return FileKind::Other;
}

// The file's bytes, or none (with the reason) when it cannot be read or is too large. The folder is content the
// client only reads, so links in it are followed; what they lead to must be a plain file (a FIFO would block).
std::optional<std::string> ReadFile(const fs::path& file, const std::string& key, std::string& error)
{
    auto read = FileStore::ReadContent(file, ContentFolder::kMaxFileBytes);
    // Singled out from other failures so that the message can name the limit.
    if (read.Result.Status == FileStatus::TooLarge)
    {
        error = "Content " + key + " is larger than " + std::to_string(ContentFolder::kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    if (!read.Result.Ok())
    {
        error = "Content " + key + " cannot be read (" + read.Result.Message + ")";
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so the move spares a copy of the whole
    // file.
    return std::move(read.Bytes);
}

AssetTable::Made Failed(std::string error)
{
    return {nullptr, std::move(error)};
}

AssetTable::Made LoadImage(const fs::path& file, const std::string& key)
{
    std::string error;
    const auto bytes = ReadFile(file, key, error);
    if (!bytes)
        return Failed(error);
    Texture2D texture;
    // Only a view of the bytes, which stay alive until decoding is done.
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    if (!texture.LoadImage({data, bytes->size()}))
        return Failed("Content " + key + ": the image does not decode");
    texture.SetName(key);
    return {std::make_shared<TextureAsset>(key, std::move(texture)), {}};
}

// Relies on the file name ending in the 11 characters of ".sheet.json": "icons.sheet.json" has 16,
// which leaves the 5 of "icons".
AssetTable::Made LoadSheet(const fs::path& file, const std::string& key)
{
    // "NAME.sheet.json" cuts "NAME.png" (or .jpg, .jpeg) beside it.
    const std::string stem = file.filename().string().substr(0, file.filename().string().size() - 11);
    // The first candidate that exists wins, so a .png is taken before a .jpg of the same name.
    // Where file names are case-sensitive, only all-lower and all-upper extensions are found.
    std::optional<fs::path> image;
    for (const char* extension : {".png", ".jpg", ".jpeg", ".PNG", ".JPG", ".JPEG"})
        if (const fs::path candidate = file.parent_path() / (stem + extension); fs::is_regular_file(candidate))
        {
            image = candidate;
            break;
        }
    if (!image)
        return Failed("Content " + key + ": no image " + stem + ".png or .jpg beside the sheet");
    // Loaded under the sheet's key, so the texture carries the sheet's name and not the image's.
    const auto made = LoadImage(*image, key);
    if (made.Asset == nullptr)
        return Failed("Content " + key + ": its image does not decode");
    // The cast holds because LoadImage returns a TextureAsset whenever it succeeds. The atlas gets
    // a Texture2D object of its own, as the asset made here is dropped on return.
    auto texture = std::make_shared<Texture2D>(static_cast<TextureAsset&>(*made.Asset).Texture());
    std::string error;
    const auto text = ReadFile(file, key, error);
    if (!text)
        return Failed(error);
    auto parsed = SpriteSheet::Parse(*text, std::move(texture), key);
    if (parsed.Atlas == nullptr)
        return Failed("Content " + key + ": " + parsed.Error);
    return {std::move(parsed.Atlas), {}};
}

AssetTable::Made LoadText(const fs::path& file, const std::string& key, bool json)
{
    std::string error;
    auto text = ReadFile(file, key, error);
    if (!text)
        return Failed(error);
    // Checks the syntax without building a tree or throwing; the asset keeps the text as it was
    // read. An empty .json file fails here, while an empty .txt file loads.
    if (json && !nlohmann::json::accept(*text))
        return Failed("Content " + key + " is not JSON");
    return {std::make_shared<TextAsset>(key, std::move(*text)), {}};
}

// The key identifies the file in messages, while the name is what the font asset itself is called.
AssetTable::Made LoadFont(const fs::path& file, const std::string& key, const std::string& name)
{
    std::string error;
    const auto bytes = ReadFile(file, key, error);
    if (!bytes)
        return Failed(error);
    if (bytes->empty())
        return Failed("Content " + key + ": the font file is empty");
    return {std::make_shared<FontAsset>(name, std::vector<std::uint8_t>(bytes->begin(), bytes->end())), {}};
}

// The key without its last extension: "text/UI-text.json" gives "text/UI-text"; a file name without a dot (or only
// a leading one) has none.
std::optional<std::string> ShortKey(const std::string& key)
{
    const std::size_t nameStart = key.rfind('/') == std::string::npos ? 0 : key.rfind('/') + 1;
    const std::size_t dot = key.rfind('.');
    // The dot must lie inside the file name: in "v1.2/readme" the last dot is at 2 and the name
    // starts at 5, so there is no short key. A dot right at the start of the name is not an
    // extension either.
    if (dot == std::string::npos || dot <= nameStart)
        return std::nullopt;
    return key.substr(0, dot);
}

// A sprite sheet is also known by its atlas's name, the key without ".sheet.json" ("ui/icons.sheet.json" gives
// "ui/icons"), as the game's features address atlases.
std::optional<std::string> AtlasName(const std::string& key)
{
    constexpr std::size_t kSheetSuffix = std::string_view(".sheet.json").size();
    // Requires something before the suffix; "ui/icons.sheet.json" has 19 characters and keeps the
    // first 8.
    if (KindOf(key) != FileKind::Sheet || key.size() <= kSheetSuffix)
        return std::nullopt;
    return key.substr(0, key.size() - kSheetSuffix);
}

// The keys a file is also registered under with Keys::AlsoWithoutExtension: its short key and, for a sheet, its
// atlas's name. The image a sheet cuts gives its short key up to the sheet (it keeps its full key).
std::vector<std::string> ShorterKeys(const std::string& key, const std::set<std::string, std::less<>>& atlasNames)
{
    // "ui/icons.sheet.json" gives both "ui/icons.sheet" and "ui/icons". "ui/icons.png" beside it
    // gives nothing, since "ui/icons" is then an atlas name.
    std::vector<std::string> keys;
    if (auto shortKey = ShortKey(key); shortKey && !(KindOf(key) == FileKind::Image && atlasNames.contains(*shortKey)))
        keys.push_back(std::move(*shortKey));
    if (auto atlas = AtlasName(key))
        keys.push_back(std::move(*atlas));
    return keys;
}
} // namespace

// Returns the registered keys. An error and a non-empty list can come together, when the walk
// fails partway.
std::vector<std::string> ContentFolder::Register(AssetTable& content, const fs::path& folder, std::string* error,
                                                 Keys keys, const std::vector<FileReader>& readers)
{
    std::error_code code;
    // The error_code overload reports failure without throwing, so a missing folder ends in the
    // message below.
    if (!fs::is_directory(folder, code))
    {
        if (error != nullptr)
            *error = "content folder " + folder.string() + " is not a folder";
        return {};
    }
    // The reader of a file of a kind added by a library above, or none.
    const auto readerOf = [&readers](const std::string& key) -> const FileReader*
    {
        // Both sides are lowered, so suffixes match in any case. The first match in the list wins,
        // and an empty suffix is passed over because it would match every file.
        const std::string lower = Lower(key);
        for (const FileReader& reader : readers)
            if (!reader.Suffix.empty() && EndsWith(lower, Lower(reader.Suffix)))
                return &reader;
        return nullptr;
    };
    std::vector<std::pair<std::string, fs::path>> files;
    // The iterator walks without recursion; links to folders are not followed, so a loop cannot trap it.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, code), end;
         !code && it != end && files.size() < kMaxFiles; it.increment(code))
    {
        if (!it->is_regular_file(code))
            continue;
        // Generic form puts forward slashes in the key on every platform, which the short-key
        // search for '/' depends on.
        std::string key = fs::relative(it->path(), folder, code).generic_string();
        if (code || (KindOf(key) == FileKind::Other && readerOf(key) == nullptr))
            continue;
        files.emplace_back(std::move(key), it->path());
    }
    // A walk cut short by an error is reported, yet the files found before it are still
    // registered.
    if (code && error != nullptr)
        *error = "content folder " + folder.string() + ": " + code.message();
    // Directory order is unspecified; sorting makes the order of registration and of the returned
    // keys repeatable.
    std::sort(files.begin(), files.end());
    // A short key that two files would share, or that is another file's full key, is given to none: a full key
    // counts as two uses, a short one as one.
    std::map<std::string, int, std::less<>> shortKeyUses;
    std::set<std::string, std::less<>> atlasNames;
    if (keys == Keys::AlsoWithoutExtension)
    {
        // Needs a pass of its own: "ui/icons.png" sorts before "ui/icons.sheet.json", so the
        // image's short key can be judged only once all atlas names are known.
        for (const auto& file : files)
            if (auto atlas = AtlasName(file.first))
                atlasNames.insert(std::move(*atlas));
        for (const auto& file : files)
        {
            // With ui/icons.png and ui/icons.sheet.json, "ui/icons" is counted once and goes to
            // the sheet. Adding ui/icons.txt raises it to 2, and then no file gets it.
            shortKeyUses[file.first] += 2;
            for (const auto& shortKey : ShorterKeys(file.first, atlasNames))
                ++shortKeyUses[shortKey];
        }
    }
    std::vector<std::string> registered;
    for (const auto& [key, path] : files)
    {
        const FileKind kind = KindOf(key);
        const FileReader* reader = readerOf(key);
        // The full key always comes first and is registered whatever the counts say.
        std::vector<std::string> names{key};
        if (keys == Keys::AlsoWithoutExtension)
            for (auto& shortKey : ShorterKeys(key, atlasNames))
                if (shortKeyUses.contains(shortKey) && shortKeyUses.at(shortKey) == 1)
                    names.push_back(std::move(shortKey));
        for (const std::string& name : names)
        {
            // Checked before the built-in kinds, so a reader for ".map.json" gets those files
            // ahead of the plain JSON loader.
            if (reader != nullptr)
            {
                // The loader holds its own copies of the read function, path, key and folder,
                // because it can run after the caller's readers list is gone.
                content.RegisterLoader(name,
                                       [read = reader->Read, path = path, key = key, folder]() -> AssetTable::Made
                                       {
                                           auto made = read(path, key, folder);
                                           return {std::move(made.Asset), std::move(made.Error)};
                                       });
                continue;
            }
            // Each name gets its own loader, but all of them pass the full key, so messages and
            // asset names do not vary with the key asked for.
            content.RegisterLoader(name,
                                   [kind, path = path, key = key]() -> AssetTable::Made
                                   {
                                       switch (kind)
                                       {
                                       case FileKind::Image:
                                           return LoadImage(path, key);
                                       case FileKind::Sheet:
                                           return LoadSheet(path, key);
                                       case FileKind::Json:
                                           return LoadText(path, key, true);
                                       case FileKind::Text:
                                           return LoadText(path, key, false);
                                       case FileKind::Font:
                                           // The font is named after its file without folder or
                                           // extension: "fonts/Title.ttf" gives "Title".
                                           return LoadFont(path, key, path.stem().string());
                                       default:
                                           // The walk drops files of no known kind that have no
                                           // reader, so no file registered above leads here.
                                           return Failed("Content " + key + " is of no known kind");
                                       }
                                   });
        }
        registered.insert(registered.end(), names.begin(), names.end());
    }
    return registered;
}

// Registers a single font outside any folder walk, with a name chosen by the caller. The file is
// not touched until the loader runs, so a wrong path shows up only then.
void ContentFolder::RegisterFontFile(AssetTable& content, std::string key, fs::path file, std::string name)
{
    // The key is copied into the loader and not moved, since the same call also passes it as an
    // argument.
    content.RegisterLoader(key,
                           [file = std::move(file), key, name = std::move(name)] { return LoadFont(file, key, name); });
}

} // namespace Ruvadi::Engine
