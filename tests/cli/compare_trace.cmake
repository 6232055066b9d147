# Runs a script through the brightvilla executable and compares its trace line
# for line with a recorded one, leaving out the picture loads (the renderer's
# own bookkeeping, not what the game does).
#   EXE     the executable
#   ASSETS  the pack it runs on (the test look)
#   SCRIPT  the script
#   TRACE   where the run writes its trace
#   DATA    the run's writable directory, emptied first
#   EXPECT  the recorded trace
# BV_RECORD_TRACE=1 in the environment writes EXPECT from this run instead.
file(REMOVE_RECURSE "${DATA}")
file(REMOVE "${TRACE}")
get_filename_component(trace_dir "${TRACE}" DIRECTORY)
file(MAKE_DIRECTORY "${trace_dir}")
execute_process(
  COMMAND ${EXE} --headless --strict --assets ${ASSETS} --seed 3 --data ${DATA} --script ${SCRIPT} --trace ${TRACE}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "exit code ${rc}\n${out}${err}")
endif()

function(read_trace file var)
  file(STRINGS "${file}" lines)
  set(kept)
  foreach(line IN LISTS lines)
    string(FIND "${line}" "\"ev\":\"texture\"" at)
    if(at EQUAL -1)
      list(APPEND kept "${line}")
    endif()
  endforeach()
  set(${var} "${kept}" PARENT_SCOPE)
endfunction()

if("$ENV{BV_RECORD_TRACE}" STREQUAL "1")
  read_trace("${TRACE}" now)
  list(JOIN now "\n" text)
  file(WRITE "${EXPECT}" "${text}\n")
  message(STATUS "recorded ${EXPECT}")
  return()
endif()

read_trace("${EXPECT}" want)
read_trace("${TRACE}" got)
list(LENGTH want nw)
list(LENGTH got ng)
set(i 0)
while(i LESS nw AND i LESS ng)
  list(GET want ${i} a)
  list(GET got ${i} b)
  if(NOT a STREQUAL b)
    math(EXPR line "${i} + 1")
    message(FATAL_ERROR "the trace differs at kept line ${line}:\n  recorded: ${a}\n  now:      ${b}\n"
                        "(re-record with BV_RECORD_TRACE=1 only when the change is meant)")
  endif()
  math(EXPR i "${i} + 1")
endwhile()
if(NOT nw EQUAL ng)
  message(FATAL_ERROR "the trace has ${ng} kept lines, the recorded one ${nw}")
endif()
