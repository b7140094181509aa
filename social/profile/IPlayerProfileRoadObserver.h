#pragma once
// A developer hook: what the app's road prints of the player profile: each state the screen enters, the hero
// profile once it is filled, the code-name and preset answers, where the profile picture came from, and the avatar
// editor's applied parts, slider values and saves. Installed in the locator by the app for a scripted run (absent:
// nothing is reported); called on the main thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Ruvadi::Social::Profile
{

class IPlayerProfileRoadObserver
{
public:
    virtual ~IPlayerProfileRoadObserver() = default;

    // The state's name ("HeroProfile", "PlayerProfileAvatar") each time the screen enters one.
    virtual void OnProfileState(std::string_view /*state*/) {}
    // The hero profile's figures as shown: level, the experience text's two numbers, the combat values, gold.
    struct HeroFigures
    {
        int Level = 0;
        std::string XpHeld;
        std::string XpNeeded;
        int Attack = 0;
        int Defense = 0;
        int HP = 0;
        int Coins = 0;
    };
    virtual void OnHeroProfile(const HeroFigures& /*figures*/) {}
    // The code name submitted and the player manager's message for the answer.
    virtual void OnCodenameAnswer(std::string_view /*codename*/, std::string_view /*message*/) {}
    // A preset slot pressed: whether it was available (selected) or locked.
    virtual void OnPresetSlot(int /*index*/, bool /*locked*/) {}
    // The picture shown at start: from the saved file, or the address asked for download.
    virtual void OnPictureFromFile(std::string_view /*file*/) {}
    virtual void OnPictureDownload(std::string_view /*url*/) {}
    // The avatar editor: a part applied with the ids it took off, a slider's stored values, a save's answer.
    virtual void OnPartApplied(std::string_view /*partId*/, std::span<const std::string> /*conflicts*/) {}
    virtual void OnSlider(std::string_view /*shape*/, float /*positive*/, float /*negative*/) {}
    virtual void OnSaved(std::uint32_t /*presetIndex*/, std::string_view /*status*/, int /*width*/, int /*height*/) {}
};

} // namespace Ruvadi::Social::Profile
