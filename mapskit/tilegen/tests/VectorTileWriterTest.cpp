// The writer's bytes read back by Google's protobuf runtime (its schema-free parse), so the layout's fields are
// checked by an independent reader; the geometry against the worked examples of the layout's own description.

#include "mapskit/tilegen/VectorTileWriter.h"

#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::MapsKit::TileGen
{
namespace
{

using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;

// Collects every occurrence of a field number in wire order, so repeated fields keep the order
// they were written in. The pointers refer into the parsed set: keep that set in a named variable
// for as long as they are used.
std::vector<const UnknownField*> Fields(const std::unique_ptr<UnknownFieldSet>& parsed, int number)
{
    const UnknownFieldSet& set = *parsed;
    std::vector<const UnknownField*> found;
    for (int i = 0; i < set.field_count(); ++i)
        if (set.field(i).number() == number)
            found.push_back(&set.field(i));
    return found;
}

// Decodes one message level. Nested messages show up as length-delimited fields, so the tests call
// this again on those bytes to go from tile to layer to feature. The check is an EXPECT because
// ASSERT can't be used in a function that returns a value.
std::unique_ptr<UnknownFieldSet> Parse(const std::string& bytes)
{
    auto set = std::make_unique<UnknownFieldSet>();
    EXPECT_TRUE(set->ParseFromString(bytes));
    return set;
}

// Decodes varints by hand: seven payload bits per byte, lowest group first, with the high bit set
// while more bytes follow. For example 0x96 0x01 gives 22 + (1 << 7) = 150.
std::vector<std::uint64_t> Packed(const UnknownField& field)
{
    // A packed field is a run of varints; read it back through the same generic parse.
    std::vector<std::uint64_t> values;
    const std::string& bytes = field.length_delimited();
    std::size_t i = 0;
    while (i < bytes.size())
    {
        std::uint64_t value = 0;
        int shift = 0;
        while (true)
        {
            const auto byte = static_cast<std::uint8_t>(bytes[i++]);
            // Widened before the shift, since groups past the fourth would not fit in 32 bits.
            value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
            shift += 7;
            if ((byte & 0x80) == 0)
                break;
        }
        values.push_back(value);
    }
    return values;
}

// One geometry and the integers expected for it. Parts holds a list of points per point set, line
// or ring, in absolute pixels, while Commands holds the encoded stream with relative, zig-zagged
// coordinates.
struct GeometryCase
{
    const char* Name;
    GeometryType Type;
    std::vector<std::vector<PixelPoint>> Parts;
    std::vector<std::uint64_t> Commands;
};

class Geometry : public testing::TestWithParam<GeometryCase>
{
};

TEST_P(Geometry, IsWrittenAsTheLayoutsCommands)
{
    VectorTileWriter writer;
    writer.BeginLayer("roads");
    writer.AddFeature(1, GetParam().Type, {}, GetParam().Parts);
    const auto tile = Parse(writer.Finish());

    // The descent follows the layout's field numbers: 3 for layers in a tile, 2 for features in a
    // layer, then 4 for geometry and 3 for type in a feature. Each size is asserted before
    // indexing, so a missing field fails the test instead of reading past the vector.
    const auto layers = Fields(tile, 3);
    ASSERT_EQ(layers.size(), 1u);
    const auto layer = Parse(layers[0]->length_delimited());
    const auto features = Fields(layer, 2);
    ASSERT_EQ(features.size(), 1u);
    const auto feature = Parse(features[0]->length_delimited());
    const auto geometry = Fields(feature, 4);
    ASSERT_EQ(geometry.size(), 1u);
    EXPECT_EQ(Packed(*geometry[0]), GetParam().Commands);
    const auto type = Fields(feature, 3);
    ASSERT_EQ(type.size(), 1u);
    EXPECT_EQ(type[0]->varint(), static_cast<std::uint64_t>(GetParam().Type));
}

// A command integer is id + 8 * count: 9 is one move, 18 two line steps, 15 a close. Coordinates
// are zig-zagged steps from the previous point, and the cursor carries over between parts. In the
// two-line case it stands at (10, 10), so the move to (1, 1) is (-9, -9), written 17, 17. Closing
// a ring doesn't move it: the hole starts from (11, 20), so (13, 13) is (2, -7), written 4, 13.
// The lambda turns Name into the test's suffix, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    LayoutExamples, Geometry,
    testing::Values(
        GeometryCase{"Point", GeometryType::Point, {{{25, 17}}}, {9, 50, 34}},
        GeometryCase{
            "LineString", GeometryType::LineString, {{{2, 2}, {2, 10}, {10, 10}}}, {9, 4, 4, 18, 0, 16, 16, 0}},
        GeometryCase{"TwoLinesCarryTheCursor",
                     GeometryType::LineString,
                     {{{2, 2}, {2, 10}, {10, 10}}, {{1, 1}, {3, 5}}},
                     {9, 4, 4, 18, 0, 16, 16, 0, 9, 17, 17, 10, 4, 8}},
        GeometryCase{
            "Polygon", GeometryType::Polygon, {{{3, 6}, {8, 12}, {20, 34}}}, {9, 6, 12, 18, 10, 12, 24, 44, 15}},
        GeometryCase{"PolygonWithHole",
                     GeometryType::Polygon,
                     {{{11, 11}, {20, 11}, {20, 20}, {11, 20}}, {{13, 13}, {13, 17}, {17, 17}, {17, 13}}},
                     {9, 22, 22, 26, 18, 0, 0, 18, 17, 0, 15, 9, 4, 13, 26, 0, 8, 8, 0, 0, 7, 15}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(VectorTileWriter, WritesEachLayerWithItsTablesExtentAndVersion)
{
    VectorTileWriter writer(2048);
    writer.BeginLayer("buildings");
    // The two tag lists share their keys and the kind but differ in height, so the layer should
    // need two keys and three values: "building", 18 and -3.
    const std::vector<Tag> house{{"kind", std::string("building")}, {"height", std::int64_t{18}}};
    const std::vector<Tag> shed{{"kind", std::string("building")}, {"height", std::int64_t{-3}}};
    const std::vector<std::vector<PixelPoint>> square{{{0, 0}, {10, 0}, {10, 10}, {0, 10}}};
    writer.AddFeature(41, GeometryType::Polygon, house, square);
    writer.AddFeature(42, GeometryType::Polygon, shed, square);
    writer.BeginLayer("water"); // no features: not written
    writer.BeginLayer("places");
    const std::vector<Tag> town{{"name", std::string("Ruvadi")}};
    writer.AddFeature(7, GeometryType::Point, town, std::vector<std::vector<PixelPoint>>{{{5, 5}}});
    const auto tile = Parse(writer.Finish());

    const auto layers = Fields(tile, 3);
    // Three layers were begun, but the one without features leaves no trace, so "places" is
    // second.
    ASSERT_EQ(layers.size(), 2u);
    const auto buildings = Parse(layers[0]->length_delimited());
    ASSERT_EQ(Fields(buildings, 1).size(), 1u);
    EXPECT_EQ(Fields(buildings, 1)[0]->length_delimited(), "buildings");
    ASSERT_EQ(Fields(buildings, 5).size(), 1u);
    EXPECT_EQ(Fields(buildings, 5)[0]->varint(), 2048u);
    ASSERT_EQ(Fields(buildings, 15).size(), 1u);
    EXPECT_EQ(Fields(buildings, 15)[0]->varint(), 2u);

    // Keys and values are shared: "building" is one value for both features.
    const auto keys = Fields(buildings, 3);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0]->length_delimited(), "kind");
    EXPECT_EQ(keys[1]->length_delimited(), "height");
    const auto values = Fields(buildings, 4);
    ASSERT_EQ(values.size(), 3u);
    const auto kind = Parse(values[0]->length_delimited());
    ASSERT_EQ(Fields(kind, 1).size(), 1u);
    EXPECT_EQ(Fields(kind, 1)[0]->length_delimited(), "building");
    const auto tall = Parse(values[1]->length_delimited());
    // Field 6 is the signed, zig-zag form of a value: 18 becomes 2 * 18 = 36 and -3 becomes 2 * 3
    // - 1 = 5. A plain varint would have given 18 for the first.
    ASSERT_EQ(Fields(tall, 6).size(), 1u);
    EXPECT_EQ(Fields(tall, 6)[0]->varint(), 36u) << "sint64 18 in zig-zag";
    const auto low = Parse(values[2]->length_delimited());
    ASSERT_EQ(Fields(low, 6).size(), 1u);
    EXPECT_EQ(Fields(low, 6)[0]->varint(), 5u) << "sint64 -3 in zig-zag";

    const auto features = Fields(buildings, 2);
    ASSERT_EQ(features.size(), 2u);
    const auto first = Parse(features[0]->length_delimited());
    EXPECT_EQ(Fields(first, 1)[0]->varint(), 41u);
    // Tags are pairs of key index and value index into the layer's tables. Here kind (0) maps to
    // value 0 and height (1) to value 1. The second feature below differs only in its last index,
    // 2, the entry for -3.
    EXPECT_EQ(Packed(*Fields(first, 2)[0]), (std::vector<std::uint64_t>{0, 0, 1, 1}));
    const auto second = Parse(features[1]->length_delimited());
    EXPECT_EQ(Packed(*Fields(second, 2)[0]), (std::vector<std::uint64_t>{0, 0, 1, 2}));

    const auto places = Parse(layers[1]->length_delimited());
    EXPECT_EQ(Fields(places, 1)[0]->length_delimited(), "places");
    ASSERT_EQ(Fields(places, 3).size(), 1u) << "a new layer starts its own tables";
    EXPECT_EQ(Fields(places, 3)[0]->length_delimited(), "name");
}

} // namespace
} // namespace Ruvadi::MapsKit::TileGen
