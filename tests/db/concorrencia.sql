-- Two finalisations of counts of one warehouse at the same time run one after the other: the
-- second sees the first's adjustments, and the book stock ends at the later count. Other users
-- of the warehouse are not kept waiting meanwhile.
SELECT plan(6);

INSERT INTO korva_mat.almoxarifado VALUES (51, 1, 'Almoxarifado concorrido', 'S');
INSERT INTO korva_mat.material VALUES (6101, 'Concorrido', 'UN', 'M', '1');
INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem)
  VALUES (6101, 51, '2026-11-01', 7, 1, 'EN');
INSERT INTO korva_mat.balanco VALUES (950, 950, '2026-12-01', 51, 'ADMIN', 1, 1), (951, 951, '2026-12-02', 51, 'ADMIN', 1, 1);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario, origem)
  VALUES (95001, 950, 6101, 10, 1, 'M'), (95101, 951, 6101, 20, 1, 'M');

SELECT dblink_connect('outra', format('dbname=%s host=%s port=%s user=%s', current_database(),
                      split_part(current_setting('unix_socket_directories'), ',', 1), current_setting('port'), current_user));
SELECT dblink_connect('terceira', format('dbname=%s host=%s port=%s user=%s', current_database(),
                      split_part(current_setting('unix_socket_directories'), ',', 1), current_setting('port'), current_user));
SELECT dblink_exec('terceira', $$SET lock_timeout = '2s'$$);
BEGIN;
CALL pkg_balanco.finalizar_inventario_material(950);
-- the finalising user leaves the success message open: the transaction stays open
SELECT lives_ok($$SELECT dblink_exec('terceira', 'INSERT INTO korva_mat.balanco VALUES (952, 952, ''2026-12-03'', 51, ''ADMIN'', 1, 0)')$$,
                'meanwhile another user creates a count of the same warehouse');
SELECT lives_ok($$SELECT dblink_exec('terceira', 'INSERT INTO korva_mat.balanco_contagem_material VALUES (95201, 952, 6101, ''6101'', 1, ''2026-12-03 10:00'', ''ADMIN'', ''EST1'')')$$,
                'reads a label into it');
SELECT lives_ok($$SELECT dblink_exec('terceira', 'INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, origem) VALUES (6101, 51, ''2026-12-10'', 1, ''EN'')')$$,
                'and a stock movement of the warehouse is written');
-- the other session starts the later count while this one has not committed
SELECT dblink_send_query('outra', 'CALL pkg_balanco.finalizar_inventario_material(951)');
SELECT pg_sleep(0.5);
SELECT is(dblink_is_busy('outra'), 1, 'the second finalisation waits for the first');
COMMIT;
SELECT * FROM dblink_get_result('outra') AS r(status text);
SELECT dblink_disconnect('outra');
SELECT dblink_disconnect('terceira');

SELECT is(korva_mat.estoque_atual_almoxarifado(6101, 51, '2026-12-02'), 20.000000, 'book stock ends at the later count');
SELECT results_eq($$SELECT sequencial_balanco::int, quantidade FROM korva_mat.movimento_estoque WHERE codigo_material = 6101 AND origem = 'BA' ORDER BY 1$$,
                  $$VALUES (950, 3.000000), (951, 10.000000)$$, 'each adjustment is taken from the stock the other left');
SELECT * FROM finish(true);
