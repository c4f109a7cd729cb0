# Each layer of the program may include its own headers and those of the
# layers below it, and nothing else; a module's design, which works from its
# answers to its results, includes nothing of the console or the program
# above it. Run as cmake -DSOURCE_DIR=<src> -P.
#
# A rule: a regular expression for the paths under src/ it covers (the first
# that fits a file is its rule), then the expressions, separated by commas,
# of the headers the file may include.
set(design "[a-z0-9_]+_design\\.h$")
# The numeric layer's shared headers: its backends (numeric/x87/,
# numeric/software/) are numeric.h's alone.
set(numeric "^numeric/[a-z0-9_]+\\.h$")
# The devices' shared headers: a platform's folder (devices/posix/,
# devices/windows/) is its own, and nothing outside it includes it.
set(devices "^devices/[a-z0-9_]+\\.h$")
# The files' shared headers: a platform's folder (files/posix/,
# files/windows/) is its own.
set(file_headers "^files/[a-z0-9_]+\\.h$")
set(rules
  "^numeric/x87/|${numeric},^numeric/x87/"
  "^numeric/software/|${numeric},^numeric/software/"
  "^numeric/numeric\\.h$|${numeric},^numeric/x87/arithmetic\\.h$,^numeric/software/arithmetic\\.h$"
  "^numeric/|${numeric}"
  "^files/posix/|${file_headers},^files/posix/"
  "^files/windows/|${file_headers},^files/windows/"
  "^files/|${file_headers}"
  "^console/|${numeric},^console/"
  "^design_basis/|${numeric},^design_basis/"
  "^module_services/|${numeric},^console/,^design_basis/,^module_services/"
  "^pile_caps/${design}|${numeric},^design_basis/,^pile_caps/${design}"
  "^pile_caps/[a-z0-9_]+_design\\.cpp$|${numeric},^design_basis/,^pile_caps/${design}"
  "^footings/${design}|${numeric},^design_basis/,^footings/${design}"
  "^footings/[a-z0-9_]+_design\\.cpp$|${numeric},^design_basis/,^footings/${design}"
  "^pile_caps/|${numeric},^console/,^design_basis/,^module_services/,^pile_caps/"
  "^footings/|${numeric},^console/,^design_basis/,^module_services/,^footings/"
  "^program/|${numeric},^console/,^design_basis/,^module_services/,^program/,^pile_caps/,^footings/,${file_headers}"
  "^devices/posix/|^console/screen\\.h$,${devices},^devices/posix/"
  "^devices/windows/|^console/screen\\.h$,${devices},^devices/windows/"
  "^devices/|^console/screen\\.h$,^console/design_page\\.h$,${file_headers},${devices}"
  "^main\\.cpp$|${numeric},^console/,${devices},^program/,${file_headers}")

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(failures "")
foreach(file ${files})
  set(allowed "")
  foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 pattern)
    if(file MATCHES "${pattern}")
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
    foreach(pattern ${allowed})
      if(header MATCHES "${pattern}")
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
