#pragma once
// The contact list's rows: keeps one InvitableContactCellData per contact (the full list, in the order given) and
// the rows the search lets through (the displayed list), and serves the displayed rows to a recycling list view as
// its delegate, one reused InvitableContactCellView per row in view. Marking a contact invited redraws its row
// under the current search without moving the list. Lives on the contact list screen; main thread only.
//
//     scroller.Initialize(locator, onFriendInvite, onGameInvite, icon);
//     scroller.SetInvitableContacts(sortedContacts);     // at the top
//     scroller.SearchContacts("ann", true);              // filtered, at the top again

#include "contacts/import/InvitableContactCellData.h"
#include "engine/Component.h"
#include "engine/WeakRef.h"
#include "engine/ui/IRecyclingListDelegate.h"
#include "engine/ui/RecyclingListView.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Sprite;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizationManager;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class ServiceLocator;

class ContactListScroller final : public Ruvadi::Engine::Component, public Ruvadi::Engine::IRecyclingListDelegate
{
public:
    using InviteAction = InvitableContactCellData::InviteAction;

    // Set on the template: the row template (its root has an InvitableContactCellView and a rect whose height is
    // the row height) and the list view.
    struct Fields
    {
        std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> CellViewPrefab;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::RecyclingListView> ScrollerView;
    };
    void SetFields(Fields fields) { m_fields = std::move(fields); }

    // Takes the row height from the row template, the localization manager from the locator and becomes the list
    // view's delegate; both lists start empty.
    void Initialize(ServiceLocator& serviceLocator, InviteAction onFriendInvite, InviteAction onGameInvite,
                    std::shared_ptr<const Ruvadi::Engine::Sprite> appPlayerIcon);
    // Rows for the contacts in the given order, all shown, at the top.
    void SetInvitableContacts(std::span<const InvitableContact> invitableContacts);
    // Shows the rows that match, in order; at the top when asked, else at the same normalised position.
    void SearchContacts(std::string_view searchString, bool shouldResetScrollPos);
    // Marks every row of the contact invited and searches again with the current text, keeping the position.
    void HandleInvitedContactWithId(const std::string& contactId, std::string_view currentSearchString);

    [[nodiscard]] std::size_t AllCount() const { return m_allInvitableContactsData.size(); }
    [[nodiscard]] std::size_t DisplayedCount() const { return m_displayedInvitableContacts.size(); }
    // The displayed row at the index (checked by the caller against DisplayedCount).
    [[nodiscard]] const InvitableContactCellData& Displayed(std::size_t index) const
    {
        return m_allInvitableContactsData[m_displayedInvitableContacts[index]];
    }
    [[nodiscard]] float CellViewHeight() const { return m_cellViewHeight; }
    [[nodiscard]] Ruvadi::Engine::RecyclingListView* ScrollerView() const { return m_fields.ScrollerView.Get(); }

    int GetNumberOfCells(Ruvadi::Engine::RecyclingListView& list) override;
    float GetCellViewSize(Ruvadi::Engine::RecyclingListView& list, int dataIndex) override;
    Ruvadi::Engine::RecyclingListCellView* GetCellView(Ruvadi::Engine::RecyclingListView& list, int dataIndex,
                                                       int cellIndex) override;

protected:
    void OnDestroy() override;

private:
    void SetCellHeight();
    void Reload(bool toTop);

    Fields m_fields;
    const GuiFrameworkCommon::LocalizationManager* m_localizationManager = nullptr;
    // Every row; the displayed list holds indices into it, so a search allocates nothing per row.
    std::vector<InvitableContactCellData> m_allInvitableContactsData;
    std::vector<std::size_t> m_displayedInvitableContacts;
    float m_cellViewHeight = 0;
    InviteAction m_onFriendInvite;
    InviteAction m_onGameInvite;
    std::shared_ptr<const Ruvadi::Engine::Sprite> m_appPlayerIcon;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
