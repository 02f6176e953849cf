# Sounds: every sound of the game is synthesised at build time by
# tools/sfxgen from recipes of our own; no recording is used.
# Included by content/CMakeLists.txt, whose scope holds content_outputs.
# docs/sounds.md describes each file and its recipe.

set(sfxgen_dir ${CMAKE_SOURCE_DIR}/tools/sfxgen)
add_executable(vesk_sfxgen ${sfxgen_dir}/sfxgen.cpp)  # with the headers beside it

# The fixed names other code loads: the sound-effect table,
# the three music loops and the room's running water.
# One effect seNN per entry of content/flat/sounds.yaml.
set(audio_names)
file(STRINGS ${CMAKE_SOURCE_DIR}/content/flat/sounds.yaml sound_entries REGEX "^  [a-z0-9_]+: [0-9]+")
list(LENGTH sound_entries sound_count)
math(EXPR last_sound "${sound_count} - 1")
foreach(n RANGE 0 ${last_sound})
  if(n LESS 10)
    list(APPEND audio_names se0${n})
  else()
    list(APPEND audio_names se${n})
  endif()
endforeach()
list(APPEND audio_names bgm_room bgm_ending bgm_title water)

set(audio_outputs)
foreach(name ${audio_names})
  list(APPEND audio_outputs ${VESK_CONTENT_OUT}/audio/${name}.wav)
endforeach()

add_custom_command(OUTPUT ${audio_outputs}
  COMMAND vesk_sfxgen ${VESK_CONTENT_OUT}
  DEPENDS vesk_sfxgen
  COMMENT "Synthesising sounds into ${VESK_CONTENT_OUT}/audio"
  VERBATIM)
list(APPEND content_outputs ${audio_outputs})

# Format, length, level, clicks, loop seams, distinctness of every sound...
add_test(NAME content/sounds
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/sfxgen/check.sh ${VESK_CONTENT_OUT}/audio)
# ...and that a second run of the generator writes the very same bytes.
add_test(NAME content/sounds_deterministic
  COMMAND bash ${CMAKE_SOURCE_DIR}/tools/sfxgen/check.sh --rerun $<TARGET_FILE:vesk_sfxgen> ${VESK_CONTENT_OUT}/audio)
