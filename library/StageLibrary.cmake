# cmake -DFROM=<built library> -DTO=<program folder> -P StageLibrary.cmake
#
# Files the program never writes are replaced when the built copy differs;
# the replacement goes through a temporary name and a rename, so a program
# that has the old file open keeps reading a whole file.
# Files the user changes are copied only when missing: a rebuild never
# overwrites the user's settings, scopes or print work file.
# comm.mdb, result.mdb and search.mdb are never shipped: the program makes them.
if(NOT FROM OR NOT TO)
    message(FATAL_ERROR "StageLibrary.cmake needs -DFROM=... and -DTO=...")
endif()

set(replaced zumrek.dll words.dll book2.dll
    img/qw11.bmp img/res1.bmp img/res2.bmp img/res3.bmp img/res4.bmp img/res7.bmp)
set(kept setting.ini magal.mdb print.mdb)

file(MAKE_DIRECTORY ${TO}/img)
foreach(name IN LISTS replaced)
    if(NOT EXISTS ${FROM}/${name})
        message(FATAL_ERROR "The built library lacks ${name}")
    endif()
    set(same FALSE)
    if(EXISTS ${TO}/${name})
        file(SHA256 ${FROM}/${name} new_hash)
        file(SHA256 ${TO}/${name} old_hash)
        if(new_hash STREQUAL old_hash)
            set(same TRUE)
        endif()
    endif()
    if(NOT same)
        file(COPY_FILE ${FROM}/${name} ${TO}/${name}.staging)
        file(RENAME ${TO}/${name}.staging ${TO}/${name})
        message(STATUS "Staged ${name}")
    endif()
endforeach()

foreach(name IN LISTS kept)
    if(NOT EXISTS ${FROM}/${name})
        message(FATAL_ERROR "The built library lacks ${name}")
    endif()
    if(NOT EXISTS ${TO}/${name})
        file(COPY_FILE ${FROM}/${name} ${TO}/${name})
        message(STATUS "Staged ${name} (first time)")
    endif()
endforeach()
