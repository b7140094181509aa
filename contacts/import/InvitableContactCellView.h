#pragma once
// The row view of the contact list, reused by the recycling list for whichever row comes into view: the shown
// name, the way to reach the contact, a dot for newly signed-up players, exactly one of three badges (this game,
// another of the maker's games, none: the name's first letter) and the invite button or the invited label. Every
// reuse sets all of it from the row's data; only the copy of the game's player icon (made inside the this-game
// badge at the first use) stays with the view. Main thread only.

#include "contacts/import/InvitableContactCellData.h"
#include "engine/WeakRef.h"
#include "engine/ui/RecyclingListCellView.h"
#include "login/gui/Scheduler.h"

#include <functional>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class GameObject;
class Sprite;
class Text;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::AddressBookImport::Internal
{

class AbiTextEllipsis;

class InvitableContactCellView final : public Ruvadi::Engine::RecyclingListCellView
{
public:
    // Set on the template.
    struct Fields
    {
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> NameText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> ContactMethodText;
        Ruvadi::Engine::GameObject* NewPlayerDot = nullptr;
        Ruvadi::Engine::GameObject* InGameImage = nullptr;
        Ruvadi::Engine::GameObject* CorvanePlayerImage = nullptr;
        Ruvadi::Engine::GameObject* NotPlayerImage = nullptr;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> ContactLetterText;
        Ruvadi::Engine::GameObject* InviteParent = nullptr;
        Ruvadi::Engine::GameObject* InvitedParent = nullptr;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> InviteText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Text> InvitedText;
        Ruvadi::Engine::WeakRef<Ruvadi::Engine::Button> InviteButton;
        std::vector<Ruvadi::Engine::WeakRef<AbiTextEllipsis>> TextEllipsesComponents;
        Ruvadi::Engine::WeakRef<GuiFrameworkCommon::Scheduler> Scheduler;
    };
    // Binds the invite button's click to OnClickInvite (once, for the view's life).
    void SetFields(Fields fields);
    [[nodiscard]] const Fields& GetFields() const { return m_fields; }

    // Shows the row; the icon is the game's player icon (none: the badge stays as the template drew it).
    void Initialize(const std::shared_ptr<const Ruvadi::Engine::Sprite>& icon, const InvitableContactCellData& data);
    // The invite button: the row's action.
    void OnClickInvite() const;

    [[nodiscard]] bool IsInitialized() const { return m_initialized; }

private:
    void HandleContactType(const InvitableContactCellData& data);
    void HandleIsInvited(const InvitableContactCellData& data);
    void UpdateTextEllipses() const;

    Fields m_fields;
    std::function<void()> m_onClickInvite;
    std::shared_ptr<const Ruvadi::Engine::Sprite> m_icon;
    bool m_initialized = false;
};

} // namespace Corvane::Platform::AddressBookImport::Internal
