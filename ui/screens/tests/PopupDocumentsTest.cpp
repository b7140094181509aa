// The prompt's and the small popups' documents on both phones with the longest texts they are likely to show, in
// each of their views, through the legibility check; and their binders finding every node they bind.

#include "engine/render/tests/LayoutScreenTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutPaths.h"
#include "engine/ui/Text.h"
#include "ui/controls/BasicImageUIControl.h"
#include "ui/screens/templates/PopupTemplates.h"
#include "ui/screens/templates/PopupViews.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Screens
{
namespace
{

// Lays out popup documents on phone-sized screens and checks what would be drawn. One suite shows
// a document by itself, switches nodes on and off, fills in long texts and runs the legibility
// check on the result. The other builds the popups through the template table with their controls
// bound, then looks at the console and at the images left enabled. Both suites take the phone as
// their test parameter, so the views and templates are looped over inside the test bodies.
const std::string kLongTitle = "Remove Agent Nightingale of the Harbour District from your friends list?";
const std::string kLongBody =
    "They will leave your friends list, you can no longer team up with them, and every shared mission in progress "
    "ends for both of you until one of you sends a new invitation and the other accepts it.";
const std::string kLongLabel = "Yes, remove them from my friends";

// One view of a document, applied by ShowCase in the order of the fields: nodes on, nodes off,
// then texts. A path listed as both shown and hidden therefore ends up hidden. Paths start below
// the document's own root, as in "prompt_rect/Panel/title_txt".
struct DocumentCase
{
    // Labels the case in failure traces and names the picture that is kept, so two cases should
    // not share one.
    const char* Name;
    const char* Document;
    std::vector<std::string> Shown;                         // nodes made active, as the controller would
    std::vector<std::string> Hidden;                        // nodes made inactive
    std::vector<std::pair<std::string, std::string>> Texts; // node path, text
};

// LayoutScreenTest takes the phone from its own parameter; the document cases run on each phone in turn.
class PopupDocumentsOnPhones : public Engine::LayoutScreenTest
{
protected:
    // Puts the document into the state of the case, then measures it. The fatal assertions return
    // from this function only, so a wrong path ends this case while the loop that called it goes
    // on with the next one.
    void ShowCase(const DocumentCase& c)
    {
        SCOPED_TRACE(c.Name);
        // Comes before Show, because the document is given as a path relative to the content
        // folder.
        UseContentFolder(RUVADI_APP_CONTENT_DIR);
        Engine::GameObject* document = Show(c.Document);
        ASSERT_NE(document, nullptr);
        for (const auto& path : c.Shown)
        {
            Engine::GameObject* node = Engine::LayoutPaths::FindObject(*document, path);
            ASSERT_NE(node, nullptr) << path;
            node->SetActive(true);
        }
        for (const auto& path : c.Hidden)
        {
            Engine::GameObject* node = Engine::LayoutPaths::FindObject(*document, path);
            ASSERT_NE(node, nullptr) << path;
            node->SetActive(false);
        }
        for (const auto& [path, text] : c.Texts)
        {
            // The lookup is for the Text on the node, so a path to a node that carries no Text,
            // such as a button instead of its Label, has to fail here and not at SetText.
            auto* shown = Engine::LayoutPaths::Find<Engine::Text>(*document, path);
            ASSERT_NE(shown, nullptr) << path;
            shown->SetText(text);
        }
        // Checked only after the last text is set, since both the active nodes and the text
        // lengths change what there is to measure.
        const auto result = CheckScreen();
        EXPECT_TRUE(result.Report.Passed()) << result.Describe();
        // A nearly empty screen has little that could be illegible and would pass the report;
        // asking for at least three entries catches a view whose nodes never came on.
        EXPECT_GE(result.Dump.Entries.size(), 3u) << result.Describe();
        // Still reached when the two expectations above fail, as they are not fatal, so the
        // picture of a failing view is kept as well.
        KeepPicture(result, c.Name);
    }
};

// The table is a local static: built on the first call and shared by the runs on the other phones.
const std::vector<DocumentCase>& Cases()
{
    // A view is described by its differences from the authored document, so nodes not named here
    // keep their authored state and text. The prompt with input, for example, turns
    // description_rect off while input and message_rect are on, and its 23-character name exceeds
    // the 15 that its message speaks of. An empty text, as for secondary_name in the unlock case,
    // is set like any other and replaces what the layout holds.
    static const std::vector<DocumentCase> s_cases = {
        {"PromptWithThreeButtons",
         "ui/popups/Prompt.layout",
         {"prompt_rect", "prompt_rect/Panel/optional_btn"},
         {},
         {{"prompt_rect/Panel/title_txt", kLongTitle},
          {"prompt_rect/Panel/description_rect/description_txt", kLongBody},
          {"prompt_rect/Panel/first_btn/Label", kLongLabel},
          {"prompt_rect/Panel/second_btn/Label", "Cancel"},
          {"prompt_rect/Panel/optional_btn/Label", "Remind me later"}}},
        {"PromptWithInputOverItsLimit",
         "ui/popups/Prompt.layout",
         {"prompt_rect", "prompt_rect/Panel/input", "prompt_rect/Panel/message_rect", "prompt_rect/Panel/optional_btn"},
         {"prompt_rect/Panel/description_rect"},
         {{"prompt_rect/Panel/title_txt", "Choose the code name other agents will know you by"},
          {"prompt_rect/Panel/input/Area/Text", "NightingaleOfTheHarbour"},
          {"prompt_rect/Panel/message_rect/message_txt", "A code name has at most 15 characters: shorten it."},
          {"prompt_rect/Panel/first_btn/Label", "Confirm"},
          {"prompt_rect/Panel/second_btn/Label", "Cancel"},
          {"prompt_rect/Panel/optional_btn/Label", "Random name"}}},
        {"PromptWarningWithPicture",
         "ui/popups/Prompt.layout",
         {"prompt_rect", "prompt_rect/Panel/prompt_img"},
         {"prompt_rect/Panel/second_btn"},
         {{"prompt_rect/Panel/title_txt", "Stay safe (2400)"},
          {"prompt_rect/Panel/description_rect/description_txt", kLongBody},
          {"prompt_rect/Panel/first_btn/Label", "I understand"}}},
        {"GenericMessage",
         "ui/popups/GenericMessage.layout",
         {"rect_parent"},
         {},
         {{"rect_parent/txt_body", "This button wakes up once your team reaches level five and has finished the "
                                   "harbour missions of the first chapter."}}},
        {"NewsLaunchCard",
         "ui/popups/News.layout",
         {"news_rect", "news_rect/Panel/launch_rect"},
         {},
         {{"news_rect/Panel/title_txt", "The Harbour Festival starts this weekend with three nights of missions"},
          {"news_rect/Panel/launch_rect/preview_txt", kLongBody}}},
        {"NewsFullArticle",
         "ui/popups/News.layout",
         {"news_rect", "news_rect/Panel/full_rect", "news_rect/Panel/timestamp_banner"},
         {"news_rect/Panel/header"},
         {{"news_rect/Panel/title_txt", "The Harbour Festival starts this weekend with three nights of missions"},
          {"news_rect/Panel/timestamp_banner/timestamp_txt", "12.04.2026"},
          {"news_rect/Panel/full_rect/description_txt", kLongBody + " " + kLongBody}}},
        {"SelectedItem",
         "ui/popups/SelectedItem.layout",
         {"rect_parent"},
         {},
         {{"rect_parent/Panel/txt_title", "Briefcase of the Harbour Smugglers, tier three"},
          {"rect_parent/Panel/txt_desc", kLongBody}}},
        // The level-up after its intro: badge and level change shown, the lock widget's rect off.
        {"CharacterEventLevelUp",
         "ui/popups/CharacterEventPopup.layout",
         {"root", "root/Panel/character_badge/badge_content",
          "root/Panel/level_change_rect/level_change/level_change_content"},
         {"root/Panel/lock_widget_rect", "root/Panel/model_view/player_icon"},
         {{"root/Panel/news_flash_label", "Ally Affinity Up!"},
          {"root/Panel/character_badge/badge_content/primary_name", "Vexa of the Harbour Wardens, Storm Runner"},
          {"root/Panel/character_badge/badge_content/secondary_name", "Vexa Thorne, once of the smugglers' docks"},
          {"root/Panel/level_change_rect/level_change/level_change_content/event_type_label", "Affinity"},
          {"root/Panel/level_change_rect/level_change/level_change_content/levels/level_from", "119"},
          {"root/Panel/level_change_rect/level_change/level_change_content/levels/level_to", "120"}}},
        // A hero unlocked, its lock opened; a player's event shows the player icon instead of the faction.
        {"CharacterEventUnlock",
         "ui/popups/CharacterEventPopup.layout",
         {"root", "root/Panel/character_badge/badge_content",
          "root/Panel/lock_widget_rect/lock_widget/lock_widget_content",
          "root/Panel/lock_widget_rect/lock_widget/lock_widget_content/unlocked_label"},
         {"root/Panel/level_change_rect", "root/Panel/model_view/faction_icon",
          "root/Panel/lock_widget_rect/lock_widget/lock_widget_content/locked_label"},
         {{"root/Panel/news_flash_label", "Ally Unlocked!"},
          {"root/Panel/character_badge/badge_content/primary_name", "Vexa"},
          {"root/Panel/character_badge/badge_content/secondary_name", ""}}},
        // The second tooltip slot as the loadout selection shows an entry's text: its middle arrow only.
        {"TooltipWithItsMiddleArrow",
         "ui/popups/Tooltips.layout",
         {"Tooltip1"},
         {"Tooltip1/LeftArrow", "Tooltip1/RightArrow"},
         {{"Tooltip1/Text", "Deals 120 damage to the target, stuns it for one turn and lowers its defence by a "
                            "third until the end of the next wave."}}},
    };
    return s_cases;
}

TEST_P(PopupDocumentsOnPhones, EachViewIsLegibleWithLongTexts)
{
    // The cases share one test per phone, so a failure is told apart by the case name that
    // ShowCase adds to the trace.
    for (const auto& c : Cases())
        ShowCase(c);
}

// Crosses the suite with the phone screens: each screen becomes a test of its own, with a suffix
// from SizeName.
INSTANTIATE_TEST_SUITE_P(Phones, PopupDocumentsOnPhones, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

// Each binder of the real table finds every node it binds: a renamed node would leave a control out with an error.
class PopupBinders : public Engine::LayoutScreenTest
{
};

TEST_P(PopupBinders, TheRealTableBuildsEveryPopupWithAllItsControls)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    // Drops whatever was written before the builds, so that the check at the end speaks only of
    // them.
    Console.clear();
    for (const std::string_view id : PopupTemplates::kTemplates)
    {
        Engine::GameObject& canvas = PopupTemplates::Build(*Runtime, id, PopupTemplates::Rows());
        // A build that produced nothing could also leave the console silent, so the canvas must
        // have children too.
        EXPECT_FALSE(canvas.GetTransform().Children().empty()) << id;
    }
    // Checked once after the loop: binding errors of the templates gather here, and the message
    // prints them.
    EXPECT_TRUE(Console.empty()) << testing::PrintToString(Console);
}

// The prompt's and the popups' picture views take over their nodes' authored images: two enabled images on one node
// would draw a plain rectangle under the picture (the prompt's icon and body, the message's and the selected item's
// icons, the news image, the map notice's icons, the character event's faction and player icons).
TEST_P(PopupBinders, EachPictureViewOfThePromptAndPopupsIsTheOnlyImageItsNodeDraws)
{
    UseContentFolder(RUVADI_APP_CONTENT_DIR);
    // Pairs of template id and node path. The path starts at the template's canvas, so it carries
    // the document's name in front: "Prompt/prompt_rect/Panel/prompt_img" here is
    // "prompt_rect/Panel/prompt_img" in the cases above. The popup template holds several
    // documents, hence the repeated id with different first parts.
    const std::vector<std::pair<std::string_view, std::string>> pictures = {
        {PopupTemplates::kPromptTemplate, "Prompt/prompt_rect/Panel/prompt_img"},
        {PopupTemplates::kPromptTemplate, "Prompt/prompt_rect/Panel/description_rect/body_bg"},
        {PopupTemplates::kPopupTemplate, "GenericMessage/rect_parent/img_icon"},
        {PopupTemplates::kPopupTemplate, "SelectedItem/rect_parent/Panel/img_icon"},
        {PopupTemplates::kPopupTemplate, "News/news_rect/Panel/image"},
        {PopupTemplates::kPopupTemplate, "MapInteractionNotice/rect_parent/Icon/img_default_icon"},
        {PopupTemplates::kPopupTemplate, "MapInteractionNotice/rect_parent/Icon/img_quest_icon"},
        {PopupTemplates::kPopupTemplate, "CharacterEventPopup/root/Panel/model_view/faction_icon"},
        {PopupTemplates::kPopupTemplate, "CharacterEventPopup/root/Panel/model_view/player_icon"}};
    for (const auto& [id, path] : pictures)
    {
        Engine::GameObject& canvas = PopupTemplates::Build(*Runtime, id, PopupTemplates::Rows());
        Engine::GameObject* node = Engine::LayoutPaths::FindObject(canvas, path);
        ASSERT_NE(node, nullptr) << path;
        // Without this check a node whose picture control is missing would still pass, because its
        // authored image alone also makes a count of one.
        ASSERT_NE(node->GetComponent<Controls::BasicImageUIControl>(), nullptr) << path;
        // Counts enabled images only. An authored image switched off beside the control's own
        // gives 0 + 1 = 1; both left on give 2, and both off give 0, which fails as well because
        // nothing would be drawn.
        int drawn = 0;
        for (const Engine::Image* image : node->GetComponents<Engine::Image>())
            drawn += image->Enabled() ? 1 : 0;
        EXPECT_EQ(drawn, 1) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, PopupBinders, testing::ValuesIn(Engine::LayoutScreenTest::kPhoneScreens),
                         Engine::LayoutScreenTest::SizeName);

} // namespace
} // namespace Ruvadi::UI::Screens
