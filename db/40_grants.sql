-- Object rights of the ERP's users, all through the role korva_user. The module writes the
-- counts, their items and readings; reference data and the stock ledger are read-only to it
-- (the ledger is written by the count routines, which run with their owner's rights). Which of
-- these writes a user may make is his rights' business (korva.usuario_direito), checked by the
-- database for the login account whatever role the session has set (pkg_korva.verifica_direito).

GRANT USAGE ON SCHEMA korva, korva_mat, korva_ven, korva_fis, korva_pcp,
                      pkg_korva, pkg_erro, pkg_conta_corrente_estoque, pkg_balanco,
                      pkg_inconsistencia_contabil TO korva_user;

REVOKE ALL ON ALL TABLES IN SCHEMA korva, korva_mat, korva_ven, korva_fis, korva_pcp, pkg_erro,
                                   pkg_inconsistencia_contabil FROM korva_user;
GRANT SELECT ON ALL TABLES IN SCHEMA korva_mat, korva_ven, korva_fis, korva_pcp TO korva_user;
GRANT INSERT, UPDATE, DELETE ON korva_mat.balanco, korva_mat.item_balanco,
                                korva_mat.balanco_contagem_material TO korva_user;
GRANT INSERT, UPDATE ON korva_mat.balanco_importacao TO korva_user;
GRANT DELETE ON korva_fis.inconsistencia_contabilizacao TO korva_user;
GRANT SELECT, INSERT, DELETE ON korva.korva_session TO korva_user;
GRANT SELECT ON korva.usuario, korva.usuario_direito, korva.db_versao, pkg_erro.traducao TO korva_user;
GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA korva_mat, korva_ven TO korva_user;

-- Routines are the ERP's users' only (PostgreSQL lets everybody run a new routine): what a
-- user may do is then decided by the routine's own check of his rights (pkg_korva).
REVOKE EXECUTE ON ALL ROUTINES IN SCHEMA korva, korva_mat, korva_ven, korva_fis, korva_pcp, pkg_korva, pkg_erro,
                                         pkg_conta_corrente_estoque, pkg_balanco, pkg_inconsistencia_contabil
  FROM PUBLIC;
GRANT EXECUTE ON ALL ROUTINES IN SCHEMA korva, korva_mat, pkg_korva, pkg_erro, pkg_conta_corrente_estoque,
                                        pkg_balanco TO korva_user;
GRANT EXECUTE ON PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia(),
                           pkg_inconsistencia_contabil.zera_inconsistencia() TO korva_user;
-- a step of the count routines, which check the user's rights before it
REVOKE ALL ON FUNCTION pkg_balanco.leituras_em_itens(korva_mat.balanco, boolean) FROM PUBLIC, korva_user;
-- only the count routines record inconsistencies, and only they write through the second connection
REVOKE ALL ON PROCEDURE pkg_inconsistencia_contabil.registra(jsonb),
                        pkg_inconsistencia_contabil.executa_autonomo(text) FROM PUBLIC, korva_user;
