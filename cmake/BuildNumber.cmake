# The build number is the commit count of the checkout (0 outside git).
execute_process(COMMAND git rev-list --count HEAD
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE SHARDFALL_BUILD_NUMBER
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET RESULT_VARIABLE _build_number_result)
if(NOT _build_number_result EQUAL 0 OR SHARDFALL_BUILD_NUMBER STREQUAL "")
    set(SHARDFALL_BUILD_NUMBER 0)
endif()
