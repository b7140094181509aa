// The shapes an image control gives its picture: the fill between two angles of CustomAngleFilledImageUIControl,
// and the vertex offsets of the image control and of ReshapeImage.

#include "engine/ui/ICanvasElement.h"
#include "engine/ui/VertexHelper.h"
#include "ui/controls/ReshapeImage.h"
#include "ui/controls/tests/ImageTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Testing::ImageScene;
using Method = Engine::Image::FillMethod;

// Runs two tables of cases: how a fill value lands between two angles, and how a list of offsets
// moves a quad's vertices. gtest builds the fixture and its ImageScene anew for every row, so rows
// share no state. The angle tests set up a control and read its getters back; the offset tests
// rebuild the mesh of a plain image and of a shaped one and compare them vertex by vertex.
struct AngleCase
{
    const char* Name = "";
    Engine::Image::Type Type = Engine::Image::Type::Filled;
    Method FillMethod = Method::Radial360;
    float Start = 90.0f;
    float End = 270.0f;
    float Value = 0.0f;
    float Fill = 0.0f;      // the fill amount afterwards
    float FullAngle = 0.0f; // GetRadialAngleFullAmount
    float StoredStart = 90.0f;
    float StoredEnd = 270.0f;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of AngleCase;
// a failing row then prints its name instead of its raw bytes.
void PrintTo(const AngleCase& c, std::ostream* out)
{
    *out << c.Name;
}

class AngleFill : public testing::TestWithParam<AngleCase>
{
protected:
    ImageScene m_images;
};

TEST_P(AngleFill, MapsTheValueBetweenTheAngles)
{
    const AngleCase& c = GetParam();
    auto parts = m_images.Image<CustomAngleFilledImageUIControl>("Sample_Controller.arc", c.Type);
    auto& arc = *parts.Control;
    // The method goes in before the angles because the stored angles depend on it: an end of 270
    // stays 270 under Radial360 and becomes 90 under Radial90.
    arc.SetFillMethod(c.FillMethod);
    arc.SetFillAngles(c.Start, c.End);
    arc.SetFillAmount(c.Value);
    EXPECT_FLOAT_EQ(arc.FillAmount(), c.Fill);
    EXPECT_FLOAT_EQ(arc.GetRadialAngleFullAmount(), c.FullAngle);
    EXPECT_FLOAT_EQ(arc.StartFillAngle(), c.StoredStart);
    EXPECT_FLOAT_EQ(arc.EndFillAngle(), c.StoredEnd);
}

constexpr auto kFilled = Engine::Image::Type::Filled;

// A radial row of a filled image expects (start + value * (end - start)) / full angle, with both
// angles first clamped to 0 through the full angle. For 90 to 270 at 0.5 that is 180 / 360 = 0.5;
// for 45 to 270 under Radial90 the end becomes 90, and value 0 gives 45 / 90 = 0.5. The names
// become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AngleFill,
    testing::Values(
        AngleCase{"ValueZeroFillsToTheStart", kFilled, Method::Radial360, 90, 270, 0.0f, 0.25f, 360},
        AngleCase{"ValueHalfFillsHalfway", kFilled, Method::Radial360, 90, 270, 0.5f, 0.5f, 360},
        AngleCase{"ValueOneFillsToTheEnd", kFilled, Method::Radial360, 90, 270, 1.0f, 0.75f, 360},
        AngleCase{"AnglesClampedIntoTheFullCircle", kFilled, Method::Radial360, -10, 400, 0.5f, 0.5f, 360, 0, 360},
        AngleCase{"AHalfCircleFillHasItsOwnFullAngle", kFilled, Method::Radial180, 0, 90, 1.0f, 0.5f, 180, 0, 90},
        AngleCase{"AQuarterFillClampsToNinety", kFilled, Method::Radial90, 45, 270, 0.0f, 0.5f, 90, 45, 90},
        // Not radial: the value as it is, the angles untouched.
        AngleCase{"AHorizontalFillTakesTheValue", kFilled, Method::Horizontal, 90, 270, 0.3f, 0.3f, 0},
        AngleCase{"AVerticalFillTakesTheValue", kFilled, Method::Vertical, -10, 400, 0.6f, 0.6f, 0, -10, 400},
        // Not a filled image: the fill stays as it was (1).
        AngleCase{"ASimpleImageTakesNoFill", Engine::Image::Type::Simple, Method::Radial360, 90, 270, 0.0f, 1.0f, 360}),
    [](const testing::TestParamInfo<AngleCase>& info) { return std::string(info.param.Name); });

// A bound arc renders the element's fill through the mapping.
TEST(AngleFillBound, TheRecordsFillGoesThroughTheMapping)
{
    ImageScene images;
    auto element = images.Element("arc");
    element->SetFillAmount(0.5f);
    auto parts = images.Image<CustomAngleFilledImageUIControl>("Sample_Controller.arc", kFilled);
    parts.Control->SetFillAngles(90.0f, 270.0f);
    ASSERT_TRUE(parts.Control->Register(false));
    images.Settle();
    // Halfway between 90 and 270 the mapped fill equals the raw one, so this check shows that the
    // element's value arrived. The value 1 below tells the two apart: 270 / 360 = 0.75.
    EXPECT_FLOAT_EQ(parts.Control->FillAmount(), 0.5f);
    element->SetFillAmount(1.0f);
    images.Settle();
    EXPECT_FLOAT_EQ(parts.Control->FillAmount(), 0.75f);
}

// The vertex offsets: each vertex moves by the entry of its index, while both exist.
enum class Shaper
{
    ImageControl,          // BasicImageUIControl with vertex manipulation on
    ImageControlTurnedOff, // BasicImageUIControl with vertex manipulation off: no vertex moves
    Reshape,               // ReshapeImage: always
};

struct OffsetCase
{
    const char* Name = "";
    Shaper Kind = Shaper::ImageControl;
    std::vector<Engine::Vector3> Offsets;
};

void PrintTo(const OffsetCase& c, std::ostream* out)
{
    *out << c.Name;
}

class VertexOffsets : public testing::TestWithParam<OffsetCase>
{
protected:
    // The mesh a graphic builds now.
    static std::vector<Engine::UIVertex> Built(Engine::Graphic& graphic)
    {
        // Marked dirty first so that the rebuild makes the vertices anew. The return by value
        // leaves the caller a copy that a later rebuild can't change.
        graphic.SetVerticesDirty();
        graphic.Rebuild(Engine::CanvasUpdate::PreRender);
        return graphic.Mesh().Vertices();
    }

    ImageScene m_images;
};

TEST_P(VertexOffsets, MoveTheVerticesOfTheirIndex)
{
    const OffsetCase& c = GetParam();
    // The same quad, unbent, to compare with.
    auto plain = m_images.Image("Sample_Controller.plain");
    const std::vector<Engine::UIVertex> before = Built(*plain.Control);
    // The offset lists rest on a quad of four: five entries overrun it by one, three fall one
    // short.
    ASSERT_EQ(before.size(), 4u);

    Engine::Graphic* shaped = nullptr;
    if (c.Kind == Shaper::Reshape)
    {
        auto& object = m_images.Scene().Object("reshaped", &plain.Object->GetTransform().Parent()->Owner());
        // The same 100 x 100 that ImageScene::Image gives the plain image; with another size the
        // corners would differ before any offset.
        object.AddComponent<Engine::RectTransform>().SetSizeDelta({100.0f, 100.0f});
        auto& reshape = object.AddComponent<ReshapeImage>();
        reshape.SetOffsets(c.Offsets);
        shaped = &reshape;
    }
    else
    {
        auto image = m_images.Image("Sample_Controller.bent");
        // The turned-off row gets the full list as well, so unmoved vertices there are due to the
        // switch and not to an empty list.
        image.Control->SetOffsets(c.Offsets);
        image.Control->SetEnableVertexManipulation(c.Kind == Shaper::ImageControl);
        shaped = image.Control;
    }
    const std::vector<Engine::UIVertex> after = Built(*shaped);
    ASSERT_EQ(after.size(), before.size());
    const bool moves = c.Kind != Shaper::ImageControlTurnedOff;
    for (std::size_t index = 0; index < after.size(); ++index)
    {
        Engine::Vector3 expected = before[index].Position;
        // Follows the shorter of the two lists: with three entries vertex 3 keeps its place, and
        // with five the last entry is not read because the index ends at 3.
        if (moves && index < c.Offsets.size())
        {
            expected.x += c.Offsets[index].x;
            expected.y += c.Offsets[index].y;
            expected.z += c.Offsets[index].z;
        }
        EXPECT_EQ(after[index].Position, expected) << "vertex " << index;
        EXPECT_EQ(after[index].Uv0, before[index].Uv0) << "vertex " << index;
    }
}

const std::vector<Engine::Vector3> kFive{{1, 2, 0}, {3, 4, 0}, {5, 6, 1}, {7, 8, 0}, {9, 9, 9}};
const std::vector<Engine::Vector3> kThree{{1, 2, 0}, {3, 4, 0}, {5, 6, 1}};

INSTANTIATE_TEST_SUITE_P(Cases, VertexOffsets,
                         testing::Values(OffsetCase{"FiveEntriesOnFourVerticesTheFifthMovesNothing",
                                                    Shaper::ImageControl, kFive},
                                         OffsetCase{"ThreeEntriesTheFourthVertexStays", Shaper::ImageControl, kThree},
                                         OffsetCase{"TurnedOffNothingMoves", Shaper::ImageControlTurnedOff, kFive},
                                         OffsetCase{"ReshapeFiveEntries", Shaper::Reshape, kFive},
                                         OffsetCase{"ReshapeThreeEntries", Shaper::Reshape, kThree}),
                         [](const testing::TestParamInfo<OffsetCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Controls
