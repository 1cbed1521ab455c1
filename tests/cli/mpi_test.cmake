# Runs spread over MPI ranks give the reports, the results file and the store of one process. Called by CTest
# with -DCLI=<path> -DMPIEXEC=<mpirun> -DWORK=<dir>.

set(ENV{LC_ALL} "C")
# CI runs as root, where Open MPI's mpirun refuses to start without these.
set(ENV{OMPI_ALLOW_RUN_AS_ROOT} 1)
set(ENV{OMPI_ALLOW_RUN_AS_ROOT_CONFIRM} 1)
file(REMOVE_RECURSE "${WORK}")

function(run dir ranks out err)
  file(MAKE_DIRECTORY "${WORK}/${dir}")
  set(ENV{appData} "${WORK}/${dir}")
  if(ranks EQUAL 1)
    execute_process(COMMAND ${CLI} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e TIMEOUT 600)
  else()
    execute_process(COMMAND ${MPIEXEC} --oversubscribe -np ${ranks} ${CLI} ${ARGN}
                    RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e TIMEOUT 600)
  endif()
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ranks} rank(s) ${ARGN}: status ${rc}\nstdout: ${o}\nstderr: ${e}")
  endif()
  set(${out} "${o}" PARENT_SCOPE)
  set(${err} "${e}" PARENT_SCOPE)
endfunction()

set(results "Evaluation_des_mains/ValeursDesComptesDePoints.txt")
set(store "Evaluation_des_mains/DonnesResolues.sqlite")
run(one 1 attendu err evaluate --system all --deals 7 --save --no-store)
file(READ "${WORK}/one/${results}" fichier)
foreach(ranks 2 3)
  run(r${ranks} ${ranks} out err evaluate --system all --deals 7 --save --threads 1)
  file(READ "${WORK}/r${ranks}/${results}" f)
  if(NOT out STREQUAL attendu OR NOT f STREQUAL fichier OR NOT err MATCHES ", 0 from the store of solved deals, stored\n$")
    message(FATAL_ERROR "${ranks} ranks: the report or the results file differs\nstderr: ${err}")
  endif()
endforeach()

# Rank 0 stored every deal: the next job solves none; solve-deals adds the deals beyond.
run(r3 2 out err evaluate --system all --deals 7)
if(NOT out STREQUAL attendu OR NOT err MATCHES ", 7 from the store of solved deals")
  message(FATAL_ERROR "2 ranks on a full store\nstderr: ${err}")
endif()
run(r3 3 out err solve-deals --deals 10)
if(NOT err MATCHES "solve-deals: 10 deals in [^\n]*, 7 from the store of solved deals\n$")
  message(FATAL_ERROR "solve-deals on 3 ranks: ${err}")
endif()
run(r3 1 out err store --check --sample 10)
if(NOT out MATCHES "\ndeals 10\nrange 1 to 10\npages ok\nrows failing their checksum 0\nchecked 10 deals solved again: 0 differ\n$")
  message(FATAL_ERROR "store after 3 ranks: ${out}")
endif()

# Other sources of deals: a condition (each rank deals the same sequence), an imported set (rank 0 reads it).
set(condition "hcp(north) + hcp(south) >= 22")
run(one 1 attendu err evaluate --system Z --deals 5 --seed 11 --where "${condition}" --no-store)
run(r2 2 out err evaluate --system Z --deals 5 --seed 11 --where "${condition}" --threads 1)
if(NOT out STREQUAL attendu OR NOT err MATCHES "dealt to find the 5 that meet the condition")
  message(FATAL_ERROR "--where on 2 ranks: the report differs\nstderr: ${err}")
endif()
foreach(dir one r2)
  run(${dir} 1 out err import "${CMAKE_CURRENT_LIST_DIR}/../data/collection.pbn" --set ete)
endforeach()
run(one 1 attendu err evaluate --system F --set ete)
run(r2 2 out err evaluate --system F --set ete --threads 1)
if(NOT out STREQUAL attendu OR NOT err MATCHES "4 deals \\(deals of the set ete\\)")
  message(FATAL_ERROR "--set on 2 ranks: the report differs\nstderr: ${err}")
endif()

# A refusal on every rank ends the job with one line, and status 2.
set(ENV{appData} "${WORK}/r3")
execute_process(COMMAND ${MPIEXEC} --oversubscribe -np 2 ${CLI} evaluate --system 9 --deals 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e TIMEOUT 120)
if(rc EQUAL 0 OR NOT e MATCHES "vasterel-cli: evaluate: Valeur incorrecte")
  message(FATAL_ERROR "refusal on 2 ranks: status ${rc}\nstderr: ${e}")
endif()
# A refusal on rank 0 alone (its damaged store) ends the job too, rather than leaving the others waiting.
file(WRITE "${WORK}/r3/${store}" "not a store\n")
execute_process(COMMAND ${MPIEXEC} --oversubscribe -np 3 ${CLI} evaluate --system Z --deals 2
                RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e TIMEOUT 120)
if(rc EQUAL 0 OR NOT e MATCHES "DonnesResolues.sqlite est abîmé")
  message(FATAL_ERROR "damaged store on 3 ranks: status ${rc}\nstderr: ${e}")
endif()
