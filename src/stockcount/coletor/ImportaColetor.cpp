#include "stockcount/coletor/ImportaColetor.h"

#include "stockcount/coletor/AndamentoColetor.h"
#include "stockcount/coletor/CamposConversor.h"
#include "stockcount/coletor/ComandoConversor.h"
#include "stockcount/coletor/FormatoCampo.h"
#include "stockcount/coletor/HistoricoImportacao.h"
#include "stockcount/coletor/ItemGravado.h"
#include "stockcount/coletor/JanelaErrosImportacao.h"
#include "stockcount/coletor/LayoutColetor.h"
#include "stockcount/regras/SituacaoBalanco.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlParams.h"
#include "platform/files/DbfTable.h"
#include "platform/files/Windows1252.h"
#include "platform/services/DialogService.h"
#include "platform/services/HourglassGuard.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProgressBar>
#include <QScopeGuard>

#include <algorithm>

namespace korva {

using platform::Database;
using platform::DbError;
using platform::FieldType;
using platform::ParamBinding;
using platform::PgResultPtr;
using coletor::TipoCampo;

namespace importacao {

namespace {

// Records per load statement, statements per pipeline batch: large enough that round trips do
// not count, small enough that a failed batch is quick to run again record by record and that
// the progress (and "Cancelar") is seen between batches.
constexpr int LoteCarga = 5000;
constexpr int LoteAplicacao = 1000;

// The statements of the import's own steps; the work tables' names, the layout's selection and
// its statements fill in the %n.
const QString SalvaPonto = QStringLiteral("SAVEPOINT korva_coletor");
const QString VoltaAoPonto = QStringLiteral("ROLLBACK TO SAVEPOINT korva_coletor");
const QString LiberaPonto = QStringLiteral("RELEASE SAVEPOINT korva_coletor");
// one record of a batch that failed, so that the records after it still run
const QString SalvaRegistro = QStringLiteral("SAVEPOINT korva_registro");
const QString VoltaAoRegistro = QStringLiteral("ROLLBACK TO SAVEPOINT korva_registro");
const QString LiberaRegistro = QStringLiteral("RELEASE SAVEPOINT korva_registro");
const QString ApagaTabela = QStringLiteral("DROP TABLE IF EXISTS %1");
const QString ContaSelecionados = QStringLiteral("SELECT count(*) FROM (%1\n) korva_selecao");
const QString AbreSelecionados = QStringLiteral("DECLARE korva_selecionados NO SCROLL CURSOR FOR %1");
const QString LeSelecionados = QStringLiteral("FETCH %1 FROM korva_selecionados");
const QString FechaSelecionados = QStringLiteral("CLOSE korva_selecionados");
const QString RegistrosDaTabela = QStringLiteral("SELECT /*PRG #1562*/ * FROM %1");
const QString CriaTabelaConvertida = QStringLiteral("CREATE TEMPORARY TABLE korva_tabela_coletor (%1) ON COMMIT DROP");
// the drops of work tables that are not there say so: not on the user's console
const QString AvisosCalados = QStringLiteral("SET LOCAL client_min_messages TO warning");
// D and G of the layouts' number formats read as the checks of FormatoCampo read them
const QString NumerosComPonto = QStringLiteral("SET LOCAL lc_numeric TO 'C'");
const QString EsquemaDoUsuario = QStringLiteral("SELECT quote_ident(current_user)");
// a record type's records that its criterion selects: %1 the records, %2 the criterion
const QString SelecaoComCriterio = QStringLiteral("%1 WHERE %2");

// A record type's work table and its loads, a record a statement (parameters) or a batch of
// them (arrays): %1 the table, then the lists that follow XLINHA, where each field adds its piece.
const QString CriaTabelaDeTrabalho = QStringLiteral("CREATE TABLE %1 ( XLINHA NUMERIC%2\n)");
const QString CargaDeUm = QStringLiteral("INSERT INTO %1 ( XLINHA%2) VALUES ( :XLINHA%3)");
const QString CargaEmLote =
    QStringLiteral("INSERT INTO %1 ( XLINHA%2) SELECT R.C0%3 FROM UNNEST($1::NUMERIC[]%4) AS R(C0%5)");
// A load that tells, for each record, what the checks need of the row it stored: %1 the load,
// %2 the list (the record's number, then RetornoDoTipo for each record type).
const QString CargaComRetorno = QStringLiteral("%1 RETURNING %2");
const QString ColunaCriada = QStringLiteral("\n,%1 %2");      // its name, ColunaDeTrabalho
const QString MaisUm = QStringLiteral(", %1");                 // its name, its load expression
const QString ParametroDoCampo = QStringLiteral(":%1");        // its name
const QString ColunaDoLote = QStringLiteral("R.C%1");          // its number, from 1
const QString NomeNoLote = QStringLiteral(", C%1");            // the same
const QString ArrayDoLote = QStringLiteral(", $%1::TEXT[]");   // its parameter, from 2

// A field's text loaded into its column: %1 the text (a parameter or a column of the batch), %2
// the field's size (text) or its format as a literal (dates and numbers). An implied decimal
// point: the digits read without the V, then divided by 10 to the digits after it.
const QString CargaTexto = QStringLiteral("LPAD(%1 , %2)");
const QString CargaData = QStringLiteral("TO_DATE(%1 , %2)");
const QString CargaNumero = QStringLiteral("TO_NUMBER(%1 , %2)");
const QString CargaNumeroV =
    QStringLiteral("TO_NUMBER(%1 , REPLACE(%2 , 'V', '')) / (POWER(10 , LENGTH(%2) - INSTR(%2, 'V')))");

// The work table's column types (ColunaDeTrabalho): %1 the size, %2 the decimals.
const QString ColunaTexto = QStringLiteral("VARCHAR(%1)");
const QString ColunaData = QStringLiteral("DATE");
const QString ColunaNumero = QStringLiteral("NUMERIC(%1)");
const QString ColunaDecimal = QStringLiteral("NUMERIC(%1,%2)");
const QString ColunaSemTipo = QStringLiteral("(%1)");


QString mensagemDe(std::exception_ptr erro)
{
    try {
        std::rethrow_exception(erro);
    } catch (const DbError &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QCoreApplication::translate("korva::ImportaColetor", "Erro desconhecido.");
}

int posicao(const PGresult *r, const QString &nome)
{
    for (int c = 0; c < PQnfields(r); ++c)
        if (QString::fromUtf8(PQfname(r, c)).compare(nome, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

bool tipoComValor(FieldType t)
{
    return t == FieldType::String || t == FieldType::Float || t == FieldType::Integer || t == FieldType::Date
        || t == FieldType::DateTime;
}

// The characters of `texto` after position `i`, counted as the server counts them.
qsizetype caracteresDepois(const QString &texto, qsizetype i)
{
    return QStringView(texto).mid(i + 1).toUcs4().size();
}

} // namespace

QString NomeArquivoSemExtensao(const QString &caminho)
{
    const QString nome = QFileInfo(caminho).fileName();
    const qsizetype ponto = nome.indexOf(QLatin1Char('.'));
    return ponto < 0 ? nome : nome.left(ponto);
}

LeitorDeLinhas::LeitorDeLinhas(QIODevice &arquivo) : m_arquivo(arquivo) {}

bool LeitorDeLinhas::enche()
{
    if (m_fim)
        return false;
    const QByteArray bloco = m_arquivo.read(1 << 16);
    if (bloco.isEmpty()) {
        m_fim = true;
        return false;
    }
    m_dados.remove(0, m_pos);
    m_pos = 0;
    m_dados += bloco;
    return true;
}

bool LeitorDeLinhas::proxima(QString &linha)
{
    for (;;) {
        qsizetype i = m_pos;
        const qsizetype n = m_dados.size();
        const char *d = m_dados.constData();
        while (i < n && d[i] != '\n' && d[i] != '\r')
            ++i;
        if (i < n) {
            // a CR at the end of what was read may be the first half of a CR LF
            if (d[i] == '\r' && i + 1 == n && enche())
                continue;
            linha = platform::cp1252::decode(QByteArrayView(m_dados.constData() + m_pos, i - m_pos));
            const qsizetype fim = i + 1 < m_dados.size() && m_dados[i] == '\r' && m_dados[i + 1] == '\n' ? i + 2 : i + 1;
            m_pos = fim;
            return true;
        }
        if (enche())
            continue;
        // the end of the file: Ctrl-Z characters there (the old end-of-file mark) are no data
        qsizetype fim = m_dados.size();
        while (fim > m_pos && m_dados[fim - 1] == '\x1A')
            --fim;
        if (fim == m_pos)
            return false;
        linha = platform::cp1252::decode(QByteArrayView(m_dados.constData() + m_pos, fim - m_pos));
        m_pos = m_dados.size();
        return true;
    }
}

QStringList LinhasDoArquivo(const QByteArray &conteudo)
{
    QBuffer arquivo;
    arquivo.setData(conteudo);
    arquivo.open(QIODevice::ReadOnly);
    LeitorDeLinhas leitor(arquivo);
    QStringList linhas;
    for (QString l; leitor.proxima(l);)
        linhas << l;
    return linhas;
}

int RegistrosPorLinha(const QStringList &linhas, bool quebraLinha, int tamanhoLinha, int primeiraPosicao)
{
    if (quebraLinha || linhas.isEmpty() || tamanhoLinha <= 0)
        return 1;
    QString primeira = linhas.first().mid(qMax(primeiraPosicao, 1) - 1);
    primeira.remove(QChar(0x1A));
    const qsizetype inteiros = primeira.size() / tamanhoLinha, resto = primeira.size() % tamanhoLinha;
    // to the nearest whole number, a half to the even neighbour
    if (2 * resto > tamanhoLinha || (2 * resto == tamanhoLinha && inteiros % 2 == 1))
        return int(inteiros + 1);
    return int(inteiros);
}

QString TextoDoCampo(const QString &linha, const Campo &campo, int k, int tamanhoLinha)
{
    const qsizetype inicio = qsizetype(campo.posicaoInicial) - 1 + qsizetype(k) * tamanhoLinha;
    if (inicio < 0 || inicio >= linha.size())
        return {};
    return linha.mid(inicio, campo.tamanho);
}

QString ExpressaoCarga(const Campo &campo, const QString &valor)
{
    if (!campo.tipo)
        return {};
    switch (*campo.tipo) {
    case TipoCampo::Texto:
        return CargaTexto.arg(valor, QString::number(campo.tamanho));
    case TipoCampo::Data:
        return CargaData.arg(valor, coletor::LiteralSql(campo.formato));
    case TipoCampo::Numero:
        // format models know no case; the V that REPLACE and INSTR look for is an upper-case one
        return (campo.formato.contains(QLatin1Char('V'), Qt::CaseInsensitive) ? CargaNumeroV : CargaNumero)
            .arg(valor, coletor::LiteralSql(campo.formato.toUpper()));
    }
    return {};
}

QString ColunaDeTrabalho(const Campo &campo)
{
    const QString tamanho = QString::number(campo.tamanho);
    if (!campo.tipo)
        return ColunaSemTipo.arg(tamanho);
    switch (*campo.tipo) {
    case TipoCampo::Texto:
        return ColunaTexto.arg(tamanho);
    case TipoCampo::Data:
        return ColunaData;
    case TipoCampo::Numero:
        break;
    }
    const QString &formato = campo.formato;
    if (const qsizetype v = formato.indexOf(QLatin1Char('V'), 0, Qt::CaseInsensitive); v >= 0)
        return ColunaDecimal.arg(tamanho, QString::number(caracteresDepois(formato, v)));
    // the point takes one of the field's characters
    if (const qsizetype ponto = formato.indexOf(QLatin1Char('.')); ponto >= 0)
        return ColunaDecimal.arg(QString::number(campo.tamanho - 1), QString::number(caracteresDepois(formato, ponto)));
    return ColunaNumero.arg(tamanho);
}

QString SqlCriaTabela(const QString &tabela, const QList<Campo> &campos)
{
    QString colunas;
    for (const Campo &c : campos)
        colunas += ColunaCriada.arg(c.nome, ColunaDeTrabalho(c));
    return CriaTabelaDeTrabalho.arg(tabela, colunas);
}

QString SqlCarga(const QString &tabela, const QList<Campo> &campos)
{
    QString colunas, valores;
    for (const Campo &c : campos) {
        colunas += MaisUm.arg(c.nome);
        const QString e = ExpressaoCarga(c, ParametroDoCampo.arg(c.nome));
        if (!e.isEmpty())
            valores += MaisUm.arg(e);
    }
    return CargaDeUm.arg(tabela, colunas, valores);
}

QString SqlCargaEmLote(const QString &tabela, const QList<Campo> &campos)
{
    QString colunas, valores, arrays, nomes;
    for (int i = 0; i < campos.size(); ++i) {
        const QString numero = QString::number(i + 1);
        colunas += MaisUm.arg(campos[i].nome);
        const QString e = ExpressaoCarga(campos[i], ColunaDoLote.arg(numero));
        if (!e.isEmpty())
            valores += MaisUm.arg(e);
        arrays += ArrayDoLote.arg(QString::number(i + 2));
        nomes += NomeNoLote.arg(numero);
    }
    return CargaEmLote.arg(tabela, colunas, valores, arrays, nomes);
}

QString ArrayLiteral(const QStringList &valores, bool vazioNulo)
{
    QString out;
    out.reserve(valores.size() * 8 + 2);
    out += QLatin1Char('{');
    for (qsizetype i = 0; i < valores.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        const QString &v = valores[i];
        if (v.isNull() || (vazioNulo && v.isEmpty())) {
            out += QLatin1String("NULL");
            continue;
        }
        out += QLatin1Char('"');
        for (const QChar c : v) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                out += QLatin1Char('\\');
            out += c;
        }
        out += QLatin1Char('"');
    }
    out += QLatin1Char('}');
    return out;
}

QString ErroNoRegistro(qlonglong registro, const QString &mensagem)
{
    return QCoreApplication::translate("korva::ImportaColetor", " - Erro no registro %1 - %2")
        .arg(QString::number(registro), mensagem);
}

QString ErroNoRegistro(qlonglong registro, std::exception_ptr erro)
{
    return ErroNoRegistro(registro, mensagemDe(erro));
}

QString ErroRegistro::texto() const
{
    if (!campo.isEmpty())
        return ErroNoRegistro(registro, QCoreApplication::translate("korva::ImportaColetor", "Campo %1: \"%2\" ").arg(campo, valor)
                                            + motivo);
    if (!valor.isNull())
        return ErroNoRegistro(registro, QStringLiteral("\"%1\" ").arg(valor) + motivo);
    return ErroNoRegistro(registro, motivo);
}

std::vector<ErroRegistro> AplicaRegistros(Database &db, const QString &sql, const PGresult *registros, double balanco,
                                          const QString &coluna, bool gravaItem, const std::function<void(int)> &avanca,
                                          int anteriores)
{
    std::vector<ErroRegistro> erros;
    const int n = PQntuples(registros);
    if (n == 0)
        return erros;
    if (sql.trimmed().isEmpty())
        throw platform::DatasetError(QStringLiteral("No SQL statement"));
    const platform::ParsedSql comando = platform::parseSqlParams(sql);

    // where each parameter comes from: -1 the count, else a column
    std::vector<int> origem;
    std::vector<FieldType> tipos;
    for (const QString &nome : comando.names) {
        if (nome.toUpper() == QLatin1String("SEQUENCIAL_BALANCO")) {
            origem.push_back(-1);
            tipos.push_back(FieldType::Float);
            continue;
        }
        const int c = posicao(registros, nome);
        if (c < 0)   // as reading a field that is not there
            throw platform::DatasetError(QStringLiteral("Field '%1' not found").arg(nome));
        origem.push_back(c);
        tipos.push_back(platform::pgtype::fromOid(PQftype(registros, c)));
    }
    const int colunaNumero = posicao(registros, coluna);
    auto numero = [&](int linha) {
        return colunaNumero < 0 ? qlonglong(anteriores + linha + 1)
                                : QByteArray(PQgetvalue(registros, linha, colunaNumero)).toLongLong();
    };
    auto vinculo = [&](int linha) {
        ParamBinding b;
        for (size_t i = 0; i < origem.size(); ++i) {
            if (origem[i] < 0)
                b.add(FieldType::Float, balanco);
            else if (tipoComValor(tipos[i]))
                b.add(tipos[i], coletor::ValorDaColuna(registros, linha, origem[i], tipos[i]));
            else   // a column of another type leaves the parameter unset
                b.add(FieldType::Unknown, QVariant());
        }
        return b;
    };
    auto semItem = [&](int linha) {
        erros.push_back({numero(linha), {}, {},
                         QCoreApplication::translate("korva::ImportaColetor",
                                                     "O registro não gravou nenhum item na contagem.")});
    };

    for (int inicio = 0; inicio < n; inicio += LoteAplicacao) {
        const int fim = qMin(n, inicio + LoteAplicacao);
        std::vector<Database::BatchStep> passos;
        passos.reserve(size_t(fim - inicio));
        for (int i = inicio; i < fim; ++i)
            passos.push_back({0, vinculo(i)});
        db.execute(SalvaPonto);
        try {
            const std::vector<qlonglong> escritos = db.execBatch({comando.text}, passos);
            for (int i = inicio; gravaItem && i < fim; ++i)
                if (escritos[size_t(i - inicio)] == 0)
                    semItem(i);
        } catch (const DbError &) {
            // which records: the batch undone, then each record under a savepoint of its own, so
            // that the ones after a refused record still run
            db.execute(VoltaAoPonto);
            for (int i = inicio; i < fim; ++i) {
                db.execute(SalvaRegistro);
                try {
                    PgResultPtr r = db.exec(comando.text, passos[size_t(i - inicio)].binding);
                    if (gravaItem && Database::rowsWritten(r.get()) == 0)
                        semItem(i);
                } catch (const DbError &) {
                    db.execute(VoltaAoRegistro);
                    erros.push_back({numero(i), {}, {}, mensagemDe(std::current_exception()), true});
                }
                db.execute(LiberaRegistro);
            }
        }
        db.execute(LiberaPonto);
        if (avanca)
            avanca(anteriores + fim);
    }
    return erros;
}

} // namespace importacao

using namespace importacao;

namespace {

const QStringList SqlImporta = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ *
  FROM KORVA_VEN.LAYOUT_IMP
 WHERE ID_LAYOUT_IMP = :ID_LAYOUT_IMP)");

const QStringList SqlImportaRegistros = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ R.ID_LAYOUT_IMP_REGISTRO, R.ID_LAYOUT_IMP, R.NOME, R.QUEBRA_LINHA,
       R.CRITERIO_ATUALIZACAO, R.SQL_ATUALIZACAO,
       COALESCE((SELECT SUM(C.TAMANHO) FROM KORVA_VEN.LAYOUT_IMP_CAMPO C
                  WHERE C.ID_LAYOUT_IMP_REGISTRO = R.ID_LAYOUT_IMP_REGISTRO), 0) TAMANHO_LINHA,
       COALESCE((SELECT MIN(C.POSICAO_INICIAL) FROM KORVA_VEN.LAYOUT_IMP_CAMPO C
                  WHERE C.ID_LAYOUT_IMP_REGISTRO = R.ID_LAYOUT_IMP_REGISTRO), 0) PRIMEIRA_POSICAO
  FROM KORVA_VEN.LAYOUT_IMP_REGISTRO R
 WHERE R.ID_LAYOUT_IMP = :ID_LAYOUT_IMP
 ORDER BY R.ID_LAYOUT_IMP_REGISTRO)");

// A record type's fields; the work table's columns follow their types (ColunaDeTrabalho).
const QStringList SqlImportaCampos = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ C.*
  FROM KORVA_VEN.LAYOUT_IMP_CAMPO C
 WHERE C.ID_LAYOUT_IMP_REGISTRO = :ID_LAYOUT_IMP_REGISTRO
 ORDER BY C.ID_LAYOUT_IMP_CAMPO)");

// A count that had no items, once the import wrote some: as the text layout's header record
// leaves it.
const QStringList SqlContagemIniciada = platform::sqlLines(uR"(
UPDATE /*PRG #1562*/ KORVA_MAT.BALANCO
   SET SITUACAO = :INICIADO
 WHERE SEQUENCIAL_BALANCO = :SEQUENCIAL_BALANCO
   AND SITUACAO = :PENDENTE)");

// The converted dBASE table, where the record types' conditions select from: the record's
// number in the table, then a column for each of the table's fields, "%1 %2" its name and type;
// a batch of records loaded at once, %1 the table, %2 its alias (the file's name, by which the
// conditions may name it), %3 its columns, %4 an array for each ("$%1::%2[]", its parameter and
// type).
const QString TabelaConvertida = QStringLiteral("pg_temp.korva_tabela_coletor");
const QString NumeroConvertido = QStringLiteral("korva_registro");
const QString ColunaConvertida = QStringLiteral("%1 %2");
const QString ArrayConvertido = QStringLiteral("$%1::%2[]");
const QString CargaConvertida = QStringLiteral("INSERT INTO %1 AS %2 (%3) SELECT * FROM UNNEST(%4)");
const QString ConvertidaNumero = QStringLiteral("DOUBLE PRECISION");
const QString ConvertidaData = QStringLiteral("DATE");
const QString ConvertidaLogica = QStringLiteral("BOOLEAN");
const QString ConvertidaTexto = QStringLiteral("TEXT");
const QString ConvertidaRegistro = QStringLiteral("BIGINT");

// What a load returns of each record for a record type (RetornoDoTipo): whether its criterion
// selects it (%1 the criterion); the type of its material, null for a material not registered
// (%1 the material as a number); whether its quantity typed is negative (%1 the quantity).
const QString Selecionado = QStringLiteral("COALESCE((%1), FALSE)");
const QString TipoDoMaterial =
    QStringLiteral("(SELECT M.TIPO_MATERIAL FROM KORVA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = %1)");
const QString QuantidadeNegativa = QStringLiteral("COALESCE(%1 < 0, FALSE)");
// a material code held in a text field, as a number when it is one: %1 the column
const QString MaterialDeTexto = QStringLiteral("CASE WHEN BTRIM(%1) ~ '^[0-9]{1,10}$' THEN BTRIM(%1)::NUMERIC END");
// records with an error are not applied: %1 the table, %2 the column of their numbers
const QString ExcluiRegistros = QStringLiteral("DELETE FROM %1 WHERE %2 = ANY($1::NUMERIC[])");
// the converted table under its alias: %1 the table, %2 the alias
const QString TabelaComApelido = QStringLiteral("%1 AS %2");

QString identificador(const QString &nome)
{
    QString s = nome;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool vazio(const platform::Field &f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

// The UTF-8 byte-order mark as a Windows-1252 file reads it.
const QByteArray MarcaUtf8("\xEF\xBB\xBF");

// What a load returned of one record for one record type.
struct Retornado {
    bool selecionado = false;
    bool comMaterial = false;   // the record's material is registered
    QString tipoMaterial;
    bool negativo = false;
};

// Where each record type's answers are in a load's RETURNING list.
struct Indices {
    int selecionado = -1, material = -1, negativo = -1;
};

Retornado retornado(const PGresult *r, int linha, const Indices &i)
{
    Retornado x;
    auto verdade = [&](int c) { return c >= 0 && !PQgetisnull(r, linha, c) && PQgetvalue(r, linha, c)[0] == 't'; };
    x.selecionado = verdade(i.selecionado);
    if (i.material >= 0 && !PQgetisnull(r, linha, i.material)) {
        x.comMaterial = true;
        x.tipoMaterial = QString::fromUtf8(PQgetvalue(r, linha, i.material));
    }
    x.negativo = verdade(i.negativo);
    return x;
}

} // namespace

// A record type as the import reads it.
struct ImportaColetor::TipoDeRegistro {
    QString nome, criterio, sql;
    double id = 0;
    QList<Campo> campos;
    std::vector<FormatoCampo> formatos;
    int tamanhoLinha = 0, primeiraPosicao = 1;
    bool quebraLinha = true;
    coletor::ItemGravado item;
    // text: the work table and its load of a batch; the records read, the ones not to apply
    QString tabela, carga;
    qlonglong numero = 0;
    QStringList excluidos;
    Indices indices;

    // A record's length: from the start of the line to the end of its last field.
    int tamanhoRegistro() const { return (quebraLinha ? qMax(primeiraPosicao, 1) - 1 : 0) + tamanhoLinha; }
    // The RETURNING list's entries for this record type, from `primeira` on: `material` and
    // `quantidade` the columns (SQL) that hold them, empty when not known.
    QStringList retorno(int primeira, const QString &material, const QString &quantidade)
    {
        QStringList r{criterio.trimmed().isEmpty() ? QStringLiteral("TRUE") : Selecionado.arg(criterio)};
        indices = Indices{primeira, -1, -1};
        if (item.gravaItem && !material.isEmpty()) {
            indices.material = primeira + int(r.size());
            r << TipoDoMaterial.arg(material);
        }
        if (item.gravaItem && !quantidade.isEmpty()) {
            indices.negativo = primeira + int(r.size());
            r << QuantidadeNegativa.arg(quantidade);
        }
        return r;
    }
};

namespace {

// The errors of a record as an item: what the load returned of it, `material` and
// `quantidade` the texts of those fields as the file holds them.
QList<ErroRegistro> errosComoItem(qlonglong numero, const Retornado &r, const ImportaColetor::TipoDeRegistro &t,
                                  const QString &campoMaterial, const QString &material, const QString &campoQuantidade,
                                  const QString &quantidade)
{
    QList<ErroRegistro> erros;
    if (t.indices.material >= 0) {
        if (material.trimmed().isEmpty())
            erros.append({numero, campoMaterial, material.trimmed(), QCoreApplication::translate("korva::ImportaColetor", "o material não foi informado.")});
        else if (!r.comMaterial)
            erros.append({numero, campoMaterial, material.trimmed(), QCoreApplication::translate("korva::ImportaColetor", "não é um material cadastrado.")});
        else if (r.tipoMaterial != QLatin1String("M"))
            erros.append({numero, campoMaterial, material.trimmed(),
                          QCoreApplication::translate("korva::ImportaColetor", "não é um material de tipo \"M\" (o seu tipo é \"%1\").").arg(r.tipoMaterial)});
    }
    if (r.negativo)
        erros.append({numero, campoQuantidade, quantidade.trimmed(), QCoreApplication::translate("korva::ImportaColetor", "a quantidade não pode ser negativa.")});
    return erros;
}

} // namespace

ImportaColetor::ImportaColetor(double balanco, QString pasta, QProgressBar *progresso, QObject *parent)
    : QObject(parent), m_balanco(balanco), m_pasta(std::move(pasta)), m_progresso(progresso)
{
    auto consulta = [this](const char *nome, const QStringList &sql) { return coletor::NovaConsulta(this, nome, sql); };
    Q_Importa = consulta("Q_Importa", SqlImporta);
    Q_Importa_Registros = consulta("Q_Importa_Registros", SqlImportaRegistros);
    Q_Importa_Campos = consulta("Q_Importa_Campos", SqlImportaCampos);
    MostraErros = [this](const QString &arquivo) { mostraErros(arquivo); };
}

void ImportaColetor::erro(ErroRegistro e)
{
    if (m_erros.size() < MaximoErros)
        m_erros.append(e);
    else
        ++m_naoListados;
    const qlonglong encontrados = m_erros.size() + m_naoListados;
    if (m_andamento) {
        QString primeiro;   // as the list will show it: the database's message in words
        if (encontrados == 1) {
            ErroRegistro comoNaLista = e;
            if (e.doBanco)
                comoNaLista.motivo = TF_Erro::userText(e.motivo);
            primeiro = comoNaLista.texto();
        }
        m_andamento->erros(encontrados, primeiro);
    }
    if (AoEncontrarErro)
        AoEncontrarErro(e);
}

QStringList ImportaColetor::LinhasDosErros() const
{
    // the database's messages in words, as the application's handler shows them; a file's
    // records often fail alike, so each message is put in words once
    QHash<QString, QString> emPalavras;
    QStringList linhas;
    linhas.reserve(m_erros.size());
    for (ErroRegistro e : m_erros) {
        if (e.doBanco) {
            auto i = emPalavras.constFind(e.motivo);
            if (i == emPalavras.cend())
                i = emPalavras.insert(e.motivo, TF_Erro::userText(e.motivo));
            e.motivo = *i;
        }
        linhas << e.texto();
    }
    return linhas;
}

void ImportaColetor::mostraErros(const QString &arquivo)
{
    JanelaErrosImportacao janela(arquivo, m_lidos, LinhasDosErros(), m_naoListados, m_pasta, QApplication::activeWindow());
    janela.exec();
}

void ImportaColetor::aplicaSelecionados(Database &db, const TipoDeRegistro &tipo, const QString &tabela, const QString &coluna)
{
    const QString todos = RegistrosDaTabela.arg(tabela);
    const QString selecao = tipo.criterio.trimmed().isEmpty() ? todos : SelecaoComCriterio.arg(todos, tipo.criterio);
    PgResultPtr total = db.exec(ContaSelecionados.arg(selecao), ParamBinding());
    m_andamento->inicia(QByteArray(PQgetvalue(total.get(), 0, 0)).toLongLong());
    db.execute(AbreSelecionados.arg(selecao));
    for (int feitos = 0;;) {
        PgResultPtr bloco = db.exec(LeSelecionados.arg(LoteAplicacao), ParamBinding());
        const int n = PQntuples(bloco.get());
        if (n == 0)
            break;
        const std::vector<ErroRegistro> erros = AplicaRegistros(
            db, tipo.sql, bloco.get(), m_balanco, coluna, tipo.item.gravaItem, [this](int f) { m_andamento->avanca(f); }, feitos);
        for (const ErroRegistro &e : erros)
            erro(e);
        m_aplicados += n - qsizetype(erros.size());
        feitos += n;
    }
    db.execute(FechaSelecionados);
}

QString ImportaColetor::tabelaDeTrabalho(const QString &nome) const
{
    return m_esquema + QLatin1Char('.') + nome;
}

bool ImportaColetor::Executa()
{
    const std::optional<double> layout = coletor::EscolheLayout(coletor::LayoutImportacao());
    if (!layout)
        return false;

    platform::FileRequest pedido;
    pedido.title = tr("Abrir");
    pedido.folder = m_pasta;
    pedido.filter = tr("Todos os arquivos (*);;Tabelas dBASE (*.DBF *.dbf);;Arquivos texto (*.TXT *.txt)");
    pedido.defaultSuffix = QStringLiteral("DBF");
    const std::optional<QString> arquivo = platform::dialogs::openFile(pedido);
    if (!arquivo || arquivo->isEmpty())
        return false;
    return Importa(*layout, *arquivo);
}

namespace {
// The import found errors in the file: everything is rolled back and they are shown.
struct ArquivoComErros {};
} // namespace

bool ImportaColetor::Importa(double layout, const QString &arquivo)
{
    Q_Importa->close();
    Q_Importa->param(QStringLiteral("ID_LAYOUT_IMP")).setAsFloat(layout);
    Q_Importa->open();
    Q_Importa_Registros->close();
    Q_Importa_Registros->param(QStringLiteral("ID_LAYOUT_IMP")).setAsFloat(layout);
    Q_Importa_Registros->open();
    // the same content imported into this count before (under any name) is asked about first:
    // going in again adds its quantities once more
    const coletor::ConteudoDoArquivo conteudo = coletor::LeConteudo(arquivo);
    const std::optional<coletor::ImportacaoRegistrada> anterior =
        coletor::MesmoConteudoImportado(Data_Base(), m_balanco, conteudo);
    const bool confirma = anterior
        ? platform::dialogs::messageDlg(
              tr("O conteúdo deste arquivo já foi importado nesta contagem em %1 por %2 (arquivo %3, %4 registros "
                 "aplicados).\nImportá-lo de novo soma as suas quantidades outra vez. Deseja importá-lo de novo?")
                  .arg(coletor::TextoDataHora(anterior->quando), anterior->usuario,
                       anterior->arquivo, QString::number(anterior->aplicados)),
              platform::DialogKind::Warning, platform::Yes | platform::No)
              == platform::Yes
        : platform::dialogs::messageDlg(tr("Confirma importação de arquivo?"), platform::DialogKind::Confirmation,
                                        platform::Yes | platform::No)
              == platform::Yes;
    if (!confirma)
        return false;

    m_erros.clear();
    m_naoListados = m_lidos = m_aplicados = 0;
    try {
        coletor::ExecutaNaTransacao(m_progresso, [&](Database &db) {
            coletor::AndamentoColetor andamento(m_progresso, tr("Importando o arquivo %1...").arg(QFileInfo(arquivo).fileName()));
            m_andamento = &andamento;
            const auto fim = qScopeGuard([this] { m_andamento = nullptr; });
            db.execute(AvisosCalados);
            db.execute(NumerosComPonto);
            PgResultPtr esquema = db.exec(EsquemaDoUsuario, ParamBinding());
            m_esquema = QString::fromUtf8(PQgetvalue(esquema.get(), 0, 0));
            const double registro = coletor::RegistraImportacao(
                db, m_balanco, arquivo, conteudo, layout, Q_Importa->fieldByName(QStringLiteral("DESCRICAO")).asString());
            const QString formato = Q_Importa->fieldByName(QStringLiteral("FORMATO")).asString().trimmed();
            if (formato.compare(QLatin1String("TEXTO"), Qt::CaseInsensitive) != 0)
                importaTabela(arquivo);
            else
                importaTexto(arquivo);
            if (!m_erros.isEmpty())
                throw ArquivoComErros{};
            coletor::ConcluiImportacao(db, registro, m_balanco, m_lidos, m_aplicados);
        });
    } catch (const coletor::Cancelado &) {
        // the transaction was rolled back with everything the import wrote
        platform::dialogs::messageDlg(tr("Importação de arquivo cancelada: nada foi importado."),
                                      platform::DialogKind::Information, platform::Ok);
        return false;
    } catch (const ArquivoComErros &) {
        // in the order of the records; the errors of one record in the order they were found
        std::stable_sort(m_erros.begin(), m_erros.end(),
                         [](const ErroRegistro &a, const ErroRegistro &b) { return a.registro < b.registro; });
        if (MostraErros)
            MostraErros(arquivo);
        return false;
    }
    platform::dialogs::messageDlg(tr("Importação de arquivo Concluída!\nArquivo: %1\nRegistros lidos: %2\nRegistros aplicados: %3")
                                      .arg(QFileInfo(arquivo).fileName(), QString::number(m_lidos), QString::number(m_aplicados)),
                                  platform::DialogKind::Information, platform::Ok);
    return true;
}

QList<Campo> ImportaColetor::camposDoRegistro(double registro)
{
    Q_Importa_Campos->close();
    Q_Importa_Campos->param(QStringLiteral("ID_LAYOUT_IMP_REGISTRO")).setAsFloat(registro);
    Q_Importa_Campos->open();
    QList<Campo> campos;
    for (Q_Importa_Campos->first(); !Q_Importa_Campos->eof(); Q_Importa_Campos->next()) {
        auto f = [this](const char *n) -> platform::Field & { return Q_Importa_Campos->fieldByName(QLatin1String(n)); };
        Campo c;
        c.nome = f("NOME").asString().trimmed();
        c.tipo = coletor::TipoCampoDe(f("TIPO").asString());
        c.tamanho = int(f("TAMANHO").asInteger());
        c.posicaoInicial = int(f("POSICAO_INICIAL").asInteger());
        c.formato = f("FORMATO").asString();
        campos << c;
    }
    return campos;
}

std::optional<QString> ImportaColetor::CriaTabelaImportacao(const QString &nome, double registro)
{
    m_campos = camposDoRegistro(registro);
    if (m_campos.isEmpty())
        return std::nullopt;
    const QString tabela = tabelaDeTrabalho(nome);
    Database &db = Data_Base();
    db.execute(ApagaTabela.arg(tabela));
    db.execute(SqlCriaTabela(tabela, m_campos));
    return SqlCarga(tabela, m_campos);
}

std::vector<ImportaColetor::TipoDeRegistro> ImportaColetor::tiposDeRegistro(bool texto)
{
    std::vector<TipoDeRegistro> tipos;
    for (Q_Importa_Registros->first(); !Q_Importa_Registros->eof(); Q_Importa_Registros->next()) {
        auto r = [this](const char *n) -> platform::Field & { return Q_Importa_Registros->fieldByName(QLatin1String(n)); };
        TipoDeRegistro t;
        t.nome = r("NOME").asString().trimmed();
        t.id = r("ID_LAYOUT_IMP_REGISTRO").asFloat();
        t.criterio = vazio(r("CRITERIO_ATUALIZACAO")) ? QString() : r("CRITERIO_ATUALIZACAO").asString();
        t.sql = r("SQL_ATUALIZACAO").asString();
        t.tamanhoLinha = int(r("TAMANHO_LINHA").asInteger());
        t.primeiraPosicao = qMax(1, int(r("PRIMEIRA_POSICAO").asInteger()));
        t.quebraLinha = r("QUEBRA_LINHA").asInteger() != 0;
        t.item = coletor::ItemGravadoPor(t.sql);
        if (texto) {
            if (!CriaTabelaImportacao(t.nome, t.id))
                continue;   // without fields there is no record to load nor to apply
            t.campos = m_campos;
            t.tabela = tabelaDeTrabalho(t.nome);
            for (const Campo &campo : std::as_const(t.campos)) {
                t.formatos.emplace_back(campo.nome, campo.tipo, campo.formato);
                if (!t.formatos.back().naoSuportado().isEmpty())
                    throw coletor::ErroColetor(t.formatos.back().naoSuportado());
            }
        }
        tipos.push_back(std::move(t));
    }
    return tipos;
}

namespace {

// A record of a text file's batch, as one record type reads it.
struct RegistroDoLote {
    qlonglong numero = 0;
    QString texto;                      // as the file holds it
    QStringList campos;                 // the fields' texts
    QList<ErroRegistro> erros;          // of the record, when it is this type's
    std::optional<ErroRegistro> recusa; // the database did not load it
    Retornado retorno;
};

int campoDeNome(const QList<Campo> &campos, const QString &nome)
{
    for (int i = 0; i < campos.size(); ++i)
        if (!nome.isEmpty() && campos[i].nome.compare(nome, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

void ImportaColetor::importaTexto(const QString &arquivo)
{
    // the file is read once, a block at a time: memory does not grow with it, and its records
    // are checked as they are read
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw coletor::ErroColetor(tr("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    const bool marcaUtf8 = f.peek(MarcaUtf8.size()) == MarcaUtf8;

    std::vector<TipoDeRegistro> tipos = tiposDeRegistro(true);
    if (tipos.empty())
        throw coletor::ErroColetor(tr("O lay-out de importação não tem campos: nenhum registro do arquivo seria aplicado."));
    // the records of every record type are the file's records, numbered alike: a record that
    // none selects is of a type the layout does not know
    const bool mesmosRegistros =
        tipos.size() == 1 || std::all_of(tipos.begin(), tipos.end(), [](const TipoDeRegistro &t) { return t.quebraLinha; });
    for (TipoDeRegistro &t : tipos) {
        QString material, quantidade;
        const int m = campoDeNome(t.campos, t.item.material), q = campoDeNome(t.campos, t.item.quantidade);
        if (m >= 0)
            material = t.campos[m].tipo == TipoCampo::Numero ? t.campos[m].nome : MaterialDeTexto.arg(t.campos[m].nome);
        if (q >= 0 && t.campos[q].tipo == TipoCampo::Numero)
            quantidade = t.campos[q].nome;
        t.carga = CargaComRetorno.arg(SqlCargaEmLote(t.tabela, t.campos),
                                      (QStringList{QStringLiteral("XLINHA")} + t.retorno(1, material, quantidade)).join(QStringLiteral(", ")));
    }

    Database &db = Data_Base();
    std::vector<std::vector<RegistroDoLote>> lotes(tipos.size());
    qint64 linhasNoLote = 0;

    // One record type's batch into its work table; what the database refuses to load is an
    // error of its record, the others load all the same.
    auto carrega = [&](TipoDeRegistro &t, std::vector<RegistroDoLote> &lote) {
        if (lote.empty())
            return;
        auto vinculo = [&](size_t de, size_t ate) {
            ParamBinding b;
            QStringList numeros;
            std::vector<QStringList> textos(size_t(t.campos.size()));
            for (size_t i = de; i < ate; ++i) {
                numeros << QString::number(lote[i].numero);
                for (int c = 0; c < t.campos.size(); ++c)
                    textos[size_t(c)] << lote[i].campos[c];
            }
            b.add(FieldType::String, ArrayLiteral(numeros));
            for (const QStringList &tx : textos)
                b.add(FieldType::String, ArrayLiteral(tx));
            return b;
        };
        auto le = [&](const PGresult *r, size_t primeiro) {
            for (int i = 0; i < PQntuples(r); ++i) {
                const size_t k = size_t(QByteArray(PQgetvalue(r, i, 0)).toLongLong() - lote[primeiro].numero) + primeiro;
                if (k < lote.size())
                    lote[k].retorno = retornado(r, i, t.indices);
            }
        };
        db.execute(SalvaPonto);
        try {
            PgResultPtr r = db.exec(t.carga, vinculo(0, lote.size()));
            le(r.get(), 0);
        } catch (const DbError &) {
            db.execute(VoltaAoPonto);
            for (size_t i = 0; i < lote.size(); ++i) {
                db.execute(SalvaRegistro);
                try {
                    PgResultPtr r = db.exec(t.carga, vinculo(i, i + 1));
                    le(r.get(), i);
                } catch (const DbError &) {
                    db.execute(VoltaAoRegistro);
                    lote[i].recusa = ErroRegistro{lote[i].numero, {}, {}, mensagemDe(std::current_exception()), true};
                }
                db.execute(LiberaRegistro);
            }
        }
        db.execute(LiberaPonto);
    };

    // The batch's records told apart by type; the errors of each record of a record type that
    // selects it, an error for a record that none selects; records with errors are not applied.
    auto descarrega = [&] {
        for (size_t i = 0; i < tipos.size(); ++i)
            carrega(tipos[i], lotes[i]);
        auto exclui = [&](size_t i, qlonglong n) { tipos[i].excluidos << QString::number(n); };
        auto comoItem = [&](size_t i, const RegistroDoLote &r) {
            const TipoDeRegistro &t = tipos[i];
            const int m = campoDeNome(t.campos, t.item.material), q = campoDeNome(t.campos, t.item.quantidade);
            return errosComoItem(r.numero, r.retorno, t, m < 0 ? QString() : t.campos[m].nome, m < 0 ? QString() : r.campos[m],
                                 q < 0 ? QString() : t.campos[q].nome, q < 0 ? QString() : r.campos[q]);
        };
        if (mesmosRegistros) {
            for (size_t k = 0; k < lotes[0].size(); ++k) {
                const RegistroDoLote &primeiro = lotes[0][k];
                QList<ErroRegistro> erros;
                bool algum = false;
                for (size_t i = 0; i < tipos.size(); ++i) {
                    const RegistroDoLote &r = lotes[i][k];
                    if (!r.retorno.selecionado || r.recusa)
                        continue;
                    algum = true;
                    erros += r.erros;
                    if (r.erros.isEmpty())   // a field that could not be read says nothing of the item
                        erros += comoItem(i, r);
                }
                if (primeiro.texto.isEmpty())
                    erros = {ErroRegistro{primeiro.numero, {}, {}, tr("Linha em branco: não há registro nela.")}};
                else if (!algum) {
                    for (size_t i = 0; i < tipos.size() && erros.isEmpty(); ++i)
                        if (lotes[i][k].recusa)
                            erros << *lotes[i][k].recusa;
                    if (erros.isEmpty())
                        erros << ErroRegistro{primeiro.numero, {}, primeiro.texto,
                                              tr("não é de nenhum tipo de registro do lay-out.")};
                }
                for (const ErroRegistro &e : std::as_const(erros))
                    erro(e);
                if (!erros.isEmpty())
                    for (size_t i = 0; i < tipos.size(); ++i)
                        exclui(i, lotes[i][k].numero);
            }
        } else {
            for (size_t i = 0; i < tipos.size(); ++i) {
                for (const RegistroDoLote &r : lotes[i]) {
                    QList<ErroRegistro> erros;
                    if (r.texto.isEmpty())
                        erros << ErroRegistro{r.numero, {}, {}, tr("Linha em branco: não há registro nela.")};
                    else if (r.recusa)
                        erros << *r.recusa;
                    else if (r.retorno.selecionado)
                        erros << (r.erros.isEmpty() ? comoItem(i, r) : r.erros);
                    for (const ErroRegistro &e : std::as_const(erros))
                        erro(e);
                    if (!erros.isEmpty())
                        exclui(i, r.numero);
                }
            }
        }
        for (auto &lote : lotes)
            lote.clear();
        linhasNoLote = 0;
    };

    // A record as one record type reads it: its fields' texts, each checked by its format (a
    // text that is not one of its format goes as null, the error kept), and its length.
    auto le = [&](TipoDeRegistro &t, const QString &texto, std::vector<RegistroDoLote> &lote) {
        RegistroDoLote r;
        r.numero = ++t.numero;
        r.texto = texto;
        const int esperado = t.tamanhoRegistro();
        // a record of another length has its fields elsewhere than the layout puts them: only
        // its length is an error of it
        if (!texto.isEmpty() && texto.size() != esperado) {
            const int registros = int(texto.size() / qMax(esperado, 1));
            if (t.quebraLinha && registros >= 2 && texto.size() % esperado == 0)
                r.erros << ErroRegistro{r.numero, {}, texto,
                                        tr("A linha tem %1 registros do tipo %2, de %3 caracteres; o lay-out tem um registro por linha.")
                                            .arg(QString::number(registros), t.nome, QString::number(esperado))};
            else
                r.erros << ErroRegistro{r.numero, {}, texto,
                                        tr("O registro tem %1 caracteres; os do tipo %2 têm %3.")
                                            .arg(QString::number(texto.size()), t.nome, QString::number(esperado))};
        }
        const bool tamanhoCerto = r.erros.isEmpty();
        for (int c = 0; c < t.campos.size(); ++c) {
            const QString campo = TextoDoCampo(texto, t.campos[c], 0, t.tamanhoLinha);
            QString valor, razao;
            std::optional<QString> lido;
            if (campo.contains(QChar(0))) {   // the server takes no NUL in text; libpq would cut it there
                valor = campo.trimmed().replace(QChar(0), QLatin1Char(' '));
                razao = tr("tem um caractere nulo (byte 0).");
            } else {
                lido = t.formatos[size_t(c)].le(campo, &valor, &razao);
            }
            if (!lido && tamanhoCerto)
                r.erros << ErroRegistro{r.numero, t.campos[c].nome, valor, razao};
            r.campos << (lido ? *lido : QString());   // what cannot be read goes as null
        }
        lote.push_back(std::move(r));
    };

    m_andamento->inicia(f.size());
    LeitorDeLinhas leitor(f);
    qlonglong linhas = 0;
    for (QString linha; leitor.proxima(linha);) {
        ++linhas;
        // Ctrl-Z at the end of a line is an old end-of-file mark, not data
        while (linha.endsWith(QChar(0x1A)))
            linha.chop(1);
        if (linhas == 1 && marcaUtf8) {
            linha.remove(0, MarcaUtf8.size());
            erro({1, {}, {},
                  tr("O arquivo começa com a marca de UTF-8 (BOM, bytes EF BB BF): foi gravado em UTF-8, e o arquivo do "
                     "coletor deve estar em Windows-1252.")});
        }
        for (size_t i = 0; i < tipos.size(); ++i) {
            TipoDeRegistro &t = tipos[i];
            if (t.quebraLinha) {
                le(t, linha, lotes[i]);
                continue;
            }
            // whole records back to back from the first field's position; the last one may be short
            const QString resto = linha.mid(t.primeiraPosicao - 1);
            if (resto.isEmpty() || t.tamanhoLinha <= 0)
                le(t, resto, lotes[i]);
            for (qsizetype p = 0; t.tamanhoLinha > 0 && p < resto.size(); p += t.tamanhoLinha)
                le(t, resto.mid(p, t.tamanhoLinha), lotes[i]);
        }
        if (++linhasNoLote >= LoteCarga)
            descarrega();
        m_andamento->avanca(f.pos());
    }
    if (f.error() != QFileDevice::NoError)
        throw coletor::ErroColetor(tr("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    descarrega();
    if (linhas == 0)
        throw coletor::ErroColetor(tr("O arquivo %1 está vazio: não há registro a importar.").arg(QFileInfo(arquivo).fileName()));
    for (const TipoDeRegistro &t : tipos)
        m_lidos = qMax(m_lidos, t.numero);

    // apply: each record type's statement on each of its records without errors
    for (TipoDeRegistro &t : tipos) {
        if (!t.excluidos.isEmpty()) {
            ParamBinding b;
            b.add(FieldType::String, ArrayLiteral(t.excluidos));
            db.exec(ExcluiRegistros.arg(t.tabela, QStringLiteral("XLINHA")), b);
        }
        aplicaSelecionados(db, t, t.tabela, QStringLiteral("XLINHA"));
        db.execute(ApagaTabela.arg(t.tabela));
    }
}

namespace {

// The records a dBASE table's header counts against those its file holds: a table whose header
// counts fewer would be read only in part (what shapelib and the table layer read), where other
// programs read every record.
void VerificaRegistrosDaTabela(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return;   // the table layer says why
    const QByteArray h = f.read(12);
    if (h.size() < 12)
        return;
    auto le = [&](int at, int bytes) {
        qint64 v = 0;
        for (int i = bytes - 1; i >= 0; --i)
            v = (v << 8) | quint8(h[at + i]);
        return v;
    };
    const qint64 registros = le(4, 4), cabecalho = le(8, 2), tamanho = le(10, 2);
    qint64 resto = f.size() - cabecalho - registros * tamanho;
    if (tamanho < 1 || resto <= 0)
        return;
    if (f.seek(f.size() - 1) && f.read(1) == QByteArray(1, '\x1A'))
        --resto;   // the end-of-file mark
    if (resto <= 0)
        return;
    throw coletor::ErroColetor(
        QCoreApplication::translate("korva::ImportaColetor",
                                    "A tabela dBASE %1 não foi lida: o seu cabeçalho conta %2 registros, mas o arquivo tem %3.")
            .arg(caminho, QString::number(registros), QString::number(registros + (resto + tamanho - 1) / tamanho)));
}

} // namespace

// Any desktop-table driver the layout names is read as dBASE: the format the converter writes.
void ImportaColetor::importaTabela(const QString &arquivo)
{
    const QFileInfo escolhido(arquivo);
    const QString pasta = escolhido.absolutePath();
    const QString base = NomeArquivoSemExtensao(arquivo);
    // A table picked as the collector file (its extension DBF, in any case) is read as it is,
    // not deleted and converted from itself.
    const bool propria = escolhido.fileName().mid(base.size()).compare(QLatin1String(".DBF"), Qt::CaseInsensitive) == 0;
    const QString tabela = propria ? escolhido.absoluteFilePath() : QDir(pasta).filePath(base + QStringLiteral(".DBF"));
    std::vector<TipoDeRegistro> tipos = tiposDeRegistro(false);
    if (!propria) {
        // the record the layout's fields describe; one the converter cannot read is refused
        // before anything is converted or removed
        QList<coletor::RegistroDoLayout> registros;
        for (const TipoDeRegistro &t : tipos)
            registros << coletor::RegistroDoLayout{t.nome, camposDoRegistro(t.id)};
        const QStringList convxpf = QStringList{coletor::Conversor(QStringLiteral("CONVXPF"))}
                                  + coletor::OpcoesConvxpf(registros) + QStringList{arquivo, tabela};
        const QString saida = coletor::ExecutaArquivoComando(
            QDir(pasta).filePath(coletor::NomeArquivoComando),
            {{QStringLiteral("rm"), QStringLiteral("-f"), QStringLiteral("--"), tabela}, convxpf});
        if (!QFileInfo::exists(tabela))
            throw coletor::ErroColetor(tr("A conversão do arquivo %1 não gerou a tabela %2.\n%3").arg(arquivo, tabela, saida));
    }
    VerificaRegistrosDaTabela(tabela);

    Database &db = Data_Base();
    const QString apelido = identificador(base.isEmpty() ? QStringLiteral("coletor") : base.toLower());
    {
        platform::DbfTable dbf = platform::DbfTable::open(tabela);
        const QList<platform::DbfTable::Field> &campos = dbf.fields();
        QStringList colunas{NumeroConvertido}, arrays{ArrayConvertido.arg(QStringLiteral("1"), ConvertidaRegistro)},
            tipoDasColunas{ColunaConvertida.arg(NumeroConvertido, ConvertidaRegistro)};
        for (int i = 0; i < campos.size(); ++i) {
            QString tipo;
            switch (campos[i].type) {
            case platform::DbfTable::Type::Number: tipo = ConvertidaNumero; break;
            case platform::DbfTable::Type::Date: tipo = ConvertidaData; break;
            case platform::DbfTable::Type::Logical: tipo = ConvertidaLogica; break;
            default: tipo = ConvertidaTexto; break;
            }
            colunas << identificador(campos[i].name.toLower());
            tipoDasColunas << ColunaConvertida.arg(colunas.last(), tipo);
            arrays << ArrayConvertido.arg(QString::number(i + 2), tipo);
        }
        db.execute(ApagaTabela.arg(TabelaConvertida));
        db.execute(CriaTabelaConvertida.arg(tipoDasColunas.join(QStringLiteral(", "))));

        // what the load returns of each record for each record type; the fields that give an
        // item's material and quantity, by the statement's parameters
        QStringList retorno{NumeroConvertido};
        std::vector<std::pair<int, int>> camposDoItem;
        for (TipoDeRegistro &t : tipos) {
            const int m = t.item.material.isEmpty() ? -1 : dbf.fieldIndex(t.item.material);
            const int q = t.item.quantidade.isEmpty() ? -1 : dbf.fieldIndex(t.item.quantidade);
            const QString material = m < 0 ? QString()
                                   : campos[m].type == platform::DbfTable::Type::Number ? colunas[m + 1]
                                                                                       : MaterialDeTexto.arg(colunas[m + 1]);
            const QString quantidade = q >= 0 && campos[q].type == platform::DbfTable::Type::Number ? colunas[q + 1] : QString();
            retorno << t.retorno(int(retorno.size()), material, quantidade);
            camposDoItem.push_back({m, q});
        }
        const QString insere = CargaComRetorno.arg(
            CargaConvertida.arg(TabelaConvertida, apelido, colunas.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", "))),
            retorno.join(QStringLiteral(", ")));

        std::vector<QStringList> valores(size_t(campos.size()) + 1);
        QHash<qlonglong, QList<ErroRegistro>> errosDosCampos;   // of the batch's records
        QStringList excluidos;
        auto descarrega = [&] {
            if (valores[0].isEmpty())
                return;
            ParamBinding b;
            for (const QStringList &v : valores)
                b.add(FieldType::String, ArrayLiteral(v));
            PgResultPtr r = db.exec(insere, b);
            for (int linha = 0; linha < PQntuples(r.get()); ++linha) {
                const qlonglong n = QByteArray(PQgetvalue(r.get(), linha, 0)).toLongLong();
                QList<ErroRegistro> erros = errosDosCampos.value(n);
                const bool lido = erros.isEmpty();
                bool algum = false;
                for (size_t i = 0; i < tipos.size(); ++i) {
                    const Retornado x = retornado(r.get(), linha, tipos[i].indices);
                    if (!x.selecionado)
                        continue;
                    algum = true;
                    if (!lido)
                        continue;
                    const auto [m, q] = camposDoItem[i];
                    erros += errosComoItem(n, x, tipos[i], m < 0 ? QString() : campos[m].name,
                                           m < 0 ? QString() : dbf.text(int(n - 1), m), q < 0 ? QString() : campos[q].name,
                                           q < 0 ? QString() : dbf.text(int(n - 1), q));
                }
                if (!algum && erros.isEmpty()) {
                    QStringList textos;
                    for (int c = 0; c < campos.size(); ++c)
                        textos << dbf.text(int(n - 1), c);
                    erros << ErroRegistro{n, {}, textos.join(QStringLiteral(" | ")), tr("não é de nenhum tipo de registro do lay-out.")};
                }
                for (const ErroRegistro &e : std::as_const(erros))
                    erro(e);
                if (!erros.isEmpty())
                    excluidos << QString::number(n);
            }
            errosDosCampos.clear();
            for (QStringList &v : valores)
                v.clear();
        };
        m_andamento->inicia(dbf.recordCount());
        for (int r = 0; r < dbf.recordCount(); ++r) {
            m_andamento->avanca(r);
            if (dbf.isDeleted(r))
                continue;
            const qlonglong numero = r + 1;
            ++m_lidos;
            valores[0] << QString::number(numero);
            for (int c = 0; c < campos.size(); ++c) {
                QVariant v;
                if (campos[c].type != platform::DbfTable::Type::Other) {
                    try {
                        v = dbf.value(r, c);
                    } catch (const platform::DbfError &) {
                        // a number the table cannot read: an error of its record, sent as null
                        errosDosCampos[numero] << ErroRegistro{numero, campos[c].name, dbf.text(r, c), tr("não é um número.")};
                    }
                }
                QString texto;   // null stays null
                if (v.isValid() && !v.isNull()) {
                    switch (campos[c].type) {
                    case platform::DbfTable::Type::Number:
                        texto = QString::number(v.toDouble(), 'g', 17);
                        break;
                    case platform::DbfTable::Type::Date:
                        texto = v.toDate().toString(Qt::ISODate);
                        break;
                    case platform::DbfTable::Type::Logical:
                        texto = v.toBool() ? QStringLiteral("t") : QStringLiteral("f");
                        break;
                    default:   // a blank text is null, as an empty string is for the statements
                        texto = v.toString();
                        break;
                    }
                }
                if (texto.contains(QChar(0)))
                    texto.replace(QChar(0), QLatin1Char(' '));
                valores[size_t(c) + 1] << texto;
            }
            if (valores[0].size() >= LoteCarga)
                descarrega();
        }
        descarrega();
        if (m_lidos == 0)
            throw coletor::ErroColetor(tr("O arquivo %1 está vazio: não há registro a importar.").arg(QFileInfo(arquivo).fileName()));
        if (!excluidos.isEmpty()) {
            ParamBinding b;
            b.add(FieldType::String, ArrayLiteral(excluidos));
            db.exec(ExcluiRegistros.arg(TabelaConvertida, NumeroConvertido), b);
        }
    }

    qlonglong itens = 0;
    for (const TipoDeRegistro &t : tipos) {
        const qlonglong antes = m_aplicados;
        aplicaSelecionados(db, t, TabelaComApelido.arg(TabelaConvertida, apelido), NumeroConvertido);
        if (t.item.gravaItem)
            itens += m_aplicados - antes;
    }
    db.execute(ApagaTabela.arg(TabelaConvertida));
    if (itens > 0 && m_erros.isEmpty())
        iniciaContagem(db);
    if (!propria)
        QFile::remove(tabela);
}

// A text file's header record sets its count "Iniciado" through the layout's own statement; a
// dBASE table holds items only, so the import does what that record does.
void ImportaColetor::iniciaContagem(Database &db)
{
    platform::Query q(&db);
    q.setSql(SqlContagemIniciada);
    q.param(QStringLiteral("INICIADO")).setAsInteger(CodigoSituacao(SituacaoBalanco::Iniciado));
    q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(m_balanco);
    q.param(QStringLiteral("PENDENTE")).setAsInteger(CodigoSituacao(SituacaoBalanco::Pendente));
    q.execSql();
}

} // namespace korva
