# Writes the maker's time of every level of a pack (cmake -P, with SIM, PACK, REPLAYS and OUTPUT
# set): the steps the level's own winning replay takes to the exit, as tavrino-sim plays it, in
# a property list keyed by the level's id. A level without a replay, or whose replay does not
# win, stops the build: a shipped level always has its maker's time.
file(READ ${PACK}/packspec.json spec)
string(JSON level_count LENGTH "${spec}" levels)
math(EXPR last "${level_count} - 1")
set(entries "")
foreach(index RANGE ${last})
    string(JSON id GET "${spec}" levels ${index} id)
    string(JSON filename GET "${spec}" levels ${index} filename)
    set(replay ${REPLAYS}/${filename}.replay)
    if(NOT EXISTS ${replay})
        message(FATAL_ERROR "${replay}: no replay for level ${id}, so it has no maker's time")
    endif()
    execute_process(COMMAND ${SIM} --pack ${PACK} --id ${id} --replay ${replay}
        OUTPUT_VARIABLE result ERROR_VARIABLE errors RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "level ${id}: tavrino-sim failed (${status}): ${errors}${result}")
    endif()
    string(JSON passed GET "${result}" passed)
    string(JSON steps GET "${result}" steps)
    if(NOT passed STREQUAL "ON")
        message(FATAL_ERROR "level ${id}: the replay ${replay} does not win: ${result}")
    endif()
    string(APPEND entries "\t<key>${id}</key>\n\t<integer>${steps}</integer>\n")
endforeach()
file(WRITE ${OUTPUT}.tmp "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n${entries}</dict>\n</plist>\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
