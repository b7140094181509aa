# Mixer
ruvadi_add_bench(ruvadi_sound_mixer_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundMixerBench.cpp LIBS ruvadi_engine_sound)
# Audio contexts
ruvadi_add_bench(ruvadi_audio_contexts_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioContextsBench.cpp
                 LIBS ruvadi_cinematics ruvadi_cinematics_audio_testing)
