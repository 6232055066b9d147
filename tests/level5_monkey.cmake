# Level 5 under random input: taps, drags and background pairs (no back keys)
# from inside the corridor; the run must end normally with no failure noted.
set(BV_L5_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level5_monkey)
file(MAKE_DIRECTORY ${BV_L5_MONKEY_DIR})
file(WRITE ${BV_L5_MONKEY_DIR}/monkey.txt "# random play inside level 5\nwait 2.5\nmonkey 20000 15 noback stay\nwait 1\n")
add_test(NAME level5.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene phase5 --seed 5
          --data ${BV_L5_MONKEY_DIR}/data --script ${BV_L5_MONKEY_DIR}/monkey.txt)
set_tests_properties(level5.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
