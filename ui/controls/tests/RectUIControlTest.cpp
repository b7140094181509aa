// The rect control: the record's size and world rotation on every record, the default size and the identity
// rotation leaving what is there, and the active flag.

#include "ui/controls/RectUIControl.h"

#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/framework/tests/ControlTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::RectElementData;
using Written = Framework::Testing::WrittenElement<RectElementData>;

// The fixture puts this size and kTemplateTurn on the rect before the control registers. Both
// differ from the element's defaults and from the values in the records, so a check can tell a
// rect that was left alone from one that was written.
constexpr Engine::Vector2 kTemplateSize{100.0f, 50.0f};
constexpr Engine::Vector2 kDefaultSize = RectElementData::DefaultRectSize;
constexpr Engine::Quaternion kIdentity = RectElementData::DefaultRectRotation;
// A turn by an angle about z is stored as z = sin(angle / 2) and w = cos(angle / 2): for 45
// degrees, sin 22.5 = 0.3827 and cos 22.5 = 0.9239.
constexpr Engine::Quaternion kTemplateTurn{0.0f, 0.0f, 0.38268343f, 0.92387953f}; // 45 degrees about z
constexpr Engine::Quaternion kQuarterTurn{0.0f, 0.0f, 0.70710678f, 0.70710678f};  // 90 degrees about z

// The name given here is the one the fixture's m_element carries, so each record can be written to
// that element as it stands.
RectElementData Record(Engine::Vector2 size, Engine::Quaternion rotation)
{
    RectElementData record("rect_details", true);
    record._rectSize = size;
    record._rectRotation = rotation;
    return record;
}

// Compares component by component, so a quaternion and its negative count as different although
// they describe the same turn. The tolerance is far wider than the 6e-8 by which the
// nearly-identity case is off; that case is told apart from the 45 degree template turn, whose w
// is 0.924.
bool Near(Engine::Quaternion a, Engine::Quaternion b)
{
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f && std::abs(a.z - b.z) < 1e-5f &&
           std::abs(a.w - b.w) < 1e-5f;
}

// Control() builds the object, while the element it binds to already exists as a member, so
// registration finds an element to attach to. A test calls Control() once and before it reads
// m_rect.
class RectControl : public testing::Test
{
protected:
    // A rect control on a rect that the template sized and turned by 45 degrees.
    RectUIControl& Control()
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& object = m_scene.Object("details", &canvas);
        m_rect = &object.AddComponent<Engine::RectTransform>();
        // The template's size and turn are set before the control is added and registered, so
        // whatever registration applies meets them already in place.
        m_rect->SetSizeDelta(kTemplateSize);
        object.GetTransform().SetRotation(kTemplateTurn);
        auto& control = object.AddComponent<RectUIControl>();
        // The id is the controller's name and the element's name joined by a dot, and must match
        // the pair m_element was made with below.
        control.SetId("Store_Controller.rect_details");
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }

    // Declared first because the initializer of m_element calls it.
    Framework::Testing::ControlScene m_scene;
    std::shared_ptr<Written> m_element = m_scene.Make<Written>("Store_Controller", "rect_details");
    // Null until Control() has run.
    Engine::RectTransform* m_rect = nullptr;
};

// Records are written in order after registration; Size and Rotation are what the rect must show
// after the last one. An empty list checks registration alone.
struct RectCase
{
    const char* Name;
    std::vector<RectElementData> Records;
    Engine::Vector2 Size;
    Engine::Quaternion Rotation;
};

// GoogleTest finds this by its name and prints a failing case by its label rather than by the
// bytes of the struct.
void PrintTo(const RectCase& c, std::ostream* os)
{
    *os << c.Name;
}

class RectRecords : public RectControl, public testing::WithParamInterface<RectCase>
{
};

TEST_P(RectRecords, AppliesSizeAndRotationUnlessTheyAreTheDefaults)
{
    const RectCase& c = GetParam();
    auto& control = Control();
    for (const auto& record : c.Records)
        m_element->Write(record);
    // The size is compared exactly, since it should arrive as written or not be touched at all;
    // the rotation gets the tolerance of Near.
    EXPECT_EQ(m_rect->SizeDelta().x, c.Size.x);
    EXPECT_EQ(m_rect->SizeDelta().y, c.Size.y);
    const Engine::Quaternion shown = control.Owner().GetTransform().Rotation();
    EXPECT_TRUE(Near(shown, c.Rotation)) << shown.x << " " << shown.y << " " << shown.z << " " << shown.w;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectRecords,
    testing::Values(
        // The element's first record holds the defaults: the template's size and rotation stay.
        RectCase{"FirstRecordKeepsTheTemplate", {}, kTemplateSize, kTemplateTurn},
        RectCase{"DefaultsKeepTheTemplate", {Record(kDefaultSize, kIdentity)}, kTemplateSize, kTemplateTurn},
        RectCase{"SizeAndRotationApplied", {Record({300.0f, 120.0f}, kQuarterTurn)}, {300.0f, 120.0f}, kQuarterTurn},
        RectCase{"DefaultsAfterARecordKeepItsSizeAndRotation",
                 {Record({300.0f, 120.0f}, kQuarterTurn), Record(kDefaultSize, kIdentity)},
                 {300.0f, 120.0f},
                 kQuarterTurn},
        // Only both axes at the default size leave the size alone.
        RectCase{
            "OneAxisAtTheDefaultIsASize", {Record({999999.0f, 40.0f}, kIdentity)}, {999999.0f, 40.0f}, kTemplateTurn},
        // The identity is compared exactly: a rotation a little off it turns the rect.
        RectCase{"NearlyTheIdentityIsARotation",
                 {Record(kDefaultSize, Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.99999994f))},
                 kTemplateSize,
                 Engine::Quaternion(0.0f, 0.0f, 0.0f, 0.99999994f)}),
    [](const auto& info) { return std::string(info.param.Name); });

// The rect is resized behind the control's back and then the same record is written again. A
// control that skipped records equal to the last one would leave it at 10 x 10.
TEST_F(RectControl, AppliesTheSizeOnEveryRecordNotOnlyOnChange)
{
    Control();
    m_element->Write(Record({300.0f, 120.0f}, kIdentity));
    m_rect->SetSizeDelta({10.0f, 10.0f});
    m_element->Write(Record({300.0f, 120.0f}, kIdentity));
    EXPECT_EQ(m_rect->SizeDelta().x, 300.0f);
    EXPECT_EQ(m_rect->SizeDelta().y, 120.0f);
}

TEST_F(RectControl, FollowsTheActiveFlagUnlessOverridden)
{
    auto& control = Control();
    RectElementData hidden = Record(kDefaultSize, kIdentity);
    hidden._isActive = false;
    m_element->Write(hidden);
    EXPECT_FALSE(control.Owner().ActiveSelf());

    // The record written next is the one that hid the object above, so an object that is still
    // active afterwards shows that the override outranks the record's flag.
    control.OverrideSetActive(true, true);
    m_element->Write(hidden);
    EXPECT_TRUE(control.Owner().ActiveSelf());
}

TEST_F(RectControl, TheRectElementsOwnOperationsReachTheRect)
{
    auto& control = Control();
    auto panel = m_scene.Make<Framework::RectElement>("Store_Controller", "rect_panel", true);
    // The control leaves the element it was registered with before its id changes, then registers
    // again under the new id.
    control.Unregister();
    control.SetId("Store_Controller.rect_panel");
    EXPECT_TRUE(control.Register(false));
    panel->SetRectTransformSize({64.0f, 32.0f});
    // The size is checked after a scene pass, whereas the active flag below is checked straight
    // after the call, with no pass between.
    m_scene.Pass();
    EXPECT_EQ(m_rect->SizeDelta().x, 64.0f);
    panel->SetActive(false, true);
    EXPECT_FALSE(control.Owner().ActiveSelf()) << "an immediate request reaches the rect within the call";
}

} // namespace
} // namespace Ruvadi::UI::Controls
