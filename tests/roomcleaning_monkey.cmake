# The room-cleaning scene under random input: taps, drags and background pairs
# from inside the room, without back keys (nothing leads back to the room); the
# run must end normally with no failure noted.
set(BV_ROOM_MONKEY_DIR ${CMAKE_CURRENT_BINARY_DIR}/roomcleaning_monkey)
file(MAKE_DIRECTORY ${BV_ROOM_MONKEY_DIR})
file(WRITE ${BV_ROOM_MONKEY_DIR}/monkey.txt
     "# random play inside the room-cleaning scene\nwait 2.5\nmonkey 20000 23 noback stay\nwait 1\n")
add_test(NAME roomcleaning.monkey
  COMMAND brightvilla --headless --strict --assets ${BV_PACK_DIR} --scene phase2_bad_room_view --seed 5
          --data ${BV_ROOM_MONKEY_DIR}/data --script ${BV_ROOM_MONKEY_DIR}/monkey.txt)
set_tests_properties(roomcleaning.monkey PROPERTIES
  ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen" TIMEOUT 900)
