// The raw image control: its rendering of records (texture coordinates, position, colour, effects, active flag),
// the mesh offsets, and its downloads against the fake web side: one per new address or forced request, only the
// newest shown, none touching a control that has gone, and the downloaded textures owned and freed by the control.

#include "ui/controls/BasicRawImageUIControl.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "engine/Rect.h"
#include "engine/Runtime.h"
#include "engine/Texture2D.h"
#include "engine/TextureAsset.h"
#include "engine/Transform.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "engine/ui/VertexHelper.h"
#include "plugin/fakegame/web/FakeContentStore.h"
#include "plugin/fakegame/web/FakeWebServer.h"
#include "ui/framework/elements/RawImageElement.h"
#include "ui/framework/tests/ControlTestKit.h"
#include "ui/framework/tests/FakeWebPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ruvadi::UI::Controls
{
namespace
{

using Framework::RawImageElementData;
using Plugin::FakeGame::FakeWebAnswer;
using Plugin::FakeGame::FakeWebServer;
using Written = Framework::Testing::WrittenElement<RawImageElementData>;

// The controller name and element name of m_element, joined by a dot; the control finds its
// element by this id.
constexpr const char* kId = "Sample_Controller.raw_backdrop";

// A record that asks for nothing: no path, no address, the clear colour and no position. Each test
// changes only the fields it is about, so what else it sees on screen comes from the template or
// from earlier records.
RawImageElementData Record()
{
    return RawImageElementData("raw_backdrop", "", Engine::Color::Clear(), {}, "");
}

// Puts the control between an element whose records the test writes itself and a fake web server.
// Records take effect during Write, while downloads need frames, which RunUntil and Tick supply.
class RawImageControl : public testing::Test
{
protected:
    // The server starts here and not in a constructor because a fatal assertion returns from its
    // function, which a constructor does not allow.
    void SetUp() override { ASSERT_TRUE(m_pictures.Start()); }

    // Builds a fresh canvas, object and control at each call and binds it to the fixture's
    // element. Tests that loop over cases call it once a round and destroy the object before the
    // next.
    BasicRawImageUIControl& Control()
    {
        auto& canvas = m_scene.Object("canvas");
        canvas.AddComponent<Engine::Canvas>();
        auto& object = m_scene.Object("backdrop", &canvas);
        object.AddComponent<Engine::RectTransform>().SetSizeDelta({100.0f, 50.0f});
        auto& control = object.AddComponent<BasicRawImageUIControl>();
        control.SetId(kId);
        EXPECT_TRUE(control.Register(false));
        EXPECT_TRUE(control.IsRegistered());
        return control;
    }
    // Taking the lines empties the server's list, so each call returns only the requests since the
    // call before. Requests for other paths are dropped and lost with it.
    [[nodiscard]] std::vector<std::string> PortraitLines()
    {
        std::vector<std::string> lines;
        for (auto& line : m_pictures.Web().TakeRequestLines())
            if (line.find("/portraits/") != std::string::npos || line.find("/content/") != std::string::npos)
                lines.push_back(std::move(line));
        return lines;
    }
    [[nodiscard]] std::vector<std::string> DownloadErrors() const
    {
        return m_log.Containing("Could not download image from url ");
    }

    // The order matters: the fake pictures are built on the scene's runtime, so the scene must be
    // constructed before them and destroyed after them.
    Framework::Testing::ControlScene m_scene;
    Framework::Testing::FakeWebPictures m_pictures{m_scene.Runtime()};
    std::shared_ptr<Written> m_element = m_scene.Make<Written>("Sample_Controller", "raw_backdrop");
    Core::Testing::LogCapture m_log;
};

// What a sequence of records leaves on screen.
struct RenderCase
{
    // The defaults describe an untouched image: the whole texture, white and active. The position
    // is the exception, since the test moves the object first, and a case that leaves it alone
    // must expect 5 and 6.
    const char* Name = "";
    std::vector<RawImageElementData> Records;
    Engine::Rect Uv{0.0f, 0.0f, 1.0f, 1.0f};
    Engine::Vector3 Position;
    Engine::Color Color = Engine::Color::White();
    bool Active = true;
    // Three outcomes are told apart: empty means the component must not exist, false that it
    // exists but is switched off, and true that it is in effect.
    std::optional<bool> Grayscale; // none: no effect component was added
    std::optional<bool> Shadow;
};

// Lets GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Returns the empty record with one change applied, so a case shows only the field it is about.
RawImageElementData With(const std::function<void(RawImageElementData&)>& change)
{
    RawImageElementData record = Record();
    change(record);
    return record;
}

class RawImageRecords : public RawImageControl, public testing::WithParamInterface<RenderCase>
{
};

TEST_P(RawImageRecords, ShowTheirFields)
{
    const RenderCase& c = GetParam();
    auto& control = Control();
    // The position is set away from zero so that a record which leaves it alone can be told from
    // one which writes zero.
    control.Owner().GetTransform().LocalPosition = Engine::Vector3(5.0f, 6.0f, 0.0f);
    for (const auto& record : c.Records)
        m_element->Write(record);
    const Engine::Rect uv = control.UvRect();
    EXPECT_EQ(uv.x, c.Uv.x);
    EXPECT_EQ(uv.y, c.Uv.y);
    EXPECT_EQ(uv.width, c.Uv.width);
    EXPECT_EQ(uv.height, c.Uv.height);
    const Engine::Vector3 position = control.Owner().GetTransform().LocalPosition;
    EXPECT_EQ(position.x, c.Position.x);
    EXPECT_EQ(position.y, c.Position.y);
    EXPECT_EQ(control.Color().r, c.Color.r);
    EXPECT_EQ(control.Color().g, c.Color.g);
    EXPECT_EQ(control.Color().b, c.Color.b);
    EXPECT_EQ(control.Color().a, c.Color.a);
    EXPECT_EQ(control.Owner().ActiveSelf(), c.Active);
    const auto* effect = control.Owner().GetComponent<Engine::UIEffect>();
    // Whether the component exists is checked before its state: a record that never asked for the
    // effect must not have added one. The same holds for the shadow below.
    EXPECT_EQ(effect != nullptr, c.Grayscale.has_value());
    if (effect != nullptr && c.Grayscale)
    {
        // Switching grayscale off keeps the component and only changes its mode, so the mode is
        // compared and not the component's presence.
        EXPECT_EQ(effect->EffectMode() == Engine::EffectMode::Grayscale, *c.Grayscale);
    }
    const auto* shadow = control.Owner().GetComponent<Engine::UIShadow>();
    EXPECT_EQ(shadow != nullptr, c.Shadow.has_value());
    if (shadow != nullptr && c.Shadow)
    {
        EXPECT_EQ(shadow->Enabled(), *c.Shadow);
    }
    EXPECT_TRUE(DownloadErrors().empty());
}

// The same constant is written and expected, so the channels can be compared exactly. It differs
// from both the default white and the zero colour that a record uses for no change.
const Engine::Color kTeal(0.0f, 0.6f, 0.53333336f, 1.0f);

// Fields differ in how they treat a later empty record: the texture rect, grayscale and similar
// switches go back to their defaults, while position and colour keep what was last shown. The
// cases with two records pin this down.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawImageRecords,
    testing::Values(
        // The element's first record: nothing of its own; the template's position stays.
        RenderCase{.Name = "DefaultRecord", .Records = {Record()}, .Position = {5.0f, 6.0f, 0.0f}},
        RenderCase{.Name = "UvRect",
                   .Records = {With([](auto& r) { r._uvRect = Engine::Rect(0.0f, 0.0f, 0.5f, 0.5f); })},
                   .Uv = {0.0f, 0.0f, 0.5f, 0.5f},
                   .Position = {5.0f, 6.0f, 0.0f}},
        // A later record with the default rect sets it back: the rect differs from the one shown.
        RenderCase{.Name = "UvRectBack",
                   .Records = {With([](auto& r) { r._uvRect = Engine::Rect(0.25f, 0.25f, 0.5f, 0.5f); }), Record()},
                   .Position = {5.0f, 6.0f, 0.0f}},
        RenderCase{.Name = "Position",
                   .Records = {With(
                       [](auto& r) {
                           r._position = {40.0f, -12.0f};
                       })},
                   .Position = {40.0f, -12.0f, 0.0f}},
        // The no-value position after a position leaves the last one.
        RenderCase{.Name = "NoValuePositionKeepsTheLast",
                   .Records = {With(
                                   [](auto& r) {
                                       r._position = {40.0f, -12.0f};
                                   }),
                               Record()},
                   .Position = {40.0f, -12.0f, 0.0f}},
        RenderCase{.Name = "Colour",
                   .Records = {With([](auto& r) { r._color = kTeal; })},
                   .Position = {5.0f, 6.0f, 0.0f},
                   .Color = kTeal},
        // The zero colour leaves the colour shown.
        RenderCase{.Name = "ZeroColourKeepsTheColour",
                   .Records = {With([](auto& r) { r._color = kTeal; }), Record()},
                   .Position = {5.0f, 6.0f, 0.0f},
                   .Color = kTeal},
        RenderCase{.Name = "Inactive",
                   .Records = {With([](auto& r) { r._isActive = false; })},
                   .Position = {5.0f, 6.0f, 0.0f},
                   .Active = false},
        RenderCase{.Name = "GrayscaleOnThenOff",
                   .Records = {With([](auto& r) { r._grayscaleEnabled = true; }), Record()},
                   .Position = {5.0f, 6.0f, 0.0f},
                   .Grayscale = false},
        RenderCase{.Name = "ShadowOn",
                   .Records = {With([](auto& r) { r._shadowEnabled = true; })},
                   .Position = {5.0f, 6.0f, 0.0f},
                   .Shadow = true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(RawImageControl, AnEmptyPathIsTracedAndLoadsNothing)
{
    auto& control = Control();
    m_element->Write(Record());
    // Registration and the empty record both leave the control without a texture.
    EXPECT_EQ(control.GetTexture(), nullptr);
    EXPECT_TRUE(m_log.Containing("Could not load").empty()); // a trace, below the group's level
}

// Compares the mesh built without offsets to the mesh built with them, once with more entries than
// the quad has vertices and once with fewer.
TEST_F(RawImageControl, OffsetsMoveTheVerticesTheyHaveAnEntryFor)
{
    struct Case
    {
        const char* Name;
        std::vector<Engine::Vector3> Offsets;
    };
    for (const Case& c : {Case{"FiveEntriesOnFourVertices", {{1, 2, 0}, {3, 4, 0}, {5, 6, 0}, {7, 8, 0}, {9, 9, 9}}},
                          Case{"ThreeEntries", {{1, 2, 0}, {3, 4, 0}, {5, 6, 1}}}})
    {
        SCOPED_TRACE(c.Name);
        auto& control = Control();
        // The first build runs without offsets and gives the positions to which the expected ones
        // are added.
        control.EnableVertexManipulation = false;
        control.Rebuild(Engine::CanvasUpdate::PreRender);
        // A copy, not a reference, because the next rebuild changes the mesh's own vertices.
        const std::vector<Engine::UIVertex> before = control.Mesh().Vertices();
        ASSERT_EQ(before.size(), 4u);
        control.EnableVertexManipulation = true;
        control.offsets = c.Offsets;
        // Assigning the switch and the offsets does not mark the mesh as changed. This call does,
        // so that the following Rebuild makes the vertices again.
        control.SetVerticesDirty();
        control.Rebuild(Engine::CanvasUpdate::PreRender);
        const std::vector<Engine::UIVertex>& after = control.Mesh().Vertices();
        ASSERT_EQ(after.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
        {
            // A vertex past the last entry is expected to stay. With three entries, vertex 3 gets
            // a zero offset; with five, the entry of nines has no vertex and shows up nowhere.
            const Engine::Vector3 offset = i < c.Offsets.size() ? c.Offsets[i] : Engine::Vector3{};
            EXPECT_EQ(after[i].Position.x, before[i].Position.x + offset.x) << i;
            EXPECT_EQ(after[i].Position.y, before[i].Position.y + offset.y) << i;
            EXPECT_EQ(after[i].Position.z, before[i].Position.z + offset.z) << i;
        }
        // Ends this round's control, so the next round binds a new one to the same element.
        m_scene.Runtime().Destroy(control.Owner());
    }
}

// Writes raw records, so the force flag stays set until the test changes it. The control itself
// has to notice that it already served that request.
TEST_F(RawImageControl, OneDownloadPerNewAddressAndPerForcedRequest)
{
    auto& control = Control();
    const std::string url = m_pictures.PortraitUrl("ab/cd/ef/abcdef");
    auto record = With([&](auto& r) { r._url = url; });
    m_element->Write(record);
    m_element->Write(record); // the same address: no second download
    ASSERT_TRUE(m_pictures.RunUntil([&] { return !control.IsDownloading(); }));
    ASSERT_NE(control.GetTexture(), nullptr);
    EXPECT_EQ(control.GetTexture()->Width(), FakeWebServer::kPortraitSize);
    // Exactly one line proves that the second record with the same address started nothing. The
    // call also empties the list for the next count.
    EXPECT_EQ(PortraitLines(), std::vector<std::string>{"fake web: GET /portraits/ab/cd/ef/abcdef.png -> 200"});

    // The address is unchanged, so the flag alone must cause the next request.
    record._forceDownload = true;
    m_element->Write(record);
    m_element->Write(record); // the request stays in the record: it was taken by the first
    ASSERT_TRUE(m_pictures.RunUntil([&] { return !control.IsDownloading(); }));
    EXPECT_EQ(PortraitLines(), std::vector<std::string>{"fake web: GET /portraits/ab/cd/ef/abcdef.png -> 200"});
    EXPECT_TRUE(DownloadErrors().empty());
}

// Uses the real element in place of written records, to check the flag's whole round trip:
// ForceDownload sets it, the control downloads once, and the element has cleared it again
// afterwards.
TEST_F(RawImageControl, EachForceDownloadOfTheElementStartsExactlyOneMoreDownload)
{
    // Has a name of its own, so that this element and the fixture's raw_backdrop do not share an
    // id.
    auto element = m_scene.Make<Framework::RawImageElement>("Sample_Controller", "raw_map", std::string());
    auto& canvas = m_scene.Object("canvas");
    canvas.AddComponent<Engine::Canvas>();
    auto& object = m_scene.Object("map", &canvas);
    object.AddComponent<Engine::RectTransform>().SetSizeDelta({100.0f, 50.0f});
    auto& control = object.AddComponent<BasicRawImageUIControl>();
    control.SetId("Sample_Controller.raw_map");
    ASSERT_TRUE(control.Register(false));
    // The element's deferred notification, then the download it started.
    const auto settle = [&]
    {
        // The ticks come first because no download is running until the deferred notification has
        // arrived. Waiting on IsDownloading alone would end at once.
        m_scene.Runtime().Tick();
        m_scene.Runtime().Tick();
        return m_pictures.RunUntil([&] { return !control.IsDownloading(); });
    };
    const std::string url = m_pictures.PortraitUrl("ab/cd/ef/abcdef");
    const std::vector<std::string> one{"fake web: GET /portraits/ab/cd/ef/abcdef.png -> 200"};
    element->SetImageURL(url);
    ASSERT_TRUE(settle());
    EXPECT_EQ(PortraitLines(), one);

    // The second round shows that a request is recognised again after an earlier one was served,
    // and is not mistaken for the same request still standing in the record.
    for (int request = 0; request < 2; ++request)
    {
        element->ForceDownload();
        ASSERT_TRUE(settle());
        EXPECT_EQ(PortraitLines(), one) << "request " << request;
        EXPECT_FALSE(element->Data()._forceDownload) << "request " << request;
        // Records that follow without a new request download nothing.
        element->SetColor(Engine::Color::White());
        ASSERT_TRUE(settle());
        EXPECT_TRUE(PortraitLines().empty()) << "request " << request;
    }
    EXPECT_TRUE(DownloadErrors().empty());
}

// Starts a slow download, replaces its address while it is under way, and checks that the late
// answer does not overwrite the newer picture.
TEST_F(RawImageControl, TheNewerDownloadWinsThoughTheOlderAnswersLast)
{
    auto& control = Control();
    // Stores a real PNG of 8 by 6 pixels, served below as /content/small.bundle, so that the size
    // of the shown texture tells which download won.
    m_pictures.Web().Content().Put("small",
                                   []
                                   {
                                       Engine::Texture2D texture(8, 6);
                                       const auto png = texture.EncodeToPNG();
                                       return std::string(png.begin(), png.end());
                                   }());
    // The older answers after the newer: slowly, but within the test's patience.
    m_pictures.Web().Script(FakeWebServer::kPortraitPath, {FakeWebAnswer::Slow(300)});
    m_element->Write(With([&](auto& r) { r._url = m_pictures.PortraitUrl("old"); }));
    // Waits until the older request has reached the server. Without this the newer record could
    // replace it before it was sent, and there would be no late answer to test.
    ASSERT_TRUE(m_pictures.RunUntil([&] { return m_pictures.Web().RequestsInFlight() == 1; }));
    m_element->Write(With([&](auto& r) { r._url = m_pictures.Base() + "/content/small.bundle"; }));
    // Collects the lines over all polls, because each PortraitLines call takes them away and the
    // older answer may be logged several polls before the downloads end.
    std::vector<std::string> lines;
    ASSERT_TRUE(m_pictures.RunUntil(
        [&]
        {
            for (auto& line : PortraitLines())
                lines.push_back(std::move(line));
            // Answered by the server, and every download routine ended: an older one still running would have
            // delivered its answer by then.
            return m_pictures.Downloads() == 0 &&
                   std::any_of(lines.begin(), lines.end(),
                               [](const std::string& line)
                               { return line.find("/portraits/old.png") != std::string::npos; });
        }));
    // A few more frames give anything still queued the chance to replace the picture before it is
    // checked.
    for (int frame = 0; frame < 5; ++frame)
        m_scene.Runtime().Tick();
    ASSERT_NE(control.GetTexture(), nullptr);
    EXPECT_EQ(control.GetTexture()->Width(), 8);
    EXPECT_EQ(control.GetTexture()->Height(), 6);
    // The texture on screen is the very one the control owns, not a copy or a leftover of the
    // older download.
    EXPECT_EQ(control.OwnedTexture().get(), control.GetTexture());
}

// Weak pointers watch the textures without keeping them alive, so an expired one proves that the
// control dropped the last owner.
TEST_F(RawImageControl, AReplacedOrUnregisteredDownloadIsFreed)
{
    auto& control = Control();
    m_element->Write(With([&](auto& r) { r._url = m_pictures.PortraitUrl("first"); }));
    ASSERT_TRUE(m_pictures.RunUntil([&] { return !control.IsDownloading(); }));
    const std::weak_ptr<Engine::Texture2D> first = control.OwnedTexture();
    ASSERT_FALSE(first.expired());
    m_element->Write(With([&](auto& r) { r._url = m_pictures.PortraitUrl("second"); }));
    ASSERT_TRUE(m_pictures.RunUntil([&] { return !control.IsDownloading(); }));
    // The first texture goes when its replacement is shown, so a control holds one download at a
    // time and not one for each address it has seen.
    EXPECT_TRUE(first.expired());
    const std::weak_ptr<Engine::Texture2D> second = control.OwnedTexture();
    ASSERT_FALSE(second.expired());
    EXPECT_EQ(control.GetTexture(), second.lock().get());
    // Unregistering must both free the texture and clear it from the image, or the image would go
    // on pointing at freed memory.
    control.Unregister();
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(control.GetTexture(), nullptr);
}

// Runs once with the control unregistered but alive and once with its object destroyed, each time
// while the server is still holding back the answer.
TEST_F(RawImageControl, ADownloadAnsweringAfterTheControlWentTouchesNothing)
{
    for (const bool destroy : {false, true})
    {
        SCOPED_TRACE(destroy ? "destroyed" : "unregistered");
        auto& control = Control();
        // The weak reference turns null when the object is destroyed, so the checks below touch
        // the control only in the round where it still exists.
        auto weak = Engine::MakeWeakRef(&control);
        m_pictures.Web().Script(FakeWebServer::kPortraitPath, {FakeWebAnswer::Slow(200)});
        m_element->Write(With([&](auto& r) { r._url = m_pictures.PortraitUrl("late"); }));
        // The control may go only after the request has arrived at the server; otherwise there
        // would be no late answer.
        ASSERT_TRUE(m_pictures.RunUntil([&] { return m_pictures.Web().RequestsInFlight() == 1; }));
        if (destroy)
            m_scene.Runtime().Destroy(control.Owner());
        else
            control.Unregister();
        // The server logs a line once it has answered. Taking the lines here also leaves the list
        // empty, so the second round does not mistake this round's line for its own.
        ASSERT_TRUE(m_pictures.RunUntil([&] { return !PortraitLines().empty(); }));
        for (int frame = 0; frame < 5; ++frame)
            m_scene.Runtime().Tick();
        EXPECT_EQ(m_pictures.Downloads(), 0u);
        // True only in the unregistered round. The late picture must be neither shown nor owned
        // there, and the object is then destroyed to make room for the next round's control.
        if (auto* live = weak.Get())
        {
            EXPECT_EQ(live->GetTexture(), nullptr);
            EXPECT_EQ(live->OwnedTexture(), nullptr);
            m_scene.Runtime().Destroy(live->Owner());
        }
        EXPECT_TRUE(DownloadErrors().empty());
    }
}

// Shows a good picture first and then lets a second download fail in one of three ways. The
// picture must stay, with one error that names the address and the cause.
TEST_F(RawImageControl, AFailedOrRefusedDownloadKeepsThePicture)
{
    struct Case
    {
        const char* Name;
        // Empty when the server needs no special answer, because the control refuses the address
        // before any request is made.
        std::optional<FakeWebAnswer> Script;
        bool Https;
        const char* Error;
    };
    for (const Case& c :
         {Case{"NotFound", FakeWebAnswer::WithHttpStatus(404), true, "HTTP/1.1 404"},
          Case{"NotAnImage", FakeWebAnswer::WithFault(FakeWebAnswer::Fault::Unparsable), true, "is not an image"},
          Case{"Http", std::nullopt, false, "only https addresses are fetched"}})
    {
        SCOPED_TRACE(c.Name);
        auto& control = Control();
        m_element->Write(With([&](auto& r) { r._url = m_pictures.PortraitUrl("shown"); }));
        ASSERT_TRUE(m_pictures.RunUntil([&] { return !control.IsDownloading(); }));
        const Engine::Texture2D* shown = control.GetTexture();
        ASSERT_NE(shown, nullptr);
        (void)PortraitLines();
        // The scripted answer is set only after the first picture has arrived, so that it meets
        // the second request and not the first.
        if (c.Script)
            m_pictures.Web().Script(FakeWebServer::kPortraitPath, {*c.Script});
        std::string url = m_pictures.PortraitUrl("next");
        if (!c.Https)
            url.replace(0, 5, "http");
        m_element->Write(With([&](auto& r) { r._url = url; }));
        ASSERT_TRUE(m_pictures.RunUntil([&] { return !control.IsDownloading(); }));
        // Compares the pointer, so even an equal picture loaded again would fail the check.
        EXPECT_EQ(control.GetTexture(), shown);
        const auto errors = DownloadErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(std::string("Could not download image from url ") + url + " - error "),
                  std::string::npos);
        EXPECT_NE(errors[0].find(c.Error), std::string::npos) << errors[0];
        // A failed download has reached the server once, while a refused plain http address must
        // not have reached it at all.
        EXPECT_EQ(PortraitLines().size(), c.Https ? 1u : 0u);
        // Each round expects exactly one error, so the captured lines must not carry over.
        m_log.Lines.clear();
        m_scene.Runtime().Destroy(control.Owner());
    }
}

// Textures from content by path: the load callback's fault stays in the control, a newer path wins over a slower
// older one, and a texture from content in place of a downloaded one frees the latter.
class RawImageLoads : public RawImageControl
{
protected:
    // The two assets are 4 and 6 pixels wide, so the width of the shown texture tells which of
    // them was loaded.
    RawImageLoads()
    {
        auto& content = m_scene.Runtime().Content();
        content.Register("backdrop_old",
                         std::make_shared<Engine::TextureAsset>("backdrop_old", Engine::Texture2D(4, 2)));
        content.Register("backdrop_new",
                         std::make_shared<Engine::TextureAsset>("backdrop_new", Engine::Texture2D(6, 3)));
    }
    void Frames(int count)
    {
        for (int frame = 0; frame < count; ++frame)
            m_scene.Runtime().Tick();
    }

    // Makes the scene's runtime the process-wide one for the length of a test, so that loads find
    // the content registered above. As a member of the derived class it is destroyed, and the swap
    // undone, before the scene itself goes.
    Core::Singleton<Engine::Runtime>::Restore m_runtimeSwap = Core::Singleton<Engine::Runtime>::Temp(m_scene.Runtime());
};

// The exception thrown by the feature's callback must end in one log entry. The texture is still
// shown, the control stays registered, and the next record is still drawn.
TEST_F(RawImageLoads, AThrowingLoadCallbackIsLoggedAndTheControlStaysBound)
{
    auto& control = Control();
    std::vector<std::string> reported;
    m_element->Write(With(
        [&](auto& r)
        {
            r._imagePath = "backdrop_old";
            // Notes the key before throwing, which proves that the callback ran, and ran only
            // once.
            r._loadCompleteAction = [&](const std::string& key)
            {
                reported.push_back(key);
                throw std::runtime_error("the feature's own fault");
            };
        }));
    Frames(3);
    EXPECT_EQ(reported, std::vector<std::string>{"backdrop_old"});
    ASSERT_NE(control.GetTexture(), nullptr);
    EXPECT_EQ(control.GetTexture()->Width(), 4);
    EXPECT_EQ(m_log.Containing("the feature's own fault").size(), 1u);
    EXPECT_TRUE(control.IsRegistered());
    // Repeats the path without a callback and changes only the rect. The new width of 0.5 is
    // visible at once, so the control is still listening to its element.
    m_element->Write(With(
        [](auto& r)
        {
            r._imagePath = "backdrop_old";
            r._uvRect = Engine::Rect(0.0f, 0.0f, 0.5f, 1.0f);
        }));
    EXPECT_EQ(control.UvRect().width, 0.5f);
}

// The older path needs three frames and the newer one is asked for right after it, so the older
// load ends when it is no longer wanted.
TEST_F(RawImageLoads, ANewerPathWinsOverASlowerOlderOne)
{
    auto& control = Control();
    m_scene.Runtime().Content().SetLoadBehaviour("backdrop_old", Engine::LoadBehaviour::AfterFrames(3));
    m_element->Write(With([](auto& r) { r._imagePath = "backdrop_old"; }));
    m_element->Write(With([](auto& r) { r._imagePath = "backdrop_new"; }));
    // Six frames go past the end of the slow load. If its result were still applied, the width
    // would be 4 and not 6.
    Frames(6);
    ASSERT_NE(control.GetTexture(), nullptr);
    EXPECT_EQ(control.GetTexture()->Width(), 6);
}

// A downloaded texture belongs to the control, while one from content does not. Showing the second
// in place of the first must therefore let the owned one go.
TEST_F(RawImageLoads, ATextureFromContentInPlaceOfADownloadFreesTheDownload)
{
    auto& control = Control();
    m_element->Write(With([&](auto& r) { r._url = m_pictures.PortraitUrl("shown"); }));
    ASSERT_TRUE(m_pictures.RunUntil([&] { return !control.IsDownloading(); }));
    const std::weak_ptr<Engine::Texture2D> downloaded = control.OwnedTexture();
    ASSERT_FALSE(downloaded.expired());
    m_element->Write(With(
        [&](auto& r)
        {
            // The address is repeated unchanged, so that only the path is new and no further
            // download starts.
            r._url = m_pictures.PortraitUrl("shown");
            r._imagePath = "backdrop_new";
        }));
    Frames(3);
    ASSERT_NE(control.GetTexture(), nullptr);
    EXPECT_EQ(control.GetTexture()->Width(), 6);
    EXPECT_TRUE(downloaded.expired());
}

// With release on disable, switching the control off gives the loaded asset back, and switching it
// on loads it again from the record the element still holds; the test writes no second record.
TEST_F(RawImageLoads, ReleasedOnDisableAndLoadedAnewOnEnable)
{
    auto& control = Control();
    control.SetReleaseOnDisable(true);
    m_element->Write(With([](auto& r) { r._imagePath = "backdrop_new"; }));
    Frames(3);
    auto& content = m_scene.Runtime().Content();
    ASSERT_EQ(content.CountsOf("backdrop_new").Completed, 1);
    control.SetEnabled(false);
    EXPECT_FALSE(control.IsRegistered());
    // Checked without a frame in between: the release happens while the control is being disabled.
    EXPECT_EQ(content.CountsOf("backdrop_new").Released, 1);
    control.SetEnabled(true);
    Frames(3);
    EXPECT_TRUE(control.IsRegistered());
    // The counts are running totals, so 2 means one load before the disabling and one more after
    // the enabling.
    EXPECT_EQ(content.CountsOf("backdrop_new").Completed, 2);
    ASSERT_NE(control.GetTexture(), nullptr);
    EXPECT_EQ(control.GetTexture()->Width(), 6);
}

} // namespace
} // namespace Ruvadi::UI::Controls
