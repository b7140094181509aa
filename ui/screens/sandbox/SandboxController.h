#pragma once
// The developer sandbox: one section per kind of control (buttons, texts, plain, recycling and snapping scroll views,
// images, tweens, nested lists, a tab view), switched by a row of section buttons, each section answering its
// buttons with a text or a log line. No game feature opens it: it shows when a screen with its controller id is on
// screen. Exists only in development builds; the one instance is made by the UI manager from the app's controller
// table (kSandboxControllerRow). Main thread only.

#include "ui/framework/controllers/BaseController.h"
#include "ui/framework/manager/ControllerRegistrar.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Ruvadi::Core
{
class LogGroup;
}

namespace Ruvadi::UI::Framework
{
class ButtonElement;
class ImageElement;
class ListElement;
class RectElement;
class TabViewElement;
class TextElement;
class TweenElement;
} // namespace Ruvadi::UI::Framework

namespace Ruvadi::UI::Screens::Sandbox
{

class SandboxListSubController;
class SandboxListSubController2;

class SandboxController final : public Framework::BaseController
{
public:
    static constexpr const char* _controllerId = "Sandbox_Controller";
    static constexpr int kListRowCount = 10;
    static constexpr int kNestedRowCount = 15;

    // The sections, in the order of their rects and buttons.
    enum class Section
    {
        Main,
        Buttons,
        Text,
        ScrollView,
        ScrollViewRecycle,
        ScrollViewSnap,
        Image,
        Tween,
        Sublist,
        TabView,
    };
    static constexpr std::size_t kSectionCount = 10;

    SandboxController();
    ~SandboxController() override;
    SandboxController(const SandboxController&) = delete;
    SandboxController& operator=(const SandboxController&) = delete;

    [[nodiscard]] Framework::FieldElementList FieldElements() const;

    // Hides every section and shows this one; the tween section also rewinds its tween.
    void ShowSection(Section section);
    // A plain list row's press: names the row's number and its list.
    void OnListButtonPressed(int index, const std::string& rowId);
    // A nested item's press: names the row's and the item's indices.
    void OnSublistButtonPressed(int parentIndex, int index);
    // Disposes the rows; also run by the destructor.
    void Dispose();

    [[nodiscard]] Framework::RectElement& SectionRect(Section section) const;
    [[nodiscard]] Framework::ButtonElement& SectionButton(Section section) const;
    [[nodiscard]] Framework::TextElement& ButtonResultText() const { return *m_buttonResultTxt; }
    [[nodiscard]] Framework::TextElement& ScrollViewResultText() const { return *m_svResultText; }
    [[nodiscard]] Framework::TextElement& SampleText() const { return *m_txtSample1Text; }
    [[nodiscard]] Framework::TextElement& TimerText() const { return *m_txtTimerText; }
    [[nodiscard]] Framework::TextElement& TweenText() const { return *m_txtTween; }
    [[nodiscard]] Framework::TextElement& SublistResultText() const { return *m_txtSublistResult; }
    [[nodiscard]] Framework::ImageElement& SampleImage1() const { return *m_imgSample1; }
    [[nodiscard]] Framework::ImageElement& SampleImage2() const { return *m_imgSample2; }
    [[nodiscard]] Framework::ImageElement& TweenImage1() const { return *m_imgTween1; }
    [[nodiscard]] Framework::ImageElement& TweenImage2() const { return *m_imgTween2; }
    // Buttons A to D by index 0 to 3.
    [[nodiscard]] Framework::ButtonElement& LetterButton(std::size_t index) const { return *m_letterButtons.at(index); }
    [[nodiscard]] Framework::ButtonElement& ImageChangeButton() const { return *m_btnImageChange; }
    [[nodiscard]] Framework::ButtonElement& TweenPlayButton() const { return *m_btnImageTweenPlay; }
    [[nodiscard]] Framework::ButtonElement& TweenStopButton() const { return *m_btnImageTweenStop; }
    [[nodiscard]] Framework::TweenElement& TweenControl() const { return *m_tweenControl; }
    [[nodiscard]] Framework::TabViewElement& TabView() const { return *m_tabView; }
    // "Tab 1" to "Tab 3" by index 0 to 2, and the jump buttons likewise.
    [[nodiscard]] Framework::ButtonElement& TabButton(std::size_t index) const { return *m_tabButtons.at(index); }
    [[nodiscard]] Framework::ButtonElement& JumpButton(std::size_t index) const { return *m_jumpButtons.at(index); }
    [[nodiscard]] Framework::ListElement& VertList() const { return *m_vertList; }
    [[nodiscard]] Framework::ListElement& HorizList() const { return *m_horizList; }
    [[nodiscard]] Framework::ListElement& VertListParent() const { return *m_vertListParent; }
    [[nodiscard]] const std::vector<std::shared_ptr<SandboxListSubController>>& VertRows() const { return m_vertRows; }
    [[nodiscard]] const std::vector<std::shared_ptr<SandboxListSubController>>& HorizRows() const
    {
        return m_horizRows;
    }
    [[nodiscard]] const std::vector<std::shared_ptr<SandboxListSubController2>>& NestedRows() const
    {
        return m_nestedRows;
    }

    [[nodiscard]] const Core::LogGroup& Log() const { return m_log; }

private:
    void FillList(Framework::ListElement& list, const std::string& rowPrefix,
                  std::vector<std::shared_ptr<SandboxListSubController>>& rows);

    const Core::LogGroup& m_log;
    std::array<std::shared_ptr<Framework::RectElement>, kSectionCount> m_sectionRects;
    std::array<std::shared_ptr<Framework::ButtonElement>, kSectionCount> m_sectionButtons;
    std::shared_ptr<Framework::TextElement> m_buttonResultTxt;
    std::shared_ptr<Framework::TextElement> m_svResultText;
    std::shared_ptr<Framework::TextElement> m_txtSample1Text;
    std::shared_ptr<Framework::TextElement> m_txtTimerText;
    std::shared_ptr<Framework::TextElement> m_txtTween;
    std::shared_ptr<Framework::TextElement> m_txtSublistResult;
    std::shared_ptr<Framework::ImageElement> m_imgSample1;
    std::shared_ptr<Framework::ImageElement> m_imgSample2;
    std::shared_ptr<Framework::ImageElement> m_imgTween1;
    std::shared_ptr<Framework::ImageElement> m_imgTween2;
    std::array<std::shared_ptr<Framework::ButtonElement>, 4> m_letterButtons;
    std::shared_ptr<Framework::ButtonElement> m_btnImageChange;
    std::shared_ptr<Framework::ButtonElement> m_btnImageTweenPlay;
    std::shared_ptr<Framework::ButtonElement> m_btnImageTweenStop;
    std::shared_ptr<Framework::TweenElement> m_tweenControl;
    std::shared_ptr<Framework::TabViewElement> m_tabView;
    std::array<std::shared_ptr<Framework::ButtonElement>, 3> m_tabButtons;
    std::array<std::shared_ptr<Framework::ButtonElement>, 3> m_jumpButtons;
    std::shared_ptr<Framework::ListElement> m_vertList;
    std::shared_ptr<Framework::ListElement> m_horizList;
    std::shared_ptr<Framework::ListElement> m_vertListParent;
    std::vector<std::shared_ptr<SandboxListSubController>> m_vertRows;
    std::vector<std::shared_ptr<SandboxListSubController>> m_horizRows;
    std::vector<std::shared_ptr<SandboxListSubController2>> m_nestedRows;
};

inline constexpr Framework::ControllerRegistrar kSandboxControllerRow =
    Framework::ControllerRegistrar::Of<SandboxController>("Ruvadi.UI.Sandbox.SandboxController");

} // namespace Ruvadi::UI::Screens::Sandbox
