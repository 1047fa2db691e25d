# cmake -DGROFF=<groff> -DPAGE=<manual page source> -DSECTION=<heading> -DOUTPUT=<file> -P ManualSection.cmake
# Writes one section of a manual page as plain UTF-8 text: the paragraphs under the heading, each
# on one line (the page is laid out wide enough that groff never breaks or hyphenates a line), for
# a program to show in its own help.
execute_process(COMMAND ${GROFF} -man -Tutf8 -P-cbou -rLL=2000n ${PAGE}
  OUTPUT_VARIABLE text COMMAND_ERROR_IS_FATAL ANY)
# Semicolons would split CMake's lists: they travel as a unit separator while the lines are walked.
string(ASCII 31 semicolon)
string(REPLACE ";" "${semicolon}" text "${text}")
string(REPLACE "\n" ";" lines "${text}")
set(section "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^[A-Z][A-Z ]*$")
    if(inside)
      break()
    endif()
    if(line STREQUAL SECTION)
      set(inside TRUE)
    endif()
  elseif(inside)
    string(STRIP "${line}" line)
    string(APPEND section "${line}\n")
  endif()
endforeach()
string(STRIP "${section}" section)
string(REPLACE "${semicolon}" ";" section "${section}")
if(section STREQUAL "")
  message(FATAL_ERROR "${PAGE} has no section ${SECTION}")
endif()
file(WRITE ${OUTPUT}.new "${section}\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
