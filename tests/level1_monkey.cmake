# Level 1 under random input: taps, drags and background pairs from inside the
# pool area, without back keys so that the events land in the level (the
# screens' runs in monkey.cmake keep them); the run must end normally with no
# failure noted.
set(BV_L1_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level1_monkey)
file(MAKE_DIRECTORY ${BV_L1_MONKEY_DIR})
file(WRITE ${BV_L1_MONKEY_DIR}/monkey.txt "# random play inside level 1\nwait 2.5\nmonkey 20000 11 noback stay\nwait 1\n")
add_test(NAME level1.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene Phase1 --seed 3
          --data ${BV_L1_MONKEY_DIR}/data --script ${BV_L1_MONKEY_DIR}/monkey.txt)
set_tests_properties(level1.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
