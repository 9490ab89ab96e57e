# The floors include one way only: ui and app over records and generators,
# both over core. Each folder names the folders of this tree it may include;
# an include of any other (records/site_table.cpp naming generators/pattern.h,
# say) fails, even where the build would take it.
set(allowed_core core)
set(allowed_records core records)
set(allowed_generators core generators)
set(allowed_app core records generators app)
set(floors core records generators app ui)

foreach(dir core records generators app)
  file(GLOB_RECURSE files ${SRC}/${dir}/*.h ${SRC}/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z_]+)/.*" "\\1" floor "${line}")
      list(FIND floors ${floor} known)
      list(FIND allowed_${dir} ${floor} allowed)
      if(known GREATER_EQUAL 0 AND allowed LESS 0)
        message(FATAL_ERROR "${f} (${dir}) includes from ${floor}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()
