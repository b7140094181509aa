#pragma once
// The events the cinematic features exchange, each on its own StaticCh. Main thread only.
//
//     Core::StaticCh<EvtOnCinematicEnd>::Send(EvtOnCinematicEnd{id, CinematicType::Cutscene});

#include <string>

namespace Ruvadi::Avatar::Mesh
{
class IMeshInstance;
}

namespace Ruvadi::Cinematics
{

enum class CinematicType
{
    THC = 0,
    CombatCutscene = 1,
    Cutscene = 2,
};

[[nodiscard]] constexpr const char* CinematicTypeName(CinematicType type)
{
    switch (type)
    {
    case CinematicType::THC:
        return "THC";
    case CinematicType::CombatCutscene:
        return "CombatCutscene";
    case CinematicType::Cutscene:
        return "Cutscene";
    }
    return "Unknown";
}

// A cinematic was asked for by id; its content may still be loading.
struct EvtOnPlayCinematic
{
};

// Playback is about to begin.
struct EvtOnCinematicStart
{
    CinematicType Type = CinematicType::Cutscene;
};

struct EvtOnCinematicEnd
{
    std::string Id;
    CinematicType Type = CinematicType::Cutscene;
};

// The skip button was pressed.
struct EvtSkipCinematicPressed
{
};

// The tap-to-continue indicator was pressed.
struct EvtTapToContinuePressed
{
};

// A dialogue option or heroic choice was picked.
struct EvtChoicesPressed
{
    int ChoiceIdx = 0;
    bool CineCompleted = false;
};

// The heroic choice screen was left by its back button.
struct EvtChoicesCancelled
{
};

// A portal-opening gesture was completed.
struct EvtOpenPortalCompleted
{
};

// A mesh is to be highlighted, or no longer. Mesh is not owned.
struct EvtObjectHighlight
{
    Avatar::Mesh::IMeshInstance* Mesh = nullptr;
    bool Enabled = false;
};

} // namespace Ruvadi::Cinematics
