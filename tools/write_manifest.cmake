# Writes DIR/manifest.txt: "SHA1  NAME" for every other file in DIR, sorted by name, the
# form `sha1sum -c manifest.txt` checks by hand. The game decodes a file only when its
# bytes match (runtime/store/asset_manifest.hpp). Usage: cmake -DDIR=folder -P this
file(GLOB files RELATIVE ${DIR} ${DIR}/*)
list(SORT files)
set(text "")
foreach(name ${files})
  if(name STREQUAL "manifest.txt" OR IS_DIRECTORY ${DIR}/${name})
    continue()
  endif()
  file(SHA1 ${DIR}/${name} hash)
  string(APPEND text "${hash}  ${name}\n")
endforeach()
# Written whole, then moved in: a reader never sees half a manifest.
file(WRITE ${DIR}/manifest.txt.tmp "${text}")
file(RENAME ${DIR}/manifest.txt.tmp ${DIR}/manifest.txt)
