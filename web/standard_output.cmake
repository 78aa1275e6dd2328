# Writes what a command prints on its standard output into a file, or fails with the
# command: cmake -Dcommand=PROGRAM -Dargument=ARGUMENT -Doutput=FILE -P standard_output.cmake
# (argument may be empty: the program alone). The site's build runs its tools this way,
# under node.
execute_process(COMMAND ${command} ${argument} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
