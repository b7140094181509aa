#pragma once
// The view of the profile's editor state: binds the editor document's nodes (the category buttons, the groups' rows,
// the pickers, the slider, the weapon selector, the bottom buttons, the conflict prompt, the avatar's model and the
// portrait camera) to the elements of the avatar editor, and gives its lists their row documents. Main thread only.

namespace Ruvadi::UI::Screens
{
class PopupDocument;
}

namespace Ruvadi::Social::Profile
{

class AvatarEditorView
{
public:
    // Row documents of the editor's lists.
    static constexpr const char* kCategoryButtonDocument = "ui/profile/AvatarCategoryButton.layout";
    static constexpr const char* kCategoryGroupDocument = "ui/profile/AvatarCategoryGroup.layout";
    static constexpr const char* kItemDocument = "ui/profile/AvatarItem.layout";
    static constexpr const char* kConflictRowDocument = "ui/profile/AvatarConflictRow.layout";
    // The portrait's size, as the camera control renders it.
    static constexpr int kPortraitSize = 256;

    // Adds the controls under the editor document's node of the profile document; false when a node or a row
    // document is missing (the rest is bound all the same).
    static bool Bind(const UI::Screens::PopupDocument& document);
};

} // namespace Ruvadi::Social::Profile
