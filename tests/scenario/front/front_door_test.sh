#!/usr/bin/env bash
# Usage: front_door_test.sh VELMO_BINARY, from the project's folder.
set -uo pipefail
binary=$1
repo=$PWD
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmo-front.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# --- scripts/play with no display, on the real game ---
# A player's own store, where ./velmo play would find it.
export XDG_DATA_HOME=$scratch/data HOME=$scratch/home
mkdir -p "$HOME"
play() { env -u DISPLAY "$repo/scripts/play" "$binary" --max-run-seconds 3 "$@"; }

first=$(play --runs 1) || fail "play --runs 1 exited $?: $first"
seed=$(sed -n 's/^velmo: seed \([0-9]*\) .*/\1/p' <<<"$first")
[ -n "$seed" ] || fail "no seed printed: $first"
[ -z "$(find "$scratch/data" "$scratch/home" -type f 2>/dev/null)" ] ||
  fail "the bot's runs wrote into the player's data: $(find "$scratch/data" "$scratch/home" -type f)"
table() { sed -n '/^run  distance/,$p' <<<"$1"; }
[ -n "$(table "$first")" ] || fail "no runs table: $first"
again=$(play --runs 1 --seed "$seed") || fail "play --seed $seed exited $?"
[ "$(table "$first")" = "$(table "$again")" ] || fail "seed $seed played differently:
$(table "$first")
---
$(table "$again")"
play --runs 1 --prefs "$scratch/mine.db" >/dev/null || fail "play --prefs exited $?"
[ -f "$scratch/mine.db" ] || fail "--prefs FILE did not keep the runs"

# --- the front door's builds, on a copy with stand-in tools ---
copy=$scratch/repo
mkdir -p "$copy/scripts" "$scratch/bin"
cp "$repo/velmo" "$copy/"
cp "$repo/scripts/play" "$copy/scripts/"
printf '#!/bin/sh\nexit 0\n' >"$copy/scripts/install-deps"
cat >"$scratch/bin/cmake" <<'TOOL'
#!/usr/bin/env bash
echo "cmake $*" >>"$TOOL_LOG"
case "$1" in
  --preset) mkdir -p "build/$2" && touch "build/$2/build.ninja" ;;
  --build)
    if [ -n "${BREAK_BUILD:-}" ]; then
      echo "src/game/Broken.cpp:3:1: error: expected ';' before '}' token"
      exit 1
    fi
    mkdir -p build/release/app
    printf '#!/bin/sh\n[ "$1" = --probe-window ] && exit 1\necho "game $* in $PWD"\n' >build/release/app/velmo
    chmod +x build/release/app/velmo ;;
esac
TOOL
chmod +x "$copy/scripts/install-deps" "$scratch/bin/cmake"
export TOOL_LOG=$scratch/tools.log
front() { env -u DISPLAY PATH="$scratch/bin:$PATH" "$copy/velmo" "$@"; }

out=$(BREAK_BUILD=1 front run --help 2>&1)
status=$?
[ "$status" -ne 0 ] || fail "run with a broken build exited 0"
grep -q "error: expected ';'" <<<"$out" || fail "run hid the build's error: $out"

: >"$TOOL_LOG"
out=$(front play --runs 1 2>&1) || fail "play --runs 1 exited $?: $out"
grep -q -- "--build .*--target velmo" "$TOOL_LOG" || fail "play built more than the game: $(cat "$TOOL_LOG")"
game_line=$(grep '^game ' <<<"$out")
[ "$(grep -o -- '--runs' <<<"$game_line" | wc -l)" -eq 1 ] || fail "--runs reached the game other than once: $game_line"

# Relative paths on the command line are the caller's, not the project's.
mkdir -p "$scratch/here"
out=$(cd "$scratch/here" && front run --prefs mine.db 2>&1) || fail "run exited $?: $out"
grep -q "^game --prefs mine.db in $scratch/here\$" <<<"$out" || fail "run did not start the game where it was typed: $out"
out=$(cd "$scratch/here" && front play --runs 1 2>&1) || fail "play exited $?: $out"
grep -q "^game .* in $scratch/here\$" <<<"$out" || fail "play did not start the game where it was typed: $out"

[ "$failures" -eq 0 ] && echo "front door: all well"
exit "$failures"
