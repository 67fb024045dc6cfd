#!/usr/bin/env bash
# The Debian 12 packages the game and its tests need. Sourced by play.sh and test.sh.
WS_PACKAGES=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libopenal-dev libsndfile1-dev
  nlohmann-json3-dev libfmt-dev libutfcpp-dev
  libcurl4-openssl-dev libcpp-httplib-dev liburiparser-dev libxxhash-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-dev libcairo2-dev libicu-dev
  scowl wamerican fonts-comfortaa fonts-noto-core
  wordnet-base espeak-ng
)
# wordnet-base: the dictionary's stored definitions are written from it at build time, and the stand-in word
# service answers from it; espeak-ng speaks words for the stand-in speech service.
# Only for growing the level themes by hand (tools/levelgen/grow_themes.py); the build reads the committed
# lists and does not install these.
# The blocklist also grows from public npm lists (tools/levelgen/fetch_lists.sh needs npm).
WS_CURATION_PACKAGES=(wordnet-base scowl npm)

# Installs what is missing when run as root; otherwise prints the one line to run and fails.
ws_ensure_packages() {
  local missing=()
  for p in "${WS_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing packages. Run:"
    echo "  sudo apt-get install -y ${missing[*]}"
    return 1
  fi
}
