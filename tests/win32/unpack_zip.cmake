# Unpacks the portable zip into a fresh folder:
#   cmake -DZIP=<file> -DTO=<folder> -P unpack_zip.cmake
file(REMOVE_RECURSE ${TO})
file(MAKE_DIRECTORY ${TO})
file(ARCHIVE_EXTRACT INPUT ${ZIP} DESTINATION ${TO})
