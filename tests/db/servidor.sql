-- The private server keeps a person's data safe through a crash: the demo database commits to
-- disk; only the throw-away clones of the test suites (this one) commit without waiting.
SELECT plan(4);
SELECT results_eq($$SELECT current_setting('fsync'), current_setting('full_page_writes')$$,
                  $$VALUES ('on', 'on')$$, 'fsync and full_page_writes are on');
SELECT is_empty($$SELECT name, setting FROM pg_file_settings
                   WHERE name IN ('fsync', 'full_page_writes', 'synchronous_commit') AND setting <> 'on'$$,
                'no configuration file turns them or synchronous_commit off');
SELECT is_empty($$SELECT c FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase, unnest(s.setconfig) c
                   WHERE d.datname = 'korva' AND c ~ '^synchronous_commit='$$,
                'the demo database korva commits with the server''s setting');
SELECT is(current_setting('synchronous_commit'), 'off', 'a test clone does not wait for the disk');
SELECT * FROM finish(true);
