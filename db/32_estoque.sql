-- Book stock of a material in a warehouse at the end of a day, in the stock unit.
-- This function and the next are PL/pgSQL, not SQL: they are called once per statement by
-- statements run once per record (a collector file's items, a barcode reading's panel), and a
-- SQL function's query is planned again in every statement that calls it, where PL/pgSQL keeps
-- its plan for the session (half the time of a collector import's item statement).
CREATE OR REPLACE FUNCTION korva_mat.estoque_atual_almoxarifado(
  p_material numeric, p_almoxarifado numeric, p_data timestamp) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT coalesce(sum(m.quantidade), 0)
            FROM korva_mat.movimento_estoque m
           WHERE m.codigo_material = p_material
             AND m.codigo_almoxarifado = p_almoxarifado
             AND m.data < date_trunc('day', p_data) + interval '1 day');
END
$$;

-- Weighted average unit cost of a material's entries (positive movements) up to the end of a
-- day, over the warehouses of a company. Null when there was no entry with a cost.
CREATE OR REPLACE FUNCTION korva_mat.custo_medio(
  p_material numeric, p_data timestamp, p_empresa numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
  RETURN (SELECT round(sum(m.quantidade * m.custo_unitario) / nullif(sum(m.quantidade), 0), 6)
            FROM korva_mat.movimento_estoque m
            JOIN korva_mat.almoxarifado a ON a.codigo_almoxarifado = m.codigo_almoxarifado
           WHERE m.codigo_material = p_material
             AND a.codigo_empresa = p_empresa
             AND m.quantidade > 0
             AND m.data < date_trunc('day', p_data) + interval '1 day');
END
$$;

-- A quantity typed in one of the material's accepted units, expressed in its stock unit.
-- The factor of a unit says how many of that unit make one stock unit (1 for the stock unit,
-- the packaging's quantidade_caixa, the equivalent unit's fator_conversao). Among several
-- rows for the same unit the stock unit wins, then the packaging, then the equivalent unit.
CREATE OR REPLACE FUNCTION pkg_conta_corrente_estoque.quantidade_convertida(
  p_material numeric, p_quantidade numeric, p_unidade text) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
DECLARE
  v_fator numeric;
BEGIN
  IF p_quantidade IS NULL OR p_quantidade = 0 THEN
    RETURN 0;
  END IF;
  SELECT f.fator INTO v_fator
    FROM (SELECT 1 AS prioridade, 1::numeric AS fator
            FROM korva_mat.material m
           WHERE m.codigo_material = p_material AND m.codigo_unidade_medida = p_unidade
          UNION ALL
          SELECT 2, p.quantidade_caixa
            FROM korva_ven.produto p
           WHERE p.codigo_material = p_material AND p.codigo_unidade_medida = p_unidade
          UNION ALL
          SELECT 3, e.fator_conversao
            FROM korva_mat.unidade_equivalente e
           WHERE e.codigo_material = p_material AND e.codigo_unidade_medida = p_unidade) f
   ORDER BY f.prioridade, f.fator
   LIMIT 1;
  IF v_fator IS NULL THEN
    IF NOT EXISTS (SELECT 1 FROM korva_mat.material WHERE codigo_material = p_material) THEN
      RAISE EXCEPTION 'Material % não cadastrado.', p_material USING ERRCODE = 'KV001';
    END IF;
    RAISE EXCEPTION 'A unidade de medida "%" não é aceita para o material %.', coalesce(p_unidade, ''), p_material
      USING ERRCODE = 'KV001';
  END IF;
  RETURN round(p_quantidade / v_fator, 6);
END
$$;
