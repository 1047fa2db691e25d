# Read by cpack as it starts (CPACK_PROJECT_CONFIG_FILE): the time that every file of the package
# carries is the time of the source's last commit, unless SOURCE_DATE_EPOCH names another. Outside
# a git checkout, without SOURCE_DATE_EPOCH, the files keep the times they have.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_program(RINGSHIFT_GIT git)
  if(RINGSHIFT_GIT)
    execute_process(COMMAND ${RINGSHIFT_GIT} -C ${CPACK_RINGSHIFT_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
  else()
    message(STATUS "No commit time: the package's files keep their own times (set SOURCE_DATE_EPOCH)")
  endif()
endif()
