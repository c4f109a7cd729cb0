# A platform is a folder under devices/ that the build chooses: no source
# asks the preprocessor which system it is built for. Run as
# cmake -DSOURCE_DIR=<src> -P.
set(platform_macros "_WIN32|_WIN64|__MINGW32__|__MINGW64__|_MSC_VER|__CYGWIN__|__linux__|__unix__|__APPLE__|__EMSCRIPTEN__")
file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
set(failures "")
foreach(file ${files})
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)[ \t(!]")
  foreach(line ${lines})
    if(line MATCHES "(^|[^A-Za-z0-9_])(${platform_macros})([^A-Za-z0-9_]|$)")
      string(APPEND failures "\n  ${file}: ${line}")
    endif()
  endforeach()
endforeach()
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "sources that ask for the platform instead of living in its folder:${failures}")
endif()
