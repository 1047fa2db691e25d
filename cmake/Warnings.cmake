# The project's own code is built with these warnings; generated sources and third-party code are
# exempt. They are errors only where asked (the run script's test build, hence CI), so that a
# packager's build with a newer compiler is not stopped by a warning that compiler adds.
option(RINGSHIFT_WARNINGS_AS_ERRORS "Treat the project's warnings as errors" OFF)

function(ringshift_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
    $<$<BOOL:${RINGSHIFT_WARNINGS_AS_ERRORS}>:-Werror>)
endfunction()
