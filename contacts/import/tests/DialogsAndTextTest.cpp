/*
 * Checks the dialogs, onboarding content and text fitting of the contact import screens. Dialog
 * tests instantiate a screen template, initialise it through the locator and advance frames with
 * Step, because opening and closing take several frames. Content tests look up manual permission
 * instructions and feed broken JSON to the parsers, expecting the reason for the refusal. Text
 * tests compare the Thai mark adjuster with fixed code unit sequences and measure ellipsis cuts
 * against the engine's own line layout.
 */
#include "contacts/common/Utf16.h"
#include "contacts/import/AbiOnboardingContent.h"
#include "contacts/import/AbiScreenTemplates.h"
#include "contacts/import/AbiTextEllipsis.h"
#include "contacts/import/AbiThaiFontAdjuster.h"
#include "contacts/import/ConfirmModalController.h"
#include "contacts/import/ErrorControllerManager.h"
#include "contacts/import/ErrorToastController.h"
#include "contacts/import/MessageModalController.h"
#include "contacts/import/MultiBackgroundToggle.h"
#include "contacts/import/tests/OnboardingTestKit.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "login/gui/LocalizedText.h"

#include <gtest/gtest.h>

#include <string>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

using Internal::AbiTextEllipsis;
using Internal::AbiThaiFontAdjuster;
using Internal::ConfirmModalController;
using Internal::ErrorControllerManager;
using Internal::ManualPermissionInfoList;
using Internal::PermissionType;

// Adds the error manager to the modal layer. It gets its toast template before Initialize, and the
// tests reach the current toast through Instance, which is null when none is shown.
class Dialogs : public OnboardingScene
{
protected:
    void SetUp() override
    {
        OnboardingScene::SetUp();
        Errors = &Modals->AddComponent<ErrorControllerManager>();
        Errors->SetToastTemplate(Internal::AbiScreenTemplates::ErrorToast());
        Errors->Initialize(&Locator);
    }
    ErrorControllerManager* Errors = nullptr;
};

// A message that arrives while a toast is up is dropped, not queued: the first text stays, and
// after the close there is no toast until Show is called again.
TEST_F(Dialogs, OneToastAtATimeAndTheNextAfterItHasClosed)
{
    Errors->Show("abi_generic_error", false);
    auto* first = Errors->Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text(), "Something went wrong. Please try again later.");
    Errors->Show("generic_contact_invite_error_message", false);
    EXPECT_EQ(Errors->Instance(), first);
    EXPECT_EQ(first->Text(), "Something went wrong. Please try again later.");
    Errors->LazyClose();
    // Closing is not immediate; these frames let the toast finish and free the place for the next
    // one.
    Step(5);
    EXPECT_EQ(Errors->Instance(), nullptr);
    Errors->Show("generic_contact_invite_error_message", false);
    ASSERT_NE(Errors->Instance(), nullptr);
    EXPECT_EQ(Errors->Instance()->Text(), "The invite could not be sent. Please try again later.");
}

// Brackets the dismissal in frames: five frames before the time is up the toast must still be
// there, and 15 frames after it must be gone. The margins absorb the rounding of seconds to whole
// frames and the closing itself.
TEST_F(Dialogs, AnAutoDismissedToastClosesAfterItsSeconds)
{
    Errors->Show("abi_generic_error", true);
    ASSERT_NE(Errors->Instance(), nullptr);
    // Read while the toast exists, since it is gone by the time the number is needed again below.
    const float seconds = Errors->Instance()->SecondsBeforeDismiss();
    Step(static_cast<int>(seconds / kFrameSeconds) - 5);
    EXPECT_NE(Errors->Instance(), nullptr);
    Step(20);
    EXPECT_EQ(Errors->Instance(), nullptr);
    // A toast without auto-dismiss stays.
    Errors->Show("abi_generic_error", false);
    Step(static_cast<int>(seconds / kFrameSeconds) * 3);
    EXPECT_NE(Errors->Instance(), nullptr);
}

// Empty title and description keys switch off the whole objects, and the padding goes with the
// description so that no gap is left.
TEST_F(Dialogs, ConfirmWithoutTitleAndDescriptionHidesThemAndItsSpacer)
{
    auto& object = Internal::AbiScreenTemplates::ConfirmModal()->Instantiate(*Runtime, &Modals->GetTransform());
    auto* modal = object.GetComponent<ConfirmModalController>();
    ASSERT_NE(modal, nullptr);
    int confirmed = 0;
    int closed = 0;
    modal->Initialize(
        Locator, "abi_generic_cancel", "abi_generic_ok", [&] { ++confirmed; }, [&] { ++closed; }, std::nullopt, "", {},
        "", {});
    modal->Open();
    Step(3);
    const auto& fields = modal->GetFields();
    EXPECT_FALSE(fields.TitleText.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(fields.DescriptionText.Get()->Owner().ActiveSelf());
    EXPECT_FALSE(fields.DescriptionPadding->ActiveSelf());
    EXPECT_EQ(fields.ConfirmText.Get()->GetText()->GetText(), "OK");
    // Confirm runs its callback but leaves the dialog open, so the owner decides when it goes.
    // Cancel is what leads to the closed callback.
    modal->Confirm();
    Step(3);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(modal->CurrentState(), GuiFrameworkCommon::TransitionState::OpenComplete);
    modal->Cancel();
    Step(5);
    EXPECT_EQ(closed, 1);
}

// The modal is never opened here: Initialize alone has to set the texts and the tint. The argument
// list fills the placeholder in the title, which gives "Find your friends in Valorgrid".
TEST_F(Dialogs, ConfirmWithKeysShowsTheFormattedTextsAndTintsItsButton)
{
    auto& object = Internal::AbiScreenTemplates::ConfirmModal()->Instantiate(*Runtime, &Modals->GetTransform());
    auto* modal = object.GetComponent<ConfirmModalController>();
    ASSERT_NE(modal, nullptr);
    const Ruvadi::Engine::Color red{1, 0, 0, 1};
    modal->Initialize(Locator, "abi_generic_cancel", "abi_generic_ok", {}, {}, red, "abi_onboarding_intro_title",
                      {"Valorgrid"}, "abi_generic_error", {});
    const auto& fields = modal->GetFields();
    EXPECT_TRUE(fields.TitleText.Get()->Owner().ActiveSelf());
    EXPECT_EQ(fields.TitleText.Get()->GetText()->GetText(), "Find your friends in Valorgrid");
    EXPECT_TRUE(fields.DescriptionPadding->ActiveSelf());
    EXPECT_EQ(fields.ConfirmButtonImage.Get()->Color(), red);
}

// The click is passed on and the dialog stays fully open, so the code that showed it must also
// close it. The empty text key leaves the message object inactive.
TEST_F(Dialogs, TheMessageDialogCallsBackWithoutClosingItself)
{
    auto& object = Internal::AbiScreenTemplates::MessageModal()->Instantiate(*Runtime, &Modals->GetTransform());
    auto* modal = object.GetComponent<Internal::MessageModalController>();
    ASSERT_NE(modal, nullptr);
    int clicked = 0;
    modal->Initialize(Locator, "abi_generic_ok", "abi_generic_error", {}, "", {}, {}, [&] { ++clicked; });
    modal->Open();
    Step(3);
    modal->ClickClose();
    EXPECT_EQ(clicked, 1);
    EXPECT_EQ(modal->CurrentState(), GuiFrameworkCommon::TransitionState::OpenComplete);
    EXPECT_FALSE(modal->GetFields().MessageText.Get()->Owner().ActiveSelf());
}

ManualPermissionInfoList ListOf(std::vector<Internal::AndroidManualPermissionInfo> android)
{
    ManualPermissionInfoList list;
    list.AndroidInfoList = std::move(android);
    return list;
}

// Builds an entry for READ_CONTACTS, the one permission these lists cover. The keys are taken by
// value, so they can be moved into the instructions without touching the caller's list.
Internal::AndroidManualPermissionInfo Entry(bool isDefault, int min, int max, std::vector<std::string> keys)
{
    Internal::AndroidManualPermissionInfo entry;
    entry.PermissionType = PermissionType::READ_CONTACTS;
    entry.IsDefault = isDefault;
    entry.minOsVersion = min;
    entry.maxOsVersion = max;
    for (auto& key : keys)
        entry.Instructions.push_back({.InstructionSprite = "", .InstructionTextKey = std::move(key)});
    return entry;
}

// Version 22 lies only in 20 to 30 and gives "first"; 28 lies in both 20 to 30 and 25 to 35, and
// the later entry wins. Version 45 matches an entry without instructions and 99 matches none, so
// both get the default. The default belongs to its permission: UNSET finds nothing even though the
// list has one.
TEST(ManualInstructions, TheLaterOfTwoMatchesWinsAndAnEmptyMatchFallsBackToTheDefault)
{
    const auto list = ListOf({Entry(true, 0, 0, {"default"}), Entry(false, 20, 30, {"first"}),
                              Entry(false, 25, 35, {"second"}), Entry(false, 40, 50, {})});
    const auto key = [&](int version)
    {
        const auto* found = list.GetAndroidInstructions(PermissionType::READ_CONTACTS, version);
        // front() needs at least one instruction. The lookup passes over the empty match for
        // version 45, which keeps this valid.
        return found != nullptr ? found->front().InstructionTextKey : std::string("none");
    };
    EXPECT_EQ(key(22), "first");
    EXPECT_EQ(key(28), "second");
    EXPECT_EQ(key(45), "default");
    EXPECT_EQ(key(99), "default");
    EXPECT_EQ(list.GetAndroidInstructions(PermissionType::UNSET, 22), nullptr);
    EXPECT_EQ(ListOf({Entry(false, 1, 2, {"x"})}).GetAndroidInstructions(PermissionType::READ_CONTACTS, 5), nullptr);
}

// iOS versions are compared as text against a list, not as a range, and no default entry is given
// here. An empty version or one that is not listed therefore yields null.
TEST(ManualInstructions, IosVersionsMatchByTheirText)
{
    ManualPermissionInfoList list;
    Internal::IosManualPermissionInfo entry;
    entry.PermissionType = PermissionType::READ_CONTACTS;
    entry.OsVersions = {"16", "17"};
    entry.Instructions.push_back({.InstructionSprite = "", .InstructionTextKey = "ios"});
    list.IosInfoList.push_back(entry);
    EXPECT_NE(list.GetIosInstructions(PermissionType::READ_CONTACTS, "17"), nullptr);
    EXPECT_EQ(list.GetIosInstructions(PermissionType::READ_CONTACTS, ""), nullptr);
    EXPECT_EQ(list.GetIosInstructions(PermissionType::READ_CONTACTS, "15"), nullptr);
}

// Name does two jobs: it becomes the test's name, so it must be unique and made of letters and
// digits, and its beginning selects the parser. Error is a part of the expected message, not the
// whole of it.
struct BadDocument
{
    const char* Name;
    const char* Text;
    const char* Error;
};

class BadContent : public testing::TestWithParam<BadDocument>
{
};

TEST_P(BadContent, IsRefusedWithTheReason)
{
    std::string error;
    // Names that start with "Sequence" go to the sequence parser and all others to the permission
    // list parser. A new case with the wrong prefix would test the wrong parser.
    const bool sequence = std::string_view(GetParam().Name).starts_with("Sequence");
    const bool read =
        sequence ? Internal::AbiOnboardingContent::ParseSequence(GetParam().Text, "doc.json", &error) != nullptr
                 : Internal::AbiOnboardingContent::ParseManualPermissionInfoList(GetParam().Text, "doc.json", &error) !=
                       nullptr;
    EXPECT_FALSE(read);
    EXPECT_NE(error.find(GetParam().Error), std::string::npos) << error;
}

// Most of these documents are well-formed JSON and fail on their content, for example a minimum of
// 30 above a maximum of 20, or a version of 2.5. Unknown names are refused rather than skipped, so
// a misspelt member is reported instead of being ignored.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadContent,
    testing::Values(
        BadDocument{"SequenceNotJson", "{", "not JSON"},
        BadDocument{"SequenceUnknownStep", R"({"OnboardingSequenceSteps": ["PhoneNumberStep"]})", "unknown step"},
        BadDocument{"SequenceStepNotText", R"({"OnboardingSequenceSteps": [3]})", "not a text"},
        BadDocument{"SequenceUnknownMember", R"({"Steps": []})", "unknown member"},
        BadDocument{"ListUnknownPermission", R"({"PermissionInfoList": [{"PermissionType": "CAMERA"}]})", "unknown"},
        BadDocument{
            "ListRangeReversed",
            R"({"AndroidInfoList": [{"PermissionType": "READ_CONTACTS", "minOsVersion": 30, "maxOsVersion": 20}]})",
            "minOsVersion above maxOsVersion"},
        BadDocument{"ListVersionNotWhole",
                    R"({"AndroidInfoList": [{"PermissionType": "READ_CONTACTS", "minOsVersion": 2.5}]})",
                    "not a whole number"},
        BadDocument{"ListInstructionWithoutKey",
                    R"({"AndroidInfoList": [{"PermissionType": "READ_CONTACTS", "Instructions": [{}]}]})",
                    "no InstructionTextKey"},
        BadDocument{"ListTooDeep", "[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]", "nested too deeply"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Both texts are UTF-16, so one array element is one Thai character and the cases can be compared
// unit by unit.
struct ThaiCase
{
    const char* Name;
    std::u16string Input;
    std::u16string Expected;
};

class ThaiAdjuster : public testing::TestWithParam<ThaiCase>
{
};

TEST_P(ThaiAdjuster, ShiftsMarksAwayFromTheirConsonants)
{
    EXPECT_EQ(AbiThaiFontAdjuster::Adjust(std::u16string_view(GetParam().Input)), GetParam().Expected);
}

// The results from U+F700 up lie in Unicode's private use area, so they show properly only in a
// font that has these glyphs. The same tone mark maps differently by its neighbours: U+0E48
// becomes U+F705 on an ascender, U+F70A on a plain consonant and U+F713 after an upper vowel on an
// ascender. The text can also grow: before sara am on an ascender, three units become four,
// because U+0E33 is split and its upper part is placed before the tone.
INSTANTIATE_TEST_SUITE_P(
    Texts, ThaiAdjuster,
    testing::Values(ThaiCase{"ToneOnAscender", u"\u0E1B\u0E48", u"\u0E1B\uF705"},
                    ThaiCase{"ToneOnPlainConsonant", u"\u0E01\u0E48", u"\u0E01\uF70A"},
                    ThaiCase{"ToneOnAscenderBeforeSaraAm", u"\u0E1B\u0E48\u0E33", u"\u0E1B\uF711\uF713\u0E32"},
                    ThaiCase{"ToneOnAscenderBeforeNikhahit", u"\u0E1B\u0E48\u0E4D", u"\u0E1B\uF711\uF713"},
                    ThaiCase{"ToneOnPlainBeforeSaraAmStays", u"\u0E01\u0E48\u0E33", u"\u0E01\u0E48\u0E33"},
                    ThaiCase{"LowerVowelOnDescender", u"\u0E0E\u0E38", u"\u0E0E\uF718"},
                    ThaiCase{"ThoThanLosesItsStroke", u"\u0E10\u0E38", u"\uF700\u0E38"},
                    ThaiCase{"YoYingLosesItsStroke", u"\u0E0D\u0E39", u"\uF70F\u0E39"},
                    ThaiCase{"UpperVowelOnAscender", u"\u0E1B\u0E34", u"\u0E1B\uF701"},
                    ThaiCase{"ToneAfterUpperOnAscender", u"\u0E1B\u0E34\u0E48", u"\u0E1B\uF701\uF713"},
                    ThaiCase{"ToneAfterLowerVowel", u"\u0E01\u0E38\u0E48", u"\u0E01\u0E38\uF70A"},
                    ThaiCase{"ToneFirstStays", u"\u0E48\u0E01", u"\u0E48\u0E01"},
                    ThaiCase{"LatinUnchanged", u"Hello", u"Hello"}),
    [](const auto& info) { return std::string(info.param.Name); });

// One Thai character anywhere makes the text count as Thai. The last check goes through the UTF-8
// overload, which must leave other text as it is.
TEST(ThaiAdjuster, TellsThaiTextFromOther)
{
    EXPECT_TRUE(AbiThaiFontAdjuster::IsThaiString("abc \xE0\xB8\x81"));
    EXPECT_FALSE(AbiThaiFontAdjuster::IsThaiString("abc"));
    EXPECT_EQ(AbiThaiFontAdjuster::Adjust(std::string_view("plain")), "plain");
}

// Labels get a fixed width, and the tests then compare the fitted text with what the engine's
// layout says about it.
class Ellipsis : public OnboardingScene
{
protected:
    // Builds a label `width` units wide and attaches a fitter that works only when told to, so
    // that a test can measure the full text before calling UpdateText.
    AbiTextEllipsis& Label(const std::string& text, float width, int maxLines)
    {
        auto& rect = MakeRect("Label", Root);
        (void)rect.SetAnchors({0, 0}, {0, 0});
        (void)rect.SetSizeDelta({width, 400});
        auto& label = rect.Owner().AddComponent<Ruvadi::Engine::Text>();
        (void)label.SetFontSize(40);
        label.SetText(text);
        auto& fit = rect.Owner().AddComponent<AbiTextEllipsis>();
        // Switched off before the label is attached; otherwise a fit could run before SetMaxLines
        // has been called.
        fit.SetAutomaticallyAdjust(false);
        fit.SetLabel(&label);
        fit.SetMaxLines(maxLines);
        Text = &label;
        return fit;
    }
    // Points to the label of the latest Label call and is null before the first. A test that
    // builds several labels has to finish with one before making the next.
    Ruvadi::Engine::Text* Text = nullptr;
};

TEST_F(Ellipsis, LeavesAFittingTextAlone)
{
    auto& fit = Label("Ada", 1000, 1);
    fit.UpdateText();
    EXPECT_EQ(Text->GetText(), "Ada");
}

// What comes before the suffix must be an exact beginning of the name. Fitting again must change
// nothing, or a label that is refreshed often would grow shorter each time.
TEST_F(Ellipsis, CutsALongLeftToRightNameToItsFirstLineWithTheSuffix)
{
    auto& fit = Label("Bartholomew Fitzgerald-Worthington the Third", 300, 1);
    fit.UpdateText();
    const std::string cut = Text->GetText();
    ASSERT_TRUE(cut.ends_with("...")) << cut;
    EXPECT_TRUE(std::string("Bartholomew Fitzgerald-Worthington the Third").starts_with(cut.substr(0, cut.size() - 3)));
    EXPECT_LT(cut.size(), 30U);
    // The cut text is one line now; a second fit changes nothing.
    EXPECT_EQ(Text->LayOutLines(cut).LineStarts.size(), 1U);
    fit.UpdateText();
    EXPECT_EQ(Text->GetText(), cut);
}

// Pins down the exact cut, which is one character shorter than the room allows. If characters 0 to
// 9 fit together with the suffix, `kept` is 9 and only 0 to 8 are shown. Three widths make sure
// this is no accident of one length.
TEST_F(Ellipsis, TheLeftToRightCutStopsOneCharacterBeforeTheLastThatFitsWithTheSuffix)
{
    struct Case
    {
        const char* Name;
        float Width;
    };
    const std::string name = "Bartholomew Fitzgerald-Worthington the Third";
    for (const Case& c : {Case{"narrow", 220}, Case{"medium", 300}, Case{"wide", 520}})
    {
        auto& fit = Label(name, c.Width, 1);
        // Measured on the full name, so the positions can be compared with the cut. It must wrap
        // at this width, or there would be nothing to cut.
        const Ruvadi::Engine::TextLineLayout layout = Text->LayOutLines(name);
        ASSERT_GT(layout.LineStarts.size(), 1U) << c.Name;
        const float suffix = Text->PreferredWidthOf("...");
        fit.UpdateText();
        const std::string cut = Text->GetText();
        ASSERT_TRUE(cut.ends_with("...")) << c.Name << ": " << cut;
        const std::size_t kept = cut.size() - 3; // the name is ASCII: one byte a character
        ASSERT_EQ(cut.substr(0, kept), name.substr(0, kept)) << c.Name;
        // Keeps the index `kept + 1` used below inside the advance list.
        ASSERT_LT(kept + 1, name.size()) << c.Name;
        // Character `kept` is the last one counted as fitting with the suffix; the one after it is not.
        const float reach = suffix + layout.X[kept] + layout.Advance[kept] - layout.X[0];
        EXPECT_LE(reach, c.Width) << c.Name;
        EXPECT_GE(reach + layout.Advance[kept + 1], c.Width) << c.Name;
    }
}

// A text that ends with the suffix is taken as already cut and is left alone, even when it is too
// wide. The price is that a long name that really ends in three dots is not shortened.
TEST_F(Ellipsis, ATextEndingWithTheSuffixIsNotCutAgain)
{
    auto& fit = Label("A very long name that will never fit here...", 300, 1);
    fit.UpdateText();
    EXPECT_EQ(Text->GetText(), "A very long name that will never fit here...");
}

// For right-to-left text the cut works from the other end: the suffix goes to the front and the
// tail of the string is kept. The number of layout calls shows that the fit is found by trying
// more than one candidate.
TEST_F(Ellipsis, KeepsTheLastRightToLeftWordsThatFitWithTheSuffixAtTheLeft)
{
    // Display order: the logical start is the string's end.
    const std::string words = "\xD8\xB9\xD9\x84\xD9\x8A \xD8\xB3\xD9\x84\xD9\x85\xD9\x89 \xD8\xAD\xD8\xB3\xD9\x86 "
                              "\xD9\x85\xD8\xAD\xD9\x85\xD8\xAF \xD8\xB9\xD9\x85\xD8\xB1";
    auto& fit = Label(words, 260, 1);
    fit.UpdateText();
    const std::string cut = Text->GetText();
    ASSERT_TRUE(cut.starts_with("...")) << cut;
    EXPECT_TRUE(words.ends_with(cut.substr(3))) << cut;
    EXPECT_EQ(Text->LayOutLines(cut).LineStarts.size(), 1U);
    EXPECT_GT(fit.LayoutCalls(), 1);
}

// Right-to-left text is cut between words, not inside them. At a width of 60 the last word is
// already too wide, so nothing but the suffix is left.
TEST_F(Ellipsis, ShowsTheSuffixAloneWhenNotEvenTheLastWordFits)
{
    auto& fit =
        Label("\xD8\xB9\xD9\x84\xD9\x8A\xD8\xB9\xD9\x84\xD9\x8A\xD8\xB9\xD9\x84\xD9\x8A\xD8\xB9\xD9\x84\xD9\x8A "
              "\xD8\xB9\xD9\x84\xD9\x8A\xD8\xB9\xD9\x84\xD9\x8A\xD8\xB9\xD9\x84\xD9\x8A\xD8\xB9\xD9\x84\xD9\x8A",
              60, 1);
    fit.UpdateText();
    EXPECT_EQ(Text->GetText(), "...");
}

// Automatic adjustment is left at its default here and UpdateText is never called. The label is
// attached before its text is set, so the change of text alone has to trigger the fit.
TEST_F(Ellipsis, RefitsByItselfWhenTheTextChanges)
{
    auto& rect = MakeRect("Auto", Root);
    (void)rect.SetAnchors({0, 0}, {0, 0});
    (void)rect.SetSizeDelta({300, 400});
    auto& label = rect.Owner().AddComponent<Ruvadi::Engine::Text>();
    (void)label.SetFontSize(40);
    auto& fit = rect.Owner().AddComponent<AbiTextEllipsis>();
    fit.SetLabel(&label);
    label.SetText("Bartholomew Fitzgerald-Worthington the Third");
    EXPECT_TRUE(label.GetText().ends_with("...")) << label.GetText();
}

// With two lines allowed, the suffix belongs at the end of the second, and the cut text must still
// fill both lines rather than fall back to one.
TEST_F(Ellipsis, TwoLinesKeepTheFirstLineWhole)
{
    auto& fit = Label("one two three four five six seven eight nine ten eleven twelve", 300, 2);
    fit.UpdateText();
    const std::string cut = Text->GetText();
    EXPECT_TRUE(cut.ends_with("...")) << cut;
    EXPECT_EQ(Text->LayOutLines(cut).LineStarts.size(), 2U);
}

// Setting the state through the wrapper has to move the engine toggle, the sprite and the colour
// together. The listener hears each of the two changes exactly once, so the wrapper must not raise
// the event a second time itself.
TEST_F(Ellipsis, TheToggleSwitchesItsBackgroundWithItsState)
{
    auto& object = MakeRect("Switch", Root).Owner();
    auto& toggle = object.AddComponent<Ruvadi::Engine::Toggle>();
    auto& background = MakeRect("Back", &object).Owner().AddComponent<Ruvadi::Engine::Image>();
    Ruvadi::Engine::Sprite on("on");
    Ruvadi::Engine::Sprite off("off");
    auto& multi = object.AddComponent<Internal::MultiBackgroundToggle>();
    multi.SetFields({.Toggle = Ruvadi::Engine::MakeWeakRef(&toggle),
                     .ToggleBackground = Ruvadi::Engine::MakeWeakRef(&background),
                     .OffToggleBackground = &off,
                     .OnToggleBackground = &on,
                     .OffColor = {0.5f, 0.5f, 0.5f, 1},
                     .OnColor = {0, 1, 0, 1}});
    int heard = 0;
    toggle.OnValueChanged().AddListener([&](bool) { ++heard; });
    multi.Toggle(true);
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(background.GetSprite(), &on);
    EXPECT_EQ(background.Color(), (Ruvadi::Engine::Color{0, 1, 0, 1}));
    multi.Toggle(false);
    EXPECT_EQ(background.GetSprite(), &off);
    EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
