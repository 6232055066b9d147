# Every scene on the play look of the pack, headless and strict: a missing or
# broken picture of that look fails the run. Random input in each (half the
# test look's runs: the look changes pictures, not behaviour), and level
# 3's popups opened as its own random runs open them.
set(BV_PLAY_RUN_DIR ${CMAKE_CURRENT_BINARY_DIR}/play_look)
file(MAKE_DIRECTORY ${BV_PLAY_RUN_DIR})
file(WRITE ${BV_PLAY_RUN_DIR}/screens.txt "wait 1.5\nmonkey 10000 31\nwait 1\n")
file(WRITE ${BV_PLAY_RUN_DIR}/level.txt "wait 2.5\nmonkey 10000 37 noback stay\nwait 1\n")
file(WRITE ${BV_PLAY_RUN_DIR}/paint.txt
  "wait 1.2\ntap 951 109\nwait 0.7\ndrag 956 209.5 310 640 0.3\nwait 1.7\ntap 344 528\nwait 1\nmonkey 10000 41 noback stay\nwait 1\n")
file(WRITE ${BV_PLAY_RUN_DIR}/wire.txt
  "wait 1.2\ndrag 956 341.5 272 540 0.3\nwait 2.2\nmonkey 10000 43 noback stay\nwait 1\n")

function(bv_play_look_test name script)
  add_test(NAME play_look.${name}
    COMMAND brightvilla --headless --strict --assets ${BV_PLAY_PACK_DIR} --seed 5
            --data ${BV_PLAY_RUN_DIR}/data-${name} --script ${BV_PLAY_RUN_DIR}/${script} ${ARGN})
  set_tests_properties(play_look.${name} PROPERTIES TIMEOUT 600
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
endfunction()

if(BV_GENERATE_PACK OR EXISTS ${BV_PLAY_PACK_DIR})
  bv_play_look_test(main_screen screens.txt)
  bv_play_look_test(level_screen screens.txt --scene LevelScreen)
  foreach(scene Phase1 phase_2 phase2_bad_room_view Phase3 Phase4 phase5 Phase_6 Phase7 Phase8)
    bv_play_look_test(${scene} level.txt --scene ${scene})
  endforeach()
  bv_play_look_test(Phase3_paint paint.txt --scene Phase3)
  bv_play_look_test(Phase3_wire wire.txt --scene Phase3)
endif()
