#pragma once
// The row of progress marks under a tab view or a row of pages: one ToggleableImage per tab, the current one on,
// with the back control shown past the first tab and the next control shown before the last. Main thread only.
//
//     indicator.Initialize(tabCount, 0);
//     indicator.SetIndex(2);

#include "engine/Component.h"
#include "engine/ObjectRef.h"
#include "engine/WeakRef.h"
#include "engine/ui/Image.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace Ruvadi::Engine
{
class ObjectTemplate;
class Sprite;
class Transform;
} // namespace Ruvadi::Engine

namespace Corvane::Platform::CrossGameSocial::Internal
{

// An image with an on and an off picture (and, when set, an on and an off colour: a mark drawn as a plain shape).
class ToggleableImage final : public Ruvadi::Engine::Component
{
public:
    // Set on the template.
    void SetOnImage(Ruvadi::Engine::Sprite* sprite) { m_onImage = sprite; }
    void SetOffImage(Ruvadi::Engine::Sprite* sprite) { m_offImage = sprite; }
    void SetColors(Ruvadi::Engine::Color on, Ruvadi::Engine::Color off) { m_colors = {{on, off}}; }
    void SetCurrentImage(Ruvadi::Engine::Image* image) { m_currentImage = Ruvadi::Engine::MakeWeakRef(image); }

    // The on picture when true, the off picture when false.
    void UpdateState(bool on);
    [[nodiscard]] bool IsOn() const { return m_on; }
    [[nodiscard]] Ruvadi::Engine::Image* CurrentImage() const { return m_currentImage.Get(); }

private:
    Ruvadi::Engine::Sprite* m_onImage = nullptr; // the engine's sprites live as long as the content
    Ruvadi::Engine::Sprite* m_offImage = nullptr;
    std::optional<std::array<Ruvadi::Engine::Color, 2>> m_colors; // on, off
    Ruvadi::Engine::WeakRef<Ruvadi::Engine::Image> m_currentImage;
    bool m_on = false;
};

class SelectedTabIndicator final : public Ruvadi::Engine::Component
{
public:
    // Set on the template: the mark's template (its root carries a ToggleableImage), the parent of the marks, and
    // the back and next controls (either may be absent).
    void SetToggleableImageTemplate(std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> mark)
    {
        m_toggleableImageTemplate = std::move(mark);
    }
    void SetProgressImagesParent(Ruvadi::Engine::Transform* parent);
    void SetBackButton(Ruvadi::Engine::GameObject* backButton) { m_backButton = backButton; }
    void SetNextButton(Ruvadi::Engine::GameObject* nextButton) { m_nextButton = nextButton; }

    // Makes maxImages marks, all off, then SetIndex(startingIndex). With 0 marks the index is ignored.
    void Initialize(int maxImages, int startingIndex);
    // Ignored before Initialize, when the current index is outside the marks, or for an index outside them;
    // otherwise the current mark goes off and the index's mark on, and the back and next controls follow.
    void SetIndex(int index);

    [[nodiscard]] int CurrentIndex() const { return m_currentIndex; }
    [[nodiscard]] int ImageCount() const { return static_cast<int>(m_progressImages.size()); }
    // The mark at the index (none outside the marks or once destroyed).
    [[nodiscard]] ToggleableImage* ProgressImage(int index) const;

private:
    std::shared_ptr<const Ruvadi::Engine::ObjectTemplate> m_toggleableImageTemplate;
    Ruvadi::Engine::ObjectRef m_progressImagesParent;
    Ruvadi::Engine::ObjectRef m_backButton;
    Ruvadi::Engine::ObjectRef m_nextButton;
    std::vector<Ruvadi::Engine::WeakRef<ToggleableImage>> m_progressImages;
    int m_currentIndex = 0;
    bool m_initialized = false;
};

} // namespace Corvane::Platform::CrossGameSocial::Internal
