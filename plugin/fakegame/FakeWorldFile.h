#pragma once
// The form of the fake game server's world in its file of the data folder: one header line, then the body, a
// serialized ruvadi.plugin.fake_game.FakeWorldRecords (protocol/fakegame/FakeWorld.proto) holding the records the fake
// serves in their wire form. The header names what a reader must check before it trusts the body:
//
//     ruvadi-fake-world <format> <fixture> <body bytes> <body SHA-256>\n<body>
//
// the format version (a later build's file is refused, never read as damage), the fixture the world grew from (16
// hexadecimal digits), and the body's length and digest, so a cut or flipped file reads as damaged rather than as a
// smaller world. Pure functions; any thread.
//
//     const auto read = FakeWorldFile::Decode(bytes, fixtureId);
//     if (read.Status == FakeWorldFile::Status::Ok)
//         Serve(read.Image);

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ruvadi::Plugin::FakeGame
{

// The world as the file keeps it.
struct FakeWorldImage
{
    std::int64_t SavedClientMs = 0; // the client's clock when written
    std::int64_t SavedWallMs = 0;   // the host's wall clock when written
    std::int64_t InventoryTime = 0;
    std::vector<std::string> Records; // serialized RuvadiInventoryItemProto records, in the order served
    std::vector<std::pair<std::string, std::string>> ServerRecords; // name to serialized record, in order
};

class FakeWorldFile
{
public:
    static constexpr std::int32_t kFormat = 1;
    static constexpr std::string_view kMagic = "ruvadi-fake-world";

    enum class Status
    {
        Ok,
        Damaged,      // not a world file of this format, cut, flipped or with records that do not parse
        Newer,        // a world of a later format than this build reads
        OtherFixture, // a sound world grown from another fixture than the one the fake serves now
    };

    struct Read
    {
        FakeWorldFile::Status Status = FakeWorldFile::Status::Damaged;
        std::string Why; // what is wrong, naming no content; empty when Ok
        std::int32_t Format = 0;
        FakeWorldImage Image; // when Ok
    };

    [[nodiscard]] static std::string Encode(const FakeWorldImage& image, std::string_view fixtureId);
    [[nodiscard]] static Read Decode(std::string_view bytes, std::string_view fixtureId);

    // The id of the fixture made of these parts (records and other seeds, in order): 16 lower-case hexadecimal
    // digits of their SHA-256.
    [[nodiscard]] static std::string FixtureId(std::span<const std::string> parts);
};

} // namespace Ruvadi::Plugin::FakeGame
