# Shared set-up of ./run and ./test: packages, build, private PostgreSQL, database.
# Sourced, not executed. Every step is idempotent, so both commands may run again at any time.

set -euo pipefail

TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VAR="$TOP/var"
PGBIN=/usr/lib/postgresql/15/bin
PGDATA="$VAR/pgdata"
PGSOCK="$VAR/run"
PGPORT_PRIVATE=5432
BUILD="${KORVA_BUILD_DIR:-$TOP/build}"
CONF="$VAR/korva.conf"

PACKAGES=(cmake g++ make pkg-config ccache
          qt6-base-dev qt6-l10n-tools qt6-translations-l10n qt6-tools-dev-tools libgl-dev
          libpq-dev postgresql-15 postgresql-15-orafce postgresql-contrib postgresql-15-pgtap
          libxlsxwriter-dev libshp-dev fonts-liberation
           poppler-utils unzip xvfb xauth acl locales python3-dbfread python3-openpyxl)

log() { printf '==> %s\n' "$*" >&2; }

# --- packages -----------------------------------------------------------------------------
ensure_packages() {
  local missing=() p
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  log "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null \
    || { apt-get update >/dev/null && apt-get install -y --no-install-recommends "${missing[@]}" >/dev/null; }
}

# --- locale -------------------------------------------------------------------------------
# The users' workstations run pt_BR.UTF-8: suites run under it too (tests/with_locale.sh).
ensure_locale() {
  locale -a 2>/dev/null | grep -qix 'pt_BR\.utf-\?8' && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "The locale pt_BR.UTF-8 is missing. Generate it with:" >&2
    echo "sudo sh -c \"echo 'pt_BR.UTF-8 UTF-8' >>/etc/locale.gen && locale-gen\"" >&2
    exit 1
  fi
  log "generating the locale pt_BR.UTF-8"
  grep -qx 'pt_BR.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null || echo 'pt_BR.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
}

# --- build --------------------------------------------------------------------------------
build() {
  log "building"
  mkdir -p "$VAR"
  # compiled objects are shared between working copies: paths below the tree count as relative
  export CCACHE_BASEDIR="$TOP" CCACHE_NOHASHDIR=true
  if ! { [ -f "$BUILD/CMakeCache.txt" ] || cmake -S "$TOP" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo; } >"$BUILD.log" 2>&1 \
     || ! cmake --build "$BUILD" -j"$(nproc)" >>"$BUILD.log" 2>&1; then
    tail -n 60 "$BUILD.log" >&2
    echo "build failed (whole log: $BUILD.log)" >&2
    exit 1
  fi
}

# --- configuration and secrets ------------------------------------------------------------
# Passwords live in var/korva.conf (mode 600), made once with random values, or come from the
# environment (KORVA_USER_PASSWORD, KORVA_ADMIN_PASSWORD, KORVA_CONSULTA_PASSWORD).
random_secret() { # 29 upper-case letters and digits
  LC_ALL=C tr -dc 'A-Z0-9' </dev/urandom | head -c 29
}
ensure_conf() {
  mkdir -p "$VAR"
  if [ ! -f "$CONF" ]; then
    umask 077
    cat >"$CONF" <<CONF
# Local configuration of this checkout. Not in the repository.
KORVA_USER_PASSWORD=$(random_secret)
KORVA_ADMIN_PASSWORD=$(random_secret)
KORVA_CONSULTA_PASSWORD=$(random_secret)
CONF
    umask 022
  fi
  chmod 600 "$CONF"
  local line key val
  while IFS= read -r line; do
    case "$line" in ''|'#'*) continue ;; esac
    key=${line%%=*}; val=${line#*=}
    [ -n "${!key:-}" ] || export "$key=$val"
  done <"$CONF"
  for key in KORVA_USER_PASSWORD KORVA_ADMIN_PASSWORD KORVA_CONSULTA_PASSWORD; do
    [[ "${!key}" =~ ^[A-Za-z0-9_.-]+$ ]] || { echo "$key: use letters, digits, '_', '.' or '-' only" >&2; exit 1; }
  done
}

# --- private PostgreSQL -------------------------------------------------------------------
# The server refuses to run as root: as root it runs as the system user postgres.
as_pg() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
pg_superuser() { if [ "$(id -u)" -eq 0 ]; then echo postgres; else id -un; fi; }

export PGHOST="$PGSOCK" PGPORT="$PGPORT_PRIVATE"

# The server user must reach var/: as root, that one user gets traverse (not read) rights on
# the folders above it that it cannot pass yet; nobody else gets anything.
ensure_traverse() {
  [ "$(id -u)" -eq 0 ] || return 0
  local d=$VAR granted=()
  while [ "$d" != / ]; do
    d=$(dirname "$d")
    if ! runuser -u postgres -- test -x "$d" 2>/dev/null; then
      setfacl -m u:postgres:x "$d" || { echo "cannot let the postgres user traverse $d (setfacl)" >&2; exit 1; }
      granted+=("$d")
    fi
  done
  [ ${#granted[@]} -eq 0 ] || log "the postgres user may now traverse (not read) ${granted[*]}"
}

# Settings of the server that keep a person's data safe through a crash. Clusters made by an
# earlier set-up had them off: taken out, so the defaults (on) apply.
ensure_durable() {
  local conf=$PGDATA/postgresql.conf
  if grep -qE '^(fsync|synchronous_commit|full_page_writes) = off' "$conf"; then
    log "turning fsync, full_page_writes and synchronous_commit back on"
    as_pg sed -i -E '/^(fsync|synchronous_commit|full_page_writes) = off/d' "$conf"
    if as_pg "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1; then
      as_pg "$PGBIN/pg_ctl" -D "$PGDATA" reload >/dev/null
    fi
  fi
}

start_db() {
  mkdir -p "$VAR"
  ensure_traverse
  if [ ! -f "$PGDATA/PG_VERSION" ]; then
    log "creating the database cluster in var/pgdata"
    rm -rf "$PGDATA"; mkdir -p "$PGDATA" "$PGSOCK"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$PGDATA" "$PGSOCK"
    chmod 700 "$PGDATA"
    as_pg "$PGBIN/initdb" -D "$PGDATA" -U "$(pg_superuser)" -E UTF8 --locale=C.UTF-8 \
      --auth-local=peer --auth-host=scram-sha-256 >/dev/null
    local me; me=$(id -un)
    cat >>"$PGDATA/postgresql.conf" <<PGCONF
listen_addresses = ''
unix_socket_directories = '$PGSOCK'
unix_socket_permissions = 0777
port = $PGPORT_PRIVATE
lc_messages = 'C'
max_connections = 60
shared_buffers = 256MB
work_mem = 16MB
maintenance_work_mem = 128MB
log_min_messages = warning
log_statement = 'none'
PGCONF
    cat >"$PGDATA/pg_ident.conf" <<IDENT
korva root      postgres
korva postgres  postgres
korva $me       $(pg_superuser)
IDENT
    cat >"$PGDATA/pg_hba.conf" <<HBA
# Only the Unix socket in var/run. The superuser by peer identity; every other role by password.
local all $(pg_superuser) peer map=korva
local all all scram-sha-256
HBA
  fi
  mkdir -p "$PGSOCK"; [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$PGSOCK"
  ensure_durable
  if as_pg "$PGBIN/pg_ctl" -D "$PGDATA" status >/dev/null 2>&1; then
    return 0
  fi
  log "starting PostgreSQL on $PGSOCK"
  as_pg "$PGBIN/pg_ctl" -D "$PGDATA" -l "$PGDATA/server.log" -w -t 60 start >/dev/null
}

psql_su() { PGOPTIONS="-c client_min_messages=warning" psql -X -q -v ON_ERROR_STOP=1 -U "$(pg_superuser)" "$@"; }

# --- database -----------------------------------------------------------------------------
# korva_template holds schema, routines and demo data; test suites clone it, and the demo
# database korva is a clone too. Demo rows go into a database once, when it is made
# (db/demo.list); when db/ changes, korva_template is made again and korva is upgraded by
# tools/korva-db like a company's database: the schema and routines of db/load.list applied
# over it, never the demo rows, so that what a person changed or deleted stays as it is.
KORVA_DB="$TOP/tools/korva-db"
korva_db() { PGUSER=$(pg_superuser) "$KORVA_DB" "$@"; }
db_fingerprint() { "$KORVA_DB" --fingerprint; }

db_exists() { [ "$(psql_su -d postgres -tAc "select 1 from pg_database where datname='$1'")" = 1 ]; }

# Schema and routines; may be applied again over a database in use.
apply_schema() { korva_db "$1" >/dev/null; }

# The workstation name the module computes on this machine, for the demo's reader row.
station_name() {
  "$BUILD/tools/korva_estacao" 2>/dev/null || true
}

# Schema, routines and demo rows, into a database just made. Without a station name the
# demo's first station stands for this machine.
make_demo_db() { # database [station]
  korva_db --demo --set estacao="${2-$(station_name)}" --set pasta_coletor="$VAR/coletor" "$1" >/dev/null
}

# A database in use, made from an earlier db/: the schema and routines of this one.
upgrade_db() { apply_schema "$1"; }

set_role_passwords() { # runs as superuser; passwords never appear in a log or a command line
  psql_su -d postgres <<SQL >/dev/null
\set pw_user '$KORVA_USER_PASSWORD'
\set pw_admin '$KORVA_ADMIN_PASSWORD'
\set pw_cons '$KORVA_CONSULTA_PASSWORD'
ALTER ROLE korva_user PASSWORD :'pw_user';
ALTER ROLE "ADMIN" PASSWORD :'pw_admin';
ALTER ROLE "CONSULTA" PASSWORD :'pw_cons';
SQL
}

# A new database with the template's schema and data. The module sets its sessions' settings
# itself (korva.set_nls_parameters): the database has none of its own, as at a company.
clone_db() { # name
  psql_su -d postgres -c "create database \"$1\" template korva_template" >/dev/null
}

# The module's session settings (korva.set_nls_parameters) as the defaults of a throw-away clone,
# for what logs in without the module and speaks its dialect: the psql suites (pgTAP's own schema,
# public, last on the path) and the benchmarks. A company's database never gets them.
session_defaults() { # database
  psql_su -d "$1" >/dev/null <<'SQL'
CALL korva.set_nls_parameters();
SELECT format('ALTER DATABASE %I SET search_path = %s, public', current_database(), current_setting('search_path')) \gexec
SELECT format('ALTER DATABASE %I SET %s = %L', current_database(), s, current_setting(s))
  FROM unnest(ARRAY['datestyle', 'orafce.nls_date_format', 'orafce.timezone', 'lc_numeric', 'jit']) s \gexec
SQL
}

# Clones of test runs that were killed before their clean-up: each clone's name ends in the
# process id of the wrapper that made it (t_<suite>_<pid>); a wrapper that is gone left it.
drop_stale_clones() {
  local db pid
  psql_su -d postgres -Atc "select datname from pg_database where datname ~ '^t_.*_[0-9]+$'" | while IFS= read -r db; do
    pid=${db##*_}
    kill -0 "$pid" 2>/dev/null && continue
    psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null 2>&1 || true
  done
}

# A clone for one test suite, dropped by the suite. Its commits do not wait for the disk: a
# crash loses nothing a test needs, and the suites run several times faster.
clone_test_db() { # name
  drop_stale_clones
  clone_db "$1"
  psql_su -d postgres -c "alter database \"$1\" set synchronous_commit = off" >/dev/null
}

ensure_db() { # [--reset]
  local reset=${1:-} fp
  fp=$(db_fingerprint)
  if [ "$reset" = --reset ]; then
    log "recreating the databases"
    psql_su -d postgres -c "drop database if exists korva with (force)" -c "drop database if exists korva_template with (force)"
  fi
  psql_su -d postgres -f "$TOP/db/roles.sql" >/dev/null
  set_role_passwords
  if db_exists korva_template && [ "$(psql_su -d korva_template -tAc "select fingerprint from korva.db_versao" 2>/dev/null)" = "$fp" ]; then
    :
  else
    log "loading db/ into korva_template"
    psql_su -d postgres -c "drop database if exists korva_template with (force)" >/dev/null
    psql_su -d postgres -c "create database korva_template" >/dev/null
    make_demo_db korva_template
  fi
  if ! db_exists korva; then
    log "creating the demo database korva"
    clone_db korva
  elif [ "$(psql_su -d korva -tAc "select fingerprint from korva.db_versao" 2>/dev/null)" != "$fp" ]; then
    log "applying the schema and routines of db/ to korva (its data stays as it is)"
    upgrade_db korva
  fi
}

setup_all() { # [--reset]
  ensure_packages
  ensure_locale
  ensure_conf
  build
  start_db
  ensure_db "${1:-}"
}
