#!/usr/bin/env bash
# tests/windows/end_to_end.sh PROGRAM EMULATOR...: quillora.exe (PROGRAM)
# run under wine (EMULATOR..., tools/wine-run and its prefix), through pipes
# and on wine's console at a pseudo-terminal.
#
# Through pipes the program has no console, and reads and writes the ANSI
# code page, which wine takes from LANG when that glibc locale is installed:
# the locales are built once, next to the program (wine-locales), and LOCPATH
# names them. On a pseudo-terminal, which tmux gives, wine gives the program a
# console but repaints it with escape sequences: there the screen's lines are
# compared, not bytes, without their trailing spaces, which tmux drops. Every
# wait has a time limit.
#
# Each case that fails prints a line that says what was expected, then the
# expected and the actual output; the script ends with status 1 when a case
# failed, 0 when all passed.
set -uo pipefail

program=$1
shift
emulator=("$@")
readme=$(dirname "$0")/../../README.md
locales=$(dirname "$program")/wine-locales
work=$(mktemp -d)
console=  # the socket of the tmux server that runs the program, if one does
trap '[ -z "$console" ] || tmux -S "$console" kill-server 2>/dev/null
      rm -rf "$work"' EXIT
failures=0
# The script compares bytes; the program's locale is set for each run.
export LC_ALL=C
# The program under wine; LANG names one of the locales built here.
wine_in=(env -u LC_ALL -u LC_CTYPE LOCPATH="$locales")
quillora=("${emulator[@]}" "$program")

say() { echo "end_to_end.sh: $*"; }

# fail DESCRIPTION: counts a failed case and says which.
fail() {
  failures=$((failures + 1))
  echo "FAILED: $1"
}

# show_end STATUS FILE: shows an exit status and the start of standard
# error, in FILE.
show_end() {
  echo "  status $1, standard error:"
  od -An -c "$2" | head -n 8
}

# run_in LOCALE [ARGUMENT...]: runs the program under wine through this
# script's streams, with LOCALE's ANSI code page; stopped after two minutes.
run_in() {
  timeout 120 "${wine_in[@]}" LANG="$1" "${quillora[@]}" "${@:2}"
}

# read_bytes VARIABLE FILE: sets VARIABLE to FILE's bytes, trailing line
# breaks included.
read_bytes() {
  local text
  text=$(cat "$2" && echo x)
  printf -v "$1" '%s' "${text%x}"
}

# repeat TEXT COUNT: TEXT COUNT times.
repeat() {
  local i
  for ((i = 0; i < $2; i++)); do printf '%s' "$1"; done
}

# trimmed TEXT: TEXT without its trailing spaces.
trimmed() { printf '%s' "${1%"${1##*[! ]}"}"; }

# same_bytes DESCRIPTION EXPECTED_FILE ACTUAL_FILE: fails the case unless the
# two files hold the same bytes, and shows both from a little before the
# first difference.
same_bytes() {
  local at from
  cmp -s "$2" "$3" && return
  fail "$1"
  # The first byte that differs: cmp counts from 1 in "differ: char N" (or
  # "byte N"), and "EOF on FILE after byte N" names the last byte alike.
  at=$(cmp "$2" "$3" 2>&1 | sed -n -e 's/.*differ: [a-z]* \([0-9]*\).*/\1 - 1/p' \
    -e 's/.*after byte \([0-9]*\).*/\1/p')
  at=$((${at:-0}))
  from=$((at > 16 ? at - 16 : 0))
  echo "  they differ at byte $at; from byte $from, expected" \
    "($(wc -c <"$2") bytes in all):"
  od -An -c -j "$from" -N 48 "$2"
  echo "  actual ($(wc -c <"$3") bytes in all):"
  od -An -c -j "$from" -N 48 "$3"
}

# holds DESCRIPTION OUTPUT_FILE SAID_FILE: fails the case unless the output
# holds the bytes said, and shows both from where they part: the output from
# where it holds the longest start of what was to be said.
holds() {
  local output said length
  read_bytes output "$2"
  read_bytes said "$3"
  [[ $output == *"$said"* ]] && return
  for ((length = ${#said}; length > 0; length--)); do
    [[ $output == *"${said:0:length}"* ]] && break
  done
  output=${output#"${output%%"${said:0:length}"*}"}
  printf '%s' "${output:0:${#said}}" >"$work/part"
  same_bytes "$1" "$3" "$work/part"
}

# build_locales LOCALE...: builds the UTF-8 locales that are missing into
# $locales, each in a folder of this run's own that is renamed into place
# when done: an interrupted build leaves nothing that counts, and of two runs
# at once the second to finish drops its own.
build_locales() {
  local locale built log=$work/localedef.log
  for locale; do
    [ -d "$locales/$locale.UTF-8" ] && continue
    say "building the locale $locale.UTF-8 for wine in $locales ..."
    built=$locales/$locale.$$
    mkdir -p "$locales"
    if ! localedef -f UTF-8 -i "$locale" "$built" >"$log" 2>&1; then
      cat "$log"
      rm -rf "$built"
      say "localedef could not build $locale.UTF-8 (it needs the package locales)"
      exit 1
    fi
    mv -T "$built" "$locales/$locale.UTF-8" 2>/dev/null || rm -rf "$built"
  done
}

# read_readme_session: the README's example session, its first fenced block,
# in readme_answers (the answers typed), readme_said (what a pipe carries,
# with LF line breaks: no answer is echoed, so a line marked "<- typed"
# gives only the prompt before its answer, and what the program says next
# follows on the same line), readme_screen (the lines of a terminal's screen,
# typed answers and all, without the marks and trailing spaces) and
# readme_typed_at (the line of each answer in readme_screen).
read_readme_session() {
  local line shown answer
  readme_answers=() readme_said='' readme_screen=() readme_typed_at=()
  while IFS= read -r line; do
    shown=$(trimmed "${line%'<- typed'}")
    if [ "$shown" != "$(trimmed "$line")" ]; then
      answer=${shown#"${shown%%[! ]*}"}
      readme_answers+=("$answer")
      readme_said+=${shown%"$answer"}
      readme_typed_at+=("${#readme_screen[@]}")
    else
      readme_said+=$line$'\n'
    fi
    readme_screen+=("$shown")
  done < <(awk '/^```/ { if (inside) exit; inside = 1; next } inside' "$readme")
  if ((${#readme_answers[@]} == 0)); then
    fail "README.md's first fenced block is an example session with typed answers"
    exit 1
  fi
}

build_locales en_US ja_JP hi_IN de_DE
read_readme_session
say "starting quillora.exe under wine"
if ! run_in en_US.UTF-8 --version >/dev/null 2>"$work/errors" </dev/null; then
  cat "$work/errors"
  fail "quillora.exe --version runs under wine"
  exit 1
fi

say "an argument refused as it was typed, whatever the ANSI code page"
run_in en_US.UTF-8 中 >"$work/output" 2>"$work/errors" </dev/null
status=$?
printf 'quillora: unknown argument "\\xe4\\xb8\\xad"; try quillora --help\r\n' \
  >"$work/expected"
same_bytes "the argument 中 in code page 1252, quoted as its UTF-8" \
  "$work/expected" "$work/errors"
if [ "$status" != 2 ] || [ -s "$work/output" ]; then
  fail "a refused argument: status 2 and nothing on standard output"
  show_end "$status" "$work/errors"
fi

say "an argument with a wildcard refused as typed, not as the files it matches"
mkdir "$work/folder" && : >"$work/folder/answers.txt"
(cd "$work/folder" && run_in en_US.UTF-8 '*.txt') >"$work/output" \
  2>"$work/errors" </dev/null
printf 'quillora: unknown argument "*.txt"; try quillora --help\r\n' \
  >"$work/expected"
same_bytes "*.txt in a folder holding answers.txt, quoted as typed" \
  "$work/expected" "$work/errors"

say "a full disk reported in the system's English words, in a German user language too"
for locale in en_US.UTF-8 de_DE.UTF-8; do
  run_in "$locale" --help >/dev/full 2>"$work/errors" </dev/null
  printf 'quillora: write error: Disk full\r\n' >"$work/expected"
  same_bytes "--help into a full disk, in $locale" "$work/expected" "$work/errors"
done

say "through pipes: the README's session, and answers in code pages 1252, 932 and 65001"
# The README's session, byte for byte, every line break CR LF.
printf '%s\r\n' "${readme_answers[@]}" >"$work/answers"
printf '%s' "${readme_said//$'\n'/$'\r\n'}" >"$work/expected"
run_in en_US.UTF-8 <"$work/answers" >"$work/output" 2>"$work/errors"
status=$?
same_bytes "through pipes, the README's example session, with CR LF line breaks" \
  "$work/expected" "$work/output"
if [ "$status" != 0 ] || [ -s "$work/errors" ]; then
  fail "the README's session ends with status 0 and nothing on standard error"
  show_end "$status" "$work/errors"
fi

# Answers in a locale's code page and what the run must give for them, in a
# table: DESCRIPTION | LOCALE | ANSWERS | SAID | STATUS | ERRORS, ANSWERS,
# SAID and ERRORS with printf's escapes (\xHH), every line break CR LF.
# Standard output must hold SAID, standard error be ERRORS exactly, and the
# exit status be STATUS. What is said of a name is held from the name
# question to the weight question, which echoes the name; a row whose input
# ends there ends at the weight question.
name_said() { printf '%s' "Please enter your name !!! \r\n$2\r\n\r\nHey , $1 , can"; }
nice_name() { name_said "$1" "$1 , that's a nice name !! "; }
long_name() { name_said "$1" "Your name is pretty long !! "; }
at_weight='quillora: end of input at the weight question\r\n'
e50=$(repeat '\xe9' 50) e51=$(repeat '\xe9' 51)        # é in 1252
a50=$(repeat '\x82\xa0' 50) a51=$(repeat '\x82\xa0' 51) # あ in 932
undefined='\x81\x8d\x8f\x90\x9d'                        # nothing in 1252
u50=$(repeat '\xe9' 45)$undefined u51=$(repeat '\xe9' 46)$undefined
mark='\xef\xbb\xbf' # UTF-8's byte-order mark
while IFS='|' read -r description locale answers said status errors; do
  printf '%b' "$answers" | run_in "$locale" >"$work/output" 2>"$work/errors"
  ended=$?
  printf '%b' "$said" >"$work/said"
  holds "$description ($locale)" "$work/output" "$work/said"
  printf '%b' "$errors" >"$work/expected-errors"
  if [ "$ended" != "$status" ] || ! cmp -s "$work/expected-errors" "$work/errors"; then
    fail "$description ($locale): status $status and standard error:"
    od -An -c "$work/expected-errors" | head -n 8
    show_end "$ended" "$work/errors"
  fi
done <<EOF
50 é in code page 1252: the nice-name remark|en_US.UTF-8|$e50\r\n|$(nice_name "$e50")|1|$at_weight
51 é in code page 1252: the long-name remark|en_US.UTF-8|$e51\r\n|$(long_name "$e51")|1|$at_weight
50 あ in code page 932: the nice-name remark|ja_JP.UTF-8|$a50\r\n|$(nice_name "$a50")|1|$at_weight
51 あ in code page 932: the long-name remark|ja_JP.UTF-8|$a51\r\n|$(long_name "$a51")|1|$at_weight
45 é and the five bytes that 1252 leaves undefined, one character each: the nice-name remark, the bytes echoed as they are|en_US.UTF-8|$u50\r\n|$(nice_name "$u50")|1|$at_weight
46 é and the five bytes that 1252 leaves undefined: the long-name remark|en_US.UTF-8|$u51\r\n|$(long_name "$u51")|1|$at_weight
an invalid byte in code page 65001, one character, echoed as it is|hi_IN.UTF-8|Zo\xff\r\n|$(nice_name 'Zo\xff')|1|$at_weight
the Arabic-Indic digits ٤٢ in UTF-8: the weight 42|hi_IN.UTF-8|Lena\r\n\xd9\xa4\xd9\xa2\r\nj\r\ne\r\n|So you weigh 42Kg , that's nice \r\n|0|
ſ (the long s) at the menu in UTF-8: Saturn|hi_IN.UTF-8|Lena\r\n42\r\n\xc5\xbf\r\ne\r\n|Hey Lena , you have 41.6 rings on Saturn !!! \r\n|0|
UTF-8's byte-order mark before the answers in code page 1252: dropped|en_US.UTF-8|${mark}Lena\r\n70\r\nj\r\ne\r\n|$(nice_name Lena)|0|
UTF-8's byte-order mark: the answers read as UTF-8 in code page 1252|en_US.UTF-8|${mark}Zo\xc3\xab\r\n|$(nice_name 'Zo\xeb')|1|$at_weight
UTF-8's byte-order mark: ë, which code page 932 lacks, written as ?|ja_JP.UTF-8|${mark}Zo\xc3\xab\r\n|$(nice_name 'Zo?')|1|$at_weight
a UTF-16LE file, as Windows PowerShell 5.1's > writes it: the README's session|en_US.UTF-8|\xff\xfeL\x00e\x00n\x00a\x00\r\x00\n\x007\x000\x00\r\x00\n\x00j\x00\r\x00\n\x00e\x00\r\x00\n\x00|$(nice_name Lena)|0|
a UTF-16BE file: its ë in code page 1252|en_US.UTF-8|\xfe\xff\x00Z\x00o\x00\xeb\x00\r\x00\n|$(nice_name 'Zo\xeb')|1|$at_weight
EOF

# A session of 30 passes, one write of more than 19 KiB: the README's pass
# again and again, byte for byte.
pass=${readme_said#*"Kg , that's nice "$'\n\n'}
pass=${pass%%"Thank you"*}
{
  printf '%s\r\n' "${readme_answers[@]:0:2}"
  repeat 'j\r\nc\r\n' 29 | sed 's/\\r\\n/\r\n/g'
  printf 'j\r\ne\r\n'
} >"$work/answers"
passes=${readme_said%%"$pass"*}
for ((i = 0; i < 30; i++)); do passes+=$pass; done
passes+=${readme_said##*"$pass"}
printf '%s' "${passes//$'\n'/$'\r\n'}" >"$work/expected"
run_in en_US.UTF-8 <"$work/answers" >"$work/output" 2>"$work/errors"
status=$?
same_bytes "through pipes, a session of 30 passes, with CR LF line breaks" \
  "$work/expected" "$work/output"
if [ "$status" != 0 ] || [ -s "$work/errors" ]; then
  fail "the 30 passes end with status 0 and nothing on standard error"
  show_end "$status" "$work/errors"
fi

say "through pipes: standard output's reader gone"
# The reader takes a few bytes of the banner and goes; only then do the
# answers come, and the program writes again. The named pipe tells the
# answers when to come; it is open both ways, so that neither side blocks
# opening it.
mkfifo "$work/reader-gone"
exec 3<>"$work/reader-gone"
{
  read -r -t 60 _ <&3
  printf '%s\r\n' "${readme_answers[@]}"
} | run_in en_US.UTF-8 2>"$work/errors" 3>&- | {
  head -c 5 >/dev/null
  exec <&-
  echo >&3
}
status=${PIPESTATUS[1]}
exec 3>&-
read_bytes errors "$work/errors"
# In the pipe's own words, not those of another error code.
one_report=$'^quillora: write error: Pipe not connected\r\n$'
if [ "$status" != 1 ] || ! [[ $errors =~ $one_report ]]; then
  fail "a closed pipe: status 1 and one line 'quillora: write error: Pipe not connected'"
  show_end "$status" "$work/errors"
fi

if ! command -v tmux >/dev/null; then
  fail "the cases at wine's console need tmux: tools/install-packages tmux"
  exit 1
fi

# console_start COMMAND...: runs COMMAND on a pseudo-terminal of 100 columns
# and 50 lines, on a tmux server of its own, whose pane stays when COMMAND
# ends, showing what it showed. COMMAND's exit status is written to
# $console.status: tmux, which is its parent, at times leaves it a zombie
# without learning its status, when the program is wine.
console_start() {
  console=$work/tmux-$((${console##*-} + 1))
  tmux -u -S "$console" -f /dev/null \
    set-option -g remain-on-exit on \; \
    set-option -g remain-on-exit-format '' \; \
    new-session -d -x 100 -y 50 -- \
    sh -c '"$@"; echo $? >"$0.new" && mv "$0.new" "$0"' "$console.status" "$@"
}

console_stop() { tmux -S "$console" kill-server; }

# console_shows DESCRIPTION LINE...: waits up to 30 s for the screen to show
# the lines and nothing after them; fails the case if it does not, showing
# how the screen differs.
console_shows() {
  local description=$1 expected screen deadline=$((SECONDS + 30))
  shift
  expected=$(printf '%s\n' "$@")
  until screen=$(tmux -S "$console" capture-pane -p) &&
    [ "$screen" = "$expected" ]; do
    if ((SECONDS >= deadline)); then
      fail "$description"
      diff -u --label expected --label screen <(echo "$expected") <(echo "$screen")
      return 1
    fi
    sleep 0.1
  done
}

# console_ends_well DESCRIPTION: waits up to 30 s for the program's end;
# fails the case unless it ends with status 0.
console_ends_well() {
  local deadline=$((SECONDS + 30)) status
  until [ -e "$console.status" ] || ((SECONDS >= deadline)); do sleep 0.1; done
  status=$(cat "$console.status" 2>/dev/null)
  [ "$status" = 0 ] ||
    fail "$1: the program ends with status 0, not ${status:-none within 30 s}"
}

say "wine's console on a pseudo-terminal, answers from a file in code page 437"
# The console's code page is 437, where é is 0x82; the remark and the echoes
# of the name go to the console as UTF-16. No answer is echoed.
{
  printf 'Zo\x82\r\n'
  printf '%s\r\n' "${readme_answers[@]:1}"
} >"$work/answers"
mapfile -t lines < <(printf '%s' "${readme_said//Lena/Zoé}" | sed 's/ *$//')
console_start sh -c 'exec "$@" <"$0"' "$work/answers" \
  "${wine_in[@]}" LANG=en_US.UTF-8 "${quillora[@]}"
description="a name in code page 437 from a file, its remark and echoes on the console"
console_shows "$description" "${lines[@]}" && console_ends_well "$description"
console_stop

say "wine's console on a pseudo-terminal, standard error a file"
# Standard output on the console, standard error not: the report starts the
# file, with no line break before it, although a prompt ends the screen.
printf 'Lena\r\n70\r\n' >"$work/answers"
console_start sh -c 'exec "$@" <"$0" 2>"$0.errors"' "$work/answers" \
  "${wine_in[@]}" LANG=en_US.UTF-8 "${quillora[@]}"
deadline=$((SECONDS + 30))
until [ -e "$console.status" ] || ((SECONDS >= deadline)); do sleep 0.1; done
printf 'quillora: end of input at the menu question\r\n' >"$work/expected"
same_bytes "at the console, standard error a file: the report alone" \
  "$work/expected" "$work/answers.errors"
console_stop

say "wine's console on a pseudo-terminal, a name longer than a console read typed"
# 1,400 characters: more than one console read takes. Standard output is a
# file, in the console's code page, 437, where ë is 0x89. Their 2,800 bytes
# stay below 4,095, the most one read of a pseudo-terminal gives wine's
# console: wine decodes each read alone, so that a character cut between two
# reaches the program as U+FFFD, whatever the program does.
console_start sh -c 'exec "$@" >"$0"' "$work/typed" \
  "${wine_in[@]}" LANG=en_US.UTF-8 "${quillora[@]}"
# waits_for TEXT FILE: waits up to 30 s for FILE to hold TEXT.
waits_for() {
  local deadline=$((SECONDS + 30))
  until grep -qF "$1" "$2" 2>/dev/null || ((SECONDS >= deadline)); do
    sleep 0.1
  done
}
waits_for 'your name' "$work/typed"
tmux -S "$console" send-keys -l -- "$(repeat ë 1400)" \; send-keys Enter
waits_for ', can' "$work/typed"
printf '%b' "$(long_name "$(repeat '\x89' 1400)")" >"$work/said"
holds "1,400 ë typed at the console, echoed whole" "$work/typed" "$work/said"
console_stop

say "wine's console on a pseudo-terminal, the README's session typed"
# type_session NAME: types the README's session at wine's console, NAME for
# Lena, comparing the screen with the README's before each answer, and whole
# at the end.
type_session() {
  local i lines=("${readme_screen[@]//Lena/$1}")
  local description="the README's session typed at wine's console as $1"
  console_start "${wine_in[@]}" LANG=en_US.UTF-8 "${quillora[@]}"
  for i in "${!readme_answers[@]}"; do
    console_shows "$description, up to the answer ${readme_answers[i]}" \
      "${lines[@]:0:readme_typed_at[i]}" || return
    tmux -S "$console" send-keys -l -- "${readme_answers[i]//Lena/$1}" \; \
      send-keys Enter
  done
  console_shows "$description" "${lines[@]}" && console_ends_well "$description"
}
for name in Lena Zoë; do
  type_session "$name"
  console_stop
done

if ((failures > 0)); then
  say "$failures case(s) failed"
  exit 1
fi
