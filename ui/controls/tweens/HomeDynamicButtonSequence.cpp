#include "ui/controls/tweens/HomeDynamicButtonSequence.h"

#include "core/LogGroup.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/tween/TweenLibrary.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/Image.h"
#include "ui/controls/tweens/SequenceTweens.h"

namespace Ruvadi::UI::Controls::Tweens
{
namespace
{
const Core::LogGroup& s_log = Core::LogGroup::Create(HomeDynamicButtonSequence::kLogGroup, Core::LogLevel::Warning);

template <typename T> const T* EntryAt(const std::vector<T>& list, int index)
{
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

void SetAlpha(Engine::Image* image, float alpha)
{
    if (image == nullptr)
        return;
    Engine::Color color = image->Color();
    color.a = alpha;
    (void)image->SetColor(color);
}

} // namespace

void HomeDynamicButtonSequence::SetupMaterials()
{
    _propertyLocA = Engine::Shader::PropertyToID("_Color");
    _halftoneMaterial = halftone != nullptr ? halftone->GetMaterial() : nullptr;
}

void HomeDynamicButtonSequence::Setup()
{
    SetupMaterials();
    KillSequence(_bgSequence);
    KillSequence(_charSequence);
    Engine::TweenLibrary& tweens = SequenceTweens(*this);
    _bgSequence = tweens.CreateSequence().SetHeld().SetLoops(-1, Engine::LoopType::Restart);
    _charSequence = tweens.CreateSequence().SetHeld();
    _currentIndex = 0;
    SetAlpha(underlayBackground, 0.0f);
    if (backgroundTransform != nullptr)
        _origBgPos = backgroundTransform->LocalPosition;
    if (characters.empty() || backgrounds.size() != characters.size() || accentColors.size() != characters.size())
        s_log.Warning("home showcase with {0} backgrounds, {1} hero pictures and {2} accent colours; the entries "
                      "that are missing are left out",
                      backgrounds.size(), characters.size(), accentColors.size());

    if (backgroundTransform != nullptr && target != nullptr)
        _bgSequence.Append(
            Engine::Move(tweens, *backgroundTransform, target->Position(), Seconds(timeBetweenTransitions)));
    else
        _bgSequence.AppendInterval(Seconds(timeBetweenTransitions));
    _bgSequence.InsertCallback(Seconds(charFadeDelay),
                               [this]
                               {
                                   IncrementCurrentIndex();
                                   _charSequence.Play();
                               });
    _bgSequence.AppendCallback([this] { SetUnderlayImage(); });
    if (backgroundImage != nullptr)
        _bgSequence.Append(Engine::GraphicFade(tweens, *backgroundImage, 0.0f, Seconds(backgroundFadeDuration)));
    else
        _bgSequence.AppendInterval(Seconds(backgroundFadeDuration));
    if (underlayBackground != nullptr)
        _bgSequence.Join(Engine::GraphicFade(tweens, *underlayBackground, 1.0f, Seconds(backgroundFadeDuration)));
    _bgSequence.AppendCallback(
        [this]
        {
            SetAccentColors();
            SetBackgroundImage();
            SetAlpha(backgroundImage, 1.0f);
            SetAlpha(underlayBackground, 0.0f);
            _charSequence.Rewind();
        });

    if (characterImage != nullptr)
    {
        _charSequence.Append(Engine::GraphicFade(tweens, *characterImage, 0.0f, Seconds(characterFadeDuration)));
        _charSequence.AppendCallback([this] { SetCharacterImage(); });
        _charSequence.Append(Engine::GraphicFade(tweens, *characterImage, 1.0f, Seconds(characterFadeDuration)));
    }
}

void HomeDynamicButtonSequence::Play()
{
    if (enable)
        _bgSequence.Play();
}

void HomeDynamicButtonSequence::Reset()
{
    _bgSequence.Rewind();
    _charSequence.Rewind();
    KillSequence(_bgSequence);
    KillSequence(_charSequence);
    _currentIndex = 0;
    if (backgroundTransform != nullptr)
        backgroundTransform->LocalPosition = _origBgPos;
    SetBackgroundImage();
    SetUnderlayImage();
    SetCharacterImage();
}

void HomeDynamicButtonSequence::IncrementCurrentIndex()
{
    ++_currentIndex;
    if (_currentIndex >= static_cast<int>(characters.size()))
        _currentIndex = 0;
}

void HomeDynamicButtonSequence::SetBackgroundImage()
{
    if (const auto* sprite = EntryAt(backgrounds, _currentIndex); sprite != nullptr && backgroundImage != nullptr)
        backgroundImage->SetSprite(*sprite);
}

void HomeDynamicButtonSequence::SetUnderlayImage()
{
    if (const auto* sprite = EntryAt(backgrounds, _currentIndex); sprite != nullptr && underlayBackground != nullptr)
        underlayBackground->SetSprite(*sprite);
}

void HomeDynamicButtonSequence::SetCharacterImage()
{
    if (const auto* sprite = EntryAt(characters, _currentIndex); sprite != nullptr && characterImage != nullptr)
        characterImage->SetSprite(*sprite);
}

void HomeDynamicButtonSequence::SetAccentColors()
{
    const Engine::Color* color = EntryAt(accentColors, _currentIndex);
    if (color == nullptr)
        return;
    if (_halftoneMaterial != nullptr)
        _halftoneMaterial->SetColor(_propertyLocA, *color);
    if (gradient != nullptr)
        (void)gradient->SetColor(*color);
}

void HomeDynamicButtonSequence::OnDestroy()
{
    KillSequence(_bgSequence);
    KillSequence(_charSequence);
}

} // namespace Ruvadi::UI::Controls::Tweens
