#!/usr/bin/env bash
# scripts/web.sh --lan and --https as a person meets them: each failure (a port in use, a tool
# that is missing, no network address) is one line on stderr, exit code 1 and nothing left
# running; served on the network address, the page answers there (over HTTPS with a certificate
# that checks against the authority it offers at /lumora-ca.crt), the QR code is printed, and
# the server stops with the script. Run after scripts/web.sh has built build-web/.
#
# The serving half runs inside a network namespace of its own, on an address of a device
# (one end of a veth pair) made there: nothing it sends reaches a real network.
set -euo pipefail
cd "$(dirname "$0")/../.."
web=scripts/web.sh
in_namespace=0
[[ ${1:-} == --in-namespace ]] && in_namespace=1
((in_namespace)) || bash scripts/deps.sh --lan --browser
work=$(mktemp -d)
started=()
cleanup() {
    local pid
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "lan-check.sh: $*" >&2; exit 1; }

# A free port of this machine: Python binds port 0 and says which it got.
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("", 0)); print(s.getsockname()[1])'; }

# Runs web.sh expecting it to fail at once: exit code 1, one line naming `$1`, and no server of
# its own left behind.
expect_failure() {
    local says=$1
    shift
    local code=0
    "$@" >"$work/out" 2>"$work/err" </dev/null || code=$?
    ((code == 1)) || fail "'$*' ended with $code, not 1:$(cat "$work/out" "$work/err")"
    [[ $(wc -l <"$work/err") -eq 1 ]] || fail "'$*' said more than one line:$(cat "$work/err")"
    grep -q "$says" "$work/err" || fail "'$*' said '$(cat "$work/err")', not '$says'"
    local cmdline
    for cmdline in /proc/[0-9]*/cmdline; do
        if { tr '\0' ' ' <"$cmdline"; } 2>/dev/null | grep -q "serve.mjs $PWD/build-web"; then
            fail "'$*' left a server running"
        fi
    done
}

if ((in_namespace)); then
    ip link set lo up
    ip link add lumora0 type veth peer name lumora1
    ip addr add 192.0.2.10/24 dev lumora0
    ip link set lumora0 up
    ip link set lumora1 up
else

# A port that another server holds.
busy=$(free_port)
python3 -m http.server "$busy" --bind 127.0.0.1 >/dev/null 2>&1 &
started+=($!)
for _ in $(seq 50); do (exec 3<>"/dev/tcp/127.0.0.1/$busy") 2>/dev/null && break; sleep 0.1; done
expect_failure "port $busy is in use" bash "$web" --port "$busy"

# Tools that are not on the PATH (and so, to the script, not installable either).
mkdir "$work/bin"
for dir in /usr/local/bin /usr/bin /bin /usr/sbin /sbin; do
    for tool in "$dir"/*; do
        name=$(basename "$tool")
        [[ $name == qrencode || $name == openssl || -e $work/bin/$name ]] || ln -s "$tool" "$work/bin/$name"
    done
done
expect_failure "qrencode is missing" env PATH="$work/bin" bash "$web" --lan
ln -s "$(command -v qrencode)" "$work/bin/qrencode"
expect_failure "openssl is missing" env PATH="$work/bin" bash "$web" --https

# No network at all: a network namespace of its own has only a loopback (root only).
if [[ $(id -u) -eq 0 ]] && unshare -n true 2>/dev/null; then
    expect_failure "no network address" unshare -n bash "$web" --lan
else
    echo "lan-check.sh: not root: the no-network case is left out"
fi

# Served on the network address, in a namespace of its own (root only).
if [[ $(id -u) -eq 0 ]] && unshare -n true 2>/dev/null; then
    unshare -n bash "$0" --in-namespace
else
    echo "lan-check.sh: not root: serving on a network address is left out"
fi
exit 0
fi

# Served on the network address, until the script that serves it ends.
address=$(ip -4 route get 192.0.2.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n 1)
if [[ -z $address ]]; then
    echo "lan-check.sh: this machine has no network address: serving on it is left out"
    exit 0
fi
serve_and_fetch() {
    local scheme=$1
    shift
    local port
    port=$(free_port)
    bash "$web" "$@" --port "$port" >"$work/serve.out" 2>&1 &
    local pid=$!
    started+=("$pid")
    for _ in $(seq 600); do
        grep -q "Ctrl+C stops the server" "$work/serve.out" && break
        kill -0 "$pid" 2>/dev/null || fail "web.sh $* ended:$(cat "$work/serve.out")"
        sleep 0.1
    done
    grep -q "Lumora is at $scheme://$address:$port/" "$work/serve.out" ||
        fail "web.sh $* did not print its address:$(cat "$work/serve.out")"
    grep -q "█" "$work/serve.out" || fail "web.sh $* printed no QR code"
    local curl_args=(-sf)
    if [[ $scheme == https ]]; then
        curl -sfk -o "$work/ca.crt" "https://$address:$port/lumora-ca.crt" ||
            fail "no authority at /lumora-ca.crt"
        curl_args+=(--cacert "$work/ca.crt")
        grep -q "accept" "$work/serve.out" || fail "web.sh --https did not say how to accept it"
    else
        grep -q "installed" "$work/serve.out" || fail "web.sh --lan did not say what plain HTTP lacks"
    fi
    curl "${curl_args[@]}" -o "$work/index.html" "$scheme://$address:$port/" ||
        fail "nothing answered at $scheme://$address:$port/"
    grep -q '<canvas id="canvas"' "$work/index.html" || fail "$scheme://$address:$port/ is not the page"
    kill -TERM "$pid"
    wait "$pid" 2>/dev/null || true
    sleep 0.2
    if (exec 3<>"/dev/tcp/$address/$port") 2>/dev/null; then
        fail "the server on port $port outlived web.sh"
    fi
}
serve_and_fetch http --lan
serve_and_fetch https --https
echo "lan-check.sh: --lan and --https serve on $address; their failures say one line each"
