ruvadi_add_fuzzer(engine_sound_bank_fuzz SOURCES ${CMAKE_CURRENT_LIST_DIR}/EngineSoundBankFuzz.cpp
                  LIBS ruvadi_engine_sound
                  DECODERS engine/sound/SoundBank.cpp)
