# Adds the files an install copied to the record the uninstall target reads:
# one absolute path a line, each once, so that installs into several prefixes
# are all undone.
function(calorith_record_install record files)
  set(recorded "")
  if(EXISTS "${record}")
    file(STRINGS "${record}" recorded)
  endif()
  list(APPEND recorded ${files})
  list(REMOVE_DUPLICATES recorded)
  list(JOIN recorded "\n" text)
  file(WRITE "${record}" "${text}\n")
endfunction()
