# The parts of the build that need more than the game does (the test suites, the benchmarks, the
# checks that run the real program or look at the package) are left out, with a message that names
# the Debian package bringing them back, when what they need is not installed: a build from the
# packages that playing needs configures and builds the game. CI installs everything and asks for
# every part (RINGSHIFT_REQUIRE_ALL_PARTS); there a part left out is a configure error.
option(RINGSHIFT_REQUIRE_ALL_PARTS "Fail the configure when a part would be left out for want of a package" OFF)

# ringshift_leave_out(<part> <what is missing> <Debian package>...)
function(ringshift_leave_out part missing)
  list(LENGTH ARGN count)
  list(JOIN ARGN ", " packages)
  if(count GREATER 1)
    set(packages "packages ${packages}")
  else()
    set(packages "package ${packages}")
  endif()
  set(text "${part} left out: ${missing} not found (Debian ${packages})")
  if(RINGSHIFT_REQUIRE_ALL_PARTS)
    message(FATAL_ERROR "${text}; RINGSHIFT_REQUIRE_ALL_PARTS asks for every part")
  endif()
  message(NOTICE "-- ${text}")
endfunction()

# ringshift_find_programs(<result> PART <part> PROGRAMS <program> <package> [<program> <package>...])
# Sets <result> to whether every program is on the path. When one is not, the part is left out and
# the message names the missing programs and the packages that bring them.
function(ringshift_find_programs result)
  cmake_parse_arguments(ARG "" "PART" "PROGRAMS" ${ARGN})
  set(missing)
  set(packages)
  while(ARG_PROGRAMS)
    list(POP_FRONT ARG_PROGRAMS program package)
    string(MAKE_C_IDENTIFIER "RINGSHIFT_PROGRAM_${program}" variable)
    find_program(${variable} ${program})
    if(NOT ${variable})
      list(APPEND missing ${program})
      list(APPEND packages ${package})
    endif()
  endwhile()
  if(missing)
    list(REMOVE_DUPLICATES packages)
    list(JOIN missing ", " missing)
    ringshift_leave_out("${ARG_PART}" "${missing}" ${packages})
    set(${result} FALSE PARENT_SCOPE)
  else()
    set(${result} TRUE PARENT_SCOPE)
  endif()
endfunction()
