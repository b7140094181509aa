#pragma once
// The avatar editor's shared editor panels, one bundle per editor kind, made by the editor when it builds its
// category tree and read by every category: the part picker, the colour picker, the weapon selector and the
// blend-shape slider. The elements belong to the editor's controller ("PlayerProfileAvatar"). Main thread only.

#include <memory>

namespace Ruvadi::UI::Framework
{
class IButtonElement;
class IButtonGroupElement;
class IListElement;
class IRectElement;
class ISliderElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::Social::Profile
{

struct BaseEditorElements
{
    // The panel of one editor kind.
    std::shared_ptr<UI::Framework::IRectElement> RectElement;

protected:
    BaseEditorElements() = default;
};

struct CollectablePickerEditorElements : BaseEditorElements
{
    std::shared_ptr<UI::Framework::IListElement> ListElement;
};

struct WeaponSelectorEditorElements : BaseEditorElements
{
    std::shared_ptr<UI::Framework::IButtonGroupElement> ButtonGroupElement;
    std::shared_ptr<UI::Framework::IButtonElement> WeaponSelectorNoneButton;
    std::shared_ptr<UI::Framework::IButtonElement> WeaponSelectorBothButton;
    std::shared_ptr<UI::Framework::IButtonElement> WeaponSelectorMeleeButton;
    std::shared_ptr<UI::Framework::IButtonElement> WeaponSelectorRangedButton;
};

struct SliderEditorElements : BaseEditorElements
{
    std::shared_ptr<UI::Framework::ISliderElement> SliderElement;
};

struct AvatarEditorElements
{
    CollectablePickerEditorElements PartPickerElements;  // "rect_part_editor", "list_parts"
    CollectablePickerEditorElements ColorPickerElements; // "rect_color_editor", "list_color"
    WeaponSelectorEditorElements WeaponSelectorElements; // "rect_weaponselector_editor", "btngroup_weaponselect"
    Profile::SliderEditorElements SliderEditorElements;  // "rect_slider_editor", "slider_editor"
};

} // namespace Ruvadi::Social::Profile
