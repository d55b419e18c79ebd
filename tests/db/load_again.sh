#!/usr/bin/env bash
# db/ applied again over a loaded database must succeed and leave the demo data as it was.
source "$(dirname "$0")/../../scripts/common.sh"
db="t_load_again_$$"
clone_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
count() {
  psql_su -d "$db" -tAc "select (select count(*) from korva_mat.material) || '/' ||
                               (select count(*) from korva_mat.item_balanco) || '/' ||
                               (select count(*) from korva_mat.movimento_estoque) || '/' ||
                               (select count(*) from korva_ven.layout_imp_campo) || '/' ||
                               (select count(*) from pkg_erro.traducao)"
}
before=$(count)
load_db_into "$db"
after=$(count)
echo "rows before: $before  after: $after"
[ "$before" = "$after" ]
