#pragma once
// Reads the content catalog file: the resource locators of the content system, each an ordered list of keys with
// their locations. The format (JSON, docs/Content.md):
//
//     {"version": 1, "locators": [{"id": "main", "entries": [
//         {"key": "5f0c...", "locations": [{"internalId": "Assets/Art/Hero.prefab", "providerData": "", "size": 0}]}
//     ]}]}
//
// The file is outside input: anything malformed is an error naming what is wrong, never a crash. It lives in the
// data folder and is read through its store (Engine::FileStore: a plain file, never a link or FIFO, within the cap).

#include "engine/ResourceLocator.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{

class ContentCatalog
{
public:
    static constexpr int kVersion = 1;
    // An entry with its bundle options takes some 400 bytes, so this holds some 20,000 keys; the parsed tree takes
    // several times the file's size, so the cap also bounds what one read costs.
    static constexpr std::size_t kMaxFileBytes = 8 * 1024 * 1024;

    // The locators, or (with no locators) the reason the text was refused.
    struct Parsed
    {
        std::vector<std::shared_ptr<ResourceLocator>> Locators;
        std::string Error; // empty on success
    };

    [[nodiscard]] static Parsed Parse(std::string_view text);
    [[nodiscard]] static Parsed Read(const std::filesystem::path& file);
};

} // namespace Ruvadi::Engine
