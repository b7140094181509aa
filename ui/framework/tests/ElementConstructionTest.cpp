// What each element class announces when it is made (none, or one deferred notification in the first pass) and
// the record it starts with, where no other test of its family reads it.

#include "ui/framework/elements/AnimatorElement.h"
#include "ui/framework/elements/AudioElement.h"
#include "ui/framework/elements/ButtonGroupElement.h"
#include "ui/framework/elements/CameraElement.h"
#include "ui/framework/elements/DynamicTweenElement.h"
#include "ui/framework/elements/GameObjectElement.h"
#include "ui/framework/elements/ModelElement.h"
#include "ui/framework/elements/PrefabLoaderElement.h"
#include "ui/framework/elements/PrefabSpawnerElement.h"
#include "ui/framework/elements/QRCodeElement.h"
#include "ui/framework/elements/QRCodeScannerElement.h"
#include "ui/framework/elements/RiftRescueStabilityElement.h"
#include "ui/framework/elements/TweenElement.h"
#include "ui/framework/elements/VFXElement.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Strings = std::vector<std::string>;

// A row of the table below. Make hides the element class and its record type behind one signature,
// so classes with different constructors and records can share a single loop.
struct ConstructionCase
{
    const char* Name;
    // Makes the element, probes it, runs one pass, checks the record it starts with; returns the probe's kinds.
    std::function<Strings(ElementFixture&)> Make;
    // The complete expected list, in order; an empty list says the element stays silent from the
    // moment it is probed through its first pass.
    Strings Kinds;
};

// The probe's kinds after the first pass, with the element's record checked by check.
template <typename E, typename Check, typename... Args>
Strings Made(ElementFixture& fixture, const Check& check, Args&&... args)
{
    // The element exists before the probe is attached, so a notification sent at once from a
    // constructor would go unseen here. A deferred one is still waiting for the pass, and that is
    // what the rows with "deferred" rely on.
    auto element = fixture.Make<E>(std::forward<Args>(args)...);
    auto& probe = fixture.Probe(element);
    fixture.Pass();
    // Read after the pass, so a check sees the record as the first notification leaves it, not
    // only as the constructor set it.
    check(element->GetData());
    return probe.Kinds();
}

TEST(ElementConstruction, AnnouncesWhatTheClassAnnouncesAndStartsWithItsDefaults)
{
    // Accepts a record of whatever type and checks nothing, for rows that test the announcement
    // alone. Rows using it capture it by reference, which holds because the table lives and runs
    // inside this test.
    const auto any = [](const auto&) {
    };
    const std::vector<ConstructionCase> cases = {
        {"tween",
         [&](ElementFixture& f) { return Made<TweenElement>(f, any, "tw", std::function<void()>{}, nullptr); },
         {}},
        {"dynamic tween",
         [&](ElementFixture& f) { return Made<DynamicTweenElement>(f, any, "dt", std::function<void()>{}); },
         {}},
        {"animator", [&](ElementFixture& f) { return Made<AnimatorElement>(f, any, "an"); }, {}},
        {"audio",
         [](ElementFixture& f)
         {
             return Made<AudioElement>(
                 f, [](const AudioElementData& d) { EXPECT_EQ(d._audioActionKey, ""); }, "au");
         },
         {}},
        {"camera",
         [](ElementFixture& f)
         {
             return Made<CameraElement>(
                 f,
                 [](const CameraElementData& d)
                 {
                     // The row passes true as the last constructor argument and expects Active to
                     // be true, with no displays counted and no render action set.
                     EXPECT_EQ(d.RenderTextureDisplayCount, 0);
                     EXPECT_FALSE(d.OnRenderAction);
                     EXPECT_TRUE(d.Active);
                 },
                 "ca", true);
         },
         {}},
        {"children",
         [](ElementFixture& f)
         {
             // Both halves of the pair are still false after the pass, although this element does
             // announce itself once.
             return Made<GameObjectElement>(
                 f, [](const GameObjectElementData& d) { EXPECT_EQ(d.SetChildrenEnabled, std::pair(false, false)); },
                 "go");
         },
         {"deferred"}},
        {"loader",
         [](ElementFixture& f)
         {
             return Made<PrefabLoaderElement>(
                 f,
                 [](const PrefabLoaderElementData& d)
                 {
                     EXPECT_EQ(d._elementId, "pl");
                     EXPECT_TRUE(d._isActive);
                     EXPECT_EQ(d._prefabPath, "");
                     EXPECT_EQ(d._subControllerId, "");
                     EXPECT_EQ(d._localPosition.x + d._localPosition.y + d._localPosition.z, 0.0f);
                     // An empty std::function converts to false, so this says that no callback is
                     // set until a caller supplies one.
                     EXPECT_FALSE(d._callBack);
                 },
                 "pl");
         },
         {"deferred"}},
        {"spawner",
         [](ElementFixture& f)
         {
             return Made<PrefabSpawnerElement>(
                 f,
                 [](const PrefabSpawnerElementData& d)
                 {
                     EXPECT_EQ(d._elementId, "ps");
                     EXPECT_TRUE(d._isActive);
                     // The first pass carries a deferred notification, yet both request flags are
                     // false: a listener hearing it finds nothing to spawn or unload.
                     EXPECT_FALSE(d._shouldSpawn);
                     EXPECT_FALSE(d._shouldUnloadChildren);
                     EXPECT_EQ(d._prefabPath, "");
                 },
                 "ps");
         },
         {"deferred"}},
        {"qr code", [&](ElementFixture& f) { return Made<QRCodeElement>(f, any, "qr"); }, {}},
        {"qr scanner",
         [&](ElementFixture& f)
         { return Made<QRCodeScannerElement>(f, any, "qs", QRCodeScannerElementData::ProcessedAction{}); },
         {}},
        {"stability",
         [](ElementFixture& f)
         {
             return Made<RiftRescueStabilityElement>(
                 f,
                 [](const RiftRescueStabilityElementData& d)
                 {
                     EXPECT_EQ(d.Stability, 0.0f);
                     EXPECT_EQ(d.MissesUntilLoss, 0);
                 },
                 "rs");
         },
         {}},
        {"effect",
         [](ElementFixture& f)
         {
             // PlayData is empty rather than filled with defaults, so a reader has to test it
             // before using the value.
             return Made<VFXElement>(
                 f, [](const VFXElementData& d) { EXPECT_FALSE(d.PlayData.has_value()); }, "fx");
         },
         {}},
        {"button group", [&](ElementFixture& f) { return Made<ButtonGroupElement>(f, any, "bg", 2); }, {"deferred"}},
        {"model", [&](ElementFixture& f) { return Made<ModelElement>(f, any, "mo"); }, {}},
    };
    for (const ConstructionCase& c : cases)
    {
        // The checks fail inside lambdas shared by no other row, but Made itself is common to
        // them; the trace adds the row's name to each failure message.
        SCOPED_TRACE(c.Name);
        // A new fixture for each row, so no element, probe or waiting step carries over into the
        // next row's kinds.
        ElementFixture fixture;
        // Compares whole lists: a row expecting one "deferred" also fails on a second notification
        // or on an "immediate" one.
        EXPECT_EQ(c.Make(fixture), c.Kinds);
    }
}

} // namespace
} // namespace Ruvadi::UI::Framework
