#pragma once
// An authored cutscene actor: a component on an actor object, a child of the cutscene's object, with its actions
// (child objects of its own) in authored order and the mask of cutscene layers it shows on (-1 for none). At
// playback it makes its running instance (DoInstantiate) and one instance per action, filed under the action's
// segment. Main thread only.
//
//     auto instance = actor.InstantiateActor(context);
//     actor.InstantiateActions(context, **instance);

#include "cinematics/CutsceneBases.h"
