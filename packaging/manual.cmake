# Writes a program's manual page, compressed as Debian installs it: help2man turns the program's --help and
# --version into the page, and for a program of commands (COMMANDS=ON) a COMMANDS section adds each
# command's own --help, so every option is in the page as the program has it.
#   cmake -DPROGRAM=... -DHELP2MAN=... -DNAME="what it does" -DOUTPUT=page.1.gz [-DCOMMANDS=ON] -P manual.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/gzip.cmake)

function(salida_de resultado)
    execute_process(COMMAND ${PROGRAM} ${ARGN} OUTPUT_VARIABLE texto RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} ${ARGN} ended with status ${estado}")
    endif()
    set(${resultado} "${texto}" PARENT_SCOPE)
endfunction()

# Text shown as it is: backslashes escaped, and no line taken for a request by starting with . or '.
function(como_texto_fijo resultado texto)
    string(REPLACE "\\" "\\e" texto "${texto}")
    string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" texto "${texto}")
    set(${resultado} ".nf\n${texto}.fi\n" PARENT_SCOPE)
endfunction()

# The section that lists each command with its own --help, in the file help2man includes.
function(escribir_seccion_de_ordenes archivo)
    salida_de(ayuda --help)
    # The commands are the indented names under "Subcommands:"; the footer every --help repeats is left out.
    string(REGEX MATCH "Subcommands:\n(  [^\n]*\n)+" lista "${ayuda}")
    string(REGEX MATCHALL "\n  [a-z]+" ordenes "${lista}")
    set(seccion "[COMMANDS]\n")
    foreach(orden IN LISTS ordenes)
        string(STRIP "${orden}" orden)
        salida_de(ayuda_orden ${orden} --help)
        # The first line repeats the command's description from the list above.
        string(FIND "${ayuda_orden}" "\n" fin_primera)
        math(EXPR fin_primera "${fin_primera} + 1")
        string(SUBSTRING "${ayuda_orden}" ${fin_primera} -1 ayuda_orden)
        string(REGEX REPLACE "\nExit status:[^\n]*\n$" "" ayuda_orden "${ayuda_orden}")
        como_texto_fijo(texto "${ayuda_orden}")
        string(APPEND seccion ".SS ${orden}\n${texto}")
    endforeach()
    if(seccion STREQUAL "[COMMANDS]\n")
        message(FATAL_ERROR "no commands found in the output of ${PROGRAM} --help")
    endif()
    file(WRITE ${archivo} "${seccion}")
endfunction()

string(REGEX REPLACE "\\.gz$" "" pagina ${OUTPUT})
set(incluir)
if(COMMANDS)
    escribir_seccion_de_ordenes(${pagina}.comandos)
    set(incluir --include=${pagina}.comandos)
endif()
execute_process(
    COMMAND ${HELP2MAN} --no-info --no-discard-stderr --section=1 "--name=${NAME}" ${incluir}
            --output=${pagina} ${PROGRAM}
    RESULT_VARIABLE estado)
if(NOT estado EQUAL 0)
    message(FATAL_ERROR "help2man ended with status ${estado}")
endif()
comprimir_como_debian(${pagina} ${OUTPUT})
