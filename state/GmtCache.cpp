#include "state/GmtCache.h"

#include "core/Format.h"
#include "engine/FileStore.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>
#include <string_view>

namespace Ruvadi::State
{
namespace
{
// Reads little-endian integers and byte runs, each bounded by the bytes left.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    template <class T> [[nodiscard]] bool Read(T& value)
    {
        if (Left() < sizeof(T))
            return false;
        std::uint64_t raw = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            raw |= static_cast<std::uint64_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += sizeof(T);
        value = static_cast<T>(raw);
        return true;
    }
    [[nodiscard]] std::span<const std::uint8_t> Take(std::size_t count)
    {
        const auto run = m_bytes.subspan(m_at, count);
        m_at += count;
        return run;
    }
    [[nodiscard]] std::size_t Left() const { return m_bytes.size() - m_at; }
    [[nodiscard]] std::size_t At() const { return m_at; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

template <class T> void Write(std::string& out, T value)
{
    const auto raw = static_cast<std::uint64_t>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<char>((raw >> (8 * i)) & 0xFF));
}

// The template ids read so far, to find one that comes twice: an open-addressed table of the templates' indices
// with 32 bits of each id's hash beside them, at most half full, so a load makes one allocation, hashes each id
// once while its bytes are still in the cache and compares two ids only when their hashes agree. An id is hashed
// and its slot asked of the memory as soon as its envelope is read, and added after the next envelope is read, so
// the slot's cache miss falls within that decoding.
class IdIndex
{
public:
    explicit IdIndex(std::size_t count) : m_slots(std::bit_ceil(std::max<std::size_t>(2 * count, 16))) {}

    // Hashes templates[index]'s id and adds the id before it; false when that one repeats an earlier id.
    [[nodiscard]] bool Add(std::span<const Protos::Gmt::RuvadiGMTProto> templates, std::uint32_t index)
    {
        const auto hash = std::hash<std::string_view>{}(templates[index].TemplateId);
        __builtin_prefetch(&m_slots[hash & (m_slots.size() - 1)], 1);
        const bool fresh = m_waiting == kEmpty || Insert(templates, m_waiting, m_waitingHash);
        m_waiting = index;
        m_waitingHash = hash;
        return fresh;
    }
    // Adds the last id; false when it repeats an earlier one.
    [[nodiscard]] bool Finish(std::span<const Protos::Gmt::RuvadiGMTProto> templates)
    {
        const bool fresh = m_waiting == kEmpty || Insert(templates, m_waiting, m_waitingHash);
        m_waiting = kEmpty;
        return fresh;
    }
    // The template whose id the last Add or Finish found repeated.
    [[nodiscard]] std::uint32_t Repeated() const { return m_repeated; }

private:
    static constexpr std::uint32_t kEmpty = UINT32_MAX;
    struct Slot
    {
        std::uint32_t Tag = 0;
        std::uint32_t Index = kEmpty;
    };

    bool Insert(std::span<const Protos::Gmt::RuvadiGMTProto> templates, std::uint32_t index, std::size_t hash)
    {
        const std::string_view id = templates[index].TemplateId;
        const auto tag = static_cast<std::uint32_t>(hash >> 32);
        const auto mask = m_slots.size() - 1;
        for (auto at = hash & mask;; at = (at + 1) & mask)
        {
            Slot& slot = m_slots[at];
            if (slot.Index == kEmpty)
            {
                slot = Slot{.Tag = tag, .Index = index};
                return true;
            }
            if (slot.Tag == tag && templates[slot.Index].TemplateId == id)
            {
                m_repeated = index;
                return false;
            }
        }
    }

    std::vector<Slot> m_slots;
    std::uint32_t m_waiting = kEmpty;
    std::size_t m_waitingHash = 0;
    std::uint32_t m_repeated = kEmpty;
};

Core::Result<GmtCacheData> Corrupt(std::string message)
{
    return Core::Result<GmtCacheData>::Fail(Core::ErrorCode::Corrupt, std::move(message));
}
} // namespace

Core::Result<GmtCacheData> GmtCache::Parse(std::span<const std::uint8_t> bytes)
{
    Reader in(bytes);
    std::uint8_t version = 0;
    if (!in.Read(version))
        return Corrupt("empty cache file");
    if (version != CACHE_VERSION)
        return Corrupt(Core::Format("cache version {0}, not {1}", version, CACHE_VERSION));
    GmtCacheData data;
    std::int32_t experimentCount = 0;
    if (!in.Read(data.BasisBatchId) || !in.Read(experimentCount))
        return Corrupt("the header is cut short");
    if (experimentCount < 0 || static_cast<std::size_t>(experimentCount) > in.Left() / 4)
        return Corrupt(Core::Format("experiment count {0} does not fit the file", experimentCount));
    data.Experiments.resize(static_cast<std::size_t>(experimentCount));
    for (auto& experiment : data.Experiments)
        (void)in.Read(experiment); // bounded above
    std::int32_t templateCount = 0;
    if (!in.Read(templateCount))
        return Corrupt("the template count is cut short");
    // Every record takes at least its 4-byte length.
    if (templateCount < 0 || static_cast<std::size_t>(templateCount) > in.Left() / 4)
        return Corrupt(Core::Format("template count {0} does not fit the file", templateCount));
    data.Templates.reserve(static_cast<std::size_t>(templateCount));
    IdIndex ids(static_cast<std::size_t>(templateCount));
    // The first template whose id an earlier one has; a record that does not parse is reported before it.
    std::optional<std::uint32_t> repeated;
    for (std::int32_t i = 0; i < templateCount; ++i)
    {
        std::int32_t length = 0;
        if (!in.Read(length))
            return Corrupt(Core::Format("record {0}: its length is cut short", i));
        if (length < 0 || static_cast<std::size_t>(length) > in.Left())
            return Corrupt(
                Core::Format("record {0}: length {1} at byte {2} does not fit the file", i, length, in.At()));
        // Decoded straight into its place in the list: a fresh envelope, dropped with the rest on a failure.
        const auto record = in.Take(static_cast<std::size_t>(length));
        auto& envelope = data.Templates.emplace_back();
        const auto error =
            Protocol::MergeFromWire(&envelope, Protos::Gmt::RuvadiGMTProto::kMessageInfo, record.data(), record.size());
        if (error != Protocol::ParseError::None)
            return Corrupt(
                Core::Format("record {0}: the template does not parse: {1}", i, Protocol::DescribeParseError(error)));
        if (!repeated && !ids.Add(data.Templates, static_cast<std::uint32_t>(i)))
            repeated = ids.Repeated();
    }
    if (!repeated && !ids.Finish(data.Templates))
        repeated = ids.Repeated();
    if (repeated)
        return Corrupt(Core::Format("template '{0}' appears twice", data.Templates[*repeated].TemplateId));
    if (in.Left() != 0)
        return Corrupt(Core::Format("{0} bytes follow the last record", in.Left()));
    return data;
}

std::string GmtCache::Serialize(std::int64_t basisBatchId, std::span<const std::int32_t> experiments,
                                std::span<const Protos::Gmt::RuvadiGMTProto* const> templates)
{
    std::string out;
    out.push_back(static_cast<char>(CACHE_VERSION));
    Write(out, basisBatchId);
    Write(out, static_cast<std::int32_t>(experiments.size()));
    for (const auto experiment : experiments)
        Write(out, experiment);
    Write(out, static_cast<std::int32_t>(templates.size()));
    for (const auto* envelope : templates)
    {
        const auto lengthAt = out.size();
        Write(out, std::int32_t{0});
        envelope->WriteTo(out);
        const auto length = static_cast<std::int32_t>(out.size() - lengthAt - 4);
        for (std::size_t i = 0; i < 4; ++i)
            out[lengthAt + i] = static_cast<char>((static_cast<std::uint32_t>(length) >> (8 * i)) & 0xFF);
    }
    return out;
}

Core::Result<GmtCacheData> GmtCache::Load(const std::filesystem::path& file)
{
    const auto read = Engine::FileStore::Read(file, kMaxFileBytes);
    if (read.Result.Status == Engine::FileStatus::Missing)
        return Core::Result<GmtCacheData>::Fail(Core::ErrorCode::NotFound, read.Result.Message);
    if (!read.Result.Ok())
        return Core::Result<GmtCacheData>::Fail(Core::ErrorCode::Io, read.Result.Message);
    return Parse(std::span(reinterpret_cast<const std::uint8_t*>(read.Bytes.data()), read.Bytes.size()));
}

Core::Result<void> GmtCache::Save(const std::filesystem::path& file, std::string_view bytes)
{
    const auto written = Engine::FileStore::Write(file, bytes);
    if (!written.Ok())
        return Core::Result<void>::Fail(Core::ErrorCode::Io, written.Message);
    return Core::Result<void>::Ok();
}

} // namespace Ruvadi::State
