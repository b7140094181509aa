#pragma once
// Layout documents as content: a content folder's "NAME.layout.json" files become object templates
// (`ObjectTemplate`) that build the document, instead of text assets. A screen loads its layout by the folder key
// without the ".json" ("ui/Login.layout", the folder's short key) or by the whole file name; a document's
// templates name other layout files of the same folder the same way. A damaged document fails the load of its
// key with an error naming it. Main thread only.
//
//     LayoutContent::RegisterFolder(runtime.Content(), folder, &error, ContentFolder::Keys::AlsoWithoutExtension);
//     auto load = runtime.Content().LoadAsync<ObjectTemplate>("ui/Login.layout");

#include "engine/ContentFolder.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class AssetTable;

class LayoutContent
{
public:
    static constexpr const char* kSuffix = ".layout.json";

    // The folder's reader of layout documents, for ContentFolder::Register.
    [[nodiscard]] static ContentFolder::FileReader Reader();
    // ContentFolder::Register with layout documents read as templates.
    static std::vector<std::string> RegisterFolder(AssetTable& content, const std::filesystem::path& folder,
                                                   std::string* error = nullptr,
                                                   ContentFolder::Keys keys = ContentFolder::Keys::WithExtension);
};

} // namespace Ruvadi::Engine
