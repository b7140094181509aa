/*
 * Turns the fake server's world into the bytes of its file and back, and derives the id of the
 * fixture a world grew from. Encode serializes the body first, since the header in front of it
 * carries its length and digest. Decode takes the same steps backwards, from the cheapest check to
 * the dearest, and fills the image only once they have all passed. Nothing here touches the disk
 * or throws for bad input on purpose: a refusal comes back as a status with a reason.
 */
#include "plugin/fakegame/FakeWorldFile.h"

#include "core/Format.h"
#include "plugin/fakegame/Sha256Hex.h"
#include "protocol/fakegame/FakeWorld.msg.h"
#include "protocol/inventory/RuvadiInventory.msg.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace Ruvadi::Plugin::FakeGame
{
namespace
{

// A header longer than this is no header: the file is read no further.
constexpr std::size_t kMaxHeaderBytes = 256;
constexpr std::size_t kFixtureIdDigits = 16;
constexpr std::size_t kDigestDigits = 64;

// The reason goes into a log line, so it gives sizes and formats but no record content.
FakeWorldFile::Read Damaged(std::string why)
{
    FakeWorldFile::Read read;
    read.Status = FakeWorldFile::Status::Damaged;
    read.Why = std::move(why);
    return read;
}

// The words are views into line and live no longer than its bytes. Two spaces in a row give an
// empty word, which Number and LowerHex both refuse.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    while (!line.empty())
    {
        const auto space = line.find(' ');
        words.push_back(line.substr(0, space));
        if (space == std::string_view::npos)
            break;
        line.remove_prefix(space + 1);
    }
    return words;
}

// The whole text must be the number: "12x" stops early, "+1" does not start, and a value too large
// for T is an error.
template <class T> bool Number(std::string_view text, T& value)
{
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && stop == text.data() + text.size();
}

bool LowerHex(std::string_view text, std::size_t digits)
{
    return text.size() == digits &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

// The fixture id goes in unchecked; Decode accepts only 16 lower-case hexadecimal digits there, so
// pass one made by FixtureId.
std::string FakeWorldFile::Encode(const FakeWorldImage& image, std::string_view fixtureId)
{
    FakeWorldRecords body;
    body.SavedClientMs = image.SavedClientMs;
    body.SavedWallMs = image.SavedWallMs;
    body.InventoryTime = image.InventoryTime;
    body.Inventory = image.Records;
    for (const auto& [name, record] : image.ServerRecords)
    {
        auto& entry = body.Server.emplace_back();
        entry.Name = name;
        entry.Record = record;
    }
    const auto bytes = body.ToByteArray();
    return Core::Format("{0} {1} {2} {3} {4}\n", kMagic, kFormat, fixtureId, bytes.size(), Sha256Hex(bytes)) + bytes;
}

FakeWorldFile::Read FakeWorldFile::Decode(std::string_view bytes, std::string_view fixtureId)
{
    // With a 16-digit id the header takes at most 123 bytes (17 + 1 + 16 + 20 + 64, four spaces
    // and the newline), well inside the limit.
    const auto end = bytes.substr(0, kMaxHeaderBytes).find('\n');
    if (end == std::string_view::npos)
        return Damaged("no header line");
    const auto words = Words(bytes.substr(0, end));
    std::int32_t format = 0;
    if (words.size() < 2 || words[0] != kMagic || !Number(words[1], format) || format < 1)
        return Damaged("not a world file");
    // Tested before the word count and the digest, because a later format may lay out the rest of
    // its header differently; only the first two words must stay as they are.
    if (format > kFormat)
    {
        Read newer;
        newer.Status = Status::Newer;
        newer.Format = format;
        newer.Why = Core::Format("format {0}, newer than the {1} this build reads", format, kFormat);
        return newer;
    }
    if (format != kFormat)
        return Damaged(Core::Format("format {0}, which no build wrote", format));
    std::size_t length = 0;
    if (words.size() != 5 || !LowerHex(words[2], kFixtureIdDigits) || !Number(words[3], length) ||
        !LowerHex(words[4], kDigestDigits))
        return Damaged("a header that does not read");
    const auto body = bytes.substr(end + 1);
    // Bytes appended to the body are refused as well as missing ones.
    if (body.size() != length)
        return Damaged(Core::Format("{0} bytes of records where the header says {1}", body.size(), length));
    if (Sha256Hex(body) != words[4])
        return Damaged("records that do not match their digest");
    const auto records = FakeWorldRecords::ParseFrom(body);
    if (!records)
        return Damaged("records that do not parse");
    Read read;
    read.Format = format;
    // The body holds each record as plain bytes, so its own parse says nothing about whether they
    // read as inventory records.
    for (const auto& record : records->Inventory)
        if (!Protos::Inventory::RuvadiInventoryItemProto::ParseFrom(record))
            return Damaged("an inventory record that does not parse");
    for (const auto& entry : records->Server)
        if (entry.Name.empty())
            return Damaged("a server record without a name");
    // Checked last: a sound file of another fixture is set aside like a damaged one, but says so.
    if (words[2] != fixtureId)
    {
        read.Status = Status::OtherFixture;
        read.Why = Core::Format("grown from the fixture {0}, not {1}", words[2], fixtureId);
        return read;
    }
    read.Status = Status::Ok;
    read.Image.SavedClientMs = records->SavedClientMs;
    read.Image.SavedWallMs = records->SavedWallMs;
    read.Image.InventoryTime = records->InventoryTime;
    read.Image.Records = records->Inventory;
    for (const auto& entry : records->Server)
        read.Image.ServerRecords.emplace_back(entry.Name, entry.Record);
    return read;
}

std::string FakeWorldFile::FixtureId(std::span<const std::string> parts)
{
    // Each part behind its length, so that no two lists of parts read as the same bytes.
    std::string joined;
    // "ab", "c" joins to "2:ab1:c", while "a", "bc" joins to "1:a2:bc".
    for (const auto& part : parts)
        joined.append(std::to_string(part.size())).append(":").append(part);
    return Sha256Hex(joined).substr(0, kFixtureIdDigits);
}

} // namespace Ruvadi::Plugin::FakeGame
