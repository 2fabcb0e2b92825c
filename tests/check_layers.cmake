# Fails when code outside a host meets the operating system: a system
# header, the standard library's files, environment, clock or randomness.
# Only the hosts (src/platform/hosts/*, not their pure libraries) and the
# real PC (src/platform/real_pc) may. The emulated PC's world reaches the
# program through the port alone.
file(GLOB_RECURSE sources ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp)
set(system_include "^#include <(unistd|termios|fcntl|poll|pty|signal|dirent|pthread|sys/|linux/|emscripten|fstream|filesystem|cstdio|stdio|ctime|time\\.h|chrono|random|thread)")
set(system_call "(getenv|setenv|fopen|popen|std::system|::open|::read|::write)\\(")
set(offenders "")
foreach(source IN LISTS sources)
  if(source MATCHES "/src/platform/real_pc/")
    continue()
  endif()
  if(source MATCHES "/src/platform/hosts/[a-z_]+/[a-z_]+\\.(h|cpp)$")
    continue()
  endif()
  file(STRINGS ${source} includes REGEX "${system_include}")
  file(STRINGS ${source} calls REGEX "${system_call}")
  if(includes OR calls)
    list(APPEND offenders "${source}: ${includes}${calls}")
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" report)
  message(FATAL_ERROR "operating system reached outside the hosts:\n${report}")
endif()
