#pragma once
// A content bundle: named assets packed in one file of our own format (docs/BundleFormat.md), fetched from the
// content store or read from the application's files, and kept by version in the bundle cache. Loading a bundle
// checks the whole file (its header, every length against the bytes left, its own checksum) before anything is
// taken from it; its assets are texts (TextAsset), named as packed. Main thread only.
//
//     const std::string bytes = AssetBundle::Write({{"hero", "..."}, {"hero_anim", "..."}});
//     auto loaded = AssetBundle::Load("heroes", bytes);     // loaded.Bundle or loaded.Error
//     const TextAsset* hero = loaded.Bundle->LoadAsset("hero");

#include "engine/DataAsset.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{

class TextAsset;

class AssetBundle final : public DataAsset
{
public:
    // "RVBN", format version 1.
    static constexpr std::uint32_t kMagic = 0x4E425652u;
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::size_t kMaxAssets = 65535;
    static constexpr std::size_t kMaxNameBytes = 1024;
    // The smallest file: header (magic, version, flags, count) and the trailing checksum.
    static constexpr std::size_t kMinBytes = 4 + 2 + 2 + 4 + 4;

    struct Packed
    {
        std::string Name;
        std::string Bytes;
    };
    struct Loaded
    {
        std::shared_ptr<AssetBundle> Bundle;
        std::string Error; // why the bytes are not a bundle; empty on success
    };

    AssetBundle(std::string name, std::vector<Packed> assets);

    // The file of these assets (names must be 1 to kMaxNameBytes bytes, at most kMaxAssets of them).
    [[nodiscard]] static std::string Write(const std::vector<Packed>& assets);
    // The bundle in bytes, or the reason they are not one; never reads past the end.
    [[nodiscard]] static Loaded Load(std::string bundleName, std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Loaded Load(std::string bundleName, std::string_view bytes);
    // The CRC-32 (zlib's) of a whole file, as the catalog's bundle options carry it.
    [[nodiscard]] static std::uint32_t Crc32(std::string_view bytes);

    [[nodiscard]] std::vector<std::string> GetAllAssetNames() const;
    // The asset of that name, made on first request and kept with the bundle; null when absent or unloaded.
    [[nodiscard]] const TextAsset* LoadAsset(std::string_view name);
    // Every asset, in packed order.
    [[nodiscard]] std::vector<const TextAsset*> LoadAllAssets();
    // Gives the packed bytes up; with unloadAllLoadedObjects the assets made from them too.
    void Unload(bool unloadAllLoadedObjects);
    [[nodiscard]] bool IsUnloaded() const { return m_unloaded; }

private:
    std::vector<Packed> m_assets;
    std::vector<std::shared_ptr<TextAsset>> m_made; // by packed index, made on first request
    bool m_unloaded = false;
};

} // namespace Ruvadi::Engine
