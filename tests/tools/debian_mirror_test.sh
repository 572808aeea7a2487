#!/usr/bin/env bash
# tools/debian-mirror on sample apt lists in a temporary root: the one-line and the deb822
# forms, entries it must pass over, and a machine with no Debian source at all.
#
#   debian_mirror_test.sh TOOL
set -uo pipefail
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
failed=0

# expect NAME WANTED: runs the tool on the root $work/NAME for bookworm; WANTED is the address
# it must print, or "fails" when it must fail with a message.
expect() {
  local name=$1 wanted=$2 output status
  output=$("$tool" bookworm "$work/$name" 2>"$work/$name.err")
  status=$?
  if [[ $wanted == fails ]]; then
    if ((status != 0)) && [[ -z $output ]] &&
      grep -q "no apt source of Debian bookworm" "$work/$name.err"; then
      passed=$((passed + 1))
    else
      failed=$((failed + 1)); echo "FAILED $name: wanted a failure, got status $status, '$output'"
    fi
  elif ((status == 0)) && [[ $output == "$wanted" ]]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1)); echo "FAILED $name: wanted '$wanted', got status $status, '$output'"
  fi
}

# sample NAME FILE: the standard input becomes $work/NAME/etc/apt/FILE.
sample() {
  mkdir -p "$(dirname "$work/$1/etc/apt/$2")"
  cat >"$work/$1/etc/apt/$2"
}

sample one-line sources.list <<'LIST'
# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb-src file:/srv/sources/debian bookworm main
deb [arch=amd64 signed-by=/usr/share/keyrings/k.gpg] file:/srv/security/debian-security bookworm-security main
deb [ arch=amd64 ] file:/srv/office-cache/debian/ bookworm main contrib # the office cache
LIST
expect one-line file:/srv/office-cache/debian

sample deb822 sources.list.d/debian.sources <<'LIST'
Types: deb
URIs: file:/srv/mirror/debian-security
Suites: bookworm-security
Components: main

# a disabled stanza comes before the one in use
Types: deb
URIs: file:/srv/old/debian
Suites: bookworm
Components: main
Enabled: no

types: deb deb-src
uris: copy:/srv/mirror/debian/ file:/srv/second/debian
suites: bookworm bookworm-updates
components: contrib main
LIST
sample deb822 sources.list.d/other.sources <<'LIST'
Types: deb
URIs: file:/srv/other/node
Suites: nodistro
Components: main
LIST
expect deb822 copy:/srv/mirror/debian

# The last stanza ends the file without a blank line; a one-line list in sources.list.d.
sample last-stanza sources.list.d/mirror.sources <<'LIST'
Types: deb
URIs: file:/srv/last/debian
Suites: bookworm
Components: main
LIST
expect last-stanza file:/srv/last/debian
sample list-file sources.list.d/mirror.list <<'LIST'
deb file:/srv/list/debian bookworm main
LIST
expect list-file file:/srv/list/debian

# Only sources of other suites, of source packages, without main, or in files apt ignores.
sample none sources.list <<'LIST'
deb file:/srv/none/debian trixie main
deb-src file:/srv/none/debian bookworm main
deb file:/srv/none/debian bookworm contrib
LIST
sample none sources.list.d/kept.sources.disabled <<'LIST'
Types: deb
URIs: file:/srv/none/debian
Suites: bookworm
Components: main
LIST
expect none fails
mkdir -p "$work/empty/etc/apt"
expect empty fails

echo "$passed passed, $failed failed"
((failed == 0))
