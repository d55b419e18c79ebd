#!/usr/bin/env bash
# A demo user logs in with the password from configuration, reads the counts, and creates a work
# table in the user's own schema with the Oracle column types the file import writes.
source "$(dirname "$0")/../../scripts/common.sh"
ensure_conf
db="t_login_$$"
clone_test_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
out=$(PGPASSWORD="$KORVA_ADMIN_PASSWORD" psql -X -q -At -v ON_ERROR_STOP=1 -U ADMIN -d "$db" <<'SQL'
CALL korva.set_nls_parameters();
SELECT count(*) FROM korva_mat.v_balanco;
CREATE TABLE TMP_COLETOR_ITEM ( XLINHA NUMBER
,CODIGO NUMBER(6)
,QUANTIDADE NUMBER(9,2)
,TIPO VARCHAR2(1)
,DATA DATE
);
SELECT schemaname FROM pg_tables WHERE tablename = 'tmp_coletor_item';
SELECT string_agg(attname || ' ' || format_type(atttypid, atttypmod), ', ' ORDER BY attnum)
  FROM pg_attribute WHERE attrelid = 'tmp_coletor_item'::regclass AND attnum > 0;
INSERT INTO TMP_COLETOR_ITEM ( XLINHA, CODIGO, QUANTIDADE, TIPO, DATA) VALUES ( 1, TO_NUMBER('000042' , '999999'), 1234.567, LPAD('I' , 1), TO_DATE('01122026' , 'DDMMYYYY'));
SELECT concat_ws(' ', xlinha, codigo, quantidade, tipo, data) FROM tmp_coletor_item;
SELECT DECODE(1, 0, 'Não', 'Sim');
DROP TABLE tmp_coletor_item;
SQL
)
echo "$out"
expected='5
ADMIN
xlinha numeric, codigo numeric(6,0), quantidade numeric(9,2), tipo varchar2(1), data date
1 42 1234.57 I 2026-12-01 00:00:00
Sim'
[ "$out" = "$expected" ] || { echo "unexpected output; expected:"; echo "$expected"; exit 1; }
if PGPASSWORD=wrong psql -X -At -U ADMIN -d "$db" -c 'select 1' >/dev/null 2>&1; then
  echo "a wrong password was accepted"; exit 1
fi
