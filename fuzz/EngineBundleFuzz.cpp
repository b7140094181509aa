// Feeds arbitrary bytes as a content bundle: never a crash and nothing read past the end (the input is copied into a
// buffer of exactly its size, so the address sanitizer sees any overread). A bundle that loads writes back to the
// same bytes, and every asset it names can be taken out.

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
    const auto exact = std::make_unique<std::uint8_t[]>(size == 0 ? 1 : size);
    std::copy(data, data + size, exact.get());
    auto loaded = Ruvadi::Engine::AssetBundle::Load("fuzzed", std::span<const std::uint8_t>(exact.get(), size));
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
    const std::string input(reinterpret_cast<const char*>(data), size);
    bool unique = true;
    for (std::size_t i = 0; i < assets.size() && unique; ++i)
        for (std::size_t j = i + 1; j < assets.size() && unique; ++j)
            unique = assets[i].Name != assets[j].Name;
    if (unique && rewritten != input)
        std::abort();
    return 0;
}
