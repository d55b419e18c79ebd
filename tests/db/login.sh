#!/usr/bin/env bash
# A demo user logs in with the password from configuration, reads the counts, and creates a work
# table in the user's own schema (the file import does).
source "$(dirname "$0")/../../scripts/common.sh"
ensure_conf
db="t_login_$$"
clone_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
out=$(PGPASSWORD="$KORVA_ADMIN_PASSWORD" psql -X -q -At -v ON_ERROR_STOP=1 -U ADMIN -d "$db" <<'SQL'
SELECT count(*) FROM korva_mat.v_balanco;
CREATE TABLE tmp_coletor_item (xlinha numeric, codigo numeric(6));
SELECT schemaname FROM pg_tables WHERE tablename = 'tmp_coletor_item';
SELECT DECODE(1, 0, 'Não', 'Sim');
DROP TABLE tmp_coletor_item;
SQL
)
echo "$out"
[ "$out" = $'4\nADMIN\nSim' ] || { echo "unexpected output"; exit 1; }
if PGPASSWORD=wrong psql -X -At -U ADMIN -d "$db" -c 'select 1' >/dev/null 2>&1; then
  echo "a wrong password was accepted"; exit 1
fi
