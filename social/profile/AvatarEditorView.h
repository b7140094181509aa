#pragma once
// The view of the profile's editor state: binds the editor document's nodes (the category buttons, the groups' rows,
// the category tabs' button groups, the pickers, the slider, the weapon selector, the bottom buttons, the conflict
// prompt, the avatar's model and the portrait camera) to the elements of the avatar editor, and gives its lists their
// row documents. The avatar's model and the portrait camera stand on a stage of their own beside the document (kStage);
// while the editor's view shows, the camera renders the avatar into the live texture that the view's raw image shows,
// and a save takes its portrait from the same camera. Main thread only.

#include "engine/Vector3.h"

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
    // The portrait's size, as the camera control renders it; the live view has the same size.
    static constexpr int kPortraitSize = 256;
    // The stage: an object beside the document, far below the world's ground, where no map camera looks.
    static constexpr const char* kStage = "AvatarEditorStage";
    static constexpr Engine::Vector3 kStagePosition{0.0F, -20000.0F, 0.0F};
    // The camera stands in front of the avatar (which faces -z), level with its hips, and sees it from head to feet.
    static constexpr Engine::Vector3 kCameraPosition{0.0F, 0.95F, -4.2F};
    static constexpr float kCameraFieldOfView = 30.0F;
    // The layer the avatar's model is built on. The portrait camera draws every layer but the interface's (the
    // parts an edit adds later keep their own models' layers); the stage's distance and the camera's far plane keep
    // everything else out of its picture.
    static constexpr const char* kAvatarLayer = "Character_Secondary";
    static constexpr float kCameraFarPlane = 20.0F;
    // The category tabs that are not chosen are drawn at this share of their size (which keeps them a touch target
    // high on both phones).
    static constexpr float kUnselectedTabScale = 0.97F;

    // Adds the controls under the editor document's node of the profile document; false when a node or a row
    // document is missing (the rest is bound all the same).
    static bool Bind(const UI::Screens::PopupDocument& document);
};

} // namespace Ruvadi::Social::Profile
