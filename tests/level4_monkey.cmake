# Level 4 under random input: taps, drags and background pairs (no back keys) in the
# pool side; the run must end normally with no failure noted.
set(BV_L4_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level4_monkey)
file(MAKE_DIRECTORY ${BV_L4_MONKEY_DIR})
file(WRITE ${BV_L4_MONKEY_DIR}/monkey.txt "# random play inside level 4\nwait 2.5\nmonkey 20000 13 noback stay\nwait 1\n")
add_test(NAME level4.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene Phase4 --seed 5
          --data ${BV_L4_MONKEY_DIR}/data --script ${BV_L4_MONKEY_DIR}/monkey.txt)
set_tests_properties(level4.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
