#pragma once
// An authored cutscene action: a component on an action object, a child of its actor's object. It runs in one
// segment, starts _relStartFrame frames after the actions it follows have ended (or after the segment's start when
// it follows none) and makes its running instance once per playback. The authored objects are shared by every
// playback of the cutscene; what one playback changes belongs in the instance. Main thread only.
//
//     action.RelStartFrame(10);
//     action.SegmentId(1);
//     auto instance = action.InstantiateAction();

#include "cinematics/CutsceneBases.h"
