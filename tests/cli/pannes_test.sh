#!/usr/bin/env bash
# The command line when the system fails it: memory short for some solving threads, a disk that fills during
# solve-deals, a read-only data directory. Nothing may be lost, no failure may pass for success, and an
# intact store is never called damaged. Usage: pannes_test.sh CLI WORK
set -u
CLI=$1 WORK=$2
rm -rf "$WORK" && mkdir -p "$WORK"
export LC_ALL=C appData="$WORK/data"
echec() { echo "FAIL: $*" >&2; exit 1; }

# Memory: from a limit where every thread has room down to one where none has, a run either gives the output
# of an unlimited run (status 0) or stops with one clear message (status 2); it never aborts.
D="N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3"
attendu=$("$CLI" solve "$D" "$D" "$D")
evalue=$("$CLI" evaluate --system Z --deals 6 --no-store --threads 4 2>/dev/null)
moins=0
for limite in $(seq 300000 -15000 60000); do
  for commande in solve evaluate; do
    if [ $commande = solve ]; then
      sortie=$( (ulimit -v $limite; exec "$CLI" solve --threads 4 "$D" "$D" "$D") 2>"$WORK/err"); rc=$?
      voulu=$attendu
    else
      sortie=$( (ulimit -v $limite; exec "$CLI" evaluate --system Z --deals 6 --no-store --threads 4) 2>"$WORK/err"); rc=$?
      voulu=$evalue
    fi
    grep -q "error while loading shared libraries" "$WORK/err" && continue 2
    case $rc in
      0) [ "$sortie" = "$voulu" ] || echec "$commande under ulimit -v $limite: other output"
         grep -q "warning: only" "$WORK/err" && moins=$((moins + 1)) ;;
      2) grep -q "memory" "$WORK/err" || echec "$commande under ulimit -v $limite: $(cat "$WORK/err")" ;;
      *) echec "$commande under ulimit -v $limite: status $rc: $(cat "$WORK/err")" ;;
    esac
  done
done
[ $moins -gt 0 ] || echo "note: no limit left some threads without memory on this machine"

# A disk that fills, and a read-only directory: only where this user may mount a small file system.
disque="$WORK/disque"
mkdir -p "$disque"
if ! mount -t tmpfs -o size=300k tmpfs "$disque" 2>/dev/null; then
  echo "skipped: mounting a small file system needs root"
  exit 0
fi
trap 'umount "$disque" 2>/dev/null' EXIT
export appData="$disque"
"$CLI" solve-deals --deals 20 --threads 2 2>/dev/null || echec "solve-deals on an empty disk"
# Room for opening the store, not for the new rows.
libre=$(df -k --output=avail "$disque" | tail -1)
dd if=/dev/zero of="$disque/plein" bs=1k count=$((libre - 36)) 2>/dev/null
"$CLI" solve-deals --deals 40 --threads 2 --lang en >/dev/null 2>"$WORK/err"; rc=$?
[ $rc = 2 ] || echec "solve-deals on a full disk: status $rc"
grep -q "no space is left on the device: free some space and run again; what the store holds is intact" "$WORK/err" ||
  echec "solve-deals on a full disk: $(cat "$WORK/err")"
! grep -Eq "damaged|delete|move it aside" "$WORK/err" || echec "a full disk called the store damaged: $(cat "$WORK/err")"
"$CLI" evaluate --system Z --deals 30 --threads 2 --lang en >/dev/null 2>"$WORK/err"; rc=$?
[ $rc = 0 ] || echec "evaluate on a full disk: status $rc: $(cat "$WORK/err")"
grep -q "solved but not added to the store" "$WORK/err" || echec "evaluate on a full disk: $(cat "$WORK/err")"
rm -f "$disque/plein"
"$CLI" store --check --sample 3 >"$WORK/out" 2>&1 || echec "the store after a full disk: $(cat "$WORK/out")"
grep -q "^deals 20$" "$WORK/out" || echec "the store after a full disk: $(cat "$WORK/out")"

mount -o remount,ro "$disque"
for commande in "evaluate --system Z --deals 25 --lang en" "solve-deals --deals 25 --lang en" "store --check --lang en"; do
  "$CLI" $commande >/dev/null 2>"$WORK/err"; rc=$?
  [ $rc = 2 ] || echec "$commande on a read-only disk: status $rc"
  grep -q "read-only" "$WORK/err" || echec "$commande on a read-only disk: $(cat "$WORK/err")"
  ! grep -Eq "damaged|delete|move it aside" "$WORK/err" || echec "read-only called damaged: $(cat "$WORK/err")"
done
# In French, the program's default language, as its other texts.
"$CLI" store --check >/dev/null 2>"$WORK/err"
grep -q "est en lecture seule : rendez-le modifiable" "$WORK/err" || echec "read-only, in French: $(cat "$WORK/err")"
echo "ok"
