# Fails when any C++ source of the project differs from what .clang-format makes of it. The globs
# are recursive: window/ is in folders.
file(GLOB_RECURSE sources RELATIVE ${SOURCE}
    ${SOURCE}/model/*.h ${SOURCE}/model/*.cpp ${SOURCE}/diagram/*.h ${SOURCE}/diagram/*.cpp
    ${SOURCE}/lecture/*.h ${SOURCE}/lecture/*.cpp ${SOURCE}/fuzz/*.cpp
    ${SOURCE}/vision/*.h ${SOURCE}/vision/*.cpp ${SOURCE}/practice/*.h ${SOURCE}/practice/*.cpp
    ${SOURCE}/window/*.h ${SOURCE}/window/*.cpp ${SOURCE}/tests/*.h ${SOURCE}/tests/*.cpp
    ${SOURCE}/bench/*.h ${SOURCE}/bench/*.cpp)
execute_process(COMMAND ${CLANG_FORMAT} --dry-run --Werror ${sources}
    WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE result ERROR_VARIABLE report)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "not formatted (run clang-format -i on these):\n${report}")
endif()
