# Fails when a source file of app/ reads a header of Xerces-C, directly or through other headers:
# the application reaches the document model only through model/xmlparser.h and
# model/xmlparserfactory.h. The library's headers sit in a folder every compile searches, so
# leaving it off the application's include path would not catch such an include; the
# preprocessor's list of the headers each file reads does.
#
# cmake -D CXX=<compiler> -D SOURCE_DIR=<project folder> -P noxercesheaders.cmake
file(GLOB sources "${SOURCE_DIR}/app/*.cpp")
if(NOT sources)
  message(FATAL_ERROR "no source files in ${SOURCE_DIR}/app")
endif()
foreach(source IN LISTS sources)
  execute_process(COMMAND "${CXX}" -std=c++20 -I "${SOURCE_DIR}" -M "${source}"
                  OUTPUT_VARIABLE headers ERROR_VARIABLE errors RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} cannot be preprocessed:\n${errors}")
  endif()
  string(REGEX MATCH "[^ \n\\\\]*xercesc/[^ \n\\\\]*" header "${headers}")
  if(header)
    message(FATAL_ERROR "${source} reads ${header}")
  endif()
endforeach()
list(LENGTH sources count)
message(STATUS "${count} files of app/ read no Xerces-C header")
