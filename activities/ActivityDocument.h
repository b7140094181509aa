#pragma once
// One layout document of the map activities' screens: finds its nodes by path and puts the view controls of one
// controller on them, each bound to "{controller id}.{node's name}". A node the document lacks is an error of that
// screen (logged, the control left out), never a crash. Main thread only.
//
//     const ActivityDocument offer(*root, QuestGiverView::kDocument, QuestGiverController::CONTROLLER_ID);
//     offer.KeyText("qg_rect_parent/Panel/qg_txt_quest_header");

#include <string>
#include <string_view>

namespace Ruvadi::Engine
{
class GameObject;
}

namespace Ruvadi::Activities
{

class ActivityDocument
{
public:
    ActivityDocument(Engine::GameObject& root, std::string_view key, std::string_view controllerId)
        : m_root(root), m_key(key), m_controllerId(controllerId)
    {
    }

    [[nodiscard]] Engine::GameObject& Root() const { return m_root; }
    // The node at the path ("." the root), or null with the error logged.
    [[nodiscard]] Engine::GameObject* Node(std::string_view path) const;
    [[nodiscard]] std::string IdOf(const Engine::GameObject& node) const;

    void Rect(std::string_view path) const;
    void Image(std::string_view path) const;
    // An image that keeps the document's own colour and picture until its controller sets others (a veil, a shine,
    // a background its controller tints).
    void AuthoredImage(std::string_view path) const;
    // A text its controller fills with keys: a rider resolves them and shows any other text as it stands.
    void KeyText(std::string_view path) const;
    // A button whose press shows on its own image; its label may come as a key too.
    void Button(std::string_view path) const;
    // A list of reward rows (the map's reward row template), its rows "{list}.sub_<i>".
    void RewardList(std::string_view path) const;
    // The map's transition animator on the root, bound as the controller's animator element.
    void TransitionAnimator(std::string_view elementId, std::string_view opened, std::string_view hidden) const;

private:
    Engine::GameObject& m_root;
    std::string_view m_key;
    std::string_view m_controllerId;
};

} // namespace Ruvadi::Activities
