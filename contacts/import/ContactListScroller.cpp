/*
 * Feeds a recycling list view with contact rows and filters them by a search. All rows stay in
 * m_allInvitableContactsData, while m_displayedInvitableContacts holds the indices of those on
 * show, so a search rebuilds only the indices and leaves each row's state alone. The list pulls
 * its data through the delegate methods after each Reload. Initialize has to come before
 * SetInvitableContacts, since every row is given the actions and texts stored there.
 */
#include "contacts/import/ContactListScroller.h"

#include "contacts/common/InvariantCase.h"
#include "contacts/common/ServiceLocator.h"
#include "contacts/import/AbiLog.h"
#include "contacts/import/InvitableContactCellView.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingListView.h"
#include "login/gui/LocalizationManager.h"

namespace Corvane::Platform::AddressBookImport::Internal
{

void ContactListScroller::Initialize(ServiceLocator& serviceLocator, InviteAction onFriendInvite,
                                     InviteAction onGameInvite,
                                     std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon)
{
    SetCellHeight();
    m_localizationManager = serviceLocator.TryGet<GuiFrameworkCommon::LocalizationManager>();
    m_onFriendInvite = std::move(onFriendInvite);
    m_onGameInvite = std::move(onGameInvite);
    m_appPlayerIcon = std::move(appPlayerIcon);
    m_allInvitableContactsData.clear();
    m_displayedInvitableContacts.clear();
    // Set after the height and the empty lists are in place, so the list finds consistent answers
    // whenever it asks.
    if (auto* list = m_fields.ScrollerView.Get())
        list->SetDelegate(this);
    else
        AbiLog::Error("The contact list has no list view");
}

void ContactListScroller::SetCellHeight()
{
    // Reset first, so a missing template or a row without a RectTransform leaves 0 and not an
    // earlier height.
    m_cellViewHeight = 0;
    if (m_fields.CellViewPrefab == nullptr)
    {
        AbiLog::Error("The contact list has no row template");
        return;
    }
    // A template is a builder: measure one row made for the purpose.
    Ruvadi::Engine::GameObject& probe = m_fields.CellViewPrefab->Instantiate(GetRuntime(), &Owner().GetTransform());
    // Hidden at once, as the probe exists only to be measured and is destroyed below. A negative
    // height, say -20, is raised to 0.
    probe.SetActive(false);
    if (auto* rect = Ruvadi::Engine::RectTransform::Of(probe))
        m_cellViewHeight = std::max(0.0f, rect->SizeDelta().y);
    GetRuntime().Destroy(probe);
}

void ContactListScroller::OnDestroy()
{
    // The list may outlive this object and would keep a dangling delegate. One that has since been
    // given another delegate is left untouched.
    if (auto* list = m_fields.ScrollerView.Get(); list != nullptr && list->Delegate() == this)
        list->SetDelegate(nullptr);
}

void ContactListScroller::SetInvitableContacts(std::span<const InvitableContact> invitableContacts)
{
    m_allInvitableContactsData.clear();
    m_allInvitableContactsData.reserve(invitableContacts.size());
    m_displayedInvitableContacts.clear();
    m_displayedInvitableContacts.reserve(invitableContacts.size());
    for (const auto& contact : invitableContacts)
    {
        // The size before the append is the index the new row will get, so the first display order
        // is 0, 1, 2 and so on: every contact, unfiltered.
        m_displayedInvitableContacts.push_back(m_allInvitableContactsData.size());
        m_allInvitableContactsData.emplace_back(contact, m_onGameInvite, m_onFriendInvite, m_localizationManager);
    }
    Reload(true);
}

void ContactListScroller::SearchContacts(std::string_view searchString, bool shouldResetScrollPos)
{
    // Folded once here, not per row. If rows 1 and 3 of four match, the indices become {1, 3} and
    // the list shows two cells in the original order.
    const std::u16string folded = InvariantCase::Fold(searchString);
    m_displayedInvitableContacts.clear();
    for (std::size_t index = 0; index < m_allInvitableContactsData.size(); ++index)
        if (m_allInvitableContactsData[index].MatchesFoldedSearchString(folded))
            m_displayedInvitableContacts.push_back(index);
    Reload(shouldResetScrollPos);
}

void ContactListScroller::HandleInvitedContactWithId(const std::string& contactId, std::string_view currentSearchString)
{
    // No early exit: contacts that share an id are all marked as invited.
    for (auto& data : m_allInvitableContactsData)
        if (data.GetInvitableContact().ContactId == contactId)
            data.MarkInvited();
    // The id is an address or a number: the line names it by a short hash.
    AbiLog::Verbose("Updated contact with id {0}", ShortHashForLog(contactId));
    // Runs the current search again so the filter stays as it was, and passes false so the user
    // keeps their place in the list.
    SearchContacts(currentSearchString, false);
}

void ContactListScroller::Reload(bool toTop)
{
    if (auto* list = m_fields.ScrollerView.Get())
    {
        if (toTop)
            list->ReloadData(0.0f);
        else
            list->ReloadData();
    }
}

int ContactListScroller::GetNumberOfCells(Ruvadi::Engine::RecyclingListView&)
{
    return static_cast<int>(m_displayedInvitableContacts.size());
}

float ContactListScroller::GetCellViewSize(Ruvadi::Engine::RecyclingListView&, int)
{
    // One height for all rows, measured once in Initialize; rows of differing heights would need
    // more than this.
    return m_cellViewHeight;
}

Ruvadi::Engine::RecyclingListCellView* ContactListScroller::GetCellView(Ruvadi::Engine::RecyclingListView& list,
                                                                        int dataIndex, int)
{
    // dataIndex counts displayed rows, not all contacts, so it is checked against the filtered
    // list. The sign is tested before the cast to an unsigned type.
    if (m_fields.CellViewPrefab == nullptr || dataIndex < 0 ||
        static_cast<std::size_t>(dataIndex) >= m_displayedInvitableContacts.size())
        return nullptr;
    // The view may be a recycled one that last showed another contact, hence the fresh name and
    // Initialize on every call. A template without an InvitableContactCellView yields null here.
    auto* view = dynamic_cast<InvitableContactCellView*>(list.GetCellView(*m_fields.CellViewPrefab));
    if (view == nullptr)
        return nullptr;
    view->Owner().SetName("Cell " + std::to_string(dataIndex));
    view->Owner().SetActive(true); // its first fitting of the texts runs on the view's own scheduler
    view->Initialize(m_appPlayerIcon, Displayed(static_cast<std::size_t>(dataIndex)));
    return view;
}

} // namespace Corvane::Platform::AddressBookImport::Internal
