#!/usr/bin/env bash
# Fetches Debian source packages into a folder through a private apt configuration that adds
# deb-src entries for the machine's own Debian mirrors, leaving the system's apt setup untouched.
#   apt-source.sh STATE_DIR versions PACKAGE...      prints "package version" lines
#   apt-source.sh STATE_DIR fetch DEST PACKAGE...    unpacks each package under DEST/<package>
set -euo pipefail
state=$1
action=$2
shift 2

mkdir -p "$state/lists/partial" "$state/archives/partial" "$state/parts"
sources="$state/sources.list"
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

# deb-src twins of the system's Debian entries (one-line and deb822 forms); other vendors'
# repositories are left out, their sources are of no use here.
{
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $f ]] || continue
        grep -E '^[[:space:]]*deb[[:space:]]' "$f" | grep -i debian | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' || true
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -f $f ]] || continue
        awk -v RS= '/(^|\n)URIs:[^\n]*debian/ { print }' "$f" | awk '
            /^URIs:/       { uris = substr($0, 7) }
            /^Suites:/     { suites = substr($0, 9) }
            /^Components:/ { comps = substr($0, 13) }
            /^$/ || /^Types:/ { if (uris != "") flush() }
            function flush(   n, i, s) {
                n = split(suites, s, " ")
                for (i = 1; i <= n; i++) print "deb-src " uris " " s[i] " " comps
                uris = ""
            }
            END { if (uris != "") flush() }'
    done
} | sed -E 's/[[:space:]]+/ /g' | sort -u > "$sources.new"
if [[ ! -s $sources.new ]]; then
    echo "deb-src http://deb.debian.org/debian $codename main" > "$sources.new"
    echo "deb-src http://deb.debian.org/debian-security $codename-security main" >> "$sources.new"
fi
mv "$sources.new" "$sources"

apt_opts=(
    -o "Dir::Etc::SourceList=$sources" -o "Dir::Etc::SourceParts=$state/parts"
    -o "Dir::State::Lists=$state/lists" -o "Dir::Cache::Archives=$state/archives"
    -o "Dir::Cache::pkgcache=" -o "Dir::Cache::srcpkgcache=" -o "APT::Sandbox::User=root"
)
stamp="$state/lists/.updated"
if [[ ! -f $stamp || -n $(find "$stamp" -mmin +1440 2>/dev/null) ]]; then
    apt-get "${apt_opts[@]}" update -qq >&2
    touch "$stamp"
fi

case $action in
    versions)
        for p in "$@"; do
            v=$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null |
                awk -v p="$p" '$1 == "Package:" { ok = ($2 == p) } ok && $1 == "Version:" { print $2 }' |
                sort -V | tail -n 1)
            [[ -n $v ]] || { echo "no Debian source package '$p' found" >&2; exit 1; }
            echo "$p $v"
        done
        ;;
    fetch)
        dest=$1
        shift
        mkdir -p "$dest"
        for p in "$@"; do
            [[ -d $dest/$p ]] && continue
            work=$(mktemp -d "$dest/.fetch-XXXXXX")
            (cd "$work" && apt-get "${apt_opts[@]}" source -qq "$p" >&2)
            src=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
            [[ -n $src ]] || { echo "apt-get source $p unpacked nothing" >&2; exit 1; }
            mv "$src" "$dest/$p"
            rm -rf "$work"
        done
        ;;
    *)
        echo "usage: apt-source.sh STATE_DIR versions|fetch ..." >&2
        exit 2
        ;;
esac
