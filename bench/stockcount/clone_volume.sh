# Sourced by the count benchmarks' scripts: a throw-away clone of the template, named after the
# benchmark, with the volume generator loaded; dropped when the script exits. Sets $db.
#   source "$(dirname "$0")/clone_volume.sh" bench_name
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
ensure_conf; start_db; ensure_db
db="$1_$$"
clone_db "$db"
session_defaults "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
psql_su -d "$db" -f "$TOP/db/volume/gerar_volume.sql" >/dev/null
