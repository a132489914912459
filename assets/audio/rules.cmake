# The game's music and sounds: each score here is rendered to WAV by our synthesiser
# (tools/synth/, format in its README.md) and encoded to MP3 with lame.
find_program(LAME lame REQUIRED)

set(AUDIO_SCORES menu pharaoh spread pick ring pop trombone)
set(AUDIO_WORK_DIR ${CMAKE_CURRENT_BINARY_DIR}/audio)
foreach(audio_name ${AUDIO_SCORES})
    set(audio_score ${CMAKE_CURRENT_LIST_DIR}/${audio_name}.score)
    set(audio_wav ${AUDIO_WORK_DIR}/${audio_name}.wav)
    set(audio_output ${TAVRINO_ASSET_DIR}/audio/${audio_name}.mp3)
    # lame writes no date or machine into the file, so the same WAV gives the same bytes; its
    # LAME header records the encoder delay and padding, which the game's MP3 decoder removes,
    # so a loop decodes to exactly its rendered length. The MP3 is finished in the work folder
    # and only then moved into the asset tree, so a failed step leaves nothing behind there.
    add_custom_command(OUTPUT ${audio_output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${AUDIO_WORK_DIR} ${TAVRINO_ASSET_DIR}/audio
        COMMAND tavrino-synth ${audio_score} ${audio_wav}
        COMMAND ${LAME} --quiet --noreplaygain -V 4 ${audio_wav} ${audio_wav}.mp3
        COMMAND ${CMAKE_COMMAND} -E rename ${audio_wav}.mp3 ${audio_output}
        DEPENDS ${audio_score} tavrino-synth
        COMMENT "Composing audio/${audio_name}.mp3"
        VERBATIM)
    list(APPEND ASSET_OUTPUTS ${audio_output})
endforeach()
