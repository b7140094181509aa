/*
 * Packs named byte strings into one checksummed file and turns such a file back into a bundle.
 * Write lays down the header, then each asset as name length, name, data length and data, then a
 * CRC-32 of all of it. Load checks that CRC before it parses the same fields in the same order
 * through Reader, and any refusal returns a null bundle with a reason. A loaded bundle makes its
 * TextAssets on demand in m_made, which runs parallel to m_assets by index until Unload drops the
 * packed bytes.
 */
#include "engine/AssetBundle.h"

#include "engine/TextAsset.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace Ruvadi::Engine
{
namespace
{

void PutU16(std::string& out, std::uint16_t value)
{
    // Low byte first: 0x0102 is written as 02 01.
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void PutU32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

// Little-endian reads that check the bytes left; a failed read leaves the cursor where it was.
class Reader
{
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    [[nodiscard]] bool U16(std::uint16_t& out)
    {
        if (Left() < 2)
            return false;
        out = static_cast<std::uint16_t>(m_bytes[m_at] | (m_bytes[m_at + 1] << 8));
        m_at += 2;
        return true;
    }
    [[nodiscard]] bool U32(std::uint32_t& out)
    {
        if (Left() < 4)
            return false;
        out = 0;
        // Starts from the last byte, which is the highest: 01 02 00 00 gives 0x0201, or 513.
        for (int i = 3; i >= 0; --i)
            out = (out << 8) | m_bytes[m_at + static_cast<std::size_t>(i)];
        m_at += 4;
        return true;
    }
    [[nodiscard]] bool Text(std::size_t length, std::string& out)
    {
        // Length comes from the file, so it is compared with what is left instead of being added
        // to m_at, where a huge value could wrap. The test also comes before the text is
        // allocated.
        if (Left() < length)
            return false;
        out.assign(reinterpret_cast<const char*>(m_bytes.data() + m_at), length);
        m_at += length;
        return true;
    }
    // The subtraction cannot go below zero, as m_at moves only after a check against this value.
    [[nodiscard]] std::size_t Left() const { return m_bytes.size() - m_at; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

AssetBundle::Loaded Refuse(std::string reason)
{
    return {nullptr, "bundle refused: " + std::move(reason)};
}

} // namespace

// m_made is declared after m_assets and so is initialised after it: it takes the count of the list
// already moved in and starts with one null slot per asset.
AssetBundle::AssetBundle(std::string name, std::vector<Packed> assets)
    : DataAsset(std::move(name)), m_assets(std::move(assets)), m_made(m_assets.size())
{
}

std::uint32_t AssetBundle::Crc32(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most uInt bytes a call.
    while (!bytes.empty())
    {
        const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size(), std::numeric_limits<uInt>::max()));
        // The running value goes back in with each chunk, so the result is the same as for one
        // pass over all the bytes.
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), chunk);
        bytes.remove_prefix(chunk);
    }
    return static_cast<std::uint32_t>(crc);
}

std::string AssetBundle::Write(const std::vector<Packed>& assets)
{
    std::string out;
    PutU32(out, kMagic);
    PutU16(out, kVersion);
    PutU16(out, 0);
    PutU32(out, static_cast<std::uint32_t>(assets.size()));
    for (const auto& asset : assets)
    {
        PutU16(out, static_cast<std::uint16_t>(asset.Name.size()));
        out += asset.Name;
        PutU32(out, static_cast<std::uint32_t>(asset.Bytes.size()));
        out += asset.Bytes;
    }
    // The CRC is computed before PutU32 appends anything, so it covers every byte ahead of it and
    // not itself.
    PutU32(out, Crc32(out));
    return out;
}

AssetBundle::Loaded AssetBundle::Load(std::string bundleName, std::string_view bytes)
{
    return Load(std::move(bundleName),
                std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

AssetBundle::Loaded AssetBundle::Load(std::string bundleName, std::span<const std::uint8_t> bytes)
{
    // The two spans taken below, all but the last 4 bytes and the last 4, need at least that many
    // bytes to exist.
    if (bytes.size() < kMinBytes)
        return Refuse("shorter than a bundle header (" + std::to_string(bytes.size()) + " bytes)");
    // The checksum first: nothing of a damaged file is read.
    const auto body = bytes.first(bytes.size() - 4);
    Reader trailer(bytes.last(4));
    std::uint32_t stored = 0;
    if (!trailer.U32(stored) ||
        stored != Crc32(std::string_view(reinterpret_cast<const char*>(body.data()), body.size())))
        return Refuse("its checksum does not match its bytes");
    // Reads the body without the trailing checksum, so no asset length can reach into those 4
    // bytes.
    Reader reader(body);
    std::uint32_t magic = 0;
    std::uint16_t version = 0;
    std::uint16_t flags = 0;
    std::uint32_t count = 0;
    if (!reader.U32(magic) || magic != kMagic)
        return Refuse("not a bundle file");
    if (!reader.U16(version) || version != kVersion)
        return Refuse("format version " + std::to_string(version) + " is not 1");
    if (!reader.U16(flags) || flags != 0)
        return Refuse("unknown flags");
    // The count only bounds the loop and reserves no memory; a count larger than the assets
    // present ends in a refusal at the first read that runs out of bytes.
    if (!reader.U32(count) || count > kMaxAssets)
        return Refuse("more assets than a bundle holds");
    std::vector<Packed> assets;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint16_t nameBytes = 0;
        std::uint32_t dataBytes = 0;
        Packed asset;
        if (!reader.U16(nameBytes) || nameBytes == 0 || nameBytes > kMaxNameBytes)
            return Refuse("asset " + std::to_string(i) + " has no valid name length");
        if (!reader.Text(nameBytes, asset.Name))
            return Refuse("asset " + std::to_string(i) + " is cut short");
        if (!reader.U32(dataBytes) || !reader.Text(dataBytes, asset.Bytes))
            return Refuse("asset " + std::to_string(i) + " is cut short");
        assets.push_back(std::move(asset));
    }
    // The lengths must account for the whole body. A file with no assets is 16 bytes: 12 of header
    // are read, 0 are left, and it loads as an empty bundle.
    if (reader.Left() != 0)
        return Refuse(std::to_string(reader.Left()) + " bytes after the last asset");
    return {std::make_shared<AssetBundle>(std::move(bundleName), std::move(assets)), {}};
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const
{
    std::vector<std::string> names;
    if (m_unloaded)
        return names;
    names.reserve(m_assets.size());
    for (const auto& asset : m_assets)
        names.push_back(asset.Name);
    return names;
}

// The pointer belongs to the bundle: it stays valid until the bundle is destroyed or Unload(true)
// is called. When names repeat, the first packed asset wins.
const TextAsset* AssetBundle::LoadAsset(std::string_view name)
{
    if (m_unloaded)
        return nullptr;
    for (std::size_t i = 0; i < m_assets.size(); ++i)
        if (m_assets[i].Name == name)
        {
            // The text object is kept in the slot of its index, so later requests for the name
            // return the same pointer.
            if (!m_made[i])
                m_made[i] = std::make_shared<TextAsset>(m_assets[i].Name, m_assets[i].Bytes);
            return m_made[i].get();
        }
    return nullptr;
}

std::vector<const TextAsset*> AssetBundle::LoadAllAssets()
{
    std::vector<const TextAsset*> all;
    if (m_unloaded)
        return all;
    // Goes through LoadAsset so that objects already handed out are reused, not made twice.
    for (const auto& asset : m_assets)
        all.push_back(LoadAsset(asset.Name));
    return all;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    // The flag makes later lookups return null or empty lists. With false, m_made keeps its
    // objects, so pointers handed out earlier still hold while the bundle lives.
    m_unloaded = true;
    m_assets.clear();
    if (unloadAllLoadedObjects)
        m_made.clear();
}

} // namespace Ruvadi::Engine
