/*
 * Makes object templates out of the layout documents in a content folder. A load resolves the key
 * to a file inside the folder, reads its text, reads the folder's theme if there is one, and
 * parses both together, with further templates fetched from the same folder on demand. The parsed
 * document is then wrapped in a template that builds a fresh tree on each use and marks its root
 * with the document's key. Failures travel back as a null result with a reason in an error string.
 * The folder reader and the direct loads share this path, so both treat a document alike.
 */
#include "engine/ui/LayoutContent.h"

#include "engine/FileStore.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/ui/LayoutDocument.h"
#include "engine/ui/LayoutOrigin.h"
#include "engine/ui/LayoutTheme.h"

#include <optional>
#include <utility>

namespace Ruvadi::Engine
{

namespace
{
namespace fs = std::filesystem;

// The file's bytes up to the bound, or none with the reason.
std::optional<std::string> ReadBounded(const fs::path& file, std::size_t bound, std::string& reason)
{
    auto read = FileStore::ReadContent(file, bound);
    if (read.Result.Ok())
        return std::move(read.Bytes);
    reason = read.Result.Status == FileStatus::TooLarge ? "larger than " + std::to_string(bound) + " bytes"
                                                        : read.Result.Message;
    return std::nullopt;
}

// The path of a key inside the folder; none for a key that would leave it.
std::optional<fs::path> InFolder(const fs::path& folder, std::string_view key)
{
    // Works on the text of the path without looking at the disk. "a/../b.json" becomes "b.json"
    // and passes, while "a/../../b.json" becomes "../b.json" and is refused.
    const fs::path relative = fs::path(std::string(key)).lexically_normal();
    // The test for an empty path has to come before the look at its first part, because an empty
    // path has none.
    if (relative.is_absolute() || relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return folder / relative;
}

// The document's text, or none with the reason.
std::optional<std::string> ReadDocument(const fs::path& file, const std::string& key, std::string& error)
{
    std::string reason;
    auto text = ReadBounded(file, LayoutDocument::kMaxDocumentBytes, reason);
    // The error is written on failure only; ReadLayoutDocument counts on it staying empty after a
    // good read.
    if (!text)
        error = "layout " + key + " cannot be read (" + reason + ")";
    return text;
}

// The file of a template's key in the folder: the key itself, or the key with ".json" (the folder's short key).
std::optional<fs::path> TemplateFile(const fs::path& folder, std::string_view key)
{
    const auto path = InFolder(folder, key);
    if (!path)
        return std::nullopt;
    // With an error code the file check does not throw; a candidate that cannot be examined counts
    // as not found.
    std::error_code code;
    // The exact key is tried first: "menu.layout" looks for that file and then for
    // "menu.layout.json". A file with a different ending than the layout suffix is passed over
    // even if it exists.
    for (const fs::path& candidate : {*path, fs::path(path->string() + ".json")})
        if (fs::is_regular_file(candidate, code) && candidate.string().ends_with(LayoutContent::kSuffix))
            return candidate;
    return std::nullopt;
}

// A file of the folder by its key, for a theme's colour table.
std::optional<std::string> FolderFile(const fs::path& folder, std::string_view key, std::string& error)
{
    const auto path = InFolder(folder, key);
    if (!path)
    {
        error = "not a file of the content folder";
        return std::nullopt;
    }
    return ReadBounded(*path, LayoutTheme::kMaxThemeBytes, error);
}

// The folder's theme; none when it has no theme file; the reason in error when its theme does not read.
std::shared_ptr<const LayoutTheme> ReadTheme(const fs::path& folder, std::string& error)
{
    std::error_code code;
    const fs::path file = folder / LayoutContent::kThemeFile;
    // Leaves the error untouched, which is how the caller tells a folder without a theme from a
    // theme that failed.
    if (!fs::exists(file, code))
        return nullptr;
    const auto text = FolderFile(folder, LayoutContent::kThemeFile, error);
    if (!text)
    {
        error = std::string("theme ") + LayoutContent::kThemeFile + " cannot be read (" + error + ")";
        return nullptr;
    }
    // Keys inside the theme are looked up in the same folder under the same rules. The callback
    // refers to the folder by reference, so it must not be kept beyond this call.
    auto read = LayoutTheme::Parse(*text, LayoutContent::kThemeFile,
                                   [&folder](std::string_view key, std::string& reason)
                                   { return FolderFile(folder, key, reason); });
    error = std::move(read.Error);
    return std::move(read.Theme);
}

// Expects an empty error on entry, because the theme step is judged by that string alone. The
// theme is read anew for each document.
std::shared_ptr<const LayoutDocument> ReadLayoutDocument(const fs::path& file, const std::string& key,
                                                         const fs::path& folder, std::string& error)
{
    const auto text = ReadDocument(file, key, error);
    if (!text)
        return nullptr;
    const auto theme = ReadTheme(folder, error);
    // A null theme is no failure by itself; the error text decides.
    if (!error.empty())
        return nullptr;
    const LayoutDocument::TemplateSource templates = [&folder](std::string_view templateKey,
                                                               std::string& reason) -> std::optional<std::string>
    {
        const auto found = TemplateFile(folder, templateKey);
        if (!found)
        {
            reason = "no layout document at that key";
            return std::nullopt;
        }
        return ReadDocument(*found, std::string(templateKey), reason);
    };
    auto read = LayoutDocument::Parse(*text, key, templates, theme.get());
    error = std::move(read.Error);
    return std::move(read.Document);
}

// The document's template, whose every tree carries the document's key on its root.
std::shared_ptr<ObjectTemplate> MarkedTemplate(std::shared_ptr<const LayoutDocument> document, std::string_view key)
{
    // The name is copied out first because the document is moved into the callback below. Argument
    // order is not fixed, so reading it inside that call could go through an emptied pointer.
    std::string name = document->RootName();
    // The callback shares ownership of the document, which therefore lives as long as the
    // template. The key string is made once and shared by the trees' marks, so the caller's key
    // need not outlive this call.
    return std::make_shared<ObjectTemplate>(
        std::move(name),
        [document = std::move(document),
         origin = std::make_shared<const std::string>(LayoutContent::DocumentKey(key))](Runtime& runtime) -> GameObject&
        {
            GameObject& root = document->Build(runtime);
            root.AddComponent<LayoutOrigin>(origin);
            return root;
        });
}

// Adapts the load to the reader's form: a template with an empty reason, or null with the reason.
ContentFolder::FileReader::Made ReadLayout(const fs::path& file, const std::string& key, const fs::path& folder)
{
    std::string error;
    auto document = ReadLayoutDocument(file, key, folder, error);
    if (document == nullptr)
        return {nullptr, std::move(error)};
    return {MarkedTemplate(std::move(document), key), {}};
}
} // namespace

ContentFolder::FileReader LayoutContent::Reader()
{
    return {kSuffix, ReadLayout};
}

std::shared_ptr<ObjectTemplate> LayoutContent::Load(const fs::path& folder, std::string_view key, std::string* error)
{
    std::string reason;
    std::shared_ptr<ObjectTemplate> made;
    if (const auto file = TemplateFile(folder, key))
    {
        if (auto document = ReadLayoutDocument(*file, std::string(key), folder, reason))
            made = MarkedTemplate(std::move(document), key);
    }
    else
        reason = "layout " + std::string(key) + ": no layout document at that key in " + folder.string();
    // Written on success too, where it clears a reason left over from an earlier call.
    if (error != nullptr)
        *error = std::move(reason);
    return made;
}

// Uses the content folder the runtime was started with; an empty path means there is none, and is
// answered here before a path is built from it.
std::shared_ptr<ObjectTemplate> LayoutContent::Load(const Runtime& runtime, std::string_view key, std::string* error)
{
    const std::string& folder = runtime.App().ContentPath;
    if (folder.empty())
    {
        if (error != nullptr)
            *error = "layout " + std::string(key) + ": this run has no content folder";
        return nullptr;
    }
    return Load(fs::path(folder), key, error);
}

// Brings the spellings of a key to one form: "menu.layout.json", "menu.layout" and "menu" all give
// "menu".
std::string LayoutContent::DocumentKey(std::string_view key)
{
    // The order matters: ".json" has to go first, or "menu.layout.json" would stop at
    // "menu.layout".
    for (const std::string_view ending : {std::string_view(".json"), std::string_view(".layout")})
        if (key.ends_with(ending))
            key.remove_suffix(ending.size());
    return std::string(key);
}

std::vector<std::string> LayoutContent::RegisterFolder(AssetTable& content, const fs::path& folder, std::string* error,
                                                       ContentFolder::Keys keys)
{
    return ContentFolder::Register(content, folder, error, keys, {Reader()});
}

// Loads the document once and wraps it in a second template that runs the given function on each
// new tree. The wrapper is named after the key, not after the document's root. Whatever the
// function refers to must live as long as the returned template.
std::shared_ptr<const ObjectTemplate> LayoutContent::Bound(const Runtime& runtime, std::string_view key,
                                                           std::function<void(GameObject&)> bind, std::string* error)
{
    std::shared_ptr<const ObjectTemplate> document = Load(runtime, key, error);
    if (document == nullptr)
        return nullptr;
    return std::make_shared<ObjectTemplate>(std::string(key),
                                            [document, bind = std::move(bind)](Runtime& engine) -> GameObject&
                                            {
                                                GameObject& row = document->Instantiate(engine);
                                                // Runs after the tree is built, so the function can
                                                // look up its objects by name. An empty function is
                                                // allowed and leaves the tree as the document made
                                                // it.
                                                if (bind)
                                                    bind(row);
                                                return row;
                                            });
}

// Searches depth first, and a child's whole subtree comes before its next sibling. With children A
// and X, where A holds another X, the one inside A is returned. The root's own name is not
// compared, and null means no match.
GameObject* LayoutContent::FindNamed(const GameObject& root, std::string_view name)
{
    for (Transform* child : root.GetTransform().Children())
    {
        if (child->Owner().Name() == name)
            return &child->Owner();
        if (GameObject* below = FindNamed(child->Owner(), name))
            return below;
    }
    return nullptr;
}

} // namespace Ruvadi::Engine
