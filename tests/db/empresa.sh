#!/usr/bin/env bash
# The module installed into a company's database already in use, as its administrator would:
# the company's own schemas, tables, view, rows, a routine that runs with its owner's rights and
# that the company's application role calls, its own routine named like one of the module's
# Oracle forms, its database settings (search path, month-day-year dates) and a role setting of
# its own in the database. The installed module leaves every one of them as it was; a second
# copy with an object in the module's way stops the run with its name; --demo is refused over
# data; --dry-run changes nothing; and the restore the README documents gives the database back
# as it was before the install.
source "$(dirname "$0")/../../scripts/common.sh"
source "$(dirname "$0")/linhas.sh"
ensure_conf
db="t_empresa_$$" copia="t_empresa_copia_$$" depois="t_empresa_depois_$$" owner="t_erp_dono_$$" app="t_erp_app_$$"
work=$(mktemp -d)
pw_owner=$(random_secret) || true
pw_app=$(random_secret) || true
PGPASSFILE="$work/pgpass"; export PGPASSFILE
cleanup() {
  psql_su -d postgres >/dev/null 2>&1 <<SQL
DROP DATABASE IF EXISTS "$db" WITH (FORCE);
DROP DATABASE IF EXISTS "${db}_instalado" WITH (FORCE);
DROP DATABASE IF EXISTS "$copia" WITH (FORCE);
DROP DATABASE IF EXISTS "$depois" WITH (FORCE);
DROP ROLE IF EXISTS "$app";
DROP ROLE IF EXISTS "$owner";
SQL
  rm -rf "$work"
}
trap cleanup EXIT
printf '*:*:*:%s:%s\n' "$owner" "$pw_owner" "$app" "$pw_app" ADMIN "$KORVA_ADMIN_PASSWORD" >"$PGPASSFILE"
chmod 600 "$PGPASSFILE"
fail() { echo "FAIL: $*"; exit 1; }

psql_su -d postgres -v pw_owner="$pw_owner" -v pw_app="$pw_app" >/dev/null <<SQL
CREATE ROLE "$owner" LOGIN NOSUPERUSER NOCREATEROLE NOCREATEDB PASSWORD :'pw_owner';
CREATE ROLE "$app" LOGIN NOSUPERUSER PASSWORD :'pw_app';
CREATE DATABASE "$db" OWNER "$owner";
ALTER DATABASE "$db" SET search_path = erp, fin, public;
ALTER DATABASE "$db" SET DateStyle = 'ISO, MDY';
ALTER DATABASE "$db" SET synchronous_commit = off;
ALTER ROLE "CONSULTA" IN DATABASE "$db" SET search_path = erp, public;
SQL
PGUSER="$owner" psql -X -q -v ON_ERROR_STOP=1 -d "$db" >/dev/null <<SQL
CREATE SCHEMA erp;
CREATE SCHEMA fin;
CREATE TABLE cliente (codigo integer PRIMARY KEY, nome text NOT NULL);   -- erp, first on the path
INSERT INTO cliente VALUES (1, 'Padaria Pão Quente'), (2, 'Oficina São Jorge');
CREATE TABLE fin.titulo (numero integer PRIMARY KEY, cliente integer REFERENCES cliente, vencimento date, valor numeric(12,2));
INSERT INTO fin.titulo VALUES (10, 1, '03/04/2026', 150.25), (11, 2, '12/31/2026', 99.9), (12, 1, '01/02/2027', 10);
CREATE VIEW v_cliente AS SELECT c.nome, t.vencimento, t.valor FROM cliente c JOIN fin.titulo t ON t.cliente = c.codigo;
CREATE FUNCTION fin.saldo_cliente(p integer) RETURNS numeric LANGUAGE sql STABLE SECURITY DEFINER
  SET search_path = erp, fin, pg_catalog AS 'SELECT coalesce(sum(valor), 0) FROM titulo WHERE cliente = p';
CREATE FUNCTION public.to_char(numeric, text, text) RETURNS text LANGUAGE sql IMMUTABLE AS \$\$ SELECT 'da empresa' \$\$;
GRANT USAGE ON SCHEMA erp, fin TO "$app";
GRANT SELECT ON ALL TABLES IN SCHEMA erp, fin TO "$app";
SQL

# What the company's application sees, logged in as its own role.
empresa() { # database
  PGUSER="$app" psql -X -q -At -v ON_ERROR_STOP=1 -d "$1" <<'SQL'
SELECT string_agg(codigo || ' ' || nome, '; ' ORDER BY codigo) FROM cliente;
SELECT string_agg(nome || ' ' || vencimento || ' ' || valor, '; ' ORDER BY vencimento) FROM v_cliente;
SELECT '03/04/2026'::date, pg_typeof('03/04/2026'::date), current_setting('search_path'), current_setting('DateStyle');
SELECT fin.saldo_cliente(1), saldo_cliente(2);
SELECT to_char(1.5, '9D9', 'x');
SQL
}
settings() { # database: its settings and those of every role in it
  psql_su -d "$1" -tAc "select coalesce(r.rolname, '(all)') || ' ' || array_to_string(s.setconfig, ', ') from pg_db_role_setting s
                        left join pg_roles r on r.oid = s.setrole
                        where s.setdatabase = (select oid from pg_database where datname = current_database()) order by 1"
}
catalog() { korva_db --catalog "$1" | grep -v '^database setting '; }
expected_app=$(empresa "$db") || fail "the company's application does not work before the install"
echo "$expected_app"
[ "$(sed -n 3p <<<"$expected_app")" = "2026-03-04|date|erp, fin, public|ISO, MDY" ] || fail "unexpected fixture: $expected_app"
settings_before=$(settings "$db")
catalog_before=$(catalog "$db")
psql_su -d postgres -c "create database \"$copia\" template \"$db\" owner \"$owner\"" >/dev/null

# A dry run: what it would do, the company's objects untouched.
out=$(korva_db --dry-run "$db") || fail "dry run: $out"
echo "$out"
grep -qx "korva-db: outside the module's own schemas:" <<<"$out" || fail "the dry run does not list what lies outside the module first"
grep -qx "  would create extension orafce" <<<"$out" || fail "the dry run does not name the extensions it would make"
grep -q "^korva-db: dry run: [0-9]* changes would be made to database \"$db\"; nothing was changed$" <<<"$out" || fail "dry run summary"
[ "$(catalog "$db")" = "$catalog_before" ] || fail "the dry run changed objects"
[ "$(settings "$db")" = "$settings_before" ] || fail "the dry run changed settings"

# The backup the README asks for before an install: the database with its settings (pg_dump -Fc
# keeps them for pg_restore --create) and the cluster's roles.
pg_dump -h "$PGSOCK" -U "$(pg_superuser)" -Fc -f "$work/erp-before-korva.dump" "$db"
pg_dumpall -h "$PGSOCK" -U "$(pg_superuser)" --roles-only -f "$work/roles-before-korva.sql"

# A database in another encoding than UTF8 is refused, untouched.
psql_su -d postgres -c "create database \"$depois\" encoding 'LATIN1' lc_collate 'C' lc_ctype 'C' template template0" >/dev/null
if out=$(korva_db "$depois" 2>&1); then fail "installed into a LATIN1 database: $out"; fi
[ "$out" = "korva-db: database \"$depois\" is encoded in LATIN1: the module needs a UTF8 database (its texts are Portuguese; nothing was changed)" ] \
  || fail "LATIN1 database: $out"
psql_su -d postgres -c "drop database \"$depois\"" >/dev/null

# The install, as the README says: a superuser's run (from a shell whose client encoding is
# LATIN1: the texts it stores are the scripts' own).
out=$(PGCLIENTENCODING=LATIN1 korva_db --log "$work/install.log" "$db" 2>&1) || fail "install: $out"
[ "$(psql_su -d "$db" -tAc "select mensagem from pkg_erro.traducao where ordem = 10")" = "Registro já cadastrado: já existe um registro com esta chave." ] \
  || fail "the install stored the texts in another encoding"
echo "$out" | tail -3
[ "$(empresa "$db")" = "$expected_app" ] || { diff <(echo "$expected_app") <(empresa "$db"); fail "the company's application sees other rows, dates or routines after the install"; }
[ "$(settings "$db")" = "$settings_before" ] || { diff <(echo "$settings_before") <(settings "$db"); fail "the install changed database or role settings"; }
after=$(catalog "$db")
changed=$(comm -23 <(sort <<<"$catalog_before") <(sort <<<"$after"))
[ -z "$changed" ] || fail "the install changed or dropped objects of the company's: $changed"
theirs=$(comm -13 <(sort <<<"$catalog_before") <(sort <<<"$after") | grep -E '^[a-z ]+ ("?(erp|fin|public)"?[. ]|(erp|fin|public)$)' || true)
[ -z "$theirs" ] || fail "the install made objects in the company's schemas: $theirs"
grep -qx 'extension dblink 1.2 korva_ext' <<<"$after" || fail "dblink is not in the module's schema"
echo "the company's objects, rows, dates, settings and rights are as they were"

# The module works in it: an ERP user counts and finalises (the owner posts, not a superuser).
PGUSER=ADMIN psql -X -q -v ON_ERROR_STOP=1 -d "$db" >/dev/null <<'SQL' || fail "ADMIN could not count and finalise"
CALL korva.set_nls_parameters();
SET ROLE korva_user;
UPDATE DUAL SET DUMMY = DUMMY;
SELECT to_char(1234.5, 'FM9G990D00', 'NLS_NUMERIC_CHARACTERS='',.''') = '1.234,50' AS ok \gset
\if :ok
\else
  SELECT 1/0;
\endif
SQL
dados_minimos "$db" "$owner"
conta_e_finaliza "$db" 7.6 01/10/2026 || fail "ADMIN could not count and finalise"
[ "$(psql_su -d "$db" -tAc "select quantidade || ' ' || data::date from korva_mat.movimento_estoque where origem = 'BA'")" = "-2.400000 2026-10-01" ] \
  || fail "finalising did not post the adjustment of 1 October"
[ "$(empresa "$db")" = "$expected_app" ] || fail "the company's application changed after the module worked"
echo "ADMIN counted and finalised"

# A text of the error translations the company changed stays its own on the next run.
psql_su -d "$db" -c "update pkg_erro.traducao set mensagem = 'Código já usado.' where ordem = 10" >/dev/null
out=$(korva_db "$db") || fail "second run: $out"
[ "$out" = "korva-db: database \"$db\" is at version $("$KORVA_DB" --version): nothing to change" ] || fail "second run: $out"
[ "$(psql_su -d "$db" -tAc "select mensagem from pkg_erro.traducao where ordem = 10")" = "Código já usado." ] \
  || fail "the run replaced the company's own error text"

# Over data, demo rows are refused, nothing changed.
rows=$(psql_su -d "$db" -tAc "select count(*) from korva_mat.movimento_estoque")
catalog_installed=$(catalog "$db")
if out=$(korva_db --demo "$db" 2>&1); then fail "--demo went into a database with data: $out"; fi
echo "$out"
grep -q "^korva-db: --demo refused: database \"$db\" holds rows in the module's tables (.*korva_mat.movimento_estoque" <<<"$out" \
  || fail "--demo: $out"
[ "$(psql_su -d "$db" -tAc "select count(*) from korva_mat.movimento_estoque")" = "$rows" ] || fail "--demo added rows"
[ "$(catalog "$db")" = "$catalog_installed" ] || fail "--demo changed objects"

# The second copy: a table of the company's where the module keeps its stock movements, of
# another shape (a whole-number quantity, an id without default). The run stops, names it and
# what differs, and changes nothing.
PGUSER="$owner" psql -X -q -v ON_ERROR_STOP=1 -d "$copia" >/dev/null <<'SQL'
CREATE SCHEMA korva_mat;
CREATE TABLE korva_mat.movimento_estoque (id_movimento_estoque numeric(14) PRIMARY KEY, codigo_material numeric(10),
  codigo_almoxarifado numeric(6), data timestamp(0), quantidade integer, custo_unitario numeric(18,6), origem varchar(2),
  sequencial_balanco numeric(12), documento varchar(30));
SQL
catalog_copia=$(catalog "$copia")
if out=$(korva_db "$copia" 2>&1); then fail "installed over an object in the way: $out"; fi
echo "$out"
grep -q "objects in the way of the stock count module (found before installing)" <<<"$out" || fail "no object in the way named: $out"
grep -qx "  column korva_mat.movimento_estoque.quantidade: integer; this version's is: numeric(18,6) not null" <<<"$out" \
  || fail "the quantity's type is not named: $out"
grep -q "^  column korva_mat.movimento_estoque.id_movimento_estoque: numeric(14,0) not null; this version's is: numeric(14,0) not null default nextval" <<<"$out" \
  || fail "the missing default is not named: $out"
grep -qx "korva-db: nothing was changed (rolled back)" <<<"$out" || fail "does not say nothing changed"
[ "$(catalog "$copia")" = "$catalog_copia" ] || fail "the refused run changed objects"

# The restore the README documents: the installed database set aside (renamed here; dropped at a
# company), the dump restored with its settings under its own name.
psql_su -d postgres -c "alter database \"$db\" rename to \"${db}_instalado\"" >/dev/null
pg_restore -h "$PGSOCK" -U "$(pg_superuser)" --create --exit-on-error -d postgres "$work/erp-before-korva.dump"
[ "$(catalog "$db")" = "$catalog_before" ] || { diff <(echo "$catalog_before") <(catalog "$db"); fail "the restored database's objects differ from before the install"; }
[ "$(settings "$db")" = "$settings_before" ] || fail "the restored database's settings differ from before the install"
[ "$(empresa "$db")" = "$expected_app" ] || fail "the company's application sees another database after the restore"
echo "the restore gave the database back as it was before the install"

# A dump taken after the install, restored into a new database: the module works there at once
# and korva-db has nothing to do.
pg_dump -h "$PGSOCK" -U "$(pg_superuser)" -Fc -f "$work/erp-after.dump" "${db}_instalado"
psql_su -d postgres -c "create database \"$depois\" owner \"$owner\"" >/dev/null
pg_restore -h "$PGSOCK" -U "$(pg_superuser)" --exit-on-error -d "$depois" "$work/erp-after.dump"
out=$(PGUSER=ADMIN psql -X -q -At -v ON_ERROR_STOP=1 -d "$depois" -c 'CALL korva.set_nls_parameters()' \
        -c 'SET ROLE korva_user' -c 'UPDATE DUAL SET DUMMY = DUMMY' -c 'SELECT count(*) FROM korva_mat.v_balanco' 2>&1) \
  || fail "the module does not work in a database restored from a dump: $out"
[ "$out" = 1 ] || fail "restored: $out"
out=$(korva_db "$depois") || fail "korva-db on the restored database: $out"
[ "$out" = "korva-db: database \"$depois\" is at version $("$KORVA_DB" --version): nothing to change" ] || fail "restored: $out"
echo "a dump taken after the install restores with the module working"

# Removing the module: refused while counts hold rows; told to drop them, the database is left
# with the company's objects as they were before the install.
installed="${db}_instalado"
if out=$(korva_db --uninstall "$installed" 2>&1); then fail "removed a module holding counts: $out"; fi
grep -q "^korva-db: the module holds counts in database \"$installed\" (korva_mat.balanco, korva_mat.item_balanco): nothing was removed" <<<"$out" \
  || fail "uninstall over counts: $out"
# A view of the company's over the counts would go with them: named, and nothing removed.
PGUSER="$owner" psql -X -q -v ON_ERROR_STOP=1 -d "$installed" -c "CREATE VIEW erp.v_contagens AS SELECT count(*) AS n FROM korva_mat.balanco"
catalog_view=$(catalog "$installed")
if out=$(korva_db --uninstall --drop-data "$installed" 2>&1); then fail "removed the module with a view of the company's: $out"; fi
grep -q "objects outside the module depend on it, and would go with it: nothing was removed" <<<"$out" || fail "uninstall over a view: $out"
grep -qx "  view erp.v_contagens" <<<"$out" || fail "the company's view is not named: $out"
[ "$(catalog "$installed")" = "$catalog_view" ] || fail "the refused removal changed objects"
PGUSER="$owner" psql -X -q -v ON_ERROR_STOP=1 -d "$installed" -c "DROP VIEW erp.v_contagens"
out=$(korva_db --uninstall --drop-data "$installed") || fail "uninstall: $out"
echo "$out" | tail -1
[ "$(catalog "$installed")" = "$catalog_before" ] \
  || { diff <(echo "$catalog_before") <(catalog "$installed"); fail "after removing the module the database differs from before the install"; }
[ "$(empresa "$installed")" = "$expected_app" ] || fail "the company's application after removing the module"
echo "removing the module left the company's database as before the install"
