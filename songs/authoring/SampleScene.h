// songs/authoring/SampleScene.h — the note sample screen as a scene of its own ("NoteSample"),
// opened from the console's test screen.
//
// Objects: "NoteSample" (canvas with the Sample component), its "Path" field, "Load" button,
// "Status" line, "Target" bar that pulses, "Menu" button; "NoteSampleAudio" (the audio source);
// "NoteGenerator" (the beat analyser with its onset detector, hidden until a load).
#pragma once

inline constexpr const char* kSampleSceneName = "NoteSample";
inline constexpr int kSampleSceneIndex = 92;

void RegisterSampleScene();
void BuildSampleScene();
