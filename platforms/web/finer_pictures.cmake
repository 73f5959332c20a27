# Copies the data set's finer pictures beside the page:
#   cmake -DFROM=DATA/x4 -DTO=BUILD/x4 -P finer_pictures.cmake
# Files already there with the same time stamp are left alone; files the
# data set no longer has are removed; no folder FROM leaves none in TO.
cmake_minimum_required(VERSION 3.20)
if(NOT EXISTS ${FROM})
  file(REMOVE_RECURSE ${TO})
  return()
endif()
file(GLOB wanted LIST_DIRECTORIES false RELATIVE ${FROM} ${FROM}/*)
file(GLOB present LIST_DIRECTORIES false RELATIVE ${TO} ${TO}/*)
foreach(name IN LISTS present)
  if(NOT name IN_LIST wanted)
    file(REMOVE ${TO}/${name})
  endif()
endforeach()
foreach(name IN LISTS wanted)
  file(COPY ${FROM}/${name} DESTINATION ${TO})
endforeach()
