#pragma once
// One button of the store's tab bar: labelled with the text of its id followed by "_name", coloured selected or
// not, raising OnButtonTapped with its id. Made from the tab template (ui/storescreens/StoreTab.layout: a Button
// with an Image and a "Label" text). Main thread.

#include "engine/Color.h"
#include "engine/Component.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Ruvadi::Engine
{
class Button;
class Image;
class ObjectTemplate;
class Runtime;
class Text;
class Transform;
} // namespace Ruvadi::Engine
namespace Ruvadi::UI::Framework
{
class ITextManager;
}

namespace Corvane::Store
{

class IStoreTab
{
public:
    virtual ~IStoreTab() = default;
    [[nodiscard]] virtual const std::string& TabId() const = 0;
    virtual void SetTabId(const std::string& id) = 0;
    virtual std::uint64_t AddOnButtonTapped(std::function<void(const std::string&)> handler) = 0;
    virtual void RemoveOnButtonTapped(std::uint64_t id) = 0;
    virtual void SetButtonSelected(bool selected) = 0;
    virtual void Destroy() = 0;
};

class StoreTab final : public Ruvadi::Engine::Component, public IStoreTab
{
public:
    static constexpr const char* kTemplate = "ui/storescreens/StoreTab.layout";

    class StoreTabFactory
    {
    public:
        explicit StoreTabFactory(std::shared_ptr<Ruvadi::Engine::ObjectTemplate> tabTemplate)
            : m_tabTemplate(std::move(tabTemplate))
        {
        }
        // A tab under parent at local position 0 and scale 1, unselected; null without a template.
        StoreTab* Create(Ruvadi::Engine::Runtime& runtime, Ruvadi::Engine::Transform& parent) const;

    private:
        std::shared_ptr<Ruvadi::Engine::ObjectTemplate> m_tabTemplate;
    };

    void Bind();
    void Init(const Ruvadi::UI::Framework::ITextManager* textManager, const std::string& id);

    [[nodiscard]] const std::string& TabId() const override { return m_tabId; }
    void SetTabId(const std::string& id) override;
    std::uint64_t AddOnButtonTapped(std::function<void(const std::string&)> handler) override;
    void RemoveOnButtonTapped(std::uint64_t id) override;
    void SetButtonSelected(bool selected) override;
    void Destroy() override;

    [[nodiscard]] bool Selected() const { return m_selected; }
    [[nodiscard]] std::string Label() const;
    [[nodiscard]] Ruvadi::Engine::Button* TabButton() const { return m_tabButton; }

    Ruvadi::Engine::Color ButtonSelectedColor{0.16f, 0.38f, 0.83f, 1.0f};
    Ruvadi::Engine::Color ButtonUnselectedColor{0.16f, 0.20f, 0.31f, 1.0f};
    Ruvadi::Engine::Color TextSelectedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Ruvadi::Engine::Color TextUnselectedColor{0.85f, 0.88f, 0.93f, 1.0f};

private:
    const Ruvadi::UI::Framework::ITextManager* m_textManager = nullptr;
    Ruvadi::Engine::Button* m_tabButton = nullptr;
    Ruvadi::Engine::Image* m_buttonImage = nullptr;
    Ruvadi::Engine::Text* m_tabText = nullptr;
    std::string m_tabId;
    bool m_selected = false;
    std::vector<std::pair<std::uint64_t, std::function<void(const std::string&)>>> m_onButtonTapped;
    std::uint64_t m_nextHandler = 1;
};

} // namespace Corvane::Store
