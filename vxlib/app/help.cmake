# The German help document (doc/Hilfe.html) goes beside the program, where
# TRegMasterDlg::ShowHelp looks for it. The program target is made later in
# the configure run, so the copy step is attached once the top level is done.
function(tafelix_attach_help)
  set(help ${CMAKE_SOURCE_DIR}/doc/Hilfe.html)
  if(NOT TARGET tafelix OR NOT EXISTS ${help})
    return()
  endif()
  add_custom_target(tafelix_help ALL
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${help} $<TARGET_FILE_DIR:tafelix>/Hilfe.html
    DEPENDS ${help}
    COMMENT "Hilfe.html beside the program")
  add_dependencies(tafelix tafelix_help)
  include(GNUInstallDirs)
  install(FILES ${help} DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL tafelix_attach_help)
