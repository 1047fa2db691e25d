# Warnings are errors on the project's own code; generated sources and third-party code are exempt.
function(ringshift_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion -Werror)
endfunction()
