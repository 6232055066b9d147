# Level 7 under random input: taps, drags and background pairs from inside the
# bedroom, no back keys (they have their own tests and would leave the level);
# the run must end normally with no failure noted.
set(BV_L7_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level7_monkey)
file(MAKE_DIRECTORY ${BV_L7_MONKEY_DIR})
file(WRITE ${BV_L7_MONKEY_DIR}/monkey.txt "# random play inside level 7\nwait 2.5\nmonkey 20000 77 noback stay\nwait 1\n")
add_test(NAME level7.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene Phase7 --seed 7
          --data ${BV_L7_MONKEY_DIR}/data --script ${BV_L7_MONKEY_DIR}/monkey.txt)
set_tests_properties(level7.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
