#!/bin/sh
# Uninstalls Quillora from the prefix that `cmake --install` put it in. The
# install listed in installed-files, beside this script, every file it wrote
# (this script and that list among them) and then every folder it made, each
# with a final slash, the deepest first. This removes each of those files,
# then each of those folders that is empty: a folder that holds anything
# else stays, and so does everything that the install did not put there. It
# needs nothing of the source or build folders, and says each path it
# removes; run it as the user who installed.
set -eu

list=$(dirname -- "$0")/installed-files
if [ ! -f "$list" ]; then
  echo "uninstall: $list is not there, so there is no list of what to remove" >&2
  exit 1
fi
# Read whole before anything goes, since the list is among the files.
paths=$(cat -- "$list")

IFS='
'
set -f
for path in $paths; do
  case $path in
    */)
      folder=${path%/}
      if [ -d "$folder" ] && [ -z "$(ls -A -- "$folder")" ]; then
        rmdir -- "$folder"
        echo "Removed: $path"
      fi
      ;;
    *)
      if [ -e "$path" ] || [ -L "$path" ]; then
        rm -f -- "$path"
        echo "Removed: $path"
      fi
      ;;
  esac
done
