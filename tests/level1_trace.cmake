# The screens, then level 1 played to its next-level button: the trace must stay
# the one recorded (tests/levels/level1/data/playthrough.trace).
add_test(NAME level1.playthrough_trace
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:brightvilla> -DASSETS=${BV_PACK_DIR}
          -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/levels/level1/data/playthrough.txt
          -DTRACE=${CMAKE_CURRENT_BINARY_DIR}/level1_trace/playthrough.trace
          -DDATA=${CMAKE_CURRENT_BINARY_DIR}/level1_trace/data
          -DEXPECT=${CMAKE_CURRENT_SOURCE_DIR}/levels/level1/data/playthrough.trace
          -P ${CMAKE_CURRENT_SOURCE_DIR}/cli/compare_trace.cmake)
set_tests_properties(level1.playthrough_trace PROPERTIES TIMEOUT 120
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen")
