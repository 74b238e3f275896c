# Run as a script after each build of the program or change of the page:
#   cmake -DPAGE_DIR=<app/Web> -DPAGE_FILES=<a,b,...> -DSITE_DIR=<site> -P WebSite.cmake
# Copies the page's files into the site, then writes the service worker from its template with the list of
# every file in the site and a cache name made from their contents, so any change gives a new cache.
string(REPLACE "," ";" page_files "${PAGE_FILES}")
foreach(file ${page_files})
  get_filename_component(folder ${SITE_DIR}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${PAGE_DIR}/${file} ${SITE_DIR}/${file} ONLY_IF_DIFFERENT)
endforeach()

set(worker service-worker.js)
file(GLOB_RECURSE site_files RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(REMOVE_ITEM site_files ${worker})
list(SORT site_files)
set(digests)
set(quoted "'./'")
foreach(file ${site_files})
  file(SHA256 ${SITE_DIR}/${file} digest)
  string(APPEND digests "${file} ${digest}\n")
  string(APPEND quoted ", '${file}'")
endforeach()
string(SHA256 site_hash "${digests}")
string(SUBSTRING ${site_hash} 0 16 WATERBLOOM_SITE_HASH)
set(WATERBLOOM_SITE_FILES ${quoted})
configure_file(${PAGE_DIR}/${worker}.in ${SITE_DIR}/${worker} @ONLY)
