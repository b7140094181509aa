#pragma once
// One row of the contact list as data: the contact, the texts its row shows (the name without characters beyond
// the Basic Multilingual Plane and shaped when it is right-to-left, the way to reach it, the invite button's text)
// and what its button does (a friend request for players of this game, a game invitation for the rest). The shown
// name and the search forms of the name, addresses and numbers are made once and kept. Made by ContactListScroller
// for each contact; main thread only.

#include "contacts/import/InvitableContact.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Corvane::Platform::GuiFrameworkCommon
{
class LocalizationManager;
}

namespace Corvane::Platform::AddressBookImport::Internal
{

class InvitableContactCellData
{
public:
    using InviteAction = std::function<void(const InvitableContact&)>;

    static constexpr std::string_view MultipleContactMethodKey = "multiple_contact_method_label";
    static constexpr std::string_view NotGamePlayerInviteKey = "not_player_invite_button";
    static constexpr std::string_view NotGamePlayerInvitedKey = "not_player_invited_button";
    static constexpr std::string_view CallingGamePlayerInviteKey = "current_game_player_invite_button";
    static constexpr std::string_view CallingGamePlayerInvitedKey = "current_game_player_invited_button";

    // The localization manager is borrowed (the screen's); null shows the keys' places empty.
    InvitableContactCellData(InvitableContact invitableContact, InviteAction onGameInvite, InviteAction onFriendInvite,
                             const GuiFrameworkCommon::LocalizationManager* localizationManager);

    [[nodiscard]] const InvitableContact& GetInvitableContact() const { return m_contact; }
    // Only the list marks a row invited (ContactListScroller::HandleInvitedContactWithId).
    void MarkInvited() { m_contact.IsInvited = true; }

    // Calls the callback of the contact's kind with the contact; an action that does nothing for an unknown kind.
    [[nodiscard]] std::function<void()> OnClickInvite() const;
    // The name with every UTF-16 surrogate removed, controls read as spaces and the blanks at either end trimmed,
    // then shaped for display when it is right-to-left. Kept. A name of blanks and emoji only shows as "".
    [[nodiscard]] const std::string& DisplayName() const;
    // The letter of a not-player's badge: the first grapheme of the raw name (an emoji too) that is not a blank;
    // "" for a name of blanks only.
    [[nodiscard]] std::string ContactLetter() const;
    [[nodiscard]] std::string DisplayContactMethod() const;
    // The button's localized text in the invariant upper case, for the row's invited state.
    [[nodiscard]] std::string InviteText() const;
    // The search text occurs in the name, an address or a number, ordinal and case-insensitive; "" matches all.
    [[nodiscard]] bool MatchesSearchString(std::string_view searchString) const;
    // The same with the search text folded once by the caller (InvariantCase::Fold), for a whole list.
    [[nodiscard]] bool MatchesFoldedSearchString(std::u16string_view foldedSearch) const;

private:
    [[nodiscard]] std::string Localize(std::string_view key) const;

    InvitableContact m_contact;
    InviteAction m_onGameInvite;
    InviteAction m_onFriendInvite;
    const GuiFrameworkCommon::LocalizationManager* m_localizationManager = nullptr;
    mutable std::optional<std::string> m_displayName;
    std::vector<std::u16string> m_searchForms; // the name, then every address, then every number, folded
};

} // namespace Corvane::Platform::AddressBookImport::Internal
