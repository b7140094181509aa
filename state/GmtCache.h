#pragma once
// The template cache file "gmt.dat", version 3: the basis batch id, the experiment ids and every template
// envelope, little-endian, without padding. Reading trusts nothing: every count and length is bounded by the bytes
// left, and a repeated template id or an envelope that does not parse is a corrupt file. Pure functions except
// Load and Save, which touch only the one file; any thread.
//
//     auto cache = GmtCache::Load(folder / "gmt.dat");   // NotFound when there is none
//     if (cache) Adopt(std::move(*cache));

#include "core/Result.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace Ruvadi::State
{

struct GmtCacheData
{
    std::int64_t BasisBatchId = 0;
    std::vector<std::int32_t> Experiments;
    std::vector<Protos::Gmt::RuvadiGMTProto> Templates;
};

class GmtCache
{
public:
    static constexpr std::uint8_t CACHE_VERSION = 3;
    // The file is one length-prefixed envelope per template. A template is tens of bytes to a few kilobytes (the
    // fixture set's 98 take 5 KB) and a full set some thousands of them, a few megabytes; 32 MiB leaves room for
    // several times that. The file is read whole and parsed into about as much again, so the cap bounds what a
    // damaged or planted file can cost; a larger one is dropped like a corrupt one and downloaded again.
    static constexpr std::size_t kMaxFileBytes = 32u * 1024u * 1024u;

    [[nodiscard]] static Core::Result<GmtCacheData> Parse(std::span<const std::uint8_t> bytes);
    // The file's bytes: the envelopes in the order given.
    [[nodiscard]] static std::string Serialize(std::int64_t basisBatchId, std::span<const std::int32_t> experiments,
                                               std::span<const Protos::Gmt::RuvadiGMTProto* const> templates);
    // NotFound when the file does not exist; any other failure is a damaged or unreadable file.
    [[nodiscard]] static Core::Result<GmtCacheData> Load(const std::filesystem::path& file);
    // Replaces the file atomically: a crash leaves the old file or the new one, never half of one.
    [[nodiscard]] static Core::Result<void> Save(const std::filesystem::path& file, std::string_view bytes);
};

} // namespace Ruvadi::State
