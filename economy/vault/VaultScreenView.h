#pragma once
// The vault screen's template: the view controls of "VaultController" on the scene's document
// (ui/scenes/Vault.layout): the back button, the four tab buttons (each with its selected and unselected look, a
// VaultTabButton, its title, icon and badge), the four pages (title, capacity line and the list of tiles, one tile
// document ui/scenes/VaultTile.layout per item with icon, name, short description, quantity, discard button and new
// badge, whose controls take the ids "vault_page_N_list.pg_N_sub_I.<element>"), the selected-item panel (icon, title,
// info button, quantity, description, the info form and the discard form with its title, slider and count) and the
// briefcase panel (tier frame with its four pips, key line and its background, can't-afford notice, the quantity
// slider between its subtract and add buttons, which step it by one, and the open, store and close buttons, the open
// button with the background the screen colours). The pages stand side by side in a tab view (Content/Pages, its strip
// "Strip"): a tab's press glides to its page, a swipe turns one page, and the view turns every tab to its look.
// The screen's animator raises "vault-hide" kHideSeconds after "Hide" is set. A document without a node the view names
// goes on without that control, with one error naming the node. The stand-in scene "Vault" builds it. Main thread only.

namespace Ruvadi::Engine
{
class GameObject;
class Runtime;
} // namespace Ruvadi::Engine

namespace Ruvadi::Economy::Vault
{

class VaultScreenView
{
public:
    static constexpr const char* kDocument = "ui/scenes/Vault.layout";
    static constexpr const char* kTileDocument = "ui/scenes/VaultTile.layout";
    static constexpr float kHideSeconds = 0.25f;
    // The discard title's authored key (UI table): the controller keeps it and only sets the item as its token.
    static constexpr const char* kDiscardTitleKey = "Vault.Discard_Title";

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Economy::Vault
