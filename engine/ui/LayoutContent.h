#pragma once
// Layout documents as content: a content folder's "NAME.layout.json" files become object templates
// (`ObjectTemplate`) that build the document, instead of text assets. The folder's "theme.json", when it has one, is
// the theme of all its documents (LayoutTheme); a theme that does not read fails every document's load. A screen loads
// its layout by the folder key without the ".json" ("ui/Login.layout", the folder's short key) or by the whole file
// name; a document's templates name other layout files of the same folder the same way. A damaged document fails the
// load of its key with an error naming it. Every tree built from a document carries its key (DocumentKey) in a
// LayoutOrigin on its root. Main thread only.
//
//     LayoutContent::RegisterFolder(runtime.Content(), folder, &error, ContentFolder::Keys::AlsoWithoutExtension);
//     auto load = runtime.Content().LoadAsync<ObjectTemplate>("ui/Login.layout");
//     auto now = LayoutContent::Load(runtime, "ui/Login.layout", &error);   // at once, from the run's folder

#include "engine/ContentFolder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class AssetTable;
class GameObject;
class ObjectTemplate;
class Runtime;

class LayoutContent
{
public:
    static constexpr const char* kSuffix = ".layout.json";
    static constexpr const char* kThemeFile = "theme.json";

    // The document at a key of the folder (with or without ".json"), read now, as the folder's loads read it; null,
    // with the reason naming the file, when it is missing or damaged.
    [[nodiscard]] static std::shared_ptr<ObjectTemplate> Load(const std::filesystem::path& folder, std::string_view key,
                                                              std::string* error = nullptr);
    // The same from the run's content folder (the app's ContentPath).
    [[nodiscard]] static std::shared_ptr<ObjectTemplate> Load(const Runtime& runtime, std::string_view key,
                                                              std::string* error = nullptr);
    // A template of the document at the key that hands each instance to bind before it is placed (the controls a view
    // puts on a list's rows); null, with the reason, when the document does not load.
    [[nodiscard]] static std::shared_ptr<const ObjectTemplate> Bound(const Runtime& runtime, std::string_view key,
                                                                     std::function<void(GameObject&)> bind,
                                                                     std::string* error = nullptr);
    // The first node below root (depth first, in child order) of that name, as a document names its elements' nodes;
    // null without one.
    [[nodiscard]] static GameObject* FindNamed(const GameObject& root, std::string_view name);
    // The key a document's trees are marked with (LayoutOrigin): its key without ".json" and ".layout"
    // ("ui/Login.layout.json" and "ui/Login.layout" give "ui/Login").
    [[nodiscard]] static std::string DocumentKey(std::string_view key);
    // The folder's reader of layout documents, for ContentFolder::Register.
    [[nodiscard]] static ContentFolder::FileReader Reader();
    // ContentFolder::Register with layout documents read as templates.
    static std::vector<std::string> RegisterFolder(AssetTable& content, const std::filesystem::path& folder,
                                                   std::string* error = nullptr,
                                                   ContentFolder::Keys keys = ContentFolder::Keys::WithExtension);
};

} // namespace Ruvadi::Engine
