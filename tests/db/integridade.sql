-- A count's state belongs to the database, with several users on one count: a finalised count
-- is read-only but for the undo routine; only the routines finalise and reopen a count; writes
-- to a count wait for a finalisation of it under way and then meet the same rule; a user is not
-- kept waiting for long by another user's open finalisation; rights follow the count's own
-- program whatever the session sets. The users are ADMIN and CONSULTA in sessions of their own
-- (dblink, authorised as them); this session only sets up and looks.
SELECT plan(68);

INSERT INTO korva_mat.almoxarifado VALUES (52, 1, 'Almoxarifado íntegro', 'S');
INSERT INTO korva_mat.material VALUES (6201, 'Íntegro A', 'UN', 'M', '1'), (6202, 'Íntegro B', 'UN', 'M', '1');
INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem)
  VALUES (6201, 52, '2026-11-01', 5, 2, 'EN'), (6202, 52, '2026-11-01', 3, 4, 'EN');
INSERT INTO korva_mat.balanco VALUES (970, 970, '2026-12-01', 52, 'ADMIN', 1, 1), (971, 971, '2026-12-02', 52, 'ADMIN', 1, 1),
                                     (974, 974, '2026-12-03', 52, 'ADMIN', 1, 0);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
                                    quantidade_digitada, quantidade, quantidade_estoque, valor_unitario, origem)
  VALUES (97001, 970, 6201, 'UN', 7, 7, 5, 2, 'M'), (97101, 971, 6202, 'UN', 2, 2, 3, 4, 'M');
INSERT INTO korva_mat.balanco_contagem_material VALUES
  (97001, 970, 6202, '6202', 1, '2026-12-01 10:00', 'ADMIN', 'EST1'),
  (97401, 974, 6202, '6202', 2, '2026-12-03 10:00', 'ADMIN', 'EST1');

CREATE FUNCTION pg_temp.sessao(nome text, usuario text) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM dblink_connect(nome, format('dbname=%s host=%s port=%s user=%s', current_database(),
                         split_part(current_setting('unix_socket_directories'), ',', 1), current_setting('port'), current_user));
  PERFORM dblink_exec(nome, format('SET SESSION AUTHORIZATION %I', usuario));
END
$$;
SELECT pg_temp.sessao('a', 'ADMIN'), pg_temp.sessao('b', 'ADMIN'), pg_temp.sessao('c', 'ADMIN'), pg_temp.sessao('d', 'CONSULTA');
CREATE FUNCTION pg_temp.postagens(n numeric) RETURNS text LANGUAGE sql AS $$
  SELECT coalesce(string_agg(codigo_material || ':' || quantidade::float8, ' ' ORDER BY codigo_material), '-')
    FROM korva_mat.movimento_estoque WHERE sequencial_balanco = n
$$;

-- 1. A finalised count is read-only.
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.finalizar_inventario_material(970)')$$, 'ADMIN finalises count 970');
SELECT is(pg_temp.postagens(970), '6201:2 6202:-2', 'its adjustments are posted (the reading counts too)');
SELECT throws_ok($$SELECT dblink_exec('a', 'INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario) VALUES (97002, 970, 6202, 999, 1)')$$,
                 'KV003', 'O inventário 970 está finalizado e não pode ser alterado. Desfaça a finalização antes.',
                 'no item is added to it');
SELECT throws_ok($$SELECT dblink_exec('a', 'UPDATE korva_mat.item_balanco SET quantidade = 1 WHERE sequencial_item_balanco = 97001')$$,
                 'KV003', NULL, 'none is changed');
SELECT throws_ok($$SELECT dblink_exec('a', 'DELETE FROM korva_mat.item_balanco WHERE sequencial_balanco = 970')$$,
                 'KV003', NULL, 'none is deleted');
SELECT throws_ok($$SELECT dblink_exec('a', 'UPDATE korva_mat.item_balanco SET sequencial_balanco = 971 WHERE sequencial_item_balanco = 97001')$$,
                 'KV003', NULL, 'none is moved to another count');
SELECT throws_ok($$SELECT dblink_exec('a', 'INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material, quantidade_contagem, estacao_trabalho) VALUES (97002, 970, 6201, 1, ''EST1'')')$$,
                 'KV003', 'O inventário 970 está finalizado e não pode ser alterado. Desfaça a finalização antes.',
                 'no label is read into it');
SELECT throws_ok($$SELECT dblink_exec('a', 'DELETE FROM korva_mat.balanco_contagem_material WHERE id_balanco = 970')$$,
                 'KV003', NULL, 'its readings stay');
-- the other user's window still shows it started and saves its header
SELECT throws_ok($$SELECT dblink_exec('b', 'UPDATE korva_mat.balanco SET data = ''2026-12-01'', atualiza_estoque = 0, situacao = 1 WHERE sequencial_balanco = 970')$$,
                 'KV003', 'O inventário 970 está finalizado e não pode ser alterado. Desfaça a finalização antes.',
                 'a save from a window that holds an old copy is refused');
SELECT throws_ok($$SELECT dblink_exec('b', 'UPDATE korva_mat.balanco SET situacao = 1 WHERE sequencial_balanco = 970')$$,
                 'KV003', NULL, 'nor is it reopened by hand');
SELECT lives_ok($$SELECT dblink_exec('b', 'UPDATE korva_mat.balanco SET situacao = 2, atualiza_estoque = 1 WHERE sequencial_balanco = 970')$$,
                'writing back what it holds changes nothing and passes');
SELECT throws_ok($$SELECT dblink_exec('b', 'DELETE FROM korva_mat.balanco WHERE sequencial_balanco = 970')$$,
                 'KV001', NULL, 'nor deleted');
SELECT throws_ok($$SELECT dblink_exec('b', 'UPDATE korva_mat.balanco SET situacao = 2 WHERE sequencial_balanco = 971')$$,
                 'KV003', 'O inventário 971 só pode ser finalizado pela finalização do inventário, que posta o estoque.',
                 'a count is not marked finalised with nothing posted');
SELECT throws_ok($$SELECT dblink_exec('b', 'INSERT INTO korva_mat.balanco VALUES (972, 972, ''2026-12-04'', 52, ''ADMIN'', 1, 2)')$$,
                 'KV003', NULL, 'nor created finalised');
SELECT results_eq($$SELECT situacao::int, atualiza_estoque::int, (SELECT count(*)::int FROM korva_mat.item_balanco WHERE sequencial_balanco = 970),
                           (SELECT sum(quantidade) FROM korva_mat.item_balanco WHERE sequencial_balanco = 970),
                           (SELECT count(*)::int FROM korva_mat.balanco_contagem_material WHERE id_balanco = 970)
                      FROM korva_mat.balanco WHERE sequencial_balanco = 970$$,
                  $$VALUES (2, 1, 2, 8.000000, 1)$$, 'count 970 is as finalising left it');
SELECT is((SELECT situacao::int FROM korva_mat.balanco WHERE sequencial_balanco = 971), 1, 'count 971 is still started');
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.desfazer_inventario_material(970)')$$, 'the undo routine reopens it');
SELECT is(pg_temp.postagens(970), '-', 'taking its postings back');
SELECT lives_ok($$SELECT dblink_exec('a', 'UPDATE korva_mat.item_balanco SET quantidade = 6, quantidade_digitada = 6 WHERE sequencial_item_balanco = 97001')$$,
                'and its items change again');

-- 2. Nothing is added behind a finalisation's back: the writes wait for it, then are refused.
CREATE FUNCTION pg_temp.finaliza_aberto() RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  -- the finalising user leaves the success message open: the transaction stays open
  PERFORM dblink_exec('a', 'BEGIN');
  PERFORM dblink_exec('a', 'CALL pkg_balanco.finalizar_inventario_material(970)');
END
$$;
CREATE FUNCTION pg_temp.espera(nome text) RETURNS integer LANGUAGE plpgsql AS $$
BEGIN
  PERFORM pg_sleep(0.5);
  RETURN dblink_is_busy(nome);
END
$$;
SELECT pg_temp.finaliza_aberto();
SELECT dblink_send_query('b', 'INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario) VALUES (97003, 970, 6202, 999, 1)');
SELECT is(pg_temp.espera('b'), 1, 'another user''s item for the count being finalised waits');
SELECT lives_ok($$SELECT dblink_exec('c', 'SET lock_timeout = ''2s''')$$, 'meanwhile, without waiting:');
SELECT lives_ok($$SELECT dblink_exec('c', 'INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario) VALUES (97102, 971, 6201, 1, 1)')$$,
                'a third user types an item into another count of the warehouse');
SELECT lives_ok($$SELECT dblink_exec('c', 'INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material, quantidade_contagem, estacao_trabalho) VALUES (97402, 974, 6201, 1, ''EST2'')')$$,
                'reads a label into a third one');
SELECT lives_ok($$SELECT dblink_exec('c', 'INSERT INTO korva_mat.balanco VALUES (973, 973, ''2026-12-05'', 52, ''ADMIN'', 1, 0)')$$,
                'and creates a new count of the warehouse');
SELECT lives_ok($$SELECT dblink_exec('a', 'COMMIT')$$, 'the finalising user closes the message');
SELECT throws_ok($$SELECT * FROM dblink_get_result('b') AS r(s text)$$, 'KV003',
                 'O inventário 970 está finalizado e não pode ser alterado. Desfaça a finalização antes.',
                 'the waiting item then meets the finalised count');
SELECT * FROM dblink_get_result('b') AS r(s text);
SELECT is(pg_temp.postagens(970), '6201:1 6202:-2', 'what was posted is what the count holds');
SELECT is((SELECT count(*)::int FROM korva_mat.item_balanco WHERE sequencial_balanco = 970 AND quantidade = 999), 0, 'and no unposted item is left in it');

SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.desfazer_inventario_material(970)')$$, 'undone again,');
SELECT pg_temp.finaliza_aberto();
SELECT dblink_send_query('b', 'INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material, quantidade_contagem, estacao_trabalho) VALUES (97003, 970, 6201, 5, ''EST3'')');
SELECT is(pg_temp.espera('b'), 1, 'a label read at a station into the count being finalised waits');
SELECT lives_ok($$SELECT dblink_exec('a', 'COMMIT')$$, 'until the finalisation ends');
SELECT throws_ok($$SELECT * FROM dblink_get_result('b') AS r(s text)$$, 'KV003', NULL, 'and is refused');
SELECT * FROM dblink_get_result('b') AS r(s text);

SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.desfazer_inventario_material(970)')$$, 'undone again,');
SELECT pg_temp.finaliza_aberto();
SELECT dblink_send_query('b', 'UPDATE korva_mat.balanco SET atualiza_estoque = 0, situacao = 1 WHERE sequencial_balanco = 970');
SELECT is(pg_temp.espera('b'), 1, 'a header save of the count being finalised waits');
SELECT lives_ok($$SELECT dblink_exec('a', 'COMMIT')$$, 'until the finalisation ends');
SELECT throws_ok($$SELECT * FROM dblink_get_result('b') AS r(s text)$$, 'KV003', NULL, 'and is refused');
SELECT * FROM dblink_get_result('b') AS r(s text);
SELECT is((SELECT situacao::int || '/' || atualiza_estoque FROM korva_mat.balanco WHERE sequencial_balanco = 970), '2/1',
          'the count stays finalised, as posted');

-- 3. A user who finalises while another user's finalisation of the warehouse is open is told so
-- after a few seconds instead of waiting for as long as the other's message stays up.
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.desfazer_inventario_material(970)')$$, 'undone again,');
SELECT pg_temp.finaliza_aberto();
CREATE TEMP TABLE espera (inicio timestamptz);
INSERT INTO espera VALUES (clock_timestamp());
SELECT throws_ok($$SELECT dblink_exec('b', 'CALL pkg_balanco.finalizar_inventario_material(971)')$$, 'KV004',
                 'Outro usuário está finalizando ou desfazendo um inventário do almoxarifado 52. Tente novamente em instantes.',
                 'finalising another count of the warehouse meanwhile is refused with a clear message');
SELECT ok((SELECT clock_timestamp() - inicio BETWEEN interval '4 s' AND interval '15 s' FROM espera),
          'after a wait of a few seconds');
SELECT throws_ok($$SELECT dblink_exec('b', 'CALL pkg_balanco.desfazer_inventario_material(970)')$$, 'KV004',
                 'O inventário 970 está sendo finalizado ou alterado por outro usuário. Tente novamente em instantes.',
                 'and so is undoing the very count being finalised');
SELECT lives_ok($$SELECT dblink_exec('a', 'ROLLBACK')$$, 'the first user''s finalisation fails after all');
SELECT lives_ok($$SELECT dblink_exec('b', 'CALL pkg_balanco.finalizar_inventario_material(970)')$$, 'and the other user may try again');
SELECT lives_ok($$SELECT dblink_exec('b', 'CALL pkg_balanco.desfazer_inventario_material(970)')$$, 'and undo it');

-- 4. Readings merged into a pending count start it.
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.inserir_balanco_contagem(974)')$$, 'the readings of pending count 974 are merged');
SELECT is((SELECT situacao::int FROM korva_mat.balanco WHERE sequencial_balanco = 974), 1, 'the count, which now has items, is started');

-- 5. Rights: CONSULTA may do everything under another program of the ERP, and nothing by default.
-- Whatever program the session names, the count's tables and routines follow the count's own.
INSERT INTO korva.usuario_direito VALUES ('CONSULTA', 9999, 0, 0, 0);
CREATE FUNCTION pg_temp.como_consulta(programa text, comando text) RETURNS text LANGUAGE plpgsql AS $$
BEGIN
  PERFORM dblink_exec('d', format('SET korva.programa = %L', programa));
  PERFORM dblink_exec('d', comando);
  RETURN 'feito';
EXCEPTION WHEN OTHERS THEN
  RETURN SQLSTATE;
END
$$;
SELECT results_eq($$SELECT p, pg_temp.como_consulta(p, 'INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material, quantidade_contagem) VALUES (97103, 971, 6201, 1)'),
                           pg_temp.como_consulta(p, 'UPDATE korva_mat.item_balanco SET quantidade = 0 WHERE sequencial_balanco = 971'),
                           pg_temp.como_consulta(p, 'CALL pkg_balanco.inserir_balanco_contagem(971)')
                      FROM unnest(ARRAY['', '0', '1561', '1562', '9999']) p$$,
                  $$VALUES ('', '42501', '42501', '42501'), ('0', '42501', '42501', '42501'), ('1561', '42501', '42501', '42501'),
                           ('1562', '42501', '42501', '42501'), ('9999', '42501', '42501', '42501')$$,
                  'with no row for the count''s program, no program the session names lets CONSULTA write');
UPDATE korva.usuario_direito SET no_insert = 1, no_update = 1, no_delete = 1 WHERE codigo_usuario = 'CONSULTA' AND programa = 9999;
INSERT INTO korva.usuario_direito VALUES ('CONSULTA', 1561, 0, 0, 0);
SELECT results_eq($$SELECT p, pg_temp.como_consulta(p, 'INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material, quantidade_contagem) VALUES (97104 + ' || n || ', 971, 6201, 1)'),
                           pg_temp.como_consulta(p, 'CALL pkg_balanco.inserir_balanco_contagem(971)')
                      FROM unnest(ARRAY['', '9999']) WITH ORDINALITY t(p, n)$$,
                  $$VALUES ('', 'feito', 'feito'), ('9999', 'feito', 'feito')$$,
                  'with a row for the count''s program, CONSULTA writes whatever program the session names');

-- 6. A count moved to another warehouse or day: its items' book stock follows, in the same save.
INSERT INTO korva_mat.almoxarifado VALUES (53, 1, 'Outro almoxarifado', 'S');
INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem)
  VALUES (6201, 53, '2026-11-01', 40, 2, 'EN'), (6201, 52, '2026-12-02', 1, 2, 'EN');
SELECT lives_ok($$SELECT dblink_exec('a', 'UPDATE korva_mat.balanco SET codigo_almoxarifado = 53 WHERE sequencial_balanco = 970')$$,
                'ADMIN moves count 970 to another warehouse');
SELECT is((SELECT string_agg(codigo_material || ':' || quantidade_estoque::float8, ' ' ORDER BY codigo_material)
             FROM korva_mat.item_balanco WHERE sequencial_balanco = 970), '6201:40 6202:0',
          'its items hold that warehouse''s book stock');
SELECT lives_ok($$SELECT dblink_exec('a', 'UPDATE korva_mat.balanco SET codigo_almoxarifado = 52, data = ''2026-12-02 15:00'' WHERE sequencial_balanco = 970')$$,
                'and back, a day later');
SELECT is((SELECT string_agg(codigo_material || ':' || quantidade_estoque::float8, ' ' ORDER BY codigo_material)
             FROM korva_mat.item_balanco WHERE sequencial_balanco = 970), '6201:6 6202:3',
          'the book stock at the end of the new day');
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.finalizar_inventario_material(970)')$$, 'finalised,');
SELECT is(pg_temp.postagens(970), '6202:-2', 'it posts the differences the items showed');

-- 7. A merge under way leaves the stations reading (the next merge takes what they read); a
-- session without the count's rights cannot take the lock the routines wait on.
SELECT lives_ok($$SELECT dblink_exec('a', 'BEGIN; CALL pkg_balanco.inserir_balanco_contagem(974)')$$,
                'ADMIN merges count 974 and keeps the transaction open');
SELECT lives_ok($$SELECT dblink_exec('c', 'INSERT INTO korva_mat.balanco_contagem_material (id_balanco_contagem_material, id_balanco, codigo_material, quantidade_contagem, estacao_trabalho) VALUES (97403, 974, 6201, 3, ''EST2'')')$$,
                'meanwhile a station''s reading of the count is stored at once');
SELECT lives_ok($$SELECT dblink_exec('a', 'COMMIT')$$, 'the merge commits');
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.inserir_balanco_contagem(974)')$$, 'the next merge');
SELECT is((SELECT string_agg(codigo_material || ':' || quantidade::float8, ' ' ORDER BY codigo_material)
             FROM korva_mat.item_balanco WHERE sequencial_balanco = 974 AND origem = 'C'),
          (SELECT string_agg(codigo_material || ':' || q::float8, ' ' ORDER BY codigo_material)
             FROM (SELECT codigo_material, sum(quantidade_contagem) q FROM korva_mat.balanco_contagem_material
                    WHERE id_balanco = 974 GROUP BY codigo_material) t),
          'takes that reading in');
SELECT lives_ok($q$SELECT dblink_exec('d', 'BEGIN; DO $$ BEGIN PERFORM pg_advisory_xact_lock(1561, 52); END $$')$q$,
                'CONSULTA holds the advisory lock the routines once took');
SELECT throws_ok($$SELECT dblink_exec('d', 'SELECT 1 FROM pkg_balanco.bloqueio_almoxarifado FOR UPDATE')$$, '42501', NULL,
                 'the warehouses'' lock is not his to take');
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.finalizar_inventario_material(974)')$$,
                'ADMIN finalises a count of the warehouse all the same');
SELECT lives_ok($$SELECT dblink_exec('d', 'ROLLBACK')$$, 'CONSULTA gives up');
-- nor the count's or its items' rows, once CONSULTA may only look again
UPDATE korva.usuario_direito SET no_insert = 1, no_update = 1, no_delete = 1 WHERE codigo_usuario = 'CONSULTA' AND programa = 1561;
SELECT is((SELECT n FROM dblink('d', 'BEGIN; SELECT count(*) FROM (SELECT 1 FROM korva_mat.balanco WHERE sequencial_balanco = 974 FOR UPDATE) t') AS r(n bigint)),
          0::bigint, 'CONSULTA''s SELECT ... FOR UPDATE of the count locks no row');
SELECT is((SELECT n FROM dblink('d', 'SELECT count(*) FROM (SELECT 1 FROM korva_mat.item_balanco WHERE sequencial_balanco = 974 FOR SHARE) t') AS r(n bigint)),
          0::bigint, 'nor of its items');
SELECT throws_ok($$SELECT dblink_exec('d', 'SELECT pkg_balanco.verifica_conteudo(ARRAY[974])')$$, '42501', NULL,
                 'nor through the guards'' own lock');
SELECT lives_ok($$SELECT dblink_exec('a', 'CALL pkg_balanco.desfazer_inventario_material(974)')$$,
                'ADMIN undoes count 974 meanwhile');
SELECT lives_ok($$SELECT dblink_exec('d', 'ROLLBACK')$$, 'CONSULTA ends its transaction');

SELECT dblink_disconnect('a'), dblink_disconnect('b'), dblink_disconnect('c'), dblink_disconnect('d');
SELECT * FROM finish(true);
