# ringshift_install_program(<target>)
# Installs a program into the installed program folder, beside the libraries and data it finds
# there, with a link of the same name in the games folder.
function(ringshift_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${RINGSHIFT_INSTALL_DIR})
  # The link is made in the build folder (where it points at nothing) and installed as it is.
  set(link ${CMAKE_BINARY_DIR}/commands/${target})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/commands)
  file(CREATE_LINK ../${RINGSHIFT_INSTALL_DIR}/${target} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${RINGSHIFT_INSTALL_GAMESDIR})
endfunction()
