# The sim given a build folder whose atlas is missing, then one whose page is missing:
# both refused with status 2, the message naming what is missing.
file(REMOVE_RECURSE ${BUILD})
file(MAKE_DIRECTORY ${BUILD}/gfx)
execute_process(COMMAND ${SIM} --assets ${ASSETS} --build-assets ${BUILD} --frames 1
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 2 OR NOT err MATCHES "no art: .*atlas.txt")
  message(FATAL_ERROR "no atlas: status ${status}: ${err}")
endif()
file(WRITE ${BUILD}/gfx/atlas.txt "scale 3\npage 0 page0.png 64 64 1 1\n")
execute_process(COMMAND ${SIM} --assets ${ASSETS} --build-assets ${BUILD} --frames 1
                RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT status EQUAL 2 OR NOT err MATCHES "no art: cannot read .*page0.png")
  message(FATAL_ERROR "no page: status ${status}: ${err}")
endif()
