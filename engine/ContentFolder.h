#pragma once
// A folder of content files registered with the content system, each under its path relative to the folder ('/'
// between folders, extension kept) as its key, and, when asked, also under that path without its last extension
// ("UI-text.json" also as "UI-text", the address content asks for); a short key that two files would share
// ("a.png" and "a.json") is given to neither. The kinds: PNG and JPEG images (textures), sprite sheets
// ("NAME.sheet.json" beside "NAME.png" or "NAME.jpg": a sprite atlas), other JSON files (text assets, checked to be
// JSON), text files
// (".txt", text assets) and font files (".ttf", ".otf": fonts). Files are read when their key is first loaded, so a
// file that does not decode fails the load of its own key with an error naming it, and the other keys still load.
// Libraries above the engine add kinds of their own (`FileReader`: the UI toolkit's layout documents), which come
// before the folder's own kinds. Main thread only.

#include "engine/Object.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class AssetTable;

class ContentFolder
{
public:
    // Files above this size are not read (the load fails).
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;
    // At most this many files are registered from one folder.
    static constexpr std::size_t kMaxFiles = 100000;

    enum class Keys
    {
        WithExtension,        // "UI-text.json"
        AlsoWithoutExtension, // "UI-text.json" and "UI-text"; a sheet also by its atlas's name ("icons.sheet.json",
                              // "icons.sheet" and "icons"), which the image it cuts ("icons.png") then gives up
    };

    // A kind of file read by a library above the engine: a file whose name ends in Suffix (of any case) is made by
    // Read from its path and key, with the folder at hand for the files it refers to; read when its key is first
    // loaded, like the folder's own kinds.
    struct FileReader
    {
        // The asset, or the reason it cannot be made.
        struct Made
        {
            std::shared_ptr<Object> Asset;
            std::string Error;
        };
        std::string Suffix;
        std::function<Made(const std::filesystem::path& file, const std::string& key,
                           const std::filesystem::path& folder)>
            Read;
    };

    // The keys registered, in path order (each file's short key after its full one); files of other kinds are left
    // out. A folder that cannot be read gives none (and error, when asked, says why).
    static std::vector<std::string> Register(AssetTable& content, const std::filesystem::path& folder,
                                             std::string* error = nullptr, Keys keys = Keys::WithExtension,
                                             const std::vector<FileReader>& readers = {});
    // One font file outside any folder, at `key`, as the font asset `name`; read when the key is first loaded, with
    // the checks of a folder's fonts (a missing, empty or too large file fails that load).
    static void RegisterFontFile(AssetTable& content, std::string key, std::filesystem::path file, std::string name);
};

} // namespace Ruvadi::Engine
