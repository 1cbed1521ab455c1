# Runs vasterel-cli evaluate, values, compare and overbids as a user would. Called by CTest with
# -DCLI=<path> -DWORK=<dir>.

include(${CMAKE_CURRENT_LIST_DIR}/ExpectRun.cmake)

# A data directory of our own: the user's stored files never take part.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(ENV{appData} "${WORK}")
set(ENV{LC_ALL} "C")
set(data "${WORK}/Evaluation_des_mains")
set(results "${data}/ValeursDesComptesDePoints.txt")

expect_run(overbids 0 "\n  de  4  à   5   40%  33%       36%  35%                    41%  37%       40%  40%\n" overbids)
expect_run(overbids_en 0 "\n from 4  to  5   40%  33%" overbids --lang en)
expect_run(compare_empty 0 "\n  SEF        ---  " compare)
expect_run(values_never 2 "^$" values --system Z)

foreach(bad 0 7 -1 x "")
  expect_run(system_${bad} 2 "^$" evaluate --system "${bad}" --deals 2)
endforeach()
foreach(bad 0 1000001 "" 2x)
  expect_run(deals_${bad} 2 "^$" evaluate --system 1 --deals "${bad}")
endforeach()
expect_run(lang 2 "^$" overbids --lang de)
if(EXISTS "${results}")
  message(FATAL_ERROR "a refused evaluation wrote ${results}")
endif()

# Two deals of Zar, stored, with the trace of the observations.
expect_run(evaluate 0 "^=+\n % de donnes réussies à SA" evaluate --system Z --deals 2 --save --trace "${WORK}/trace.txt")
file(STRINGS "${WORK}/trace.txt" trace)
list(GET trace 0 first)
if(NOT first MATCHES "^1 N:AQJ9.52.AT96.T93 K43.7.KQJ87.J754 2.AJT983.543.A82 T8765.KQ64.2.KQ6( [1-6]:[0-9]+:[0-9]+)+$")
  message(FATAL_ERROR "trace: ${first}")
endif()
file(STRINGS "${results}" lines)
list(LENGTH lines n)
if(NOT n EQUAL 32226)
  message(FATAL_ERROR "results file: ${n} lines")
endif()
expect_run(values 0 "Valeurs du système Zar calculées sur un échantillon de 2 donnes aléatoires" values --system 4)
expect_run(values_en 0 "Values of system Zar computed on a sample of 2 random deals" values --system z --lang en)

# The numbers behind the reports, as CSV and JSON, and their charts drawn without a display.
expect_run(values_csv 0 "^system,name,deals,category,points,n,mean,sd,p7,p8,p9,p10,p11,p12,p13\nZ,Zar,2,PHo,[0-9]+,1,[0-9]+,0,"
           values --system 4 --format csv)
expect_run(format_bad 2 "^$" values --system 4 --format xml)
foreach(commande "compare" "evaluate;--system;Z;--deals;2")
  execute_process(COMMAND ${CLI} ${commande} --format json RESULT_VARIABLE rc OUTPUT_VARIABLE json ERROR_QUIET)
  string(JSON nom GET "${json}" systems 0 name)
  string(JSON deals GET "${json}" systems 0 deals)
  string(JSON n LENGTH "${json}" systems 0 rows)
  string(JSON sept GET "${json}" systems 0 rows 0 success 7)
  if(NOT rc EQUAL 0 OR NOT nom STREQUAL "Zar" OR NOT deals EQUAL 2 OR n LESS 4 OR sept GREATER 100)
    message(FATAL_ERROR "${commande} --format json: ${rc}\n${json}")
  endif()
endforeach()
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})
expect_run(values_plot 0 "Valeurs du système Zar" values --system 4 --plot "${WORK}/zar.png")
expect_run(compare_plot 0 "^system," compare --format csv --plot "${WORK}/compare.svg" --chart sd --category PS_Total --lang en)
file(READ "${WORK}/zar.png" png LIMIT 4 HEX)
file(READ "${WORK}/compare.svg" svg)
if(NOT png STREQUAL "89504e47" OR NOT svg MATCHES "<svg" OR NOT svg MATCHES "Standard deviation")
  message(FATAL_ERROR "--plot: the pictures are not a PNG and an SVG chart")
endif()
expect_run(plot_category 2 "^$" values --system 4 --plot "${WORK}/x.png" --category PS_XY)
expect_run(plot_suffix 2 "^$" values --system 4 --plot "${WORK}/x.jpg")
expect_run(plot_directory 2 "^$" compare --plot "${WORK}/absent/x.png")
expect_run(plot_chart 2 "^$" compare --plot "${WORK}/x.png" --chart success)

# A results file that does not read: said with its line, and left as it is.
list(REMOVE_AT lines 2)
list(INSERT lines 2 "oops")
list(JOIN lines "\n" bad)
file(WRITE "${results}" "${bad}\n")
expect_run(values_bad_file 2 "^$" values --system 4)
execute_process(COMMAND ${CLI} compare --lang en ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT err MATCHES "ValeursDesComptesDePoints.txt, line 3: 'oops' is not a decimal number")
  message(FATAL_ERROR "bad file message: ${err}")
endif()
execute_process(COMMAND ${CLI} compare ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT err MATCHES "ValeursDesComptesDePoints.txt, ligne 3 : 'oops' n'est pas un nombre décimal")
  message(FATAL_ERROR "bad file message in French: ${err}")
endif()
file(READ "${results}" after)
if(NOT after STREQUAL "${bad}\n")
  message(FATAL_ERROR "the bad results file was changed")
endif()

# A command that does not need the unreadable file goes on, with a warning.
expect_run(overbids_bad_results 0 "NVNC" overbids)
expect_run(evaluate_bad_results 0 "^=+\n" evaluate --system Z --deals 1)
expect_run(evaluate_save_bad_results 2 "^$" evaluate --system Z --deals 1 --save)
file(READ "${results}" after)
if(NOT after STREQUAL "${bad}\n")
  message(FATAL_ERROR "a refused save changed the bad results file")
endif()
file(REMOVE "${results}")
file(WRITE "${data}/ParametresDesComptesDePoints.txt" "M\n1\n")
expect_run(evaluate_bad_params_fixed 0 "^=+\n" evaluate --system K --deals 1)
expect_run(evaluate_bad_params 2 "^$" evaluate --system F --deals 1)
file(WRITE "${WORK}/p.txt" "")
foreach(i RANGE 1 3)
  file(APPEND "${WORK}/p.txt" "M\n1\n1\n0\n1\n1\n0\n1\n1\n-1\n0\n0\n3\n2\n1\n1\n1\n-4\n-2\n0\n2\n3\n4\n-0.5\n0\n0\n")
endforeach()
expect_run(evaluate_params 0 "^=+\n" evaluate --system F --deals 1 --params "${WORK}/p.txt")

# A save that fails still prints the report, says why, and leaves no file behind.
file(REMOVE "${results}.verrou")
file(MAKE_DIRECTORY "${results}.verrou")
execute_process(COMMAND ${CLI} evaluate --system Z --deals 1 --save --lang en RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT out MATCHES "^=+\n" OR NOT err MATCHES "ValeursDesComptesDePoints.txt: cannot be written" OR EXISTS "${results}")
  message(FATAL_ERROR "failed save: status ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
file(REMOVE_RECURSE "${results}.verrou")

# A trace that cannot be written does not hide the report or the save that happened.
execute_process(COMMAND ${CLI} evaluate --system K --deals 1 --save --trace /dev/full
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 2 OR NOT out MATCHES "^=+\n" OR NOT err MATCHES
   "the results were stored, but --trace '/dev/full' could not be written completely \\(No space left on device\\)\n$")
  message(FATAL_ERROR "failed trace: status ${rc}\nstdout: ${out}\nstderr: ${err}")
endif()
expect_run(values_after_failed_trace 0 "Valeurs du système Kaplan-Rubens calculées sur un échantillon de 1 " values --system K)

# Threads: a bounded number, and a system that cannot start them all runs with fewer, to the same report.
expect_run(threads_bound 2 "^$" evaluate --system Z --deals 1 --threads 65)
if(NOT SANITIZE) # the sanitizers reserve more address space than the limit below leaves
  execute_process(COMMAND ${CLI} evaluate --system Z --deals 6 --threads 2 OUTPUT_VARIABLE attendu)
  # Stacks of 256 MB in 768 MB of address space: the system refuses the third or fourth thread.
  execute_process(COMMAND sh -c "ulimit -s 262144 && ulimit -v 786432 && exec \"$0\" evaluate --system Z --deals 6 --threads 8" ${CLI}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT out STREQUAL attendu OR NOT err MATCHES "warning: only [1-7] solving thread\\(s\\) could be started")
    message(FATAL_ERROR "few threads: status ${rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
endif()
