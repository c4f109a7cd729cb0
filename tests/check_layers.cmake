# Each layer of the program may include its own headers and those of the
# layers below it, and nothing else; run as cmake -DSOURCE_DIR=<src> -P.
#
# A rule: a path prefix under src/ (the first that fits a file is its rule),
# then the include prefixes, separated by commas, that the file may use.
set(rules
  "numeric/|numeric/"
  "console/|numeric/,console/"
  "design_basis/|numeric/,console/,design_basis/"
  "program/module_services|numeric/,console/,program/module_services.h"
  "pile_caps/|numeric/,console/,design_basis/,program/module_services.h,pile_caps/"
  "footings/|numeric/,console/,design_basis/,program/module_services.h,footings/"
  "program/|numeric/,console/,design_basis/,program/,pile_caps/,footings/"
  "devices/|console/screen.h,devices/"
  "main.cpp|numeric/x87_precision.h,console/,devices/,program/menu.h,program/batch.h")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(failures "")
foreach(file ${files})
  set(allowed "")
  foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 prefix)
    string(FIND "${file}" "${prefix}" at)
    if(at EQUAL 0)
      list(GET parts 1 allowed)
      string(REPLACE "," ";" allowed "${allowed}")
      break()
    endif()
  endforeach()
  if(allowed STREQUAL "")
    string(APPEND failures "\n  ${file}: no layer")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${file} includes REGEX "^#include \"")
  foreach(line ${includes})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    set(ok FALSE)
    foreach(prefix ${allowed})
      string(FIND "${header}" "${prefix}" at)
      if(at EQUAL 0)
        set(ok TRUE)
      endif()
    endforeach()
    if(NOT ok)
      string(APPEND failures "\n  ${file} includes \"${header}\"")
    endif()
  endforeach()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "includes across the layers:${failures}")
endif()
