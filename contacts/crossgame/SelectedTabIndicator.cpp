/*
 * Keeps a row of on/off marks in step with a current index. Initialize clones the mark template
 * under the parent, once per tab, and then hands over to SetIndex, the one place that moves the
 * index, flips the old and new marks and switches the back and next controls. The marks are held
 * by weak references, so a destroyed one is skipped but still counts as a position.
 */
#include "contacts/crossgame/SelectedTabIndicator.h"

#include "contacts/crossgame/CrossGameSocialLog.h"
#include "engine/GameObject.h"
#include "engine/ObjectTemplate.h"
#include "engine/Runtime.h"
#include "engine/ui/Image.h"

namespace Corvane::Platform::CrossGameSocial::Internal
{

void ToggleableImage::UpdateState(bool on)
{
    m_on = on;
    if (auto* image = m_currentImage.Get())
    {
        image->SetSprite(on ? m_onImage : m_offImage);
        if (m_colors)
            (void)image->SetColor((*m_colors)[on ? 0 : 1]);
    }
}

void SelectedTabIndicator::SetProgressImagesParent(Ruvadi::Engine::Transform* parent)
{
    m_progressImagesParent = parent != nullptr ? &parent->Owner() : nullptr;
}

void SelectedTabIndicator::Initialize(int maxImages, int startingIndex)
{
    Ruvadi::Engine::GameObject* parent = m_progressImagesParent.Get();
    for (int i = 0; i < maxImages; ++i)
    {
        if (m_toggleableImageTemplate == nullptr || parent == nullptr)
        {
            Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel,
                                           "The tab indicator has no mark template or parent: no marks are made");
            break;
        }
        auto& made = m_toggleableImageTemplate->Instantiate(GetRuntime(), &parent->GetTransform());
        auto* mark = made.GetComponent<ToggleableImage>();
        if (mark == nullptr)
        {
            Debugging::Log::ErrorToChannel(kCrossGameSocialLogChannel, "The tab indicator's mark template has no mark");
            // The clone already hangs under the parent here, so without this it would stay in the
            // row as a stray object.
            GetRuntime().Destroy(made);
            break;
        }
        mark->UpdateState(false);
        m_progressImages.push_back(Ruvadi::Engine::MakeWeakRef(mark));
    }
    // Must be set before SetIndex, which returns at once while it is false.
    m_initialized = true;
    SetIndex(startingIndex);
}

ToggleableImage* SelectedTabIndicator::ProgressImage(int index) const
{
    if (index < 0 || index >= ImageCount())
        return nullptr;
    return m_progressImages[static_cast<std::size_t>(index)].Get();
}

void SelectedTabIndicator::SetIndex(int index)
{
    const int count = ImageCount();
    // Before Initialize, with no marks (the current index is then outside them) or for an index outside them.
    if (!m_initialized || m_currentIndex < 0 || m_currentIndex >= count || index < 0 || index >= count)
        return;
    // Off comes before on so that a repeated index ends with its mark on. Initialize relies on
    // this for a start at 0, because m_currentIndex is already 0.
    if (auto* current = ProgressImage(m_currentIndex))
        current->UpdateState(false);
    if (auto* next = ProgressImage(index))
        next->UpdateState(true);
    m_currentIndex = index;
    if (auto* back = m_backButton.Get())
        back->SetActive(index > 0);
    // With 3 marks, index 0 shows only next, 1 shows both and 2 shows only back; a single mark
    // shows neither.
    if (auto* forward = m_nextButton.Get())
        forward->SetActive(index < count - 1);
}

} // namespace Corvane::Platform::CrossGameSocial::Internal
