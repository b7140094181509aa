// Feeds arbitrary bytes as a content bundle: never a crash and nothing read past the end (the bundle is copied into
// a buffer of exactly its size, so the address sanitizer sees any overread). A bundle that loads writes back to the
// same bytes, and every asset it names can be taken out.
// The first byte chooses the form of the rest: odd, the rest is the whole file, checksum and all, so the checksum's
// refusal is fuzzed too; even, the rest is a bundle's body and gets its right checksum appended, so that mutations
// reach the reader behind the check instead of stopping at it.

#include "engine/AssetBundle.h"
#include "engine/TextAsset.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool rawChecksum = (data[0] & 1) != 0;
    std::string file(reinterpret_cast<const char*>(data + 1), size - 1);
    if (!rawChecksum)
    {
        const std::uint32_t crc = Ruvadi::Engine::AssetBundle::Crc32(file);
        for (int i = 0; i < 4; ++i)
            file += static_cast<char>((crc >> (8 * i)) & 0xff);
    }
    const auto exact = std::make_unique<std::uint8_t[]>(file.empty() ? 1 : file.size());
    std::copy(file.begin(), file.end(), exact.get());
    auto loaded = Ruvadi::Engine::AssetBundle::Load("fuzzed", std::span<const std::uint8_t>(exact.get(), file.size()));
    if (!loaded.Bundle)
    {
        if (loaded.Error.empty())
            std::abort();
        return 0;
    }
    std::vector<Ruvadi::Engine::AssetBundle::Packed> assets;
    for (const auto& name : loaded.Bundle->GetAllAssetNames())
    {
        const auto* asset = loaded.Bundle->LoadAsset(name);
        if (asset == nullptr)
            std::abort();
        assets.push_back({name, asset->Text()});
    }
    // Names repeat only in a hand-made file: the first of a name is the one taken out, so compare by rewrite only
    // when every name is its own.
    const std::string rewritten = Ruvadi::Engine::AssetBundle::Write(assets);
    bool unique = true;
    for (std::size_t i = 0; i < assets.size() && unique; ++i)
        for (std::size_t j = i + 1; j < assets.size() && unique; ++j)
            unique = assets[i].Name != assets[j].Name;
    if (unique && rewritten != file)
        std::abort();
    return 0;
}
