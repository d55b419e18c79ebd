-- Online accounting refusing a count: the inconsistencies outlive the rollback of the posting,
-- are written into the table on request and cleared afterwards.
SELECT plan(13);

SELECT throws_like('CALL pkg_balanco.finalizar_inventario_material(4)', '%CTB_ONLINE%',
                   'the demo count 4 (company 2, online accounting, materials without account) is refused');
SELECT is((SELECT count(*) FROM korva_mat.movimento_estoque WHERE sequencial_balanco = 4), 0::bigint, 'nothing was posted');
SELECT is((SELECT situacao FROM korva_mat.balanco WHERE sequencial_balanco = 4), 1::numeric, 'the count is not finalised');
SELECT is((SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao), 0::bigint, 'nothing in the table before it is asked for');
SELECT throws_like('CALL pkg_balanco.finalizar_inventario_material(4)', '%CTB_ONLINE%', 'refused again');

CALL pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT results_eq($$SELECT codigo_empresa::int, chave::int, especie::text, documento::text, descricao_erro::text
                      FROM korva_fis.inconsistencia_contabilizacao ORDER BY descricao_erro$$,
                  $$VALUES (2, 4, 'BALANÇO', '4', 'Material 117 - Broca aço rápido 25 mm (117) sem conta contábil: o ajuste de 2 no almoxarifado 10 não pode ser contabilizado.'),
                           (2, 4, 'BALANÇO', '4', 'Material 267 - Broca aço rápido pequeno (267) sem conta contábil: o ajuste de -2 no almoxarifado 10 não pode ser contabilizado.')$$,
                  'grava_inconsistencia writes the pending rows of this session, once however often the posting was refused');

CALL pkg_inconsistencia_contabil.zera_inconsistencia();
DELETE FROM korva_fis.inconsistencia_contabilizacao;
CALL pkg_inconsistencia_contabil.grava_inconsistencia();
SELECT is((SELECT count(*) FROM korva_fis.inconsistencia_contabilizacao), 0::bigint, 'after zera_inconsistencia nothing comes back');

-- Two sessions refused at the same time: each sees and erases only its own, with the viewer's
-- and the error handler's statements as they are.
INSERT INTO korva_mat.balanco VALUES (960, 960, '2026-12-05', 10, 'ADMIN', 1, 1);
INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, quantidade, valor_unitario, origem)
  VALUES (96001, 960, 67, 4, 1, 'M');
SELECT dblink_connect('outra', format('dbname=%s host=%s port=%s user=%s', current_database(),
                      split_part(current_setting('unix_socket_directories'), ',', 1), current_setting('port'), current_user));
SELECT dblink_exec('outra', $q$DO $x$ BEGIN CALL pkg_balanco.finalizar_inventario_material(960);
                                      EXCEPTION WHEN OTHERS THEN NULL; END $x$$q$);
SELECT throws_like('CALL pkg_balanco.finalizar_inventario_material(4)', '%CTB_ONLINE%', 'this session is refused too');
SELECT dblink_exec('outra', 'CALL pkg_inconsistencia_contabil.grava_inconsistencia()');
CALL pkg_inconsistencia_contabil.grava_inconsistencia();
CREATE TEMP VIEW viewer AS
select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from korva_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie;
SELECT is((SELECT string_agg(documento || ':' || substr(descricao, 1, 12), ' ' ORDER BY descricao) FROM viewer),
          '4:Material 117 4:Material 267', 'the viewer of this session lists its own refusal only');
SELECT is((SELECT string_agg(d, ' ') FROM dblink('outra', $$select i.*,
       substr(i.descricao_erro, 1, 250) descricao
  from korva_fis.inconsistencia_contabilizacao i
order by i.data,
         i.especie$$) AS t(codigo_empresa numeric, data timestamp, chave numeric, especie varchar, documento varchar,
                           descricao_erro varchar, descricao text),
                LATERAL (SELECT t.documento || ':' || substr(t.descricao, 1, 11)) x(d)),
          '960:Material 67', 'the other session''s lists its own');
DO $$BEGIN  CALL pkg_inconsistencia_contabil.zera_inconsistencia();  DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END$$;
SELECT is((SELECT count(*) FROM viewer), 0::bigint, 'the handler empties this session''s');
SELECT is((SELECT n FROM dblink('outra', 'select count(*) from korva_fis.inconsistencia_contabilizacao') AS t(n bigint)), 1::bigint,
          'and leaves the other''s');
SELECT dblink_exec('outra', 'DO $x$BEGIN  CALL pkg_inconsistencia_contabil.zera_inconsistencia();  DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END$x$');
SELECT dblink_disconnect('outra');

SET SESSION AUTHORIZATION "ADMIN";
SELECT throws_ok($$CALL pkg_inconsistencia_contabil.executa_autonomo('DROP TABLE korva_mat.material')$$, '42501', NULL,
                 'the autonomous write is not open to users');
RESET SESSION AUTHORIZATION;

SELECT * FROM finish(true);
