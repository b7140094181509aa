#pragma once
// Reads the content catalog file: the resource locators of the content system, each an ordered list of keys with
// their locations. The format (JSON, docs/Content.md):
//
//     {"version": 1, "locators": [{"id": "main", "entries": [
//         {"key": "5f0c...", "locations": [{"internalId": "Assets/Art/Hero.prefab", "providerData": "", "size": 0}]}
//     ]}]}
//
// The file is outside input: anything malformed is an error naming what is wrong, never a crash.

#include "engine/ResourceLocator.h"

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
