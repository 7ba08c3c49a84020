# Compresses a file as Debian installs manual pages and changelogs: gzip at level 9, without the name and
# time of the original in the header, so the same input always gives the same bytes.
function(comprimir_como_debian origen destino)
    execute_process(COMMAND gzip -9nc ${origen} OUTPUT_FILE ${destino} RESULT_VARIABLE estado)
    if(NOT estado EQUAL 0)
        message(FATAL_ERROR "gzip ${origen} ended with status ${estado}")
    endif()
endfunction()
