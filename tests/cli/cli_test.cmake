# Runs vasterel-cli as a user would and checks its output and exit status. Called by CTest with -DCLI=<path>.

include(${CMAKE_CURRENT_LIST_DIR}/ExpectRun.cmake)

set(deal "N:AKQJ.AKQ.AKQ.AKQ T98.JT9.JT9.JT98 765.8765.876.765 432.432.5432.432")

expect_run(declarer 0 "^13\n$" solve --declarer N --strain NT "${deal}")
expect_run(table 0 "^S H D C NT\nN [0-9]+ [0-9]+ [0-9]+ [0-9]+ [0-9]+\nE .*\nS .*\nW .*\n$" solve "${deal}")
expect_run(malformed 2 "^$" solve "N:AKQ.xyz")
expect_run(twice 2 "^$" solve "N:A.. A.. K.. Q..")
expect_run(unequal 2 "^$" solve "N:AK... Q... J... T...")
expect_run(option 2 "^$" solve --frobnicate "${deal}")
expect_run(strain 2 "^$" solve --declarer N --strain X "${deal}")
expect_run(lone_declarer 2 "^$" solve --declarer N "${deal}")
expect_run(no_command 2 "^$")
expect_run(help 0 "solve" --help)
expect_run(bench_zero 2 "^$" bench --deals 0)
execute_process(COMMAND ${CLI} bench --deals 0 ERROR_VARIABLE err)
if(NOT err MATCHES "Value 0 not in range 1 to 2147483647")
  message(FATAL_ERROR "bench --deals 0: ${err}")
endif()

# A hostile line: an escape sequence does not reach the terminal, a long line is not echoed whole.
string(ASCII 27 esc)
string(REPEAT "A" 100000 long)
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/cli_hostile.txt" "N:A${esc}[2J... ... ... ${long}\n")
execute_process(COMMAND ${CLI} solve INPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/cli_hostile.txt"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
string(LENGTH "${err}" n)
if(NOT rc EQUAL 2 OR n GREATER 400 OR err MATCHES "${esc}" OR NOT err MATCHES "N:A\\\\x1b\\[2J\\.\\.\\. .*…'")
  message(FATAL_ERROR "hostile line: status ${rc}, ${n} characters: ${err}")
endif()

# Deals one per line on standard input, blank lines skipped.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/cli_stdin_deals.txt" "N:A... K... Q... J...\n\nN:AK... QJ... T9... 87...\n")
execute_process(COMMAND ${CLI} solve --declarer S --strain NT INPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/cli_stdin_deals.txt"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "1\n2\n")
  message(FATAL_ERROR "stdin: status ${rc}, stdout '${out}', stderr '${err}'")
endif()

# The strains of a table solved on several threads: the same tables, in the same order, as on one.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/cli_threads_deals.txt"
     "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3\n"
     "N:AKQJ.AKQ.AKQ.AKQ T98.JT9.JT9.JT98 765.8765.876.765 432.432.5432.432\n"
     "N:AK... QJ... T9... 87...\n")
foreach(mode "" "--declarer;E;--strain;H")
  set(outputs "")
  set(lines 15)
  if(mode)
    set(lines 3)
  endif()
  foreach(threads 1 3)
    execute_process(COMMAND ${CLI} solve ${mode} --threads ${threads}
                    INPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/cli_threads_deals.txt"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
      message(FATAL_ERROR "solve ${mode} --threads ${threads}: status ${rc}, stderr '${err}'")
    endif()
    list(APPEND outputs "${out}")
  endforeach()
  list(GET outputs 0 one)
  list(GET outputs 1 three)
  string(REGEX MATCHALL "\n" n "${one}")
  list(LENGTH n n)
  if(NOT one STREQUAL three OR NOT n EQUAL lines OR (NOT mode AND NOT one MATCHES "^S H D C NT\nN 5 6 5 7 6\nE 8 6 7 5 6\n"))
    message(FATAL_ERROR "solve ${mode}: --threads 1 gives\n${one}\n--threads 3 gives\n${three}")
  endif()
endforeach()
# A system that cannot start every thread solves with fewer, to the same tables.
if(NOT SANITIZE) # the sanitizers reserve more address space than the limit below leaves
  # Stacks of 256 MB in 768 MB of address space: the system refuses the third or fourth thread.
  execute_process(COMMAND sh -c "ulimit -s 262144 && ulimit -v 786432 && exec \"$0\" solve --threads 8" ${CLI}
                  INPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/cli_threads_deals.txt"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  execute_process(COMMAND ${CLI} solve --threads 1 INPUT_FILE "${CMAKE_CURRENT_BINARY_DIR}/cli_threads_deals.txt"
                  OUTPUT_VARIABLE attendu)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL attendu OR NOT err MATCHES "warning: only [1-7] solving thread\\(s\\) could be started")
    message(FATAL_ERROR "solve, few threads: status ${rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
endif()
expect_run(threads_zero 2 "^$" solve --threads 0 "${deal}")
expect_run(threads_bound 2 "^$" solve --threads 65 "${deal}")
