// How the image control shows its element's records: a table of changes to a bound image's element, each with what
// the image shows once the change and the loads it started have arrived.

#include "engine/LiveCount.h"
#include "engine/ui/UIEffect.h"
#include "engine/ui/UIShadow.h"
#include "ui/controls/tests/ImageTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace Ruvadi::UI::Controls
{
namespace
{

using Testing::ImageScene;
using Testing::SpriteName;
using Testing::Strings;
using Parts = Testing::ImageParts<BasicImageUIControl>;
using Framework::ImageElement;

// Both colours are opaque, so neither can be mistaken for the zero colour that a record uses to
// say it carries none.
const Engine::Color kTeal{0.0f, 0.6f, 0.533f, 1.0f};
const Engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

// What a case records while it runs.
struct Seen
{
    // Paths told to the load callback, in the order they arrive. The callback holds a reference to
    // this record, so the loads have to settle while the test body still runs.
    Strings Completed;
    // Kept here for the whole case so that its use count can be read at the end: a count of 1
    // means this pointer is the last one sharing the texture.
    std::shared_ptr<Engine::Texture2D> Texture;
    std::shared_ptr<Engine::Texture2D> SecondTexture;
    // Live sprites once the first picture is shown. The count is process-wide, so cases compare
    // against it rather than expect an absolute number.
    int SpritesBefore = 0;
    // Loads of pic_a up to the first settled record, so that a case sees just the loads its own
    // change started.
    int LoadsBefore = 0;
};

// One row of the table. The test calls both functions without checking them, and an empty
// std::function throws when called, so a row has to set Change as well as Shown.
struct RenderCase
{
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores.
    const char* Name = "";
    // Decides whether a fill amount has any effect: the same 0.25 is shown by a Filled image and
    // ignored by a Simple one.
    Engine::Image::Type Type = Engine::Image::Type::Simple;
    bool ReleaseOnDisable = false;
    // Changes the element (and the control) once the first record is shown and its picture loaded.
    std::function<void(ImageElement&, Parts&, ImageScene&, Seen&)> Change{};
    // What the image shows once the change and its loads have arrived.
    std::function<void(const Parts&, ImageScene&, const Seen&)> Shown{};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RenderCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const RenderCase& c, std::ostream* out)
{
    *out << c.Name;
}

// GoogleTest builds a new fixture for each row, so no case sees the records, loads or log lines of
// another.
class ImageRender : public testing::TestWithParam<RenderCase>
{
protected:
    ImageScene m_images;
};

// Every row takes the same path: bind an image, let its first picture load, note the counts, apply
// the change, settle, then check. A row therefore tests a change to an image already showing
// something, not its first display.
TEST_P(ImageRender, ShowsTheChangedRecord)
{
    const RenderCase& c = GetParam();
    auto element = m_images.Element("img_badge");
    Parts parts = m_images.Image("Sample_Controller.img_badge", c.Type);
    // Set before Register, so the first record is already handled under the case's release rule.
    parts.Control->SetReleaseOnDisable(c.ReleaseOnDisable);
    ASSERT_TRUE(parts.Control->Register(false));
    m_images.Settle();
    // The rows build on this state: their load counts and the releases they expect assume that
    // pic_a is the picture on show. Stopping here keeps a failed first load from being reported as
    // a failed change.
    ASSERT_EQ(SpriteName(*parts.Control), "pic_a");

    Seen seen;
    // Both counts are read after the first load has settled and before the change. Read any
    // earlier, they would leave out the work of the first record and the differences checked later
    // would be off.
    seen.SpritesBefore = Engine::LiveCount<Engine::Sprite>::Live();
    seen.LoadsBefore = m_images.Loads("pic_a");
    c.Change(*element, parts, m_images, seen);
    // Settles the last change of the row. A row that needs an earlier change to have arrived first
    // calls Settle itself between the two.
    m_images.Settle();
    c.Shown(parts, m_images, seen);
    // An ASSERT that fails inside Shown leaves that lambda only, so this check still runs. Any
    // logged line fails the case, even when the image looks right.
    EXPECT_EQ(m_images.Log, Strings{});
}

// The local position has three components while a record gives two; the cases expect z to stay 0.
Engine::Vector3 Position(const Parts& parts)
{
    return parts.Object->GetTransform().LocalPosition;
}

// The rows are built once, when the suite is instantiated, so their lambdas capture nothing from a
// test. All that a case needs to carry from its change to its check goes through Seen.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageRender,
    testing::Values(
        RenderCase{"FillOnAFilledImage", Engine::Image::Type::Filled, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) { e.SetFillAmount(0.25f); },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       EXPECT_FLOAT_EQ(p.Control->FillAmount(), 0.25f);
                   }},
        RenderCase{"FillOnASimpleImageChangesNothing", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) { e.SetFillAmount(0.25f); },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       // The amount the image had before the record: 0.25 was sent, but an image
                       // that is not Filled keeps 1.
                       EXPECT_FLOAT_EQ(p.Control->FillAmount(), 1.0f);
                   }},
        RenderCase{"CallbacksReplacedTheLoadReportsToTheNewOne", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen& s)
                   { e.SetImagePath(std::string("pic_b"), [&s](const std::string& p) { s.Completed.push_back(p); }); },
                   [](const Parts& p, ImageScene&, const Seen& s)
                   {
                       EXPECT_EQ(SpriteName(*p.Control), "pic_b");
                       // The whole list is compared, so this shows that the new callback ran, that
                       // it ran once, and that it was given the path of the new picture.
                       EXPECT_EQ(s.Completed, Strings{"pic_b"});
                   }},
        RenderCase{"FillByScale", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) {
                       e.SetFillAmountByScale({0.5f, 1.0f, 1.0f});
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       const Engine::Vector3 expected{0.5f, 1.0f, 1.0f};
                       // The scale lands on the object's transform as given, here half the width
                       // at full height. It is separate from the fill amount, which is why it
                       // works on a Simple image too.
                       EXPECT_EQ(p.Object->GetTransform().LocalScale, expected);
                   }},
        RenderCase{"SizeByScaleOfTheSizeMeasuredAtRegistration", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts& p, ImageScene&, Seen&)
                   {
                       // What the rect became meanwhile does not count: the multiplier is of the measured size.
                       p.Rect->SetSizeDelta({300.0f, 300.0f});
                       e.SetSizeByScale({2.0f, 0.5f});
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       // The rect measured 100 x 100 when the control registered, so {2, 0.5}
                       // gives 200 x 50. Had the multiplier been applied to the current 300 x 300,
                       // the result would be 600 x 150.
                       EXPECT_FLOAT_EQ(p.Rect->GetRect().width, 200.0f);
                       EXPECT_FLOAT_EQ(p.Rect->GetRect().height, 50.0f);
                   }},
        RenderCase{"PositionSet", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) {
                       e.SetPosition({10.0f, 20.0f});
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       EXPECT_EQ(Position(p), (Engine::Vector3{10.0f, 20.0f, 0.0f}));
                   }},
        RenderCase{"TheNoValuePositionLeavesTheImageWhereItIs", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts& p, ImageScene& scene, Seen&)
                   {
                       e.SetPosition({10.0f, 20.0f});
                       // Lets the position 10, 20 reach the image first. Without this the move by
                       // hand below could be overwritten by that record arriving late.
                       scene.Settle();
                       // Moved past the element, to a place no record names. If the last record
                       // applied the earlier position again, the check would find 10, 20 instead
                       // of 7, 8.
                       p.Object->GetTransform().LocalPosition = {7.0f, 8.0f, 0.0f};
                       // This value stands for "no position given", so the control must not move
                       // the image to it as if it were a coordinate.
                       e.SetPosition(Framework::ImageElementData::DefaultPosition);
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       EXPECT_EQ(Position(p), (Engine::Vector3{7.0f, 8.0f, 0.0f}));
                   }},
        RenderCase{"PathUnchangedLoadsNothing", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) { e.SetImagePath(std::string("pic_a"), {}); },
                   [](const Parts& p, ImageScene& scene, const Seen& s)
                   {
                       EXPECT_EQ(SpriteName(*p.Control), "pic_a");
                       // An equal count shows that the record caused no load at all; the single
                       // hold below shows that the first load was not given back either.
                       EXPECT_EQ(scene.Loads("pic_a"), s.LoadsBefore);
                       EXPECT_EQ(scene.Held("pic_a"), 1);
                   }},
        RenderCase{"PathChangedLoadsTheNewAndReleasesTheOld", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) { e.SetImagePath(std::string("pic_b"), {}); },
                   [](const Parts& p, ImageScene& scene, const Seen&)
                   {
                       EXPECT_EQ(SpriteName(*p.Control), "pic_b");
                       // Checked along with the new picture's hold: a swap has to end with one
                       // hold in total, the old one released and the new one kept.
                       EXPECT_EQ(scene.Held("pic_a"), 0);
                       EXPECT_EQ(scene.Held("pic_b"), 1);
                   }},
        RenderCase{"ReleaseOnDisableReloadsTheSamePathOnEveryRecord", Engine::Image::Type::Simple, true,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) { e.SetColor(kTeal); },
                   [](const Parts& p, ImageScene& scene, const Seen& s)
                   {
                       EXPECT_EQ(SpriteName(*p.Control), "pic_a");
                       // The record changed just the colour, yet pic_a is loaded once more,
                       // because the release flag is set. With the flag off, as in
                       // PathUnchangedLoadsNothing, the same path costs no load.
                       EXPECT_EQ(scene.Loads("pic_a"), s.LoadsBefore + 1);
                       // Still one hold after two loads: the reload replaces the earlier hold
                       // instead of adding to it.
                       EXPECT_EQ(scene.Held("pic_a"), 1);
                   }},
        RenderCase{"AtlasPathChanged", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene& scene, Seen&)
                   {
                       e.SetImageFromAtlas("atlas_a/star", "atlas_a");
                       // The star has to be in before the second atlas is asked for, so that there
                       // is a finished load of atlas_a to release.
                       scene.Settle();
                       e.SetImageFromAtlas("atlas_b/moon", "atlas_b");
                   },
                   [](const Parts& p, ImageScene& scene, const Seen&)
                   {
                       EXPECT_EQ(SpriteName(*p.Control), "atlas_b/moon");
                       // Holds are counted under the atlas's key, not under that of the image
                       // inside it.
                       EXPECT_EQ(scene.Held("atlas_a"), 0);
                       EXPECT_EQ(scene.Held("atlas_b"), 1);
                   }},
        RenderCase{"AtlasPathUnchangedAnotherImageOfIt", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene& scene, Seen&)
                   {
                       e.SetImageFromAtlas("atlas_a/star", "atlas_a");
                       scene.Settle();
                       e.SetImageFromAtlas("atlas_a/moon", "atlas_a");
                   },
                   [](const Parts& p, ImageScene& scene, const Seen&)
                   {
                       // The process-wide last atlas path did not change; the older load is still given back.
                       EXPECT_EQ(SpriteName(*p.Control), "atlas_a/moon");
                       // Two images of the same atlas were loaded in turn, and one hold remains. A
                       // missed release would show as 2 here, although the right picture is on
                       // screen.
                       EXPECT_EQ(scene.Held("atlas_a"), 1);
                   }},
        RenderCase{"TheZeroColourLeavesTheColour", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene& scene, Seen&)
                   {
                       e.SetColor(kTeal);
                       // The teal must be on the image before it is cleared; otherwise the check
                       // could not tell a colour that was kept from one that never arrived.
                       scene.Settle();
                       e.ClearColor();
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       EXPECT_EQ(p.Control->Color(), kTeal);
                   }},
        RenderCase{"TextureHandedOverAndReplaced", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene& scene, Seen& s)
                   {
                       s.Texture = std::make_shared<Engine::Texture2D>(40, 20);
                       s.SecondTexture = std::make_shared<Engine::Texture2D>(8, 8);
                       e.SetImageFromTexture(s.Texture);
                       // Lets the control make a sprite for the first texture, so that the second
                       // one has something to replace.
                       scene.Settle();
                       e.SetImageFromTexture(s.SecondTexture);
                   },
                   [](const Parts& p, ImageScene&, const Seen& s)
                   {
                       // Stops before the pointer is followed. It leaves just this lambda, not the
                       // whole test.
                       ASSERT_NE(p.Control->GetSprite(), nullptr);
                       EXPECT_EQ(p.Control->GetSprite()->Texture(), s.SecondTexture.get());
                       // The sprite on show is the one the control made for itself and so has to
                       // release itself, unlike a picture that came from a load.
                       EXPECT_EQ(p.Control->GetSprite(), p.Control->OwnSprite());
                       // The first sprite went with its replacement; the textures are still their giver's.
                       EXPECT_EQ(Engine::LiveCount<Engine::Sprite>::Live(), s.SpritesBefore + 1);
                       // Neither the element nor the control shares the first texture any more;
                       // the one pointer left is the case's own.
                       EXPECT_EQ(s.Texture.use_count(), 1);
                   }},
        RenderCase{"ATextureSpriteReplacedByAPathIsReleased", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene& scene, Seen& s)
                   {
                       s.Texture = std::make_shared<Engine::Texture2D>(40, 20);
                       e.SetImageFromTexture(s.Texture);
                       scene.Settle();
                       e.SetImagePath(std::string("pic_b"), {});
                   },
                   [](const Parts& p, ImageScene&, const Seen& s)
                   {
                       EXPECT_EQ(SpriteName(*p.Control), "pic_b");
                       EXPECT_EQ(p.Control->OwnSprite(), nullptr);
                       // Back to the starting count. While a texture's sprite is shown the count
                       // stands one higher, as in the case above, so an own sprite left behind by
                       // the switch to a path would show here.
                       EXPECT_EQ(Engine::LiveCount<Engine::Sprite>::Live(), s.SpritesBefore);
                   }},
        RenderCase{"GrayscaleOnAddsTheEffect", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) { e.EnableGrayscale(true); },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       const auto* effect = p.Object->GetComponent<Engine::UIEffect>();
                       // Grayscale is shown through an effect component on the image's object, so
                       // it has to exist before its mode can be read.
                       ASSERT_NE(effect, nullptr);
                       EXPECT_EQ(effect->EffectMode(), Engine::EffectMode::Grayscale);
                   }},
        RenderCase{"GrayscaleOnThenOff", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene& scene, Seen&)
                   {
                       e.EnableGrayscale(true);
                       scene.Settle();
                       e.EnableGrayscale(false);
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       const auto* effect = p.Object->GetComponent<Engine::UIEffect>();
                       // Turning grayscale off keeps the component and sets its mode to None; it
                       // is not removed.
                       ASSERT_NE(effect, nullptr);
                       EXPECT_EQ(effect->EffectMode(), Engine::EffectMode::None);
                   }},
        RenderCase{"ShadowOnThenOff", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts& p, ImageScene& scene, Seen&)
                   {
                       e.EnableShadow(true);
                       // The shadow component appears once the record is shown, so it can be
                       // looked up only after this settle.
                       scene.Settle();
                       // On failure this leaves the change early: the shadow is never switched
                       // off, and the checks of the row still run after it.
                       ASSERT_NE(p.Object->GetComponent<Engine::UIShadow>(), nullptr);
                       EXPECT_TRUE(p.Object->GetComponent<Engine::UIShadow>()->Enabled());
                       e.EnableShadow(false);
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       ASSERT_NE(p.Object->GetComponent<Engine::UIShadow>(), nullptr);
                       // The shadow is switched off through its enabled flag and stays on the
                       // object, where grayscale is switched off through its mode.
                       EXPECT_FALSE(p.Object->GetComponent<Engine::UIShadow>()->Enabled());
                   }},
        RenderCase{"EnabledOverrideHoldsOverRecords", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts& p, ImageScene&, Seen&)
                   {
                       p.Control->OverrideSetEnabled(true, false, false, "");
                       // A new record after the override. The colour must come through while the
                       // enabled state stays as overridden, which shows that the override holds
                       // back that one flag and not the record.
                       e.SetColor(kRed);
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       EXPECT_FALSE(p.Control->Enabled());
                       // The control is disabled while its object stays active: the two flags are
                       // kept apart.
                       EXPECT_TRUE(p.Object->ActiveSelf());
                       EXPECT_EQ(p.Control->Color(), kRed);
                   }},
        RenderCase{"ActiveOverrideHoldsOverTheRecordsFlag", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts& p, ImageScene&, Seen&)
                   {
                       p.Control->OverrideSetActive(true, false);
                       // The record asks for the opposite of the override, and it comes later. The
                       // object still ends inactive, so the order of the two does not decide.
                       e.SetActive(true);
                       e.SetColor(kRed);
                   },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       EXPECT_FALSE(p.Object->ActiveSelf());
                   }},
        RenderCase{"InactiveRecord", Engine::Image::Type::Simple, false,
                   [](ImageElement& e, Parts&, ImageScene&, Seen&) { e.SetActive(false); },
                   [](const Parts& p, ImageScene&, const Seen&)
                   {
                       // With no override in place the record's own flag decides.
                       EXPECT_FALSE(p.Object->ActiveSelf());
                   }}),
    [](const testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.Name); });

// Values the layout cannot take are refused with one error of the image's group, before anything moves.
struct RefusedCase
{
    const char* Name = "";
    // The rect the image has when it registers, which is the size that later multipliers apply to.
    // A side of 0 here makes the size records of that case unusable.
    Engine::Vector2 RectAtRegistration{100.0f, 100.0f};
    std::function<void(ImageElement&)> Change{};
    // Part of the expected message, looked for anywhere in the logged line, so the text around it
    // may change freely.
    const char* Error = "";
};

void PrintTo(const RefusedCase& c, std::ostream* out)
{
    *out << c.Name;
}

// A separate fixture, since a parameterized one is tied to a single parameter type.
class ImageRefused : public testing::TestWithParam<RefusedCase>
{
protected:
    ImageScene m_images;
};

// First gives the image a good state, then sends one bad record and checks that the state is
// untouched, and last sends a good record to show that the control still listens.
TEST_P(ImageRefused, OneErrorAndTheLayoutKeepsItsSize)
{
    const RefusedCase& c = GetParam();
    auto element = m_images.Element("img_badge");
    // Filled, because a Simple image ignores fill amounts, and this test uses them to see whether
    // records still arrive.
    Parts parts = m_images.Image("Sample_Controller.img_badge", Engine::Image::Type::Filled, c.RectAtRegistration);
    ASSERT_TRUE(parts.Control->Register(false));
    element->SetFillAmount(0.75f);
    m_images.Settle();
    // 0.75 differs from the full amount of 1, so a refused record that reset the fill would be
    // noticed below.
    ASSERT_FLOAT_EQ(parts.Control->FillAmount(), 0.75f);
    // Taken by value before the bad record, so the later comparison is with the old size and not
    // with the rect compared to itself.
    const Engine::Rect before = parts.Rect->GetRect();
    const Engine::Vector3 scale = parts.Object->GetTransform().LocalScale;
    // Leaves the log empty, so that the count below covers the bad record alone.
    m_images.Log.clear();

    c.Change(*element);
    m_images.Settle();
    // Exactly one line: the refusal is neither silent nor repeated while the scene settles. It has
    // to be an ASSERT, as front() on an empty log is undefined.
    ASSERT_EQ(m_images.Log.size(), 1u) << testing::PrintToString(m_images.Log);
    EXPECT_NE(m_images.Log.front().find(c.Error), std::string::npos) << m_images.Log.front();
    EXPECT_EQ(parts.Rect->GetRect().width, before.width);
    EXPECT_EQ(parts.Rect->GetRect().height, before.height);
    EXPECT_EQ(parts.Object->GetTransform().LocalScale, scale);
    EXPECT_FLOAT_EQ(parts.Control->FillAmount(), 0.75f);
    // The control stays bound: a later sound record is shown.
    element->SetSizeByScale({1.0f, 1.0f});
    // A third value, different from the 0.75 kept through the refusal, so finding it can only mean
    // that this record was shown.
    element->SetFillAmount(0.5f);
    m_images.Settle();
    EXPECT_FLOAT_EQ(parts.Control->FillAmount(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, ImageRefused,
                         testing::Values(RefusedCase{"NoWidthMeasuredAtRegistration",
                                                     {0.0f, 100.0f},
                                                     [](ImageElement& e) {
                                                         // The width measured is 0, and twice 0 is still 0.
                                                         // The height alone could have become 200, but the
                                                         // record is refused whole and neither side changes.
                                                         e.SetSizeByScale({2.0f, 2.0f});
                                                     },
                                                     "Could not size image"},
                                         RefusedCase{"NoHeightMeasuredAtRegistration",
                                                     {100.0f, 0.0f},
                                                     [](ImageElement& e) {
                                                         // The same with the sides swapped, so a check of the
                                                         // width alone would not pass both cases.
                                                         e.SetSizeByScale({2.0f, 2.0f});
                                                     },
                                                     "Could not size image"},
                                         RefusedCase{"NaNSizeMultiplier",
                                                     {100.0f, 100.0f},
                                                     [](ImageElement& e) {
                                                         // Only the width's multiplier is bad. NaN makes
                                                         // every ordered comparison false, so a plain test
                                                         // such as "less than zero" would let it through to
                                                         // the rect.
                                                         e.SetSizeByScale({std::nanf(""), 1.0f});
                                                     },
                                                     "Could not size image"},
                                         RefusedCase{"NaNFillValue",
                                                     {100.0f, 100.0f},
                                                     [](ImageElement& e) { e.SetFillAmount(std::nanf("")); },
                                                     "is not a number"},
                                         RefusedCase{"NaNFillScale",
                                                     {100.0f, 100.0f},
                                                     [](ImageElement& e) {
                                                         // One bad component among three: the other two are
                                                         // valid, yet the transform's scale must stay exactly
                                                         // as it was.
                                                         e.SetFillAmountByScale({1.0f, std::nanf(""), 1.0f});
                                                     },
                                                     "is not finite"}),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Ruvadi::UI::Controls
