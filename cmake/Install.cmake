# ringshift_install_program(<target>)
# Installs a program into the installed program folder, beside the libraries and data it finds
# there, with a link of the same name in the installed bin folder.
function(ringshift_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${RINGSHIFT_INSTALL_DIR})
  install(CODE "file(MAKE_DIRECTORY \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR})
    file(CREATE_LINK ../${RINGSHIFT_INSTALL_DIR}/${target}
      \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${target} SYMBOLIC)")
endfunction()
