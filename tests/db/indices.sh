#!/usr/bin/env bash
# Every index that db/ declares exists, on the table it names, in a database made from db/: a
# CREATE INDEX IF NOT EXISTS whose name some other relation of the schema already has is skipped
# without a word.
source "$(dirname "$0")/../../scripts/common.sh"
ensure_conf
db="t_indices_$$"
clone_test_db "$db"
trap 'psql_su -d postgres -c "drop database if exists \"$db\" with (force)" >/dev/null' EXIT
declared=$(perl -0777 -ne 'while (/CREATE\s+(?:UNIQUE\s+)?INDEX\s+IF\s+NOT\s+EXISTS\s+(\w+)\s+ON\s+(\w+)\.(\w+)/gi) { print lc("$2.$1 $2.$3"), "\n" }' \
           "$TOP"/db/*.sql | sort -u)
[ -n "$declared" ] || { echo "no index found in db/"; exit 1; }
present=$(psql_su -d "$db" -Atc "select schemaname || '.' || indexname || ' ' || schemaname || '.' || tablename from pg_indexes" | sort -u)
missing=$(comm -23 <(echo "$declared") <(echo "$present"))
echo "$(echo "$declared" | wc -l) indexes declared in db/"
[ -z "$missing" ] || { echo "declared but missing (index table):"; echo "$missing"; exit 1; }
echo "every one exists on its table"
