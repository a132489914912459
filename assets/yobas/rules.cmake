# The skin catalogue: "data/yobas/default.yobas.json" and the ball textures of its skins, drawn at
# both resolutions the skin drawer loads (NAME.png and NAME@2x.png). The face layers are the
# built-in ones.
set(SKIN_CATALOGUE ${TAVRINO_ASSET_DIR}/data/yobas/default.yobas.json)
file(MAKE_DIRECTORY ${TAVRINO_ASSET_DIR}/data/yobas)
add_custom_command(OUTPUT ${SKIN_CATALOGUE}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/yobas/default.yobas.json ${SKIN_CATALOGUE}.tmp
    COMMAND ${CMAKE_COMMAND} -E rename ${SKIN_CATALOGUE}.tmp ${SKIN_CATALOGUE}
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/yobas/default.yobas.json
    VERBATIM)
list(APPEND ASSET_OUTPUTS ${SKIN_CATALOGUE})
foreach(texture sandstone scarab lapis sunset)
    tavrino_render_svg(yobas/${texture}.svg ${TAVRINO_ASSET_DIR}/graphics/yobas/${texture}.png 1)
    tavrino_render_svg(yobas/${texture}.svg ${TAVRINO_ASSET_DIR}/graphics/yobas/${texture}@2x.png 2)
    list(APPEND ASSET_OUTPUTS ${TAVRINO_ASSET_DIR}/graphics/yobas/${texture}.png ${TAVRINO_ASSET_DIR}/graphics/yobas/${texture}@2x.png)
endforeach()
