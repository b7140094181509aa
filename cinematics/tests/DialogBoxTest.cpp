// The dialogue box and its canvas on the app's box documents, and the two speech-box controllers.

#include "cinematics/ui/DialogBoxCanvas.h"
#include "cinematics/ui/DialogBoxUIControl.h"
#include "cinematics/ui/DialogControllers.h"
#include "core/Singleton.h"
#include "engine/Camera.h"
#include "engine/Sprite.h"
#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutContent.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "ui/framework/text/TextManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>

namespace Ruvadi::Cinematics::UI
{
namespace
{

// Both paths are resolved by LayoutContent::Load in SetUp, so renaming a layout document or moving
// it breaks every test built on this fixture before its body runs.
constexpr const char* kCanvasDocument = "ui/cinematics/DialogBoxCanvas.layout";
constexpr const char* kBoxDocument = "ui/cinematics/DialogBox.layout";

// Gives each test a live canvas made from the real layout document, and a box template that AddBox
// stamps out on demand. Being parameterised by screen, it has its tests written with TEST_P and
// run once per screen listed in an INSTANTIATE_TEST_SUITE_P.
class DialogBoxScreens : public Engine::LayoutScreenTest
{
protected:
    // The base SetUp comes first because the loads below need Runtime. A fatal assertion here
    // makes GoogleTest skip the test body, which is why the tests use Canvas and BoxTemplate
    // without checking them again.
    void SetUp() override
    {
        LayoutScreenTest::SetUp();
        std::string error;
        const auto canvas = Engine::LayoutContent::Load(*Runtime, kCanvasDocument, &error);
        ASSERT_NE(canvas, nullptr) << error;
        BoxTemplate = Engine::LayoutContent::Load(*Runtime, kBoxDocument, &error);
        ASSERT_NE(BoxTemplate, nullptr) << error;
        // One canvas copy is enough for a test, so its template is a local that ends with SetUp,
        // while the box template stays in a member for repeated use.
        Canvas = DialogBoxCanvas::Attach(canvas->Instantiate(*Runtime));
        ASSERT_NE(Canvas, nullptr);
    }

    // Adds a box to the canvas's stack, then fills in its texts. It hands a null from AddChild on
    // to the caller, since ASSERT macros cannot be used in a function that returns a value;
    // callers assert on the result themselves.
    DialogBoxUIControl* AddBox(const std::string& speaker, const std::string& line)
    {
        DialogBoxUIControl* box = Canvas->AddChild(*BoxTemplate);
        if (box != nullptr)
        {
            box->SetSpeaker(speaker);
            box->SetText(line);
        }
        return box;
    }

    // Reaches the panel through the tail, because the tail's position is expressed relative to its
    // parent. The chain is followed unchecked, so the box must have a tail with a parent.
    static const Engine::RectTransform& PanelOf(const DialogBoxUIControl& box)
    {
        return *Engine::RectTransform::Of(box.TailRect()->Owner().GetTransform().Parent()->Owner());
    }

    // The screen point of a local point of the box's panel (the tail's parent), found by searching the
    // conversion the tail uses, so the tests need not know the canvas's scale.
    static Engine::Vector2 ScreenOfPanelPoint(const Engine::RectTransform& panel, Engine::Vector2 wanted)
    {
        // The null camera matches the one the tests pass to SetTailPosition; with a different one
        // the points found here would not match what the tail computes. value() relies on the
        // conversion succeeding.
        const auto at = [&](Engine::Vector2 screen)
        {
            return Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(panel, screen, nullptr).value();
        };
        // Three samples are enough because the conversion is taken as a scale and an offset per
        // axis, so a rotated panel would not fit. If screen x 0 gives local -200 and x 1 gives
        // -198, then sx is 2, and a wanted local 50 needs screen (50 + 200) / 2 = 125.
        const Engine::Vector2 origin{0.0f, 0.0f};
        const Engine::Vector2 zero = at(origin);
        const Engine::Vector2 dx = at({1.0f, 0.0f});
        const Engine::Vector2 dy = at({0.0f, 1.0f});
        const float sx = dx.x - zero.x;
        const float sy = dy.y - zero.y;
        return {(wanted.x - zero.x) / sx, (wanted.y - zero.y) / sy};
    }

    // Kept for the whole test, as AddBox and AddChildAbsolute instantiate it repeatedly.
    std::shared_ptr<Engine::ObjectTemplate> BoxTemplate;
    // Borrowed: the component sits on an object of the runtime, and the fixture never deletes it.
    DialogBoxCanvas* Canvas = nullptr;
};

// The three boxes cover different layouts: a long line with a speaker, a right-aligned box, and
// one whose empty speaker hides the header. The legibility check runs on the whole screen with the
// first box's tail in place.
TEST_P(DialogBoxScreens, ThreeStackedBoxesAreLegible)
{
    ASSERT_NE(AddBox("Mirel", "The portal is closing. If we want to reach the vault we have to move now."), nullptr);
    auto* middle = AddBox("Torrin", "Then we run. Stay close and keep your eyes on the gate.");
    ASSERT_NE(middle, nullptr);
    ASSERT_TRUE(middle->SetHorizontalAlignment(DialogHorizontalAlignment::Right));
    ASSERT_NE(AddBox("", "A line without a speaker sits in its box alone."), nullptr);
    // The panel's rect is read further down, so the layout has to have run before the speaker's
    // point is worked out from its width and height.
    Frame();
    Frame();
    // The first speaker stands below its box, a little left of its middle, facing right.
    auto* first =
        Canvas->Container()->Owner().GetTransform().Children().front()->Owner().GetComponent<DialogBoxUIControl>();
    ASSERT_NE(first, nullptr);
    first->SetUseDialogBoxTail(true);
    const auto& panel = PanelOf(*first);
    // Local x counts from the panel's left edge and y from its vertical middle. For a 600 by 200
    // panel the point is (210, -200), which is 100 below the lower edge at -100.
    const Engine::Vector2 speaker = ScreenOfPanelPoint(panel, {panel.GetRect().width * 0.35f, -panel.GetRect().height});
    first->SetTailPosition({speaker.x, speaker.y, 0.0f}, {1.0f, 0.0f, 0.0f}, nullptr);
    const auto shown = CheckScreen();
    EXPECT_TRUE(shown.Report.Passed()) << shown.Describe();
    KeepPicture(shown, "DialogBoxes");
    // The count runs from the canvas's creation, so it also shows that the later frames, the tail
    // and the screen check caused no further rebuild.
    EXPECT_EQ(Canvas->Rebuilds(), 1) << "three boxes in one frame rebuild the stack once";
}

INSTANTIATE_TEST_SUITE_P(Phones, DialogBoxScreens, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

// The behaviour on one phone: it does not depend on the screen.
class DialogBoxBehaviour : public DialogBoxScreens
{
};

// Walks one tail through four calls whose order matters: each later check depends on the speaker
// position remembered from the call before it.
TEST_P(DialogBoxBehaviour, TheTailSitsOnTheEdgeNearerTheSpeakerAndFacesItsWay)
{
    DialogBoxUIControl* box = AddBox("Mirel", "Over here.");
    ASSERT_NE(box, nullptr);
    Frame();
    Frame();
    Engine::RectTransform* tail = box->TailRect();
    ASSERT_NE(tail, nullptr);
    const auto& panel = PanelOf(*box);
    const float w = panel.GetRect().width;
    const float h = panel.GetRect().height;
    // Two different offsets make the expected values tell them apart: the top edge uses both, the
    // bottom edge only the first. With h = 200 the top gives 100 - 4 + 10 = 106 and the bottom
    // -(100 - 4) = -96.
    box->_topTailYOffset = 4.0f;
    box->_bottomTailYOffset = 10.0f;

    // At the vertical middle (local y 0), a third of the way along: the top edge, facing right.
    const Engine::Vector2 middle = ScreenOfPanelPoint(panel, {w / 3.0f + w / 2.0f, 0.0f});
    // The tail's anchored x is measured from the panel's centre, the local x from its left edge.
    // With w = 600 the speaker is at 200 + 300 = 500, and the tail is expected at 500 - 300 = 200.
    // Height 0 is the tie between the edges, and it goes to the top.
    box->SetTailPosition({middle.x, middle.y, 0.0f}, {1.0f, 0.0f, 0.0f}, nullptr);
    EXPECT_NEAR(tail->AnchoredPosition().x, w / 3.0f, 0.01f);
    EXPECT_NEAR(tail->AnchoredPosition().y, h / 2.0f - 4.0f + 10.0f, 0.01f);
    EXPECT_EQ(tail->Owner().GetTransform().LocalScale.x, 1.0f);
    EXPECT_EQ(tail->Owner().GetTransform().LocalScale.y, 1.0f);

    // The same speaker again changes nothing, even what was moved since.
    ASSERT_TRUE(tail->SetAnchoredPosition({1.0f, 2.0f}));
    // The direction is reversed but the position is the same, and the tail still stays where it
    // was put by hand. The repeat is recognised by position, so a new placement needs a speaker
    // that has moved.
    box->SetTailPosition({middle.x, middle.y, 0.0f}, {-1.0f, 0.0f, 0.0f}, nullptr);
    EXPECT_EQ(tail->AnchoredPosition().x, 1.0f);
    EXPECT_EQ(tail->AnchoredPosition().y, 2.0f);

    // Below the middle and far to the left, facing left: the bottom edge at the left limit, mirrored both ways.
    const Engine::Vector2 below = ScreenOfPanelPoint(panel, {-500.0f, -h});
    box->SetTailPosition({below.x, below.y, 0.0f}, {-1.0f, 0.0f, 0.0f}, nullptr);
    // A speaker 500 left of the panel is held at the left limit. With a border of 20, a tail width
    // of 40 and w = 600, that is 20 + 40 - 300 = -240 from the centre.
    EXPECT_NEAR(tail->AnchoredPosition().x, box->_bottomTailBorder.x + box->_tailWidth - w / 2.0f, 0.01f);
    EXPECT_NEAR(tail->AnchoredPosition().y, -(h / 2.0f - 4.0f), 0.01f);
    EXPECT_EQ(tail->Owner().GetTransform().LocalScale.x, -1.0f);
    EXPECT_EQ(tail->Owner().GetTransform().LocalScale.y, -1.0f);

    // A box narrower than its tail limits allow: the left limit wins.
    box->_tailWidth = w;
    // A quarter of the height above the middle selects the top edge, so the top border applies.
    // With w = 600 and a border of 20 the left limit is 20 + 600 - 300 = 320, already beyond the
    // right edge at 300, yet it is the expected result.
    const Engine::Vector2 right = ScreenOfPanelPoint(panel, {w, h / 4.0f});
    box->SetTailPosition({right.x, right.y, 0.0f}, {1.0f, 0.0f, 0.0f}, nullptr);
    EXPECT_NEAR(tail->AnchoredPosition().x, box->_topTailBorder.x + w - w / 2.0f, 0.01f);
}

// Left is the last of the accepted cases on purpose of the checks after the loop: the refused
// value must leave both the row's anchor and the stored alignment at Left.
TEST_P(DialogBoxBehaviour, AnAlignmentOutsideTheThreeIsRefusedAndTheRowKeepsItsPlace)
{
    DialogBoxUIControl* box = AddBox("Mirel", "Line");
    ASSERT_NE(box, nullptr);
    auto* row = box->Owner().GetComponent<Engine::HorizontalLayoutGroup>();
    ASSERT_NE(row, nullptr);
    const struct
    {
        DialogHorizontalAlignment Alignment;
        Engine::TextAnchor Anchor;
    } cases[] = {
        {DialogHorizontalAlignment::Center, Engine::TextAnchor::MiddleCenter},
        {DialogHorizontalAlignment::Right, Engine::TextAnchor::MiddleRight},
        {DialogHorizontalAlignment::Left, Engine::TextAnchor::MiddleLeft},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(box->SetHorizontalAlignment(c.Alignment));
        EXPECT_EQ(row->ChildAlignment(), c.Anchor);
    }
    // The cast produces a value beyond the three enumerators, which the type itself does not
    // prevent, so the setter has to reject it at run time.
    const auto refused = box->SetHorizontalAlignment(static_cast<DialogHorizontalAlignment>(3));
    EXPECT_FALSE(refused);
    EXPECT_EQ(row->ChildAlignment(), Engine::TextAnchor::MiddleLeft);
    EXPECT_EQ(box->HorizontalAlignment(), DialogHorizontalAlignment::Left);
}

// Starts with an empty speaker, so the header must be hidden from the beginning and appear only
// once a name is set, without disturbing the line already shown.
TEST_P(DialogBoxBehaviour, TheSpeakerAndItsHeaderShowOnlyForANameAndTheBoxRefusesDataBinding)
{
    DialogBoxUIControl* box = AddBox("", "Line");
    ASSERT_NE(box, nullptr);
    Engine::GameObject* header = Engine::LayoutPaths::FindObject(box->Owner(), "Panel/Header");
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->ActiveSelf());
    box->SetSpeaker("Mirel");
    EXPECT_TRUE(header->ActiveSelf());
    EXPECT_EQ(box->Text(), "Line");
    box->SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(box->Alpha(), 0.25f);
    box->SetUseDialogBoxTail(false);
    // Turning the tail off deactivates its whole object, but TailRect still returns it, so callers
    // may keep using the pointer.
    EXPECT_FALSE(box->TailRect()->Owner().ActiveSelf());
    EXPECT_FALSE(box->Register(false));
    EXPECT_FALSE(box->IsRegistered());
    box->OverrideSetActive(true, false);
    EXPECT_FALSE(box->Owner().ActiveSelf());
}

TEST_P(DialogBoxBehaviour, VerticalAlignmentMovesTheStacksUpperEdgeAndTopRestoresIt)
{
    Engine::RectTransform* container = Canvas->Container();
    ASSERT_NE(container, nullptr);
    // The offsets are copied before any alignment call, as the later expectations are all measured
    // from the container's starting place.
    const Engine::Vector2 min = container->OffsetMin();
    const Engine::Vector2 max = container->OffsetMax();
    Canvas->SetVerticalAlignment(DialogVerticalAlignment::Top);
    EXPECT_EQ(container->OffsetMax().y, max.y) << "Top on a fresh canvas does nothing";

    Canvas->SetVerticalAlignment(DialogVerticalAlignment::Middle);
    // With max.y = -100 and min.y = 200 the span is -100 + 2340 - 200 = 2040, so Middle moves the
    // upper edge down by about 680 to -780.
    EXPECT_NEAR(container->OffsetMax().y, max.y + (max.y + 2340.0f - min.y) * -0.3333f, 0.01f);
    EXPECT_EQ(container->OffsetMin().y, min.y) << "the lower edge stays";
    Canvas->SetVerticalAlignment(DialogVerticalAlignment::Bottom);
    // Measured from the original edge, not from where Middle left it: in the same example Bottom
    // gives -100 - 1360 = -1460. Shifts that added up from call to call would fail here.
    EXPECT_NEAR(container->OffsetMax().y, max.y + (max.y + 2340.0f - min.y) * -0.6666667f, 0.01f);
    Canvas->SetVerticalAlignment(DialogVerticalAlignment::Top);
    // Compared exactly, without a tolerance, so Top has to bring back the recorded offset itself
    // and not a value that has picked up rounding.
    EXPECT_EQ(container->OffsetMax().y, max.y);
}

TEST_P(DialogBoxBehaviour, TheStackRebuildsOnceAFrameAfterChangesAndNotWithout)
{
    // The first frame absorbs whatever the fresh canvas still has to lay out; the checks then
    // count from that point instead of assuming a starting number.
    Frame();
    const auto settled = Canvas->Rebuilds();
    Frame();
    EXPECT_EQ(Canvas->Rebuilds(), settled) << "no change, no rebuild";
    ASSERT_NE(AddBox("A", "one"), nullptr);
    ASSERT_NE(AddBox("B", "two"), nullptr);
    // An explicit request on top of two added boxes: all three changes must merge into a single
    // rebuild in the next frame.
    Canvas->RequestRebuildLayout();
    Frame();
    EXPECT_EQ(Canvas->Rebuilds(), settled + 1);
    EXPECT_FALSE(Canvas->IsDirty());
}

// A box placed at one of the nine anchors: its column and row put it against the canvas's edges (kept by the
// recorded container offsets) or on its middle lines; past the nine it sits at the bare offset.
TEST_P(DialogBoxBehaviour, AnAbsoluteBoxSitsAtItsAnchorAgainstTheCanvasEdges)
{
    Engine::RectTransform* container = Canvas->Container();
    ASSERT_NE(container, nullptr);
    // Taken before the alignment call below, which moves the container's upper edge. The expected
    // positions use these original offsets, so a box is placed independently of the stack's
    // current alignment.
    const Engine::Vector2 min = container->OffsetMin();
    const Engine::Vector2 max = container->OffsetMax();
    Canvas->SetVerticalAlignment(DialogVerticalAlignment::Middle); // records the container's offsets
    const auto* own = Engine::RectTransform::Of(Canvas->Owner());
    ASSERT_NE(own, nullptr);
    const Engine::Vector3 offset{12.0f, -30.0f, 2.0f};
    // The last pass, 9, is past the nine anchors; x and y stay 0 there, leaving the bare offset as
    // the expected position.
    for (int anchor = 0; anchor <= 9; ++anchor)
    {
        DialogBoxUIControl* box =
            Canvas->AddChildAbsolute(*BoxTemplate, static_cast<Engine::TextAnchor>(anchor), offset);
        ASSERT_NE(box, nullptr) << anchor;
        EXPECT_EQ(box->Owner().GetTransform().Parent(), &Canvas->Owner().GetTransform())
            << "under the canvas itself, not in the stack";
        auto& rect = *Engine::RectTransform::Of(box->Owner());
        // The expected place is worked out from the preferred size, because no frame runs between
        // adding the box and reading its position.
        const float pw = Engine::LayoutUtility::GetPreferredSize(rect, Engine::RectAxis::Horizontal);
        const float ph = Engine::LayoutUtility::GetPreferredSize(rect, Engine::RectAxis::Vertical);
        ASSERT_GT(pw, 0.0f) << "the box's document gives it a size";
        ASSERT_GT(ph, 0.0f);
        const float h = own->GetRect().height;
        float x = 0.0f;
        float y = 0.0f;
        if (anchor <= 8)
        {
            // The remainder by 3 picks the column and the quotient the row: anchor 8 is 8 % 3 = 2
            // and 8 / 3 = 2, right and bottom. Rows count from the canvas's middle, so with h =
            // 1000, ph = 200 and min.y = 50 the bottom row is 50 - 400 = -350, and the offset's
            // -30 makes it -380.
            const float columns[] = {offset.x + min.x, pw / 2.0f, pw + max.x};
            const float rows[] = {max.y + (h - ph) / 2.0f, 0.0f, min.y - (h - ph) / 2.0f};
            x = columns[anchor % 3];
            y = rows[anchor / 3];
        }
        const Engine::Vector3 at = box->Owner().GetTransform().LocalPosition;
        EXPECT_NEAR(at.x, offset.x + x, 0.01f) << anchor;
        EXPECT_NEAR(at.y, offset.y + y, 0.01f) << anchor;
        EXPECT_EQ(at.z, offset.z) << anchor;
    }
}

// Without a camera the canvas is an overlay; with one it draws through it just beyond its near clip plane.
TEST_P(DialogBoxBehaviour, TheCanvasDrawsThroughItsCameraJustBeyondTheNearPlaneOrAsAnOverlay)
{
    auto& cameraObject = Runtime->CreateObject("DialogueCamera");
    cameraObject.AddComponent<Engine::Camera>().NearClipPlane = 0.5f;
    const auto camera = cameraObject.GetComponentShared<Engine::Camera>();
    Canvas->SetCamera(camera);
    Engine::Canvas* canvas = Canvas->OwnCanvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->RenderMode(), Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->WorldCamera(), camera.get());
    // The near plane is at 0.5 and the canvas 0.1 beyond it. Placed at or before the near plane,
    // the canvas would be clipped away.
    EXPECT_NEAR(canvas->PlaneDistance(), 0.6f, 1e-5f);
    Canvas->SetCamera(nullptr);
    EXPECT_EQ(canvas->RenderMode(), Engine::RenderMode::ScreenSpaceOverlay);
}

// A localised line is the "Cinematic" table's text of the key, or the key itself when the tables have none.
TEST_P(DialogBoxBehaviour, ALocalisedLineShowsTheCinematicTablesTextOrTheKeyItself)
{
    // The process id in the name keeps test processes running at the same time out of each other's
    // folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ruvadi-dialogbox-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    {
        // The inner scope ends the text manager and its singleton slot before the folder they use
        // is deleted.
        auto texts = std::make_shared<Ruvadi::UI::Framework::Text::TextManager>();
        const auto slot = Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(texts);
        texts->SetAuthoringFolder(folder);
        ASSERT_TRUE(texts->SetTextValue("Cinematic", "line_gate", "Hold the gate.", std::nullopt, 0, true));
        DialogBoxUIControl* box = AddBox("Mirel", "");
        ASSERT_NE(box, nullptr);
        for (const auto& [key, shown] :
             {std::pair<std::string, std::string>{"line_gate", "Hold the gate."}, {"line_unknown", "line_unknown"}})
        {
            // The key carries no table name here, unlike the keys given to
            // Dialog2DController::SetupBox, which are written as "Cinematic.line_1".
            box->SetLocalizedText(key);
            EXPECT_EQ(box->Text(), shown) << key;
        }
    }
    std::filesystem::remove_all(folder);
}

// An object without the expected children is turned down by all four Attach functions with a null
// result, and the box's refusal also leaves no component behind on the object.
TEST_P(DialogBoxBehaviour, ADocumentWithoutALineIsNoBox)
{
    auto& bare = Runtime->CreateObject("bare");
    EXPECT_EQ(DialogBoxUIControl::Attach(bare), nullptr);
    EXPECT_EQ(bare.GetComponent<DialogBoxUIControl>(), nullptr);
    EXPECT_EQ(DialogBoxCanvas::Attach(bare), nullptr);
    EXPECT_EQ(Dialog2DController::Attach(bare), nullptr);
    EXPECT_EQ(Dialog3DController::Attach(bare), nullptr);
}

// GoogleTest instantiates by fixture class, so the derived fixture is what lets these tests run on
// a single screen while the legibility test runs on all of them.
INSTANTIATE_TEST_SUITE_P(OnePhone, DialogBoxBehaviour, testing::Values(Engine::LayoutScreenTest::kPhoneScreens[0]),
                         Engine::LayoutScreenTest::SizeName);

// The screen-space speech box over real text tables.
class Dialog2DTest : public Engine::TestRuntime
{
protected:
    void SetUp() override
    {
        TestRuntime::SetUp();
        m_folder = std::filesystem::temp_directory_path() / ("ruvadi-dialog2d-" + std::to_string(getpid()));
        std::filesystem::create_directories(m_folder);
        m_texts->SetAuthoringFolder(m_folder);
        ASSERT_TRUE(m_texts->SetTextValue("Cinematic", "speaker_hero", "Mirel", std::nullopt, 0, true));
        ASSERT_TRUE(m_texts->SetTextValue("Cinematic", "line_1", "Hold the gate.", std::nullopt, 0, true));
        auto& box = Runtime->CreateObject("Box2D");
        box.AddComponent<Engine::RectTransform>();
        for (const char* name : {"Text", "Name"})
        {
            auto& child = Runtime->CreateObject(name);
            child.GetTransform().SetParent(&box.GetTransform());
            child.AddComponent<Engine::RectTransform>();
            child.AddComponent<Engine::Text>();
        }
        auto& portrait = Runtime->CreateObject("Portrait");
        portrait.GetTransform().SetParent(&box.GetTransform());
        portrait.AddComponent<Engine::RectTransform>();
        portrait.AddComponent<Engine::Image>();
        // Attached only after the children exist: on an object without them Attach returns null,
        // as the bare object above shows.
        Box = Dialog2DController::Attach(box);
        ASSERT_NE(Box, nullptr);
    }
    void TearDown() override
    {
        // The runtime and its objects go first, then the folder. The text manager is a member and
        // is still alive during both steps.
        TestRuntime::TearDown();
        std::filesystem::remove_all(m_folder);
    }

    [[nodiscard]] std::string Line() const { return Box->DialogText.Get()->GetText(); }
    [[nodiscard]] std::string Name() const { return Box->CharacterNameText.Get()->GetText(); }

    std::shared_ptr<Ruvadi::UI::Framework::Text::TextManager> m_texts =
        std::make_shared<Ruvadi::UI::Framework::Text::TextManager>();
    // Must stay declared after m_texts: it is initialised from it, and as members are destroyed in
    // reverse order, the slot is given back while the manager still exists. Filling it at
    // construction also makes the manager available before SetUp runs.
    Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Restore m_textsSlot =
        Core::Singleton<Ruvadi::UI::Framework::ITextManager>::Temp(m_texts);
    std::filesystem::path m_folder;
    // Borrowed from the runtime's object, so it must not be used once that object is destroyed.
    Dialog2DController* Box = nullptr;
};

TEST_F(Dialog2DTest, KeysResolveThroughTheTablesAndAnUnknownKeyShowsItself)
{
    Box->SetupBox("Cinematic.speaker_hero", "Cinematic.line_1", "");
    EXPECT_EQ(Line(), "Hold the gate.");
    EXPECT_EQ(Name(), "Mirel");
    // An unknown key is shown whole, with its table prefix, which makes a missing text easy to
    // spot on screen.
    Box->SetupBox("Cinematic.speaker_hero", "Cinematic.unknown", "");
    EXPECT_EQ(Line(), "Cinematic.unknown");
}

TEST_F(Dialog2DTest, AnEmptyTextKeyShowsAnEmptyLineNotThePreviousOne)
{
    Box->SetupBox("Cinematic.speaker_hero", "Cinematic.line_1", "");
    // The speaker is still resolved while the line is emptied. Since ResolveKey turns an empty key
    // into the last one, SetupBox cannot simply show its result for an empty text.
    Box->SetupBox("Cinematic.speaker_hero", "", "");
    EXPECT_EQ(Line(), "");
    EXPECT_EQ(Name(), "Mirel");
    // ResolveKey itself still reads an empty key as the last one.
    EXPECT_EQ(Box->ResolveKey(""), "Mirel");
}

TEST_F(Dialog2DTest, AnyVisibilityButZeroShowsTheBox)
{
    const struct
    {
        // The cases separate a comparison with zero from a test for positive values: -1 must show
        // the box, and -0.0 must hide it because it compares equal to 0.
        float Value;
        bool Shown;
    } cases[] = {{0.0001f, true}, {0.0f, false}, {1.0f, true}, {-1.0f, true}, {-0.0f, false}};
    for (const auto& c : cases)
    {
        Box->SetVisibility(c.Value);
        EXPECT_EQ(Box->Owner().ActiveSelf(), c.Shown) << c.Value;
    }
}

TEST_F(Dialog2DTest, ThePortraitLoadIsReleasedWithItsBox)
{
    Box->SetupBox("Cinematic.speaker_hero", "Cinematic.line_1", "Mirel");
    // Checked without a frame in between, so the load is caught while it is still pending.
    EXPECT_TRUE(Box->Portrait().Holding()) << "the portrait is loading";
    EXPECT_FALSE(Box->CharacterPortrait.Get()->Enabled()) << "disabled until it arrives";
    Box->SetupBox("Cinematic.speaker_hero", "Cinematic.line_1", "");
    EXPECT_FALSE(Box->Portrait().Holding()) << "a line without a character lets the last portrait go";
    Box->SetupBox("Cinematic.speaker_hero", "Cinematic.line_1", "Torrin");
    // Counted while the third portrait is still loading. The frame after Destroy gives a late
    // arrival its chance to appear, and the count may fall but must not grow, or a sprite would
    // have outlived its box.
    const auto sprites = Engine::LiveCount<Engine::Sprite>::Live();
    Runtime->Destroy(Box->Owner());
    Frame();
    EXPECT_LE(Engine::LiveCount<Engine::Sprite>::Live(), sprites);
}

} // namespace
} // namespace Ruvadi::Cinematics::UI
