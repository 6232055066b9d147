# Generates the placeholder pack into BV_PACK_DIR from the manifest files in
# assets/manifest/. The stamp file makes the pack depend on the manifest and on
# the generator binary (and so on its sources): it is made again only when one
# of them changes.
file(GLOB BV_MANIFEST_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/manifest/*.txt)
list(SORT BV_MANIFEST_FILES)
set(BV_MANIFEST_FILES ${BV_MANIFEST_FILES} CACHE INTERNAL "The placeholder pack's manifest files")

if(BV_GENERATE_PACK)
  set(BV_PACK_STAMP ${CMAKE_CURRENT_BINARY_DIR}/pack.stamp)
  add_custom_command(
    OUTPUT ${BV_PACK_STAMP}
    COMMAND packgen --out ${BV_PACK_DIR} --stamp ${BV_PACK_STAMP} ${BV_MANIFEST_FILES}
    DEPENDS packgen ${BV_MANIFEST_FILES}
    COMMENT "Generating the placeholder pack in ${BV_PACK_DIR}"
    VERBATIM)
  add_custom_target(asset_pack ALL DEPENDS ${BV_PACK_STAMP})
endif()

# The play look of the same manifest, in a folder of its own: what the game
# shows by default. Made again when the manifest, the generator or the emoji
# font changes.
if(BV_GENERATE_PACK)
  set(BV_PLAY_PACK_STAMP ${CMAKE_CURRENT_BINARY_DIR}/pack-play.stamp)
  set(BV_EMOJI_FONT /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf)
  set(play_inputs packgen ${BV_MANIFEST_FILES})
  if(EXISTS ${BV_EMOJI_FONT})
    list(APPEND play_inputs ${BV_EMOJI_FONT})
  endif()
  add_custom_command(
    OUTPUT ${BV_PLAY_PACK_STAMP}
    COMMAND packgen --look play --out ${BV_PLAY_PACK_DIR} --stamp ${BV_PLAY_PACK_STAMP} ${BV_MANIFEST_FILES}
    DEPENDS ${play_inputs}
    COMMENT "Generating the play look of the pack in ${BV_PLAY_PACK_DIR}"
    VERBATIM)
  add_custom_target(asset_pack_play ALL DEPENDS ${BV_PLAY_PACK_STAMP})

  # Its skeletons come from the skeleton generator's play look (target
  # skeleton_pack_play, which hooks itself to asset_pack_play).
endif()
