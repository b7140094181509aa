// The colour swatches: one to three colours in the matching group, absent (zero) colours skipped, a material that
// keeps what was shown, and the ids and kinds that hide the swatch or leave it as it was.

#include "ui/screens/ColorSwatchSubcontroller.h"

#include "core/Singleton.h"
#include "core/tests/LogCapture.h"
#include "protocol/gmt/GameMasterTemplate.msg.h"
#include "state/rules/GmtStore.h"
#include "ui/framework/elements/ImageElement.h"
#include "ui/framework/elements/RectElement.h"
#include "ui/screens/tests/ScreensTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

using Protos::Gmt::AvColorProto_BasicColor;
using Protos::Gmt::RuvadiGMTProto;

// Drives one colour swatch through colour templates of different kinds and checks which group of
// one, two or three images is showing and in what colours. The helpers build the templates, the
// fixture loads them into a store behind the template singleton, and Set then looks one up by its
// short id. Several tests call Set twice, because what matters is whether the second call
// replaces, hides or keeps what the first one showed.
constexpr std::int32_t kRed = 0xFF0000;
constexpr std::int32_t kGreen = 0x00FF00;
constexpr std::int32_t kBlue = 0x0000FF;

// Zero in a colour slot stands for no colour, so a one-colour template passes zero for the other
// two, and black cannot be expressed as a colour here.
RuvadiGMTProto Basic(std::string id, std::int32_t rgb, std::int32_t rgb2, std::int32_t rgb3)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    AvColorProto_BasicColor basic;
    basic.Rgb = rgb;
    basic.Rgb2 = rgb2;
    basic.Rgb3 = rgb3;
    envelope.MutableAvatarCollectable().MutableColor().SetBasicColor(basic);
    return envelope;
}

RuvadiGMTProto Material(std::string id)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    // The mutable accessor is called only for its effect: it makes material the colour's kind and
    // leaves its contents at their defaults.
    envelope.MutableAvatarCollectable().MutableColor().MutableMaterial();
    return envelope;
}

RuvadiGMTProto NoColorKind(std::string id)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    // Sets a field of the colour without choosing a basic colour or a material, which gives a
    // colour entry whose kind is not set.
    envelope.MutableAvatarCollectable().MutableColor().RefAvcoForCollectable = "AVCO_hat";
    return envelope;
}

// An avatar collectable that is a part and not a colour. It is stored under the same id prefix as
// the colours, so the lookup finds it and only its content tells it apart.
RuvadiGMTProto Part(std::string id)
{
    RuvadiGMTProto envelope;
    envelope.TemplateId = std::move(id);
    envelope.MutableAvatarCollectable().MutablePart();
    return envelope;
}

class ColorSwatchTest : public testing::Test
{
protected:
    ColorSwatchTest()
    {
        // The ids carry the AVCO_ prefix while the tests pass just the rest, so Set("gap") reaches
        // AVCO_gap. The swatch member already exists when this body runs, so the templates have to
        // be read at Set and not at construction.
        Templates->SetTemplates({Basic("AVCO_one", kRed, 0, 0), Basic("AVCO_two", kRed, kGreen, 0),
                                 Basic("AVCO_three", kRed, kGreen, kBlue), Basic("AVCO_gap", 0, kGreen, 0),
                                 Basic("AVCO_black", 0, 0, 0), Material("AVCO_gold"), NoColorKind("AVCO_odd"),
                                 Part("AVCO_hat")});
    }
    [[nodiscard]] std::vector<bool> Groups() const
    {
        // Groups are numbered from 1 by how many colours they hold, whereas the images inside a
        // group, as in TwoOf and ThreeOf, are numbered from 0.
        return {Swatch.Group(1).Visible(), Swatch.Group(2).Visible(), Swatch.Group(3).Visible()};
    }
    static void ExpectColor(const Framework::ImageElement& image, std::int32_t rgb)
    {
        // Channels are floats made by dividing bytes by 255, so the comparison allows a small
        // difference.
        EXPECT_TRUE(Engine::Color::Approximately(image.Data()._color, ColorSwatchSubcontroller::FromRgb(rgb)))
            << image.Id();
    }

    Testing::ScreenStage Stage;
    std::shared_ptr<State::Rules::GmtStore> Templates = std::make_shared<State::Rules::GmtStore>();
    Core::Singleton<State::IGmtManager>::Restore TemplatesSwap = Core::Singleton<State::IGmtManager>::Temp(Templates);
    ColorSwatchSubcontroller Swatch{"sub_swatch", "Profile_Controller"};
};

TEST_F(ColorSwatchTest, ElementsAreNamedUnderTheParentAndStartHidden)
{
    EXPECT_EQ(Swatch.Swatch().Id(), "sub_swatch.color_swatch_rect");
    EXPECT_EQ(Swatch.ThreeOf(2).Id(), "sub_swatch.color_swatch_3_3");
    EXPECT_FALSE(Swatch.Swatch().Visible());
    // The groups report visible while the swatch around them is hidden, so Visible here speaks of
    // the element's own state and not of its parent's.
    EXPECT_EQ(Groups(), (std::vector<bool>{true, true, true}));
}

TEST_F(ColorSwatchTest, ColourIntsAreOpaqueRgbAndTheTopByteIsIgnored)
{
    // The top byte 0x7F is dropped and alpha becomes 1. The rest splits into 0x33, 0x66 and 0x99,
    // which are 51, 102 and 153, or 0.2, 0.4 and 0.6 of 255.
    const Engine::Color c = ColorSwatchSubcontroller::FromRgb(static_cast<std::int32_t>(0x7F336699));
    EXPECT_TRUE(Engine::Color::Approximately(c, Engine::Color(0x33 / 255.0F, 0x66 / 255.0F, 0x99 / 255.0F, 1.0F)));
}

TEST_F(ColorSwatchTest, OneTwoAndThreeColoursFillTheMatchingGroupInOrder)
{
    Swatch.Set("one");
    EXPECT_TRUE(Swatch.Swatch().Visible());
    EXPECT_EQ(Groups(), (std::vector<bool>{true, false, false}));
    ExpectColor(Swatch.One(), kRed);

    // The same swatch is reused, so this also proves that the group shown before is switched off.
    Swatch.Set("two");
    EXPECT_EQ(Groups(), (std::vector<bool>{false, true, false}));
    ExpectColor(Swatch.TwoOf(0), kRed);
    ExpectColor(Swatch.TwoOf(1), kGreen);

    Swatch.Set("three");
    EXPECT_EQ(Groups(), (std::vector<bool>{false, false, true}));
    ExpectColor(Swatch.ThreeOf(0), kRed);
    ExpectColor(Swatch.ThreeOf(1), kGreen);
    ExpectColor(Swatch.ThreeOf(2), kBlue);
}

TEST_F(ColorSwatchTest, AZeroColourIsSkippedSoTheNextOneShowsAlone)
{
    Swatch.Set("gap");
    EXPECT_EQ(Groups(), (std::vector<bool>{true, false, false}));
    // The stored colours are 0, green, 0. Dropping the zeros leaves one colour, so green moves up
    // into the single-colour group instead of staying second of two.
    ExpectColor(Swatch.One(), kGreen);
}

TEST_F(ColorSwatchTest, NoColourAtAllHidesTheSwatchAndEveryGroup)
{
    // Shows a colour first, so that the hidden state below is the result of the second call.
    Swatch.Set("one");
    Swatch.Set("black");
    EXPECT_FALSE(Swatch.Swatch().Visible());
    EXPECT_EQ(Groups(), (std::vector<bool>{false, false, false}));
}

TEST_F(ColorSwatchTest, AMaterialShowsTheSwatchAndKeepsTheGroups)
{
    Swatch.Set("two");
    // Hides the swatch by hand after the two-colour group was filled, so the material has
    // something to switch back on while the group stays untouched.
    Swatch.Swatch().SetActive(false, false);
    Swatch.Set("gold");
    EXPECT_TRUE(Swatch.Swatch().Visible());
    EXPECT_EQ(Groups(), (std::vector<bool>{false, true, false}));
    ExpectColor(Swatch.TwoOf(1), kGreen);
}

TEST_F(ColorSwatchTest, AColourOfAnUnknownKindLeavesEverythingAsItWasWithOneError)
{
    Swatch.Set("three");
    // Starts after the first Set, so the count covers the odd id alone.
    const Core::Testing::LogCapture log;
    Swatch.Set("odd");
    EXPECT_TRUE(Swatch.Swatch().Visible());
    EXPECT_EQ(Groups(), (std::vector<bool>{false, false, true}));
    ExpectColor(Swatch.ThreeOf(2), kBlue);
    EXPECT_EQ(log.Containing("odd").size(), 1U);
}

TEST_F(ColorSwatchTest, AnEmptyUnknownOrNonColourIdHidesTheSwatch)
{
    for (const char* id : {"", "missing", "hat"})
    {
        // Shown again on each pass; otherwise the second and third ids would find the swatch
        // already hidden and prove nothing.
        Swatch.Set("one");
        Swatch.Set(id);
        EXPECT_FALSE(Swatch.Swatch().Visible()) << id;
    }
}

} // namespace
} // namespace Ruvadi::UI::Screens
