#pragma once
// A set of buttons that behaves as one selector (tabs, filters): pressing a button selects its index and every entry
// is restyled as selected or not. Bound like other view controls to a ButtonGroupElement, whose record selects an
// index, asks for the buttons below the group to be collected again, or drops every button. The concrete groups only
// say how an entry shows its selection (ShowEntry). Main thread only.
//
//     auto& tabs = object.AddComponent<SimpleColorSwapButtonGroup>(selected, unselected);
//     tabs.SetInitButtons({first, second, third});
//     tabs.SetDefaultIndex(1);
//     tabs.SetId("Store_Controller.tabs_group");
//     tabs.Register(/*registerFromList*/ false);

#include "ui/framework/controls/AbstractUIControl.h"
#include "ui/framework/controls/ButtonInGroup.h"
#include "ui/framework/controls/IButtonInGroup.h"
#include "ui/framework/controls/ISceneStartListener.h"
#include "ui/framework/elements/ButtonGroupElement.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Ruvadi::UI::Framework
{

class ButtonGroup : public AbstractUIControl<ButtonGroupElementData>, public ISceneStartListener
{
public:
    // The template's entries, index = position; a null entry keeps its index free.
    void SetInitButtons(std::vector<std::shared_ptr<ButtonInGroup>> buttons) { _initButtons = std::move(buttons); }
    void SetDefaultIndex(std::int32_t index) { _defaultIndex = index; }
    void SetCacheBetweenScenes(bool cache) { _cacheBetweenScenes = cache; }

    // Registers the template's entries once, then selects the default index (without restyling).
    void Initialize();
    // Every engine button of the entry selects index when clicked.
    void RegisterButton(std::shared_ptr<IButtonInGroup> button, int index);
    // Takes the entry's click listeners off its buttons; an entry that is not registered is reported and kept out.
    void UnregisterButton(const IButtonInGroup& button);
    // Drops every entry, registers the enabled ButtonInGroupMono components below the group at their positions in
    // the hierarchy walk, and selects desiredActiveIndex kept within the registered entries.
    void RefreshMonoButtonChildren(int desiredActiveIndex);
    // Called when the group's scene has loaded (by its scene root): the cached index for a group that keeps it, else
    // the default one.
    void OnSceneStart() override;

    [[nodiscard]] std::int32_t ActiveIndex() const { return _activeIndex; }
    [[nodiscard]] const std::vector<std::shared_ptr<IButtonInGroup>>& RegisteredButtons() const { return _buttons; }

protected:
    ButtonGroup() = default;

    // Selects index and shows the selection on every registered entry (selected: its list position is index).
    virtual void OnButtonPressed(int index);
    // How an entry shows that it is selected or not.
    virtual void ShowEntry(const IButtonInGroup& entry, bool selected) = 0;

    [[nodiscard]] const Core::LogGroup& Log() const override;
    void OnNewElement() override;
    void OnElementData() override;
    void OnCleanup() override {}
    // A group need not sit below a canvas, so it keeps no camera.
    void CacheWorldCamera() override;
    void Start() override { Initialize(); }

private:
    // The listener ids added to each engine button of one entry.
    using Listeners = std::vector<std::pair<Engine::WeakRef<Engine::Button>, std::uint64_t>>;

    void ProcessNewData(const ButtonGroupElementData& newData);
    void UnregisterAll();

    std::vector<std::shared_ptr<ButtonInGroup>> _initButtons;
    std::int32_t _defaultIndex = 0;
    bool _cacheBetweenScenes = false;
    std::map<const IButtonInGroup*, Listeners> _buttonActionPairs;
    std::vector<std::shared_ptr<IButtonInGroup>> _buttons;
    std::int32_t _activeIndex = 0;
    bool _initialized = false;
    // The collect request served last, by element and number: the request stays set in the record, and serving it
    // again at a later notification would undo a selection made since.
    const void* m_servedRefreshElement = nullptr;
    std::uint64_t m_servedRefreshNumber = 0;
};

} // namespace Ruvadi::UI::Framework
