# cmake -DFOLDER=DIR -DPATTERN=GLOB -DKEEP=LIST -P PruneFolder.cmake: removes every file below DIR that matches GLOB
# and that the file LIST (one path a line) does not name, so that the files one build step generates there are only
# those its current sources make.
cmake_minimum_required(VERSION 3.25)
file(STRINGS "${KEEP}" keep)
file(GLOB_RECURSE present LIST_DIRECTORIES false "${FOLDER}/${PATTERN}")
foreach(file IN LISTS present)
    if(NOT file IN_LIST keep)
        file(REMOVE "${file}")
    endif()
endforeach()
