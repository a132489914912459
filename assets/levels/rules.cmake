# The base level pack: every authored level (brastelin.standard/*.level) is compiled to the level
# file the game reads; "packspec.json" is copied as it is.
set(LEVEL_PACK_SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/levels/brastelin.standard)
set(LEVEL_PACK_OUTPUT ${TAVRINO_ASSET_DIR}/data/levels/brastelin.standard)
file(MAKE_DIRECTORY ${LEVEL_PACK_OUTPUT})
file(GLOB level_sources CONFIGURE_DEPENDS ${LEVEL_PACK_SOURCE}/*.level)
set(level_outputs)
foreach(level_source ${level_sources})
    get_filename_component(level_name ${level_source} NAME_WE)
    set(level_output ${LEVEL_PACK_OUTPUT}/${level_name}.json)
    add_custom_command(OUTPUT ${level_output}
        COMMAND tavrino-level-compiler ${level_source} ${level_output}
        DEPENDS tavrino-level-compiler ${level_source}
        COMMENT "Compiling level ${level_name}"
        VERBATIM)
    list(APPEND ASSET_OUTPUTS ${level_output})
    list(APPEND level_outputs ${level_output})
endforeach()
add_custom_command(OUTPUT ${LEVEL_PACK_OUTPUT}/packspec.json
    COMMAND ${CMAKE_COMMAND} -E copy ${LEVEL_PACK_SOURCE}/packspec.json ${LEVEL_PACK_OUTPUT}/packspec.json.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${LEVEL_PACK_OUTPUT}/packspec.json.tmp ${LEVEL_PACK_OUTPUT}/packspec.json
    DEPENDS ${LEVEL_PACK_SOURCE}/packspec.json
    VERBATIM)
list(APPEND ASSET_OUTPUTS ${LEVEL_PACK_OUTPUT}/packspec.json)

# Each level's maker's time, from the level's own winning replay: the replays stay in the tests,
# the times they give ship with the pack.
set(LEVEL_PACK_REPLAYS ${PROJECT_SOURCE_DIR}/tests/replays/brastelin.standard)
file(GLOB level_replays CONFIGURE_DEPENDS ${LEVEL_PACK_REPLAYS}/*.replay)
add_custom_command(OUTPUT ${LEVEL_PACK_OUTPUT}/makerstimes.plist
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:tavrino-sim> -DPACK=${LEVEL_PACK_OUTPUT}
        -DREPLAYS=${LEVEL_PACK_REPLAYS} -DOUTPUT=${LEVEL_PACK_OUTPUT}/makerstimes.plist
        -P ${CMAKE_CURRENT_SOURCE_DIR}/levels/makers-times.cmake
    DEPENDS tavrino-sim ${level_outputs} ${LEVEL_PACK_OUTPUT}/packspec.json ${level_replays} ${CMAKE_CURRENT_SOURCE_DIR}/levels/makers-times.cmake
    COMMENT "Timing the maker's run of every level"
    VERBATIM)
list(APPEND ASSET_OUTPUTS ${LEVEL_PACK_OUTPUT}/makerstimes.plist)
