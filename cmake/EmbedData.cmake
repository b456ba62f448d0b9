# Compiles every file of data/ into the program, so that what is delivered with it
# cannot go missing or be edited behind its back. Read through core::embeddedData(name).
function(vantrel_embed_data target)
  file(GLOB data_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/*)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded_data.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} "-DFILES=${data_files}" -P ${PROJECT_SOURCE_DIR}/cmake/EmbedDataGen.cmake
    DEPENDS ${data_files} ${PROJECT_SOURCE_DIR}/cmake/EmbedDataGen.cmake
    COMMENT "Embedding data files")
  target_sources(${target} PRIVATE ${out})
endfunction()
