# Level 8 under random input: taps and drags (no back keys, so the run stays
# with the patients) from inside the doctor's room; the run must end normally
# with no failure noted.
set(BV_L8_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/level8_monkey)
file(MAKE_DIRECTORY ${BV_L8_MONKEY_DIR})
file(WRITE ${BV_L8_MONKEY_DIR}/monkey.txt "# random play inside level 8\nwait 2.5\nmonkey 20000 23 noback stay\nwait 1\n")
add_test(NAME level8.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene Phase8 --seed 5
          --data ${BV_L8_MONKEY_DIR}/data --script ${BV_L8_MONKEY_DIR}/monkey.txt)
set_tests_properties(level8.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
