# Module resources: tables of integer-numbered resources compiled into a program or library and
# registered with the platform's module layer when the module loads.
#
# ringshift_embed_resources(TARGET <target> [MANIFEST <file>] [VERSION <description>]
#                           [DEPENDS <files or targets>...])
#   Generates, at build time, one C++ source holding every resource the manifest lists (lines
#   "<type> <id> <language> <file>", e.g. "2 10000 0x0411 arrow.bmp"; files relative to the
#   manifest's folder) and, with VERSION, the version resource built from that description (see
#   platform/module/resgen/version_description.h), and adds it to <target>. The target must link
#   the platform library. The manifest and the files it lists are dependencies of the table; when
#   the manifest is itself made by the build, name the target (and, from another folder, the
#   files) that make it in DEPENDS.
#
# ringshift_version_resource(OUTPUT <file> DESCRIPTION <description>)
#   Makes the binary version resource alone, at build time, e.g. to list it in a generated
#   manifest as "16 1 0x0411 <file>".

function(ringshift_embed_resources)
  cmake_parse_arguments(ARG "" "TARGET;MANIFEST;VERSION" "DEPENDS" ${ARGN})
  if(NOT ARG_TARGET OR (NOT ARG_MANIFEST AND NOT ARG_VERSION) OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ringshift_embed_resources(TARGET <target> [MANIFEST <file>] [VERSION <file>] [DEPENDS ...])")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources.cpp)
  set(depfile ${CMAKE_CURRENT_BINARY_DIR}/${ARG_TARGET}_resources.d)
  set(inputs)
  set(options)
  if(ARG_MANIFEST)
    get_filename_component(manifest ${ARG_MANIFEST} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND inputs ${manifest})
    list(APPEND options --manifest ${manifest})
  endif()
  if(ARG_VERSION)
    get_filename_component(version ${ARG_VERSION} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND inputs ${version})
    list(APPEND options --version ${version})
  endif()
  add_custom_command(OUTPUT ${source}
    COMMAND ringshift-resgen table --output ${source} --depfile ${depfile} ${options}
    DEPENDS ringshift-resgen ${inputs} ${ARG_DEPENDS}
    DEPFILE ${depfile}
    COMMENT "Generating the resource table of ${ARG_TARGET}"
    VERBATIM)
  target_sources(${ARG_TARGET} PRIVATE ${source})
  # Resource bytes are long string literals, longer than the least that compilers must accept.
  set_source_files_properties(${source} TARGET_DIRECTORY ${ARG_TARGET}
    PROPERTIES GENERATED TRUE COMPILE_OPTIONS -Wno-overlength-strings)
endfunction()

function(ringshift_version_resource)
  cmake_parse_arguments(ARG "" "OUTPUT;DESCRIPTION" "" ${ARGN})
  if(NOT ARG_OUTPUT OR NOT ARG_DESCRIPTION OR ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "ringshift_version_resource(OUTPUT <file> DESCRIPTION <file>)")
  endif()
  get_filename_component(description ${ARG_DESCRIPTION} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(output ${ARG_OUTPUT} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(OUTPUT ${output}
    COMMAND ringshift-resgen version --description ${description} --output ${output}
    DEPENDS ringshift-resgen ${description}
    COMMENT "Generating the version resource ${ARG_OUTPUT}"
    VERBATIM)
endfunction()
