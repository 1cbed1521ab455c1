#!/usr/bin/env bash
# Random single-bit flips over a small store of solved deals: a run over it must give the report of a run
# without the store, or stop saying the store is damaged; no flip may change a report silently. The seed is
# printed, and VASTEREL_FLIPS_SEED replays it. Usage: flips_test.sh CLI WORK [FLIPS]
set -u
CLI=$1 WORK=$2 FLIPS=${3:-60}
rm -rf "$WORK" && mkdir -p "$WORK"
export LC_ALL=C appData="$WORK"
store="$WORK/Evaluation_des_mains/DonnesResolues.sqlite"
graine=${VASTEREL_FLIPS_SEED:-$(( $(date +%s) % 32768 ))}
echo "seed $graine (VASTEREL_FLIPS_SEED=$graine replays it)"
RANDOM=$graine
"$CLI" solve-deals --deals 30 --threads 2 2>/dev/null || { echo "FAIL: solve-deals"; exit 1; }
cp "$store" "$WORK/propre"
attendu=$("$CLI" evaluate --system F --deals 30 --no-store --threads 2 2>/dev/null)
taille=$(stat -c %s "$WORK/propre")
refuses=0 dits=0 muets=0
for ((i = 1; i <= FLIPS; i++)); do
  cp "$WORK/propre" "$store"
  rm -f "$store-wal" "$store-shm"
  octet=$(( ((RANDOM << 15) | RANDOM) % taille )) bit=$(( RANDOM % 8 ))
  avant=$(od -An -tu1 -j "$octet" -N1 "$store" | tr -d ' ')
  printf "\\$(printf %03o $(( avant ^ (1 << bit) )))" | dd of="$store" bs=1 seek="$octet" conv=notrunc 2>/dev/null
  sortie=$("$CLI" evaluate --system F --deals 30 --threads 2 2>"$WORK/err"); rc=$?
  case $rc in
    0) if [ "$sortie" != "$attendu" ]; then
         echo "FAIL: byte $octet bit $bit changed the report (status 0): $(cat "$WORK/err")"; exit 1
       fi
       if grep -q "warning: le magasin" "$WORK/err"; then dits=$((dits + 1)); else muets=$((muets + 1)); fi ;;
    # Refused, saying why: damaged, or a header naming another format (a flip there cannot be told from a
    # store of a newer version; either way nothing is read or written).
    2) grep -Eq "est abîmé|a été écrit par une version plus récente" "$WORK/err" ||
         { echo "FAIL: byte $octet bit $bit: $(cat "$WORK/err")"; exit 1; }
       refuses=$((refuses + 1)) ;;
    *) echo "FAIL: byte $octet bit $bit: status $rc: $(cat "$WORK/err")"; exit 1 ;;
  esac
done
echo "$FLIPS flips: $muets without effect on any row, $dits found and solved again, $refuses refused with why"
