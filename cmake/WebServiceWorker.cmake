# Writes the service worker from TEMPLATE into OUT: the files of PAGE_DIR that it keeps, and a
# cache name made from their contents.
set(files index.html page.js lumora.js lumora.wasm lumora.data manifest.webmanifest icon-192.png
          icon-512.png)
set(digest "")
set(list "")
foreach(file ${files})
    if(NOT EXISTS ${PAGE_DIR}/${file})
        message(FATAL_ERROR "the page lacks ${file}")
    endif()
    file(SHA256 ${PAGE_DIR}/${file} hash)
    string(APPEND digest "${hash}")
    string(APPEND list "  './${file}',\n")
endforeach()
string(SHA256 version "${digest}")
string(SUBSTRING "${version}" 0 16 LUMORA_CACHE_VERSION)
set(LUMORA_CACHED_FILES "${list}")
configure_file(${TEMPLATE} ${OUT} @ONLY)
# The published site: what the service worker keeps, itself and the hosts' settings
# (cmake/WebSite.cmake copies them).
list(APPEND files sw.js)
string(REPLACE ";" "\n" site "${files}")
file(WRITE ${PAGE_DIR}/site-files.txt "${site}\n")
