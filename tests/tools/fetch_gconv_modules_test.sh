#!/usr/bin/env bash
# The charset tests failed on a fresh Debian 13 whose archive's index named
# a libc6 file that its mirror did not serve: tools/fetch-gconv-modules
# asked for the release's newest version alone, and gave up. This runs it
# (the path in $1) against made-up archives: stubs of apt-get and apt-cache
# that answer from a table of suites, packages and versions, and serve only
# the .deb files made for them (with dpkg-deb, holding empty converters), in
# a temporary folder with a cache of its own. Each row says which versions
# are served and which converters each holds, and what must be taken.
set -euo pipefail

script=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
archive=$work/archive
source "$(dirname "$0")/checks.bash"
mkdir "$bin"

# The machine: Debian 13, trixie, whose suite is stable, and its security
# repository; every call is logged.
stub id 'echo 1000'
stub apt-get '
echo "apt-get $*" >>'"'$work/log'"'
sources=
for word; do
  case $word in Dir::Etc::SourceList=*) sources=${word#*=} ;; esac
done
case " $* " in
  *" indextargets "*)
    echo "http://archive.test/debian/ trixie main stable"
    echo "http://archive.test/debian-security/ trixie-security main stable-security" ;;
  *" update "*) [ -s "$sources" ] ;;
  *" download "*)
    while [ "$1" != download ]; do shift; done
    shift
    for word; do
      case $word in *:*=*)
        package=${word%%:*} version=${word#*=}
        deb='"'$archive'"'/${package}_$version.deb
        if [ ! -f "$deb" ]; then
          echo "E: Failed to fetch http://archive.test/${package}_$version.deb  404  Not Found" >&2
          exit 100
        fi
        cp "$deb" . ;;
      esac
    done ;;
  *) exit 1 ;;
esac'
# madison PACKAGE: the versions of PACKAGE in the suites of sources.list,
# the newest first, as the table lists them.
stub apt-cache '
sources=
for word; do
  case $word in Dir::Etc::SourceList=*) sources=${word#*=} ;; esac
done
package=${!#}
for suite in $(awk "{ print \$5 }" "$sources"); do
  awk -v suite="$suite" -v package="$package" \
    "\$1 == suite && \$2 == package { print \" \" package \" | \" \$3 \" | http://archive.test \" suite \"/main s390x Packages\" }" \
    '"'$archive'"'/index
done'

all='ISO8859-1 ISO8859-15 ISO8859-16 CP1251 CP1252 KOI8-R KOI8-T PT154 GB18030 EUC-JISX0213'
without_extra='ISO8859-1 ISO8859-15 ISO8859-16 CP1251 CP1252 KOI8-R KOI8-T EUC-JISX0213'

# archive ENTRY...: a made-up archive of the entries
# SUITE:PACKAGE:VERSION[:CONVERTERS], the newest of a suite first; an entry
# with converters (a quoted list, or "none") is served, one without is in the
# index only.
archive() {
  rm -rf "$archive" "$work/cache" "$work/log"
  mkdir -p "$archive"
  local entry suite package version converters module root
  for entry; do
    IFS=: read -r suite package version converters <<<"$entry"
    echo "$suite $package $version" >>"$archive/index"
    [ -n "$converters" ] || continue
    root=$work/root
    rm -rf "$root"
    mkdir -p "$root/DEBIAN" "$root/usr/lib/s390x-linux-gnu/gconv"
    printf 'Package: %s\nVersion: %s\nArchitecture: s390x\nMaintainer: nobody <nobody@archive.test>\nDescription: made up\n' \
      "$package" "$version" >"$root/DEBIAN/control"
    for module in $converters; do
      [ "$module" = none ] || : >"$root/usr/lib/s390x-linux-gnu/gconv/$module.so"
    done
    dpkg-deb -b --root-owner-group "$root" "$archive/${package}_$version.deb" \
      >/dev/null
  done
}

# fetch: runs the script in the made-up machine; its status, output and
# errors in $status, $work/output and $work/errors.
fetch() {
  status=0
  env PATH="$bin:$PATH" XDG_CACHE_HOME="$work/cache" "$script" s390x \
    </dev/null >"$work/output" 2>"$work/errors" || status=$?
}

# takes ROW VERSION ERRORS_PATTERN: the script took VERSION, with every
# converter, and said what matches ERRORS_PATTERN (a glob) on standard error.
takes() {
  local folder=$work/cache/quillora/gconv-$2-s390x module
  if [ "$status" -ne 0 ] || [ "$(<"$work/output")" != "$folder" ]; then
    fail "$1: expected $folder, got status $status: $(<"$work/output")
$(<"$work/errors")"
    return
  fi
  for module in $all; do
    [ -f "$folder/$module.so" ] || fail "$1: $folder has no $module.so"
  done
  [[ $(<"$work/errors") == $3 ]] || fail "$1: said on standard error:
$(<"$work/errors")"
}

getting='fetch-gconv-modules: getting the iconv converters of Debian'"'"'s libc6 for s390x, once for this user ...'

archive "trixie-security:libc6:2.41-12+deb13u6:$all" "trixie:libc6:2.41-12+deb13u5:$all"
fetch
takes "the newest served" 2.41-12+deb13u6 "$getting"
fetch
takes "the newest again, from the cache" 2.41-12+deb13u6 ""

archive "trixie-security:libc6:2.41-12+deb13u6" "trixie:libc6:2.41-12+deb13u5:$all"
fetch
takes "the newest not served" 2.41-12+deb13u5 "$getting
fetch-gconv-modules: took the converters of Debian's libc6 2.41-12+deb13u5 for s390x (libc6 2.41-12+deb13u6 of trixie, trixie-security: not downloaded)"

archive "trixie-security:libc6:2.41-12+deb13u6" "trixie:libc6:2.41-12+deb13u5" \
  "oldstable:libc6:2.36-9+deb12u14:$all" "testing:libc6:2.43-7:$all"
fetch
takes "none of the release's served, the release before's first" 2.36-9+deb12u14 \
  "*took the converters of Debian's libc6 2.36-9+deb12u14 for s390x (libc6 2.41-12+deb13u6 of trixie, trixie-security: not downloaded; libc6 2.41-12+deb13u5 of trixie, trixie-security: not downloaded)"

archive "trixie:libc6:2.41-12+deb13u5" "oldstable:libc6:2.36-9+deb12u14" \
  "testing:libc6:2.43-7:$without_extra" "testing:libc-gconv-modules-extra:2.43-7:PT154 GB18030"
fetch
takes "the release after's, its converters in two packages" 2.43-7 \
  "*took the converters of Debian's libc6 2.43-7 for s390x (*)"
grep -q 'download libc6:s390x=2.43-7 libc-gconv-modules-extra:s390x=2.43-7' \
  "$work/log" || fail "the two packages of 2.43-7 were not asked for at once:
$(<"$work/log")"

archive "trixie:libc6:2.41-12+deb13u5" "testing:libc6:2.43-7:$without_extra"
fetch
expected="fetch-gconv-modules: no iconv converters for s390x can be had: libc6 2.41-12+deb13u5 of trixie, trixie-security: not downloaded; no libc6 for s390x in oldstable; libc6 2.43-7 of testing: without PT154 GB18030"
[ "$status" -eq 1 ] && [ ! -s "$work/output" ] &&
  [ "$(<"$work/errors")" = "$getting
$expected" ] ||
  fail "none to be had: expected status 1 and the line
$expected
got status $status: $(<"$work/output")
$(<"$work/errors")"
[ ! -e "$work/cache/quillora/gconv-2.43-7-s390x" ] ||
  fail "none to be had: the converters without PT154 were kept"

finish "each archive gave the version it must"
