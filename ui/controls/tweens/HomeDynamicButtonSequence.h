#pragma once
// The home screen's looping hero showcase on one button: the background pans to `target` over
// timeBetweenTransitions, the hero picture fades out from charFadeDelay, swaps to the next entry and fades back in, and
// the next entry's background cross-fades in over backgroundFadeDuration; then the pan starts again. With the
// defaults a cycle lasts 3.5 s and the hero picture changes 2 s into it. The three lists are read with one index;
// lists that are empty or of unequal length are used as far as they go (one warning at Setup) and nothing is read
// past the end of a list. Not a sequence: its owner calls Setup, Play and Reset. Main thread only.

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector3.h"
#include "engine/tween/SequenceHandle.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Ruvadi::Engine
{
class Image;
class Material;
class Sprite;
class Transform;
} // namespace Ruvadi::Engine

namespace Ruvadi::UI::Controls::Tweens
{

class HomeDynamicButtonSequence final : public Engine::Component
{
public:
    static constexpr const char* kLogGroup = "ui.tween_sequences";

    void Setup();
    // Starts the loop when `enable` is true.
    void Play();
    // Back to entry 0, the loop discarded; the accent colour stays.
    void Reset();

    bool enable = true;
    std::vector<Engine::Sprite*> backgrounds;
    std::vector<Engine::Sprite*> characters;
    std::vector<Engine::Color> accentColors;
    Engine::Image* backgroundImage = nullptr;
    Engine::Image* underlayBackground = nullptr;
    Engine::Image* characterImage = nullptr;
    Engine::Image* halftone = nullptr;
    Engine::Image* gradient = nullptr;
    Engine::Transform* backgroundTransform = nullptr;
    Engine::Transform* target = nullptr;
    float timeBetweenTransitions = 3.0f;
    float charFadeDelay = 1.5f;
    float backgroundFadeDuration = 0.5f;
    float characterFadeDuration = 0.5f;

    [[nodiscard]] int CurrentIndex() const { return _currentIndex; }
    [[nodiscard]] const Engine::SequenceHandle& BackgroundLoop() const { return _bgSequence; }

protected:
    void OnDestroy() override;

private:
    void SetupMaterials();
    void IncrementCurrentIndex();
    void SetBackgroundImage();
    void SetUnderlayImage();
    void SetCharacterImage();
    void SetAccentColors();

    Engine::SequenceHandle _bgSequence;
    Engine::SequenceHandle _charSequence;
    std::shared_ptr<Engine::Material> _halftoneMaterial;
    std::int32_t _propertyLocA = -1;
    int _currentIndex = 0;
    Engine::Vector3 _origBgPos;
};

} // namespace Ruvadi::UI::Controls::Tweens
