#pragma once
// The running instance of one authored cutscene actor in one playback, and the attribute list its actions write
// to. It owns its action instances, filed per segment id in the order they were added. Each frame of a segment the
// playback calls OnTickStart, Tick (which steps the segment's instances in order, disposes and drops those that
// are Done, and answers whether the actor has finished the segment), then OnTickDone. Attributes an actor does not
// keep read 0, the zero vectors, the identity rotation and nothing; writes to them do nothing. Main thread only.
//
//     actor.OnTickStart();
//     const bool finished = actor.Tick(frame, segment);
//     actor.OnTickDone();

#include "cinematics/CutsceneBases.h"
