#pragma once
// The contact list's test scene: the phone scene with the social service and client settings in the locator, a
// recycling list in a 1080 x 600 view and a row template built in code whose parts the tests read. Test-only.

#include "contacts/import/AddressBookImportGuiController.h"
#include "contacts/import/ContactListScroller.h"
#include "contacts/import/ContactListTemplates.h"
#include "contacts/import/InvitableContactCellView.h"
#include "contacts/import/tests/ContactImportFakes.h"
#include "contacts/import/tests/PhoneTestKit.h"
#include "engine/ObjectTemplate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/tests/RecordingStream.h"
#include "social/client/IClientSettingsService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Corvane::Platform::AddressBookImport::Testing
{

// A row of 120 pixels: name, method, letter, invite and invited texts, the three badges and the new-player dot.
inline std::shared_ptr<Ruvadi::Engine::ObjectTemplate> CodeRowTemplate()
{
    using namespace Ruvadi::Engine;
    return std::make_shared<ObjectTemplate>(
        "ContactRow",
        [](Ruvadi::Engine::Runtime& runtime) -> GameObject&
        {
            GameObject& row = runtime.CreateObject("ContactRow");
            (void)row.AddComponent<RectTransform>().SetSizeDelta({0, 120});
            const auto child = [&](const char* name) -> GameObject&
            {
                GameObject& made = runtime.CreateObject(name);
                made.GetTransform().SetParent(&row.GetTransform());
                made.AddComponent<RectTransform>();
                return made;
            };
            const auto label = [&](const char* name)
            {
                return MakeWeakRef(&child(name).AddComponent<Text>());
            };
            Internal::InvitableContactCellView::Fields fields;
            fields.NameText = label("Name");
            fields.ContactMethodText = label("Method");
            fields.NewPlayerDot = &child("NewDot");
            fields.InGameImage = &child("InGame");
            fields.CorvanePlayerImage = &child("OtherGame");
            fields.NotPlayerImage = &child("NotPlayer");
            fields.ContactLetterText = label("Letter");
            fields.InviteParent = &child("Invite");
            fields.InvitedParent = &child("Invited");
            fields.InviteText = label("InviteText");
            fields.InvitedText = label("InvitedText");
            fields.InviteButton = MakeWeakRef(&fields.InviteParent->AddComponent<Button>());
            row.AddComponent<Internal::InvitableContactCellView>().SetFields(std::move(fields));
            return row;
        });
}

inline InvitableContact Contact(std::string id, std::string name, ContactType type, ContactMethod method,
                                std::vector<std::string> emails = {}, std::vector<std::string> numbers = {})
{
    InvitableContact contact;
    contact.ContactId = std::move(id);
    contact.Name = std::move(name);
    contact.ContactType = type;
    contact.ContactMethod = method;
    contact.Emails = std::move(emails);
    contact.PhoneNumbers = std::move(numbers);
    return contact;
}

class ContactListScene : public PhoneScene
{
protected:
    void SetUp() override
    {
        PhoneScene::SetUp();
        Locator.AddInstance<SocialClientApis::ICrossGameSocialService>(&Social);
        Locator.AddInstance<SocialClientApis::IClientSettingsService>(&ClientSettings);
        Debugging::LogService::SetMaxLogLevel(Debugging::LogLevel::Verbose);
        Debugging::LogService::RegisterLogStream(Log);
    }
    void TearDown() override
    {
        Debugging::LogService::UnregisterLogStream(Log);
        PhoneScene::TearDown();
    }

    // A list view of 600 pixels with a scroller over it, initialized with callbacks that record the contacts.
    Internal::ContactListScroller& MakeScroller()
    {
        auto& view = MakeRect("ContactList", Root);
        (void)view.SetSizeDelta({1080, 600});
        auto& scroll = view.Owner().AddComponent<Ruvadi::Engine::ScrollRect>();
        scroll.SetHorizontal(false);
        scroll.SetMovementType(Ruvadi::Engine::ScrollRect::MovementType::Clamped);
        scroll.SetContent(&MakeRect("Content", &view.Owner()));
        List = &view.Owner().AddComponent<Ruvadi::Engine::RecyclingListView>();
        auto& scroller = view.Owner().AddComponent<Internal::ContactListScroller>();
        scroller.SetFields({.CellViewPrefab = Row, .ScrollerView = Ruvadi::Engine::MakeWeakRef(List)});
        scroller.Initialize(
            Locator, [this](const InvitableContact& contact) { FriendInvites.push_back(contact.ContactId); },
            [this](const InvitableContact& contact) { GameInvites.push_back(contact.ContactId); }, nullptr);
        return scroller;
    }
    // The list screen from its document under the root, initialized for a sample game and opened; null (with a
    // failure) when the document holds no screen.
    AddressBookImportGuiController* OpenListScreen()
    {
        auto& object = Internal::ContactListTemplates::ContactList()->Instantiate(*Runtime, &Root->GetTransform());
        auto* screen = object.GetComponent<AddressBookImportGuiController>();
        EXPECT_NE(screen, nullptr);
        if (screen == nullptr)
            return nullptr;
        screen->Initialize(Locator, &Modals->GetTransform(), nullptr,
                           {.TranslatedAppTitle = "Valorgrid",
                            .AppStoreIdIos = "",
                            .AppStoreIdAndroid = "com.example.valorgrid",
                            .AbiHelpArticleLink = ""},
                           "", "");
        screen->Open();
        return screen;
    }
    [[nodiscard]] Internal::InvitableContactCellView* RowView(int dataIndex) const
    {
        return dynamic_cast<Internal::InvitableContactCellView*>(List->GetCellViewAtDataIndex(dataIndex));
    }

    // The log lines that hold the text since the last ClearLog.
    [[nodiscard]] int Logged(const std::string& text) const
    {
        int count = 0;
        for (const auto& line : Log->Lines)
            count += line.Message.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    void ClearLog() { Log->Lines.clear(); }

    // The platform log's lines (the library's channel and the checks').
    std::shared_ptr<Debugging::Testing::RecordingStream> Log = std::make_shared<Debugging::Testing::RecordingStream>();
    PagedSocialService Social;
    FixedClientSettings ClientSettings;
    std::shared_ptr<Ruvadi::Engine::ObjectTemplate> Row = CodeRowTemplate();
    Ruvadi::Engine::RecyclingListView* List = nullptr;
    std::vector<std::string> FriendInvites;
    std::vector<std::string> GameInvites;
};

} // namespace Corvane::Platform::AddressBookImport::Testing
