#!/usr/bin/env bash
# Makes a throw-away clone of the template with many materials and runs bench_lookup on it.
#   bench/search/bench_lookup.sh [materials] [runs]
N=${1:-100000} RUNS=${2:-5}
source "$(dirname "$0")/../stockcount/clone_volume.sh" bench_lookup
psql_su -d "$db" -At -c "SELECT korva_volume.gerar($N, 0, 0, 1)" >/dev/null
KORVA_BENCH_CONNINFO="dbname=$db user=$(pg_superuser)" "$BUILD/bench/search/bench_lookup" "$RUNS"
