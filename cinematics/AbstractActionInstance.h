#pragma once
// The running instance of one authored cutscene action in one playback. It waits until every action it follows
// has ended and the segment's frame has reached its start frame (decided once: the latest end frame of those
// actions plus the authored offset, never earlier than the tick that decides it), then steps once a tick through
// DoTick until it reports Done. A disabled action passes from Waiting to Done at its start frame without stepping.
// The frames at which it started, left Running and reached Done are kept (-1 until then). Dispose releases what
// the instance holds, once. Main thread only.
//
//     instance->Fixup(context);
//     instance->Tick(actorInstance, frame);
//     if (instance->State() == ActionState::Done) ...

#include "cinematics/CutsceneBases.h"
