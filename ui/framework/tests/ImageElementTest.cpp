// The image and raw image elements: their first records with the no-value markers, each operation's field and
// notification, and the image's refusal of a missing path.

#include "ui/framework/elements/ImageElement.h"

#include "core/tests/LogCapture.h"
#include "engine/Texture2D.h"
#include "ui/framework/elements/RawImageElement.h"
#include "ui/framework/tests/ElementOperationTable.h"
#include "ui/framework/tests/ElementProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ruvadi::UI::Framework
{
namespace
{

using Testing::ElementFixture;
using Testing::Notified;
using Strings = std::vector<std::string>;

// Written out here instead of taken from DefaultPosition, so that a change of the marker's value
// is noticed: the tests compare both records' DefaultPosition with it.
constexpr Engine::Vector2 kNoPosition{999999.0f, 999999.0f};

// The path and the fill of 0.5 differ from what the operation table writes later (portraits/mirrin
// and 0.75), so a setter that did nothing would be caught. It takes the fixture because the table
// uses it as its factory.
std::shared_ptr<ImageElement> MakePortrait(ElementFixture& fixture)
{
    return fixture.Make<ImageElement>("img_portrait", std::string("portraits/ruvadi"), 0.5f);
}

// The raw image's counterpart, which takes a path but no fill.
std::shared_ptr<RawImageElement> MakeMap(ElementFixture& fixture)
{
    return fixture.Make<RawImageElement>("raw_map", std::string("maps/overview"));
}

// A callback that notes the text it is given under its name.
std::function<void(const std::string&)> Noting(const std::shared_ptr<Strings>& noted, const std::string& name)
{
    // The list is captured as a shared pointer by value, so the callback stays usable however long
    // a record keeps a copy of it. Noting(noted, "loaded") called with "a" appends "loaded:a".
    return [noted, name](const std::string& text)
    {
        noted->push_back(name + ":" + text);
    };
}

TEST(ImageElement, StartsWithItsPathAndFillLeavingPositionAndSizeAloneAndTellsTheControlNothing)
{
    ElementFixture fixture;
    auto image = MakePortrait(fixture);
    // Building the element with a path and a fill is not announced: the first pass brings no
    // notification at all.
    EXPECT_TRUE(Testing::RunFirstPass(fixture, image).Kinds.empty());

    // A copy of the record, so the checks below all look at one fixed state.
    const ImageElementData data = image->Data();
    EXPECT_EQ(data._elementId, "img_portrait");
    EXPECT_TRUE(data._isActive);
    EXPECT_EQ(data._fillValue, 0.5f);
    // A factor of 1 on each axis is the neutral start, separate from the single fill value above.
    EXPECT_EQ(data._fillValueByScale, Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(data._imagePath, "portraits/ruvadi");
    EXPECT_EQ(data._atlasPath, "");
    EXPECT_EQ(data._texture, nullptr);
    // Clear serves as the colour's no-value marker, and it is also what ClearColor puts back.
    EXPECT_EQ(data._color, Engine::Color::Clear());
    EXPECT_EQ(data._position, kNoPosition);
    EXPECT_EQ(ImageElementData::DefaultPosition, kNoPosition);
    EXPECT_EQ(data._scaleMultiplier, Engine::Vector2(1.0f, 1.0f));
    EXPECT_FALSE(data._grayscaleEnabled);
    EXPECT_FALSE(data._shadowEnabled);
    // Both actions start empty, so code that reads the record has to test them before calling.
    EXPECT_FALSE(static_cast<bool>(data._loadCompleteAction));
    EXPECT_FALSE(static_cast<bool>(data._loadFailedAction));
    EXPECT_EQ(data._url, "");
    EXPECT_FALSE(data._forceDownload);
}

TEST(ImageElement, EachOperationWritesItsFieldAndTellsTheControlInTheNextPass)
{
    // Four different components, so that swapped channels would show.
    const Engine::Color tint(0.1f, 0.2f, 0.3f, 0.4f);
    const auto texture = std::make_shared<Engine::Texture2D>(4, 4);
    // One list serves several rows, which is why each check that uses it clears it first.
    auto noted = std::make_shared<Strings>();
    using Row = Testing::OperationRow<ImageElement>;
    using Data = ImageElementData;
    // A row gives a name, the operation, the notification expected and a check on the record that
    // came with it. A row may add a last check on the record as it stands afterwards, as
    // ForceDownload does.
    Testing::RunOperationTable<ImageElement>(
        MakePortrait,
        std::vector<Row>{
            {"SetActive", [](ImageElement& e) { e.SetActive(false); }, Notified::Deferred,
             [](ImageElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 // Visibility follows the active flag, so the element answers for itself and not
                 // only through its record.
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetFillAmount", [](ImageElement& e) { e.SetFillAmount(0.75f); }, Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._fillValue, 0.75f);
             }},
            {"SetFillAmountByScale",
             [](ImageElement& e) {
                 // The 2.0 has to arrive as given: the scale is not limited to 1.
                 e.SetFillAmountByScale({0.5f, 1.0f, 2.0f});
             },
             Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._fillValueByScale, Engine::Vector3(0.5f, 1.0f, 2.0f));
             }},
            {"SetColor", [&](ImageElement& e) { e.SetColor(tint); }, Notified::Deferred,
             [&](ImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, tint);
             }},
            {"ClearColor after a colour",
             [&](ImageElement& e)
             {
                 // The tint comes first because a new element's colour is Clear already; without
                 // it the row would pass even if ClearColor did nothing.
                 e.SetColor(tint);
                 e.ClearColor();
             },
             Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, Engine::Color::Clear());
             }},
            {"SetImagePath", [&](ImageElement& e) { e.SetImagePath("portraits/mirrin", Noting(noted, "loaded")); },
             Notified::Deferred,
             [&](ImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._imagePath, "portraits/mirrin");
                 noted->clear();
                 ASSERT_TRUE(static_cast<bool>(seen._loadCompleteAction));
                 // Calling the stored action shows that it is the one handed in, and not merely
                 // that some action is set.
                 seen._loadCompleteAction("portraits/mirrin");
                 EXPECT_EQ(*noted, Strings{"loaded:portraits/mirrin"});
             }},
            {"SetImagePath with an empty path", [](ImageElement& e) { e.SetImagePath(std::string(), {}); },
             Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 // An empty string is a path like any other: it is stored and announced. Only an
                 // absent path, nullopt, is refused.
                 EXPECT_EQ(seen._imagePath, "");
             }},
            {"SetImageFromAtlas", [](ImageElement& e) { e.SetImageFromAtlas("coin", "atlases/store"); },
             Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 // The first argument ends up in _imagePath and the second in _atlasPath. Both are
                 // strings, so swapping them would compile without complaint.
                 EXPECT_EQ(seen._imagePath, "coin");
                 EXPECT_EQ(seen._atlasPath, "atlases/store");
             }},
            {"SetImageFromTexture", [&](ImageElement& e) { e.SetImageFromTexture(texture); }, Notified::Deferred,
             [&](ImageElement&, const Data& seen)
             {
                 // Compares pointers, so the record must hold the very texture that was passed and
                 // not an equal one.
                 EXPECT_EQ(seen._texture, texture);
             }},
            {"SetPosition",
             [](ImageElement& e) {
                 e.SetPosition({12.0f, -4.0f});
             },
             Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._position, Engine::Vector2(12.0f, -4.0f));
             }},
            {"SetImageURL",
             [&](ImageElement& e)
             { e.SetImageURL("https://cdn.example/p.png", Noting(noted, "loaded"), Noting(noted, "failed")); },
             Notified::Deferred,
             [&](ImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._url, "https://cdn.example/p.png");
                 noted->clear();
                 ASSERT_TRUE(static_cast<bool>(seen._loadCompleteAction));
                 ASSERT_TRUE(static_cast<bool>(seen._loadFailedAction));
                 // Each action gets its own text, so mixing up the two would show: the result must
                 // be "loaded:a" and then "failed:b".
                 seen._loadCompleteAction("a");
                 seen._loadFailedAction("b");
                 EXPECT_EQ(*noted, (Strings{"loaded:a", "failed:b"}));
             }},
            {"ForceDownload", [](ImageElement& e) { e.ForceDownload(); }, Notified::Deferred,
             [](ImageElement&, const Data& seen) { EXPECT_TRUE(seen._forceDownload); },
             // The control consumes the request; the element does not take it back.
             [](const Data& after)
             {
                 EXPECT_TRUE(after._forceDownload);
             }},
            {"SetSizeByScale",
             [](ImageElement& e) {
                 e.SetSizeByScale({2.0f, 0.5f});
             },
             Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 // The size factor has its own field, apart from _fillValueByScale, which
                 // SetFillAmountByScale writes.
                 EXPECT_EQ(seen._scaleMultiplier, Engine::Vector2(2.0f, 0.5f));
             }},
            {"EnableGrayscale", [](ImageElement& e) { e.EnableGrayscale(true); }, Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._grayscaleEnabled);
             }},
            {"EnableShadow", [](ImageElement& e) { e.EnableShadow(true); }, Notified::Deferred,
             [](ImageElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._shadowEnabled);
             }},
        });
}

TEST(ImageElement, AMissingPathIsRefusedWithAnErrorAndChangesNothing)
{
    // Created before the element is touched, so that the error is captured when the refusal logs
    // it.
    Core::Testing::LogCapture log;
    ElementFixture fixture;
    auto noted = std::make_shared<Strings>();
    auto image = MakePortrait(fixture);
    // A valid path and callback go in first, so there is something that the refused call could
    // wrongly overwrite.
    image->SetImagePath("portraits/mirrin", Noting(noted, "first"));
    auto& probe = fixture.Probe(image);
    // Delivers the notification still pending from the first path. Without this pass it would
    // arrive in the next one and look as if the refused call had caused it.
    fixture.Pass();
    probe.Clear();

    // The callback is refused along with the path; storing "second" next to the old path would
    // report the wrong load to the wrong caller.
    image->SetImagePath(std::nullopt, Noting(noted, "second"));
    // Notifications are deferred, so one queued by mistake would only show after a pass.
    fixture.Pass();
    EXPECT_TRUE(probe.Notifications.empty());
    EXPECT_EQ(log.Containing("Image path was null").size(), 1U);
    const ImageElementData data = image->GetData();
    EXPECT_EQ(data._imagePath, "portraits/mirrin");
    ASSERT_TRUE(static_cast<bool>(data._loadCompleteAction));
    data._loadCompleteAction("x");
    // The action left in the record is still the first one: called with "x" it notes "first:x",
    // and nothing from "second" appears.
    EXPECT_EQ(*noted, Strings{"first:x"});
}

TEST(RawImageElement, StartsWithItsPathShowingTheWholeTextureAndTellsTheControlNothing)
{
    ElementFixture fixture;
    auto map = MakeMap(fixture);
    // As with the image element, construction alone is not announced.
    EXPECT_TRUE(Testing::RunFirstPass(fixture, map).Kinds.empty());

    const RawImageElementData data = map->Data();
    EXPECT_EQ(data._elementId, "raw_map");
    EXPECT_TRUE(data._isActive);
    EXPECT_EQ(data._imagePath, "maps/overview");
    EXPECT_EQ(data._color, Engine::Color::Clear());
    EXPECT_EQ(data._position, kNoPosition);
    EXPECT_EQ(RawImageElementData::DefaultPosition, kNoPosition);
    // The initial rectangle of 0, 0, 1, 1 stands for the whole texture.
    EXPECT_EQ(data._uvRect, Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_FALSE(data._grayscaleEnabled);
    EXPECT_FALSE(data._shadowEnabled);
    EXPECT_FALSE(static_cast<bool>(data._loadCompleteAction));
    EXPECT_EQ(data._url, "");
    EXPECT_FALSE(data._forceDownload);
}

TEST(RawImageElement, EachOperationWritesItsFieldAndTellsTheControlInTheNextPass)
{
    const Engine::Color tint(0.9f, 0.8f, 0.7f, 0.6f);
    auto noted = std::make_shared<Strings>();
    using Row = Testing::OperationRow<RawImageElement>;
    using Data = RawImageElementData;
    // The factory must give every row an element of its own, since a later row relies on the path
    // from MakeMap after earlier rows have set others.
    Testing::RunOperationTable<RawImageElement>(
        MakeMap,
        std::vector<Row>{
            {"SetActive", [](RawImageElement& e) { e.SetActive(false); }, Notified::Deferred,
             [](RawImageElement& e, const Data& seen)
             {
                 EXPECT_FALSE(seen._isActive);
                 EXPECT_FALSE(e.Visible());
             }},
            {"SetColor", [&](RawImageElement& e) { e.SetColor(tint); }, Notified::Deferred,
             [&](RawImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, tint);
             }},
            {"ClearColor after a colour",
             [&](RawImageElement& e)
             {
                 // Set first for the same reason as in the image's table: the colour starts as
                 // Clear, so clearing it needs something to clear.
                 e.SetColor(tint);
                 e.ClearColor();
             },
             Notified::Deferred,
             [](RawImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._color, Engine::Color::Clear());
             }},
            {"SetImagePath", [&](RawImageElement& e) { e.SetImagePath("maps/region", Noting(noted, "loaded")); },
             Notified::Deferred,
             [&](RawImageElement& e, const Data& seen)
             {
                 EXPECT_EQ(seen._imagePath, "maps/region");
                 // The element's own record is checked as well as the one the notification
                 // carried; both must hold the new path.
                 EXPECT_EQ(e.Data()._imagePath, "maps/region");
                 noted->clear();
                 ASSERT_TRUE(static_cast<bool>(seen._loadCompleteAction));
                 seen._loadCompleteAction("maps/region");
                 EXPECT_EQ(*noted, Strings{"loaded:maps/region"});
             }},
            {"SetImagePath with an empty path", [](RawImageElement& e) { e.SetImagePath(std::string(), {}); },
             Notified::Deferred,
             [](RawImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._imagePath, "");
             }},
            {"SetPosition",
             [](RawImageElement& e) {
                 e.SetPosition({3.0f, 4.0f});
             },
             Notified::Deferred,
             [](RawImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._position, Engine::Vector2(3.0f, 4.0f));
             }},
            {"SetImageURL", [](RawImageElement& e) { e.SetImageURL("https://cdn.example/m.png"); }, Notified::Deferred,
             [](RawImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._url, "https://cdn.example/m.png");
                 // The address does not displace the path: _imagePath keeps the value from
                 // MakeMap, and whoever reads the record sees both.
                 EXPECT_EQ(seen._imagePath, "maps/overview");
             }},
            {"ForceDownload", [](RawImageElement& e) { e.ForceDownload(); }, Notified::Deferred,
             [](RawImageElement&, const Data& seen) { EXPECT_TRUE(seen._forceDownload); },
             [](const Data& after)
             {
                 // The request stays set after the notification here too; the element does not
                 // reset it.
                 EXPECT_TRUE(after._forceDownload);
             }},
            {"SetUVRect",
             [](RawImageElement& e) {
                 // Every component differs from the initial 0, 0, 1, 1, so one that was left
                 // unwritten would be noticed.
                 e.SetUVRect({0.25f, 0.5f, 0.5f, 0.25f});
             },
             Notified::Deferred,
             [](RawImageElement&, const Data& seen)
             {
                 EXPECT_EQ(seen._uvRect, Engine::Rect(0.25f, 0.5f, 0.5f, 0.25f));
             }},
            {"EnableGrayscale", [](RawImageElement& e) { e.EnableGrayscale(true); }, Notified::Deferred,
             [](RawImageElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._grayscaleEnabled);
             }},
            {"EnableShadow", [](RawImageElement& e) { e.EnableShadow(true); }, Notified::Deferred,
             [](RawImageElement&, const Data& seen)
             {
                 EXPECT_TRUE(seen._shadowEnabled);
             }},
        });
}

} // namespace
} // namespace Ruvadi::UI::Framework
