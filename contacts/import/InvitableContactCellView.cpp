/*
 * Fills a list row's texts, badges and button from its data, and passes a click to the action of
 * the row shown last. SetFields comes first, since everything Initialize touches is reached
 * through the stored fields. The first Initialize also builds the icon copy and, given a
 * scheduler, fits the texts a frame later; every later one fits them at once.
 */
#include "contacts/import/InvitableContactCellView.h"

#include "contacts/import/AbiTextEllipsis.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "login/gui/Scheduler.h"

namespace Corvane::Platform::AddressBookImport::Internal
{
namespace
{

void SetActive(Ruvadi::Engine::GameObject* object, bool active)
{
    if (object != nullptr)
        object->SetActive(active);
}

void SetText(const Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text>& label, std::string text)
{
    if (auto* shown = label.Get())
        shown->SetText(std::move(text));
}

} // namespace

void InvitableContactCellView::SetFields(Fields fields)
{
    m_fields = std::move(fields);
    // The listener looks up the stored action at click time, so one binding serves every row the
    // view is reused for. Each call adds a listener: a second one on the same button would run the
    // action twice per click.
    if (auto* button = m_fields.InviteButton.Get())
        button->OnClick().AddListener(
            [self = Ruvadi::Engine::MakeWeakRef(this)]
            {
                if (auto* view = self.Get())
                    view->OnClickInvite();
            });
}

void InvitableContactCellView::Initialize(const std::shared_ptr<const Ruvadi::Engine::Sprite>& icon,
                                          const InvitableContactCellData& data)
{
    const InvitableContact& contact = data.GetInvitableContact();
    SetText(m_fields.NameText, data.DisplayName());
    SetActive(m_fields.NewPlayerDot, contact.IsNewlySignedUp);
    HandleContactType(data);
    SetText(m_fields.ContactMethodText, data.DisplayContactMethod());
    // Replaces the previous row's action. The new one holds its own copy of the contact, so a
    // click does not need the data object to be still there.
    m_onClickInvite = data.OnClickInvite();
    HandleIsInvited(data);

    if (m_initialized)
    {
        UpdateTextEllipses();
        return;
    }
    // Set whether or not there is an icon: only the first call's icon is used, and one passed on a
    // later reuse is ignored.
    m_initialized = true;
    if (icon != nullptr && m_fields.InGameImage != nullptr)
    {
        m_icon = icon;
        auto& copy = GetRuntime().CreateObject("AppPlayerIcon");
        copy.GetTransform().SetParent(&m_fields.InGameImage->GetTransform());
        // Anchors on the parent's corners with a zero size delta make the copy fill the badge at
        // whatever size it has.
        auto& rect = copy.AddComponent<Ruvadi::Engine::RectTransform>();
        (void)rect.SetAnchors({0, 0}, {1, 1});
        (void)rect.SetSizeDelta({0, 0});
        // The image only reads its sprite; the view keeps the icon alive.
        copy.AddComponent<Ruvadi::Engine::Image>().SetSprite(const_cast<Ruvadi::Engine::Sprite*>(m_icon.get()));
    }
    // The first layout of a new view is not done yet: fit the texts after it.
    if (auto* scheduler = m_fields.Scheduler.Get())
        scheduler
            ->RunNextFrame(
                [self = Ruvadi::Engine::MakeWeakRef(this)]
                {
                    // The view may be destroyed before the next frame; the weak reference then
                    // turns the fitting into nothing.
                    if (auto* view = self.Get())
                        view->UpdateTextEllipses();
                })
            .Dispose();
    else
        UpdateTextEllipses();
}

void InvitableContactCellView::HandleContactType(const InvitableContactCellData& data)
{
    const InvitableContact& contact = data.GetInvitableContact();
    // A kind matches at most one of the three tests, so switching all of them also clears the
    // previous row's badge. Unset leaves all three off.
    SetActive(m_fields.InGameImage, contact.ContactType == ContactType::CallingGamePlayer);
    SetActive(m_fields.CorvanePlayerImage, contact.ContactType == ContactType::OtherGamePlayer);
    SetActive(m_fields.NotPlayerImage, contact.ContactType == ContactType::NotGamePlayer);
    if (contact.ContactType == ContactType::NotGamePlayer)
        SetText(m_fields.ContactLetterText, data.ContactLetter());
}

void InvitableContactCellView::HandleIsInvited(const InvitableContactCellData& data)
{
    const bool invited = data.GetInvitableContact().IsInvited;
    SetActive(m_fields.InvitedParent, invited);
    SetActive(m_fields.InviteParent, !invited);
    // InviteText chooses its key by the same IsInvited flag, so the text always fits the label
    // picked here.
    SetText(invited ? m_fields.InvitedText : m_fields.InviteText, data.InviteText());
}

void InvitableContactCellView::UpdateTextEllipses() const
{
    for (const auto& ref : m_fields.TextEllipsesComponents)
        if (auto* ellipsis = ref.Get())
            ellipsis->UpdateText();
}

void InvitableContactCellView::OnClickInvite() const
{
    // Empty until the first Initialize, and calling an empty std::function throws.
    if (m_onClickInvite)
        m_onClickInvite();
}

} // namespace Corvane::Platform::AddressBookImport::Internal
