// The kit's reader of the tile layout against Google's runtime: random tiles written by Google read the same by
// both, every cut of them refused by both or by neither, and the reader's own refusals.

#include "mapskit/VectorTileReader.h"

#include "TileEncoding.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace Corvane::Platform::Keelmark
{
namespace
{

using vector_tile::Tile;

// A word, possibly the empty one, with up to three arbitrary bytes behind it. The result need not
// be valid UTF-8, so names, keys and string values have to come through byte for byte.
std::string RandomText(std::mt19937_64& random)
{
    static constexpr std::string_view kWords[] = {"water", "roads", "kind", "name", "", "höhe", "x"};
    std::string text(kWords[random() % std::size(kWords)]);
    const std::size_t extra = random() % 4;
    for (std::size_t i = 0; i < extra; ++i)
        text += static_cast<char>(random() % 256);
    return text;
}

// Values below 300 take one or two varint bytes (127 fits in one, 128 needs two); the full range
// brings in the longer forms, up to five bytes.
std::uint32_t RandomUInt32(std::mt19937_64& random)
{
    // Mostly small numbers, as tags and geometry hold, and now and then the whole range.
    return random() % 4 == 0 ? static_cast<std::uint32_t>(random()) : static_cast<std::uint32_t>(random() % 300);
}

// Builds a tile that is well formed on the wire but not meaningful as a map: tags may be odd in
// number or point past the tables, and geometry is not a valid command stream. That suits the
// comparison, which looks at raw numbers and does not interpret them.
Tile RandomTile(std::mt19937_64& random)
{
    Tile tile;
    const int layers = static_cast<int>(random() % 4);
    for (int l = 0; l < layers; ++l)
    {
        Tile::Layer& layer = *tile.add_layers();
        layer.set_version(static_cast<std::uint32_t>(random() % 3));
        layer.set_name(RandomText(random));
        // Left unset about half the time, so that the default is compared too.
        if (random() % 2 == 0)
            layer.set_extent(RandomUInt32(random));
        for (int k = static_cast<int>(random() % 4); k > 0; --k)
            layer.add_keys(RandomText(random));
        for (int v = static_cast<int>(random() % 5); v > 0; --v)
        {
            Tile::Value& value = *layer.add_values();
            // Exactly one kind is set per value, so the order of the branches in ExpectSameValue
            // does not matter for these tiles.
            switch (random() % 7)
            {
            case 0:
                value.set_string_value(RandomText(random));
                break;
            case 1:
                // The draw is unsigned, so it is cast to a signed type before 10000 is taken off.
                // The results run from -1250 to 1250 in steps of 1/8, which a float holds exactly.
                value.set_float_value(static_cast<float>(static_cast<std::int32_t>(random() % 20001) - 10000) / 8.0f);
                break;
            case 2:
                value.set_double_value(static_cast<double>(static_cast<std::int64_t>(random() % 2000001) - 1000000) /
                                       3.0);
                break;
            case 3:
                // A negative number here is written as a ten-byte varint, while the sint case
                // below zigzags it into a short one: -1 is stored as 1. The two kinds need
                // different decoding for the same number.
                value.set_int_value(static_cast<std::int64_t>(random() % 2000001) - 1000000);
                break;
            case 4:
                value.set_uint_value(random() % 1000000);
                break;
            case 5:
                value.set_sint_value(static_cast<std::int64_t>(random() % 2000001) - 1000000);
                break;
            default:
                value.set_bool_value(random() % 2 == 0);
                break;
            }
        }
        for (int f = static_cast<int>(random() % 5); f > 0; --f)
        {
            Tile::Feature& feature = *layer.add_features();
            if (random() % 2 == 0)
                feature.set_id(random());
            feature.set_type(static_cast<Tile::GeomType>(random() % 4));
            for (int t = static_cast<int>(random() % 6); t > 0; --t)
                feature.add_tags(RandomUInt32(random));
            for (int g = static_cast<int>(random() % 40); g > 0; --g)
                feature.add_geometry(RandomUInt32(random));
        }
    }
    return tile;
}

// Checks both the kind and the content. A value with several kinds set, which garbage bytes can
// produce, is judged by the first branch that matches, strings before numbers.
void ExpectSameValue(const Tile::Value& google, const VectorTileValue& ours)
{
    using Type = VectorTileValue::Type;
    if (google.has_string_value())
    {
        EXPECT_EQ(ours.Which, Type::String);
        EXPECT_EQ(ours.String, google.string_value());
    }
    else if (google.has_float_value())
    {
        EXPECT_EQ(ours.Which, Type::Float);
        EXPECT_EQ(ours.Number, static_cast<double>(google.float_value()));
    }
    else if (google.has_double_value())
    {
        EXPECT_EQ(ours.Which, Type::Double);
        EXPECT_EQ(ours.Number, google.double_value());
    }
    else if (google.has_int_value())
    {
        EXPECT_EQ(ours.Which, Type::Int);
        // Integers are compared as doubles, so past 2^53 both sides are judged after rounding:
        // 2^53 + 1 is expected as 2^53.
        EXPECT_EQ(ours.Number, static_cast<double>(google.int_value()));
    }
    else if (google.has_uint_value())
    {
        EXPECT_EQ(ours.Which, Type::UInt);
        EXPECT_EQ(ours.Number, static_cast<double>(google.uint_value()));
    }
    else if (google.has_sint_value())
    {
        EXPECT_EQ(ours.Which, Type::SInt);
        EXPECT_EQ(ours.Number, static_cast<double>(google.sint_value()));
    }
    else if (google.has_bool_value())
    {
        EXPECT_EQ(ours.Which, Type::Bool);
        EXPECT_EQ(ours.Bool, google.bool_value());
    }
    else
    {
        EXPECT_EQ(ours.Which, Type::None);
    }
}

// The size assertions come before the loops that index by Google's counts, so a short list ends
// the comparison instead of being read past its end. A failed assertion leaves only this function;
// the caller goes on.
void ExpectSameTile(const Tile& google, const VectorTileData& ours)
{
    ASSERT_EQ(ours.Layers.size(), static_cast<std::size_t>(google.layers_size()));
    for (int l = 0; l < google.layers_size(); ++l)
    {
        const Tile::Layer& gl = google.layers(l);
        const VectorTileLayer& ol = ours.Layers[static_cast<std::size_t>(l)];
        EXPECT_EQ(ol.Name, gl.name());
        EXPECT_EQ(ol.Version, gl.version());
        EXPECT_EQ(ol.Extent, gl.extent()) << "an absent extent reads as the layout's default";
        ASSERT_EQ(ol.Keys.size(), static_cast<std::size_t>(gl.keys_size()));
        for (int k = 0; k < gl.keys_size(); ++k)
            EXPECT_EQ(ol.Keys[static_cast<std::size_t>(k)], gl.keys(k));
        ASSERT_EQ(ol.Values.size(), static_cast<std::size_t>(gl.values_size()));
        for (int v = 0; v < gl.values_size(); ++v)
            ExpectSameValue(gl.values(v), ol.Values[static_cast<std::size_t>(v)]);
        ASSERT_EQ(ol.Features.size(), static_cast<std::size_t>(gl.features_size()));
        for (int f = 0; f < gl.features_size(); ++f)
        {
            const Tile::Feature& gf = gl.features(f);
            const VectorTileFeature& of = ol.Features[static_cast<std::size_t>(f)];
            EXPECT_EQ(of.Id, gf.id());
            EXPECT_EQ(of.Type, static_cast<std::uint32_t>(gf.type()));
            EXPECT_EQ(of.Tags, std::vector<std::uint32_t>(gf.tags().begin(), gf.tags().end()));
            EXPECT_EQ(of.Geometry, std::vector<std::uint32_t>(gf.geometry().begin(), gf.geometry().end()));
            // Callers pass only tiles whose numbers fit in 32 bits: random tiles are built that
            // way, and the garbage test leaves out those with a marked feature.
            EXPECT_FALSE(of.Oversized);
        }
    }
}

TEST(VectorTileReader, ReadsRandomTilesAsGooglesRuntimeWritesThem)
{
    std::mt19937_64 random(20261230);
    for (int round = 0; round < 300; ++round)
    {
        const Tile google = RandomTile(random);
        const std::string bytes = google.SerializeAsString();
        const auto ours = ReadVectorTile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        ASSERT_TRUE(ours) << "round " << round << ": " << ours.Error().Message;
        ExpectSameTile(google, *ours);
        // A fatal failure inside ExpectSameTile does not end the test, so it is looked up here;
        // the first bad round then stops the run and is named.
        if (testing::Test::HasFailure())
            FAIL() << "round " << round;
    }
}

TEST(VectorTileReader, RefusesEveryCutThatGooglesRuntimeRefuses)
{
    std::mt19937_64 random(73);
    for (int round = 0; round < 40; ++round)
    {
        const std::string bytes = RandomTile(random).SerializeAsString();
        // Both ends are included: no bytes at all, and the whole tile. A layer is a
        // length-prefixed record, so a cut is readable only between layers: a tile of two layers
        // reads at three lengths, namely 0, the end of the first and the end of the second.
        for (std::size_t length = 0; length <= bytes.size(); ++length)
        {
            Tile google;
            const bool googleReads = google.ParsePartialFromArray(bytes.data(), static_cast<int>(length));
            const auto ours = ReadVectorTile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), length));
            ASSERT_EQ(static_cast<bool>(ours), googleReads) << "round " << round << ", cut at " << length;
            if (googleReads)
                ExpectSameTile(google, *ours);
        }
    }
}

// Works in one direction only: what the reader accepts, Google's runtime must accept with the same
// content. The reverse is not asked, because the reader refuses some input that protobuf permits,
// such as groups.
TEST(VectorTileReader, GarbageItReadsGooglesRuntimeReadsTheSame)
{
    std::mt19937_64 random(5);
    int read = 0;
    for (int round = 0; round < 3000; ++round)
    {
        std::string bytes(random() % 64, '\0');
        for (char& c : bytes)
            c = static_cast<char>(random() % 256);
        // Mostly a plausible start: a layer record.
        if (!bytes.empty() && round % 2 == 0)
            bytes[0] = 0x1a;
        const auto ours = ReadVectorTile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (!ours)
            continue;
        ++read;
        Tile google;
        // The partial parse does not insist on required fields, which garbage layers often lack; a
        // full parse would fail on them although the bytes are well formed.
        ASSERT_TRUE(google.ParsePartialFromString(bytes)) << "round " << round;
        // Google's runtime keeps the low 32 bits of a longer varint where the reader marks the
        // feature, so a tile with such a feature is not compared.
        bool oversized = false;
        for (const auto& layer : ours->Layers)
            for (const auto& feature : layer.Features)
                oversized = oversized || feature.Oversized;
        if (!oversized)
            ExpectSameTile(google, *ours);
    }
    EXPECT_GT(read, 0) << "no garbage was readable, so nothing was compared";
}

// Bytes to refuse and a part of the message expected for them. Name becomes the end of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct RefusalCase
{
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    const char* Reason;
};

class VectorTileReaderRefusal : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(VectorTileReaderRefusal, RefusesWithTheReason)
{
    const auto result = ReadVectorTile(GetParam().Bytes);
    ASSERT_FALSE(result);
    // Looks for the reason anywhere in the message, so the reader may add context around it.
    EXPECT_NE(result.Error().Message.find(GetParam().Reason), std::string::npos) << result.Error().Message;
}

// A tag byte is the field number times 8 plus the wire type: 0x1a is field 3, type 2
// (length-prefixed), a layer. 0x9a has its continuation bit set with nothing after it; the second
// case promises five bytes and has one. 0x33 and 0x34 open and close a group in field 6. 0x15
// announces a four-byte float with one byte left, and the last geometry list ends on 0x80, which
// asks for another byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, VectorTileReaderRefusal,
    testing::Values(
        RefusalCase{"TruncatedTag", {0x9a}, "truncated varint"},
        RefusalCase{"LayerLongerThanTheBytes", {0x1a, 0x05, 0x0a}, "length past the end"},
        RefusalCase{"FieldNumberZero", {0x02, 0x00}, "invalid field number"},
        RefusalCase{"GroupInALayer", {0x1a, 0x02, 0x33, 0x34}, "unsupported wire type"},
        RefusalCase{"TruncatedFloatValue", {0x1a, 0x04, 0x22, 0x02, 0x15, 0x00}, "truncated fixed-width"},
        RefusalCase{"TruncatedPackedGeometry", {0x1a, 0x06, 0x12, 0x04, 0x22, 0x02, 0x09, 0x80}, "truncated varint"}),
    [](const auto& info) { return std::string(info.param.Name); });

// An oversized number is not a refusal: the tile still reads, and only the feature carries the
// mark. The last byte, 0x10, sits at bit 28, giving 16 * 2^28 = 2^32, one more than 32 bits can
// hold. The lengths nest: 5 bytes of geometry, 7 with its tag and length, 9 with the feature's.
TEST(VectorTileReader, MarksAFeatureWhoseGeometryValueExceeds32Bits)
{
    // A layer holding one feature whose packed geometry holds 2^32 (five varint bytes).
    const std::vector<std::uint8_t> bytes{0x1a, 0x09, 0x12, 0x07, 0x22, 0x05, 0x80, 0x80, 0x80, 0x80, 0x10};
    const auto result = ReadVectorTile(bytes);
    ASSERT_TRUE(result) << result.Error().Message;
    ASSERT_EQ(result->Layers.size(), 1u);
    ASSERT_EQ(result->Layers[0].Features.size(), 1u);
    EXPECT_TRUE(result->Layers[0].Features[0].Oversized);
}

} // namespace
} // namespace Corvane::Platform::Keelmark
