#pragma once
// A drop-down list: a selectable showing the chosen option (its text in a caption text, its sprite in a caption
// image) that opens a list of its options when clicked; clicking an option chooses it and closes the list. The value
// is the chosen option's index, kept within the options (0 with none); value-changed tells each change, also from
// code, but not a change made without notification, nor again for a value a listener sets while it is told. The
// shown list is built under the dropdown's object as "Dropdown List" (an image that takes hits, below the
// dropdown's rect, one item "Item N: text" a row of ItemHeight canvas units, each a button with a text) and
// destroyed when it closes. Main thread only.
//
//     dropdown.ClearOptions();
//     dropdown.AddOptions({"1", "2", "3"});
//     dropdown.OnValueChanged().AddListener([](int index) { ... });

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

#include <string>
#include <vector>

namespace Ruvadi::Engine
{

class GameObject;
class Image;
class Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler
{
public:
    struct OptionData
    {
        std::string Text;
        Sprite* Image = nullptr;
    };

    [[nodiscard]] const std::vector<OptionData>& Options() const { return m_options; }
    // Replacing or adding options keeps the value within them and refreshes the caption, without notifying.
    void SetOptions(std::vector<OptionData> options);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();

    [[nodiscard]] int Value() const { return m_value; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    [[nodiscard]] UiEvent<int>& OnValueChanged() { return m_onValueChanged; }

    [[nodiscard]] Text* CaptionText() const { return m_captionText; }
    void SetCaptionText(Text* text);
    [[nodiscard]] Image* CaptionImage() const { return m_captionImage; }
    void SetCaptionImage(Image* image);
    // Writes the chosen option into the caption (empty with no options).
    void RefreshShownValue();

    // Opens and closes the list; a dropdown that is not interactable does not open.
    void Show();
    void Hide();
    [[nodiscard]] bool IsExpanded() const { return m_list != nullptr; }
    // The shown list's object, or null.
    [[nodiscard]] GameObject* List() const { return m_list; }
    [[nodiscard]] float ItemHeight() const { return m_itemHeight; }
    // Refuses a height that is not a positive finite number (one error).
    bool SetItemHeight(float height);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(int value, bool notify);
    [[nodiscard]] int Clamped(int value) const;

    std::vector<OptionData> m_options;
    int m_value = 0;
    bool m_notifying = false;
    Text* m_captionText = nullptr;
    Image* m_captionImage = nullptr;
    GameObject* m_list = nullptr;
    float m_itemHeight = 40.0f;
    UiEvent<int> m_onValueChanged;
};

} // namespace Ruvadi::Engine
