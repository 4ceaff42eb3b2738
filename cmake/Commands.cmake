# Every program Tessary installs is declared with tessary_command(NAME), after
# its add_executable(NAME ...). That one call
#   - installs the program into bin/,
#   - compresses its manual page doc/man/NAME.1 (which must exist) and
#     installs it into share/man/man1/,
#   - enters it in the list the tests read (TESSARY_COMMANDS): the check that
#     its --help matches its page, and the package check that expects both
#     files in the .deb.
# A later command (tessary-world, tessary-lsp...) thus joins the package, the
# manual and the tests with its tessary_command() line and its page.

find_program(TESSARY_GZIP gzip REQUIRED)

function(tessary_command name)
  set(page ${PROJECT_SOURCE_DIR}/doc/man/${name}.1)
  if(NOT EXISTS ${page})
    message(FATAL_ERROR "${name} has no manual page: write doc/man/${name}.1")
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  # gzip -9n: the best compression and no name or time stamp in the file, so
  # the same page always gives the same bytes.
  set(packed ${PROJECT_BINARY_DIR}/man/${name}.1.gz)
  add_custom_command(OUTPUT ${packed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
                     COMMAND ${TESSARY_GZIP} -9n -c ${page} > ${packed}
                     DEPENDS ${page}
                     COMMENT "Compressing the manual page of ${name}")
  add_custom_target(${name}_manual ALL DEPENDS ${packed})
  install(FILES ${packed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  set_property(GLOBAL APPEND PROPERTY TESSARY_COMMANDS ${name})
endfunction()
