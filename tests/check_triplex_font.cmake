# Fails unless tools/triplex/make-triplex-font, run on the Hershey data
# (Debian's hershey-fonts-data, which the test set-up installs), gives the
# committed src/graphics/triplex_font_image.cpp byte for byte. Missing data
# fail the check as well: it never passes without regenerating the font.
set(committed ${SOURCE_DIR}/src/graphics/triplex_font_image.cpp)
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${SOURCE_DIR}/tools/triplex/make-triplex-font --output ${OUTPUT}
                RESULT_VARIABLE status ERROR_VARIABLE problem)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make-triplex-font failed (${status}): ${problem}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${committed} ${OUTPUT} RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  execute_process(COMMAND diff -u ${committed} ${OUTPUT} COMMAND head -n 40)
  message(FATAL_ERROR "the committed font differs from what make-triplex-font makes of the Hershey data")
endif()
