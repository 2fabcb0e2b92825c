# Fails when code outside a host could meet the operating system.
#
#   cmake -DSCAN_DIR=folder -P check_layers.cmake
#
# Scans every .h and .cpp under the folder. Exempt: the files directly in a
# host folder (platform/hosts/NAME/*) and everything in platform/real_pc/,
# the only code that may meet the world outside; a host's pure libraries in
# its subfolders are checked like the rest.
#
# Headers: an allow-list. Each #include (any spacing: "#include<x>",
# "#  include <x>"; also #include_next and #import) and each __has_include
# must name a header found in the scanned folder (a project header, in
# quotes) or one of ALLOWED_HEADERS, in either form: "unistd.h" in quotes
# is the system's header when the tree holds no such file. An include of a
# macro is refused, since it cannot be read here. Allowed are the standard
# headers the code uses that hold no way out of the process, and zlib's,
# whose file functions are denied below. Not allowed, among others:
# <iostream> <cstdio> <fstream> <filesystem> <chrono> <ctime> <thread>
# <random> <csignal> <clocale> <cerrno> <cassert> and every POSIX header.
#
# Calls: a deny-list of names the allowed headers still carry (and the
# standard streams). Outside strings and // comments, a denied name is
# refused
# - after std:: (std::getenv, std::chrono::steady_clock::now),
# - after a bare :: (::write),
# - unqualified (write(fd, ...), cout << ...), unless it is a member
#   (x.write, p->read), qualified by a namespace or class of the project
#   (pc::rand, Writer::write) or declared (void write(...), int rand()).
# The emulated PC's runtime gives the program rand, time, puts and exit of
# its own, under pc::, which is why a qualified name other than std:: is
# taken as the project's. A local that holds a callable is not named after
# a denied function, since calling it reads as that function.
#
# The check guards against mistakes, not against an adversary: a name
# spelled through a macro or split across lines passes.

cmake_minimum_required(VERSION 3.25)

set(ALLOWED_HEADERS
  algorithm array atomic bit cctype charconv cmath cstddef cstdint cstdlib cstring
  deque exception functional initializer_list limits map memory new optional span stdexcept string
  string_view type_traits variant vector zlib.h)

set(DENIED_STREAMS cout cerr clog cin wcout wcerr wclog wcin)

set(DENIED_CALLS
  getenv secure_getenv setenv unsetenv putenv system
  rand srand time clock now
  raise signal kill
  exit _Exit quick_exit abort atexit at_quick_exit
  printf fprintf vprintf puts fputs putchar getchar scanf
  fopen freopen fclose popen pclose
  open read write close
  setlocale localtime gmtime sleep
  gzopen gzdopen gzopen64)

if(NOT IS_DIRECTORY "${SCAN_DIR}")
  message(FATAL_ERROR "no folder to scan: '${SCAN_DIR}'")
endif()

list(JOIN DENIED_CALLS "|" calls)
list(JOIN DENIED_STREAMS "|" streams)
set(names "${calls}|${streams}")
set(id "[A-Za-z_][A-Za-z0-9_]*")
set(after "([^A-Za-z0-9_]|$)")
set(std_use "(^|[^A-Za-z0-9_])std[ \t]*::([ \t]*${id}[ \t]*::)*[ \t]*(${names})${after}")
set(not_declared "(^|[^A-Za-z0-9_])(return|throw|else|do|case|co_return|co_yield|co_await|and|or|not)[ \t]+(${calls})[ \t]*\\(")
set(global_use "::[ \t]*(${names})${after}")
set(bare_use "(^|[^A-Za-z0-9_])((${calls})[ \t]*\\(|(${streams})${after})")

file(GLOB_RECURSE sources "${SCAN_DIR}/*.h" "${SCAN_DIR}/*.cpp")
set(project_headers ";")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${SCAN_DIR}" "${source}")
  string(APPEND project_headers "/${relative};")
endforeach()

# The header named in one #include or __has_include, refused unless allowed.
function(check_header source written)
  string(REGEX REPLACE "^[<\"](.*)[>\"]$" "\\1" header "${written}")
  if(written MATCHES "^\"")
    string(FIND "${project_headers}" "/${header};" found)
    if(found GREATER_EQUAL 0)
      return()
    endif()
  endif()
  if(NOT header IN_LIST ALLOWED_HEADERS)
    set(offenders "${offenders}  ${source}: header ${written}\n" PARENT_SCOPE)
  endif()
endfunction()

set(offenders "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${SCAN_DIR}" "${source}")
  if(relative MATCHES "^platform/real_pc/" OR relative MATCHES "^platform/hosts/[^/]+/[^/]+$")
    continue()
  endif()

  file(STRINGS "${source}" directives REGEX "^[ \t]*#[ \t]*(include|include_next|import)")
  foreach(directive IN LISTS directives)
    if(directive MATCHES "^[ \t]*#[ \t]*[a-z_]+[ \t]*(<[^>]*>|\"[^\"]*\")")
      check_header("${relative}" "${CMAKE_MATCH_1}")
    else()
      string(APPEND offenders "  ${relative}: include of a macro: ${directive}\n")
    endif()
  endforeach()
  file(STRINGS "${source}" probes REGEX "__has_include")
  foreach(probe IN LISTS probes)
    string(REGEX MATCHALL "__has_include(_next)?[ \t]*\\([ \t]*(<[^>]*>|\"[^\"]*\")" asked "${probe}")
    foreach(one IN LISTS asked)
      string(REGEX REPLACE ".*\\([ \t]*" "" written "${one}")
      check_header("${relative}" "${written}")
    endforeach()
  endforeach()

  file(STRINGS "${source}" lines REGEX "(^|[^A-Za-z0-9_])(${names})${after}")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "\"([^\"\\\\]|\\\\.)*\"" "\"\"" code "${line}")
    string(REGEX REPLACE "'([^'\\\\]|\\\\.)*'" "''" code "${code}")
    string(REGEX REPLACE "//.*" "" code "${code}")
    if(code MATCHES "${std_use}" OR code MATCHES "${not_declared}")
      string(APPEND offenders "  ${relative}: call ${line}\n")
      continue()
    endif()
    string(REGEX REPLACE "(\\.|->)[ \t]*${id}" ".member" code "${code}")
    string(REGEX REPLACE "${id}([ \t]*::[ \t]*${id})+" "qualified" code "${code}")
    string(REGEX REPLACE "${id}[ \t]+(${calls})[ \t]*\\(" "declared(" code "${code}")
    if(code MATCHES "${global_use}" OR code MATCHES "${bare_use}")
      string(APPEND offenders "  ${relative}: call ${line}\n")
    endif()
  endforeach()
endforeach()

if(offenders)
  message(FATAL_ERROR "operating system reached outside the hosts:\n${offenders}")
endif()
