#pragma once
// The vault screen's template: the view controls of "VaultController" on the scene's document
// (ui/scenes/Vault.layout): the back button, the four tab buttons (each with its selected and unselected look, a
// VaultTabButton and its badge), the four pages (title, capacity line and the list of tiles, one tile document
// ui/scenes/VaultTile.layout per item, whose controls take the ids "vault_page_N_list.pg_N_sub_I.<element>") and
// the selected-item panel with its info and discard forms, and the briefcase panel (key line, can't-afford notice,
// open, store and close buttons). A tab button shows its page and hides the others, and turns every tab to its look.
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

    // The stand-in scene's decorating builder: binds the document that the scene has built; returns it.
    static Engine::GameObject* Build(Engine::Runtime& runtime, Engine::GameObject& document);
};

} // namespace Ruvadi::Economy::Vault
