// The contact row as its document draws it, measured with the renderer's fonts: whatever the name and the way to reach
// the contact, each stays on one line that its box can hold (a box lower than its line shows nothing at all), and the
// invite button's label fits inside the button, in both languages.

#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/InvitableContactCellData.h"
#include "contacts/import/InvitableContactCellView.h"
#include "contacts/import/tests/ContactListTestKit.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{
namespace
{

constexpr const char* kArabicName = "\xd8\xb3\xd8\xa7\xd8\xb1\xd8\xa9 \xd8\xa7\xd9\x84\xd8\xb9\xd9\x84\xd9\x8a "
                                    "\xd8\xa8\xd9\x86\xd8\xaa \xd9\x85\xd8\xad\xd9\x85\xd8\xaf "
                                    "\xd8\xa7\xd9\x84\xd8\xb9\xd8\xa8\xd8\xaf\xd8\xa7\xd9\x84\xd9\x84\xd9\x87";

struct RowCase
{
    const char* Label;
    InvitableContact Contact;
};

void PrintTo(const RowCase& row, std::ostream* out)
{
    *out << row.Label;
}

std::vector<RowCase> Rows()
{
    return {
        {"ShortAddress", Contact("al@x.org", "Al Ng", ContactType::NotGamePlayer, ContactMethod::Email, {"al@x.org"})},
        {"LongAddressOfAPlayer",
         Contact("maximiliana.alexandrina.konstantinopoulou@example.com",
                 "Maximiliana Alexandrina Konstantinopoulou-Vanderbilt", ContactType::CallingGamePlayer,
                 ContactMethod::Email, {"maximiliana.alexandrina.konstantinopoulou@example.com"})},
        {"RightToLeftName",
         Contact("+15550100", kArabicName, ContactType::OtherGamePlayer, ContactMethod::Sms, {}, {"+15550100"})},
        {"SeveralWays", Contact("b@x.org", "Bo Baker", ContactType::NotGamePlayer, ContactMethod::Multiple, {"b@x.org"},
                                {"+15550101", "+15550102"})},
    };
}

// A row drawn from its document inside a list as wide as the list screen's at 1080 pixels, in one language.
class ContactRowOnScreen : public ContactListScene
{
protected:
    void Build(const char* language)
    {
        Language = language;
        ContactListScene::SetUp();
        Ruvadi::Engine::Renderer::Attach(*Runtime); // the fonts the screen is drawn with measure the texts
        auto& list = MakeRect("List", Root);
        (void)list.SetSizeDelta({936, 1512});
        auto& object =
            Internal::ContactListTemplates::ContactRow()->Instantiate(*Runtime, &list.Owner().GetTransform());
        View = object.GetComponent<Internal::InvitableContactCellView>();
        ASSERT_NE(View, nullptr);
    }
    static void ExpectOneLineItsBoxHolds(const Ruvadi::Engine::Text* label, const char* which)
    {
        ASSERT_NE(label, nullptr) << which;
        EXPECT_FALSE(label->GetText().empty()) << which;
        EXPECT_EQ(label->LayOutLines(label->GetText()).LineStarts.size(), 1u) << which << ": " << label->GetText();
        const auto* box = Ruvadi::Engine::RectTransform::Of(label->Owner());
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->GetRect().height, label->PreferredHeight()) << which << " is lower than its line";
    }

    Internal::InvitableContactCellView* View = nullptr;
};

class ContactRowDocument : public ContactRowOnScreen,
                           public testing::WithParamInterface<std::tuple<RowCase, const char*>>
{
protected:
    void SetUp() override { Build(std::get<1>(GetParam())); }
};

TEST_P(ContactRowDocument, NameAndWayEachKeepToOneLineAndTheInviteLabelFitsItsButton)
{
    const Internal::InvitableContactCellData data(std::get<0>(GetParam()).Contact, {}, {}, Texts);
    View->Initialize(nullptr, data);
    Step(3); // the first fitting runs after the view's first layout
    const auto& fields = View->GetFields();
    ExpectOneLineItsBoxHolds(fields.NameText.Get(), "the name");
    ExpectOneLineItsBoxHolds(fields.ContactMethodText.Get(), "the way to reach the contact");

    const auto* invite = fields.InviteText.Get();
    ASSERT_NE(invite, nullptr);
    ASSERT_FALSE(invite->GetText().empty());
    const auto* button = Ruvadi::Engine::RectTransform::Of(*fields.InviteParent);
    ASSERT_NE(button, nullptr);
    EXPECT_LE(invite->PreferredWidthOf(invite->GetText()), button->GetRect().width) << invite->GetText();
}

TEST_P(ContactRowDocument, AReusedViewFitsItsNewTextsAtOnce)
{
    // The view shows a short row first; the list then reuses it for the row of the case and a long name.
    const Internal::InvitableContactCellData first(
        Contact("al@x.org", "Al Ng", ContactType::NotGamePlayer, ContactMethod::Email, {"al@x.org"}), {}, {}, Texts);
    View->Initialize(nullptr, first);
    Step(3);
    InvitableContact reused = std::get<0>(GetParam()).Contact;
    reused.Name += " Maximiliana Alexandrina Konstantinopoulou-Vanderbilt of Saint Pierre and Miquelon";
    const Internal::InvitableContactCellData data(reused, {}, {}, Texts);
    View->Initialize(nullptr, data);
    // No frame has passed: the fitting ran inside Initialize.
    ExpectOneLineItsBoxHolds(View->GetFields().NameText.Get(), "the reused view's name");
    ExpectOneLineItsBoxHolds(View->GetFields().ContactMethodText.Get(), "the reused view's way to reach the contact");
}

class ContactRowRoom : public ContactRowOnScreen, public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override { Build(GetParam()); }
};

TEST_P(ContactRowRoom, AnEverydayAddressShowsWholeAndTheLetterFitsItsBadge)
{
    // Addresses of the length most address books hold keep every character beside the invite button; only longer
    // ones are cut.
    for (const char* address : {"ines.duarte@example.com", "riley.stone@example.com", "fakeemail12@example.com"})
    {
        const Internal::InvitableContactCellData data(
            Contact(address, "Wes Walker", ContactType::NotGamePlayer, ContactMethod::Email, {address}), {}, {}, Texts);
        View->Initialize(nullptr, data);
        Step(3);
        const auto& fields = View->GetFields();
        EXPECT_EQ(fields.ContactMethodText.Get()->GetText(), address);
        const auto* letter = fields.ContactLetterText.Get();
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->GetText(), "W");
        const auto* badge = Ruvadi::Engine::RectTransform::Of(*fields.NotPlayerImage);
        ASSERT_NE(badge, nullptr);
        EXPECT_LE(letter->PreferredWidthOf(letter->GetText()), badge->GetRect().width);
        EXPECT_LE(letter->PreferredHeight(), badge->GetRect().height);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ContactRowDocument,
                         testing::Combine(testing::ValuesIn(Rows()), testing::Values("English", "Thai")),
                         [](const testing::TestParamInfo<std::tuple<RowCase, const char*>>& info)
                         { return std::string(std::get<0>(info.param).Label) + std::get<1>(info.param); });
INSTANTIATE_TEST_SUITE_P(Languages, ContactRowRoom, testing::Values("English", "Thai"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace Corvane::Platform::AddressBookImport::Testing
