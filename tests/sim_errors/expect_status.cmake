# Runs the sim on one script and checks its exit status and that its message names
# the script's line; a script's "# error: TEXT" line names what the message must say.
execute_process(COMMAND ${SIM} --assets ${ASSETS} ${SCRIPT}
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL ${EXPECT})
  message(FATAL_ERROR "exit status ${status}, expected ${EXPECT}: ${err}")
endif()
if(NOT err MATCHES "line [0-9]+")
  message(FATAL_ERROR "the message names no line: ${err}")
endif()
file(STRINGS ${SCRIPT} wanted REGEX "^# error: ")
foreach(w ${wanted})
  string(REPLACE "# error: " "" w "${w}")
  string(FIND "${err}" "${w}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the message lacks \"${w}\": ${err}")
  endif()
endforeach()
message(STATUS "${err}")
