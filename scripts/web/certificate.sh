#!/usr/bin/env bash
# The certificate of `scripts/web.sh --https`, made with openssl: a small authority of this
# machine's own that may vouch for one address only (a name constraint), and the server's
# certificate for that address signed by it. A phone that trusts the authority accepts the
# server without a warning, which a service worker (installing, offline play) requires; the
# constraint keeps that trust from reaching any other site. Both live 30 days and are made
# again when they run out or the address changes.
#   certificate.sh DIR ADDRESS              prints the folder holding ca.crt, server.crt/.key
#   certificate.sh --explain DIR ADDRESS URL  prints how to accept it
set -euo pipefail

if [[ ${1:-} == --explain ]]; then
    folder=$2/$3
    url=$4
    fingerprint=$(openssl x509 -in "$folder/ca.crt" -noout -fingerprint -sha256 | cut -d= -f2)
    cat <<EOF
web.sh: the certificate is this machine's own (SHA-256 $fingerprint).
  To play: open the address and accept the warning once (Chrome: Advanced, then Proceed;
  Firefox: Advanced, then Accept the Risk; Safari: Show Details, then visit this website).
  To install the game and play offline, the phone must trust the certificate instead:
  download ${url}lumora-ca.crt on it, then
    Android: Settings > Security > Encryption & credentials > Install a certificate >
             CA certificate, and pick lumora-ca.crt;
    iPhone:  allow the profile, install it in Settings > General > VPN & Device Management,
             then switch it on in Settings > General > About > Certificate Trust Settings.
  It vouches for $3 alone and runs out in 30 days; remove it from the phone after trying.
EOF
    exit 0
fi

dir=$1
address=$2
[[ $address =~ ^[0-9]+(\.[0-9]+){3}$ ]] || { echo "certificate.sh: '$address' is no IPv4 address" >&2; exit 2; }
folder=$dir/$address
# Still good for a day at least: kept, so a phone that trusts it goes on trusting it.
if openssl x509 -in "$folder/server.crt" -noout -checkend 86400 >/dev/null 2>&1 &&
    openssl x509 -in "$folder/ca.crt" -noout -checkend 86400 >/dev/null 2>&1 &&
    [[ -f $folder/server.key ]]; then
    echo "$folder"
    exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
    openssl req -x509 -newkey rsa:2048 -nodes -days 30 -sha256 \
        -subj "/CN=Lumora test authority for $address" \
        -addext "basicConstraints=critical,CA:TRUE,pathlen:0" \
        -addext "keyUsage=critical,keyCertSign,cRLSign" \
        -addext "nameConstraints=critical,permitted;IP:$address/255.255.255.255" \
        -keyout "$work/ca.key" -out "$work/ca.crt"
    openssl req -newkey rsa:2048 -nodes -sha256 -subj "/CN=$address" \
        -keyout "$work/server.key" -out "$work/server.csr"
    printf '%s\n' "subjectAltName=IP:$address" "basicConstraints=critical,CA:FALSE" \
        "keyUsage=critical,digitalSignature,keyEncipherment" "extendedKeyUsage=serverAuth" \
        >"$work/server.ext"
    openssl x509 -req -in "$work/server.csr" -CA "$work/ca.crt" -CAkey "$work/ca.key" \
        -CAcreateserial -days 30 -sha256 -extfile "$work/server.ext" -out "$work/server.crt"
} >"$work/log" 2>&1 || { echo "certificate.sh: openssl failed:" >&2; cat "$work/log" >&2; exit 1; }
openssl verify -CAfile "$work/ca.crt" "$work/server.crt" >/dev/null
mkdir -p "$dir"
chmod 700 "$dir"
rm -rf "$folder"
mkdir -m 700 "$folder"
mv "$work/ca.crt" "$work/ca.key" "$work/server.crt" "$work/server.key" "$folder/"
echo "$folder"
