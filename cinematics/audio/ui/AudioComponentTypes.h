#pragma once
// The interface audio hooks as component types of screen documents, so that a document places them on its nodes:
//
//     BasicAudioActionHandler      "executionCondition", "loadBank", "postEvent", "onlyOnce"
//     UIButtonAudioActionHandler   "loadBank", "postEvent", "onlyOnce"  (runs on each click of the node's button)
//     UIAudioSliderActionHandler   "dragEvent", "valueParameter"        (on a slider's node)
//     UIAudioMusicVolumeHandler    none                                 (on a slider's node)
//     UIAudioSfxVolumeHandler      none                                 (on a slider's node)
//
// A handler's list is built from the entries named: a bank to load first ("loadBank"), then an event to post on the
// handler's object ("postEvent", once per run when "onlyOnce"). Added once for the process; the documents read after
// the call know the types. Main thread only.
//
//     (void)AddAudioComponentTypes();

namespace Ruvadi::Cinematics::Audio
{

// True when every type is known (added now or before).
bool AddAudioComponentTypes();

} // namespace Ruvadi::Cinematics::Audio
