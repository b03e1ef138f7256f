# Writes the site's service worker (cmake -P): web/sw.js with this build's version, a digest of
# every file it caches, and their names.
#   -DSOURCE=web/sw.js -DSITE=<dist> -DOUTPUT=<dist>/sw.js -DFILES=a,b,c
string(REPLACE "," ";" FILES "${FILES}")
set(digests "")
set(names "")
foreach(file IN LISTS FILES)
  file(SHA256 "${SITE}/${file}" digest)
  string(APPEND digests "${file}:${digest}\n")
  if(names)
    string(APPEND names ", ")
  endif()
  string(APPEND names "'${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING "${version}" 0 16 WW_BUILD_VERSION)
set(WW_SITE_FILES "${names}")
configure_file("${SOURCE}" "${OUTPUT}" @ONLY)
