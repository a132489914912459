# The localisation bundles: every property list here is copied as it is to data/i18n/, where the
# game loads them by base path ("data/i18n/goods" reads goods.plist and goods_<language>.plist).
# A copy goes through a temporary file, so the game never reads half a bundle.
set(I18N_OUTPUT_DIR ${TAVRINO_ASSET_DIR}/data/i18n)
file(MAKE_DIRECTORY ${I18N_OUTPUT_DIR})
file(GLOB i18n_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.plist)
foreach(i18n_source ${i18n_sources})
    get_filename_component(i18n_name ${i18n_source} NAME)
    set(i18n_output ${I18N_OUTPUT_DIR}/${i18n_name})
    add_custom_command(OUTPUT ${i18n_output}
        COMMAND ${CMAKE_COMMAND} -E copy ${i18n_source} ${i18n_output}.tmp
        COMMAND ${CMAKE_COMMAND} -E rename ${i18n_output}.tmp ${i18n_output}
        DEPENDS ${i18n_source}
        VERBATIM)
    list(APPEND ASSET_OUTPUTS ${i18n_output})
endforeach()
