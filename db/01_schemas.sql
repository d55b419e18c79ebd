SET search_path = oracle, "$user", public, pg_catalog;
-- Business areas, and one schema per server package.
CREATE SCHEMA IF NOT EXISTS korva;
CREATE SCHEMA IF NOT EXISTS korva_mat;
CREATE SCHEMA IF NOT EXISTS korva_ven;
CREATE SCHEMA IF NOT EXISTS korva_fis;
CREATE SCHEMA IF NOT EXISTS korva_pcp;
CREATE SCHEMA IF NOT EXISTS pkg_korva;
CREATE SCHEMA IF NOT EXISTS pkg_erro;
CREATE SCHEMA IF NOT EXISTS pkg_conta_corrente_estoque;
CREATE SCHEMA IF NOT EXISTS pkg_balanco;
CREATE SCHEMA IF NOT EXISTS pkg_inconsistencia_contabil;

-- Which db/ the database was loaded from (set by the loader).
CREATE TABLE IF NOT EXISTS korva.db_versao (fingerprint varchar(40));
INSERT INTO korva.db_versao SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM korva.db_versao);
