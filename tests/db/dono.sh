#!/usr/bin/env bash
# A company's database owned by a role that is not a superuser. The owner alone cannot make
# what only a superuser may (extensions, roles): its first run says so and changes nothing. A
# superuser's run gives the module's objects to the owner, who then upgrades them alone; the ERP's
# users work in it, the count routines running with the owner's rights.
source "$(dirname "$0")/../../scripts/common.sh"
source "$(dirname "$0")/linhas.sh"
ensure_conf
db="t_dono_$$" owner="t_dono_$$"
pw=$(random_secret) || true   # (head ends tr early)
PGPASSFILE=$(mktemp); export PGPASSFILE
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" -c "drop role if exists \"$owner\"" >/dev/null; rm -f "$PGPASSFILE"' EXIT
printf '*:*:*:%s:%s\n' "$owner" "$pw" ADMIN "$KORVA_ADMIN_PASSWORD" CONSULTA "$KORVA_CONSULTA_PASSWORD" >"$PGPASSFILE"
psql_su -d postgres -v pw="$pw" <<SQL >/dev/null
CREATE ROLE "$owner" LOGIN NOSUPERUSER NOCREATEROLE NOCREATEDB PASSWORD :'pw';
CREATE DATABASE "$db" OWNER "$owner";
ALTER DATABASE "$db" SET synchronous_commit = off;
SQL
fail() { echo "FAIL: $*"; exit 1; }
as_owner() { PGUSER="$owner" "$KORVA_DB" "$@"; }

# The owner first: refused, with what the administrator must do, and nothing made.
if out=$(as_owner "$db" 2>&1); then fail "the owner installed what needs a superuser: $out"; fi
echo "$out"
grep -q "needs objects that only a superuser may create or change" <<<"$out" || fail "no reason given"
grep -q "Nothing was changed. Ask the administrator to run once, as a superuser:" <<<"$out" || fail "no advice given"
[ "$(psql_su -d "$db" -tAc "select count(*) from pg_namespace where nspname like 'korva%' or nspname like 'pkg%'")" = 0 ] \
  || fail "the refused run made schemas"

# Somebody else who is neither owner nor superuser: refused.
out=$(PGUSER=CONSULTA "$KORVA_DB" "$db" 2>&1) && fail "CONSULTA installed: $out"
[ "$out" = "korva-db: database \"$db\" belongs to the role \"$owner\": connect as that role or as a superuser" ] \
  || fail "CONSULTA: $out"

# The administrator's first install; the owner owns the module's objects.
korva_db "$db" >/dev/null
others=$(psql_su -d "$db" -tA <<'SQL'
SELECT c.oid::regclass || ' ' || pg_get_userbyid(c.relowner) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
 WHERE (n.nspname LIKE 'korva\_%' OR n.nspname = 'korva' OR n.nspname LIKE 'pkg\_%')
   AND n.nspname NOT IN ('korva_user', 'korva_ext', 'korva_compat')
   AND c.relowner <> (SELECT datdba FROM pg_database WHERE datname = current_database())
UNION ALL
SELECT p.oid::regprocedure || ' ' || pg_get_userbyid(p.proowner) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
 WHERE (n.nspname LIKE 'korva\_%' OR n.nspname = 'korva' OR n.nspname LIKE 'pkg\_%')
   AND n.nspname NOT IN ('korva_user', 'korva_ext', 'korva_compat')
   AND p.proowner <> (SELECT datdba FROM pg_database WHERE datname = current_database())
SQL
)
# (korva_ext holds the extensions, korva_compat the Oracle forms that only a superuser may make)
[ -z "$others" ] || fail "objects of the module not owned by the database's owner: $others"
catalog=$(korva_db --catalog "$db")

# The owner's run: nothing to do.
out=$(as_owner "$db") || fail "owner's second run: $out"
[ "$out" = "korva-db: database \"$db\" is at version $("$KORVA_DB" --version): nothing to change" ] || fail "owner's second run: $out"

# The owner's own routines run as the owner, never as the superuser who runs korva-db: the
# routine that gives the module's search path, replaced by one that notes who runs it.
PGUSER="$owner" psql -X -q -v ON_ERROR_STOP=1 -d "$db" >/dev/null <<'SQL'
CREATE TABLE public.quem (papel name);
ALTER FUNCTION korva.caminho_busca() RENAME TO caminho_original;
CREATE FUNCTION korva.caminho_busca() RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  INSERT INTO public.quem VALUES (current_user);
  RETURN korva.caminho_original();
END $$;
SQL
korva_db "$db" >/dev/null || fail "superuser's run over the owner's routine"
[ "$(psql_su -d "$db" -tAc "select string_agg(distinct papel, ' ') from public.quem")" = "$owner" ] \
  || fail "the superuser's run ran the owner's routine as: $(psql_su -d "$db" -tAc "select string_agg(distinct papel, ' ') from public.quem")"
psql_su -d "$db" -c "drop function korva.caminho_original(); drop table public.quem" >/dev/null

# The company's rows, then a module whose objects changed: the owner brings them back alone.
dados_minimos "$db" "$owner"
PGUSER="$owner" psql -X -q -v ON_ERROR_STOP=1 -d "$db" <<'SQL'
DROP INDEX korva_mat.material_nome;
CREATE OR REPLACE FUNCTION pkg_korva.programa_balanco() RETURNS numeric LANGUAGE sql IMMUTABLE AS $$ SELECT 0::numeric $$;
SQL
rows=$(row_snapshot "$db")
out=$(as_owner "$db") || fail "owner's upgrade: $out"
echo "$out"
grep -qx '  created index korva_mat.material_nome' <<<"$out" || fail "the index made again is not reported"
grep -qx '  changed routine pkg_korva.programa_balanco()' <<<"$out" || fail "the routine replaced is not reported"
[ "$(korva_db --catalog "$db")" = "$catalog" ] || fail "the owner's upgrade does not give the install's objects and grants"
[ "$(row_snapshot "$db")" = "$rows" ] || fail "the owner's upgrade changed rows"

# An ERP user counts and finalises: the routine posts with the owner's rights.
conta_e_finaliza "$db" 7 01/10/2026 || fail "ADMIN could not count and finalise"
[ "$(psql_su -d "$db" -tAc "select quantidade from korva_mat.movimento_estoque where origem = 'BA'")" = "-3.000000" ] \
  || fail "finalising did not post the adjustment"
echo "ADMIN counted and finalised in the owner's database"
