SET search_path = oracle, "$user", public, pg_catalog;
-- Volume for benchmarks: not part of the demo load.
CREATE SCHEMA IF NOT EXISTS korva_volume;

-- N materials with stock in a warehouse of their own, and a count of that warehouse with M typed
-- items and R barcode readings spread over S stations. Returns the count's key.
CREATE OR REPLACE FUNCTION korva_volume.gerar(n_materiais integer, m_itens integer, r_leituras integer, s_estacoes integer)
RETURNS numeric LANGUAGE plpgsql AS $$
DECLARE
  v_balanco numeric := nextval('korva_mat.sq_balanco');
  v_base    numeric := 1000000;
BEGIN
  INSERT INTO korva_mat.almoxarifado VALUES (90, 1, 'Almoxarifado de volume', 'S') ON CONFLICT DO NOTHING;
  -- materials made by an earlier run keep their ledger; only new ones get movements
  WITH novos AS (
    INSERT INTO korva_mat.material (codigo_material, nome, codigo_unidade_medida, tipo_material, conta_contabil)
    SELECT v_base + n, 'Material de volume ' || n, 'UN', 'M', '1.1.04.001'
      FROM generate_series(1, n_materiais) n
    ON CONFLICT DO NOTHING
    RETURNING codigo_material - v_base AS n)
  INSERT INTO korva_mat.movimento_estoque (codigo_material, codigo_almoxarifado, data, quantidade, custo_unitario, origem)
  SELECT v_base + n, 90, timestamp '2026-01-01' + (n % 200) * interval '1 day', 10 + n % 90, 1 + (n % 50) * 0.5, 'EN'
    FROM novos
  UNION ALL
  SELECT v_base + n, 90, timestamp '2026-08-01' + (n % 60) * interval '1 day', -(n % 9), 0, 'SA'
    FROM novos WHERE n % 9 <> 0;
  INSERT INTO korva_mat.balanco VALUES (v_balanco, nextval('korva_mat.sq_numero_contagem'), '2026-11-30', 90, 'ADMIN', 1, 1);
  INSERT INTO korva_mat.item_balanco (sequencial_item_balanco, sequencial_balanco, codigo_material, codigo_unidade_medida,
         quantidade_digitada, quantidade, quantidade_estoque, valor_unitario, origem)
  SELECT nextval('korva_mat.sq_item_balanco'), v_balanco, v_base + n, 'UN', 5 + n % 80, 5 + n % 80, 0, 1 + (n % 50) * 0.5, 'M'
    FROM generate_series(1, least(m_itens, n_materiais)) n;
  -- readings spread over the materials by a stride prime to their number; bigint, since r * 7919
  -- passes the integer range from 271,000 readings on
  INSERT INTO korva_mat.balanco_contagem_material
  SELECT nextval('korva_mat.sq_balanco_contagem_material'), v_balanco, v_base + 1 + (r * 7919) % n_materiais,
         (v_base + 1 + (r * 7919) % n_materiais)::text, 1 + r % 3,
         timestamp '2026-11-30 08:00' + r * interval '1 second', 'ADMIN', 'ESTACAO' || lpad((r % s_estacoes)::text, 2, '0')
    FROM generate_series(1::bigint, r_leituras) r;
  ANALYZE korva_mat.material; ANALYZE korva_mat.movimento_estoque; ANALYZE korva_mat.item_balanco;
  ANALYZE korva_mat.balanco_contagem_material;
  RETURN v_balanco;
END
$$;
