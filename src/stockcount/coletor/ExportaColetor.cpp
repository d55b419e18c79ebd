/*
 * Exports the rows of a layout's SQL statement to the collector folder, either as a text file or
 * as a dBASE table that a converter then turns into a binary file. Exporta opens the layout's row
 * in Q_Exporta, asks for confirmation and picks the route by FORMATO; both routes take their
 * statement, file prefix and extension from that open row. The text route lets the server format
 * each field, joins the results into lines and then runs the layout's update statement. The table
 * route checks its columns before it writes the table and runs the converter.
 */
#include "stockcount/coletor/ExportaColetor.h"

#include "stockcount/coletor/CamposConversor.h"
#include "stockcount/coletor/ComandoConversor.h"
#include "stockcount/coletor/LayoutColetor.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/SqlParams.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/files/NewFile.h"
#include "platform/files/Windows1252.h"
#include "platform/services/DialogService.h"
#include "platform/services/HourglassGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QScopeGuard>

namespace korva {

using platform::Database;
using platform::DbError;
using platform::FieldType;
using platform::ParamBinding;
using platform::PgResultPtr;

namespace exportacao {

namespace {

// A field's expression in the formatted query, named X<ORDEM>: %1 its value (a constant, or a
// column with %2 its format), then its width and its order.
const QString CampoConstante = QStringLiteral("RPAD(%1, %2) AS X%3");
// The server formats with a comma for decimals and a point for thousands. TRIM drops the blanks
// TO_CHAR puts in front, and RPAD then fills, or cuts, to the field's width: 12.5 with the format
// 990D00 and width 8 gives 12,50 and three blanks.
const QString CampoNumero = QStringLiteral("RPAD(TRIM(TO_CHAR(%1, %2, 'NLS_NUMERIC_CHARACTERS='',.''')), %3) AS X%4");
const QString CampoData = QStringLiteral("RPAD(TO_CHAR(%1 , %2), %3) AS X%4");
const QString CampoTexto = QStringLiteral("RPAD(%1, %2) AS X%3");
// an empty constant: null to the statements written for this layout
const QString ConstanteVazia = QStringLiteral("NULL");

// The formatted query over the layout's statement (%2), %1 the fields' expressions one a line;
// a record type without fields writes an empty line per row.
const QString LinhasFormatadas = QStringLiteral("SELECT %1\n   FROM (%2) X");
const QString LinhasSemCampos = QStringLiteral("SELECT NULL LINHA FROM (%1) X");
const QString ProximoCampo = QStringLiteral("\n, ");


QString identificador(const QString &nome)
{
    QString s = nome;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

} // namespace

// Gives one field's SQL expression. A constant ignores tipoColuna; a column is formatted by its
// type, and a type with no format here gives an empty string, which MontaConsultaLinhas leaves
// out.
QString ExpressaoCampo(const Campo &campo, std::optional<FieldType> tipoColuna)
{
    const QString tamanho = QString::number(campo.tamanho), ordem = QString::number(campo.ordem);
    // An empty constant becomes NULL, and RPAD of NULL is null, so Linha adds no characters for
    // it, not even blanks. The multi-argument arg fills its places in one pass, so a %1 inside a
    // constant stays as it is.
    if (campo.tipo != QLatin1String("V"))
        return CampoConstante.arg(campo.conteudo.isEmpty() ? ConstanteVazia : coletor::LiteralSql(campo.conteudo), tamanho, ordem);
    const QString coluna = identificador(campo.conteudo);
    switch (tipoColuna.value_or(FieldType::Unknown)) {
    case FieldType::Integer:
    case FieldType::Float:
        return CampoNumero.arg(coluna, coletor::LiteralSql(campo.formato), tamanho, ordem);
    case FieldType::Date:
    case FieldType::DateTime:
        return CampoData.arg(coluna, coletor::LiteralSql(campo.formato), tamanho, ordem);
    case FieldType::String:
        return CampoTexto.arg(coluna, tamanho, ordem);
    default:
        return {};
    }
}

// Builds the query that returns one formatted row per row of sql. tipoDaColuna answers nothing for
// a name the statement lacks, which stops the export before the query is sent; a column that
// exists with an unsupported type just drops out of the line.
QString MontaConsultaLinhas(const QList<Campo> &campos, const QString &sql,
                            const std::function<std::optional<FieldType>(const QString &)> &tipoDaColuna)
{
    QStringList expressoes;
    for (const Campo &c : campos) {
        std::optional<FieldType> tipo;
        if (c.tipo == QLatin1String("V")) {
            tipo = tipoDaColuna(c.conteudo);
            if (!tipo)
                throw platform::DatasetError(QStringLiteral("Field '%1' not found").arg(c.conteudo));
        }
        const QString e = ExpressaoCampo(c, tipo);
        if (!e.isEmpty())
            expressoes << e;
    }
    if (expressoes.isEmpty())
        return LinhasSemCampos.arg(sql);
    return LinhasFormatadas.arg(expressoes.join(ProximoCampo), sql);
}

// Maps a query column to a dBASE field, or to nothing when the table has no type for it. Integer
// and floating columns alike become numbers without decimals, and a date ignores the layout's
// width because the table stores it in eight characters.
std::optional<platform::DbfTable::Field> TipoColunaExportacao(const QString &nome, FieldType tipo, int tamanho)
{
    platform::DbfTable::Field f;
    f.name = nome;
    f.width = tamanho;
    switch (tipo) {
    case FieldType::String: f.type = platform::DbfTable::Type::Text; return f;
    case FieldType::Integer:
    case FieldType::Float: f.type = platform::DbfTable::Type::Number; f.decimals = 0; return f;
    case FieldType::Date:
    case FieldType::DateTime: f.type = platform::DbfTable::Type::Date; f.width = 8; return f;
    default: return std::nullopt;
    }
}

// Joins a row's columns without separators: the padding done by the query is what keeps positions
// fixed. A null column adds nothing, so what follows it moves left.
QString Linha(const PGresult *resultado, int linha)
{
    QString out;
    for (int c = 0; c < PQnfields(resultado); ++c)
        if (!PQgetisnull(resultado, linha, c))
            out += QString::fromUtf8(PQgetvalue(resultado, linha, c), PQgetlength(resultado, linha, c));
    return out;
}

} // namespace exportacao

using namespace exportacao;

namespace {

const QStringList SqlExporta = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ *
  FROM KORVA_VEN.LAYOUT_EXP
 WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP)");

const QStringList SqlExportaRegistro = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ ID_LAYOUT_EXP_REGISTRO, ID_LAYOUT_EXP, ORDEM, NOME, REGISTRO, QUEBRA_LINHA
  FROM KORVA_VEN.LAYOUT_EXP_REGISTRO
 WHERE ID_LAYOUT_EXP = :ID_LAYOUT_EXP
 ORDER BY ORDEM)");

// Only column fields of record types with REGISTRO S become table columns; constants and other
// record types stay out. The order decides the table's columns and through them the collector's
// record.
const QStringList SqlExportaCampos = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ C.NOME, C.CONTEUDO, C.TAMANHO
  FROM KORVA_VEN.LAYOUT_EXP_CAMPO C
  JOIN KORVA_VEN.LAYOUT_EXP_REGISTRO R ON R.ID_LAYOUT_EXP_REGISTRO = C.ID_LAYOUT_EXP_REGISTRO
 WHERE R.ID_LAYOUT_EXP = :ID_LAYOUT_EXP
   AND C.TIPO = 'V'
   AND R.REGISTRO = 'S'
 ORDER BY R.ORDEM, C.ORDEM)");

const QStringList SqlExportaCamposTxt = platform::sqlLines(uR"(
SELECT /*PRG #1562*/ *
  FROM KORVA_VEN.LAYOUT_EXP_CAMPO
 WHERE ID_LAYOUT_EXP_REGISTRO = :ID_LAYOUT_EXP_REGISTRO
 ORDER BY ORDEM)");

// The statements of the export's own steps; the layout's statement fills in the %1.
const QString SalvaPonto = QStringLiteral("SAVEPOINT korva_coletor");
const QString VoltaAoPonto = QStringLiteral("ROLLBACK TO SAVEPOINT korva_coletor");
const QString LiberaPonto = QStringLiteral("RELEASE SAVEPOINT korva_coletor");
// The layout's statement is placed inside parentheses, so it has to be valid as a subquery.
const QString ContaLinhas = QStringLiteral("SELECT COUNT(*) FROM (%1) X");
const QString SoColunas = QStringLiteral("SELECT * FROM (%1) X LIMIT 0");
// a record type written once: one line is written, the rest need not be formatted
const QString SoAPrimeira = QStringLiteral("%1 LIMIT 1");

// The statement's columns, found by name as a field is: without regard to case.
struct Colunas {
    // Borrowed from the caller's result, which must outlive this object.
    const PGresult *r;
    int indice(const QString &nome) const
    {
        for (int c = 0; c < PQnfields(r); ++c)
            if (QString::fromUtf8(PQfname(r, c)).compare(nome, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }
    std::optional<FieldType> tipo(const QString &nome) const
    {
        const int c = indice(nome);
        if (c < 0)
            return std::nullopt;
        return platform::pgtype::fromOid(PQftype(r, c));
    }
};

} // namespace

ExportaColetor::ExportaColetor(double balanco, QString pasta, QProgressBar *progresso, QObject *parent)
    : QObject(parent), m_balanco(balanco), m_pasta(std::move(pasta)), m_progresso(progresso)
{
    auto consulta = [this](const char *nome, const QStringList &sql) { return coletor::NovaConsulta(this, nome, sql); };
    Q_Exporta = consulta("Q_Exporta", SqlExporta);
    Q_Exporta_Registro = consulta("Q_Exporta_Registro", SqlExportaRegistro);
    Q_Exporta_Campos = consulta("Q_Exporta_Campos", SqlExportaCampos);
    Q_Exporta_Campos_Txt = consulta("Q_Exporta_Campos_Txt", SqlExportaCamposTxt);
}

QString ExportaColetor::caminho(const QString &extensao) const
{
    return QDir(m_pasta).filePath(Q_Exporta->fieldByName(QStringLiteral("PREFIXO")).asString().trimmed()
                                  + QLatin1Char('.') + extensao);
}

// Returns false when no layout is chosen or the user declines the export; a failure is an
// exception.
bool ExportaColetor::Executa()
{
    const std::optional<double> layout = coletor::EscolheLayout(coletor::LayoutExportacao());
    if (!layout)
        return false;
    return Exporta(*layout);
}

bool ExportaColetor::Exporta(double layout)
{
    // Closed first so that the layout is read again with the new id. The row stays open, since the
    // later steps take their settings from it.
    Q_Exporta->close();
    Q_Exporta->param(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(layout);
    Q_Exporta->open();
    if (platform::dialogs::messageDlg(tr("Confirma exportação de arquivo?"), platform::DialogKind::Confirmation,
                                      platform::Yes | platform::No)
        != platform::Yes)
        return false;

    coletor::ExecutaNaTransacao(m_progresso, [&](Database &) {
        const QString formato = Q_Exporta->fieldByName(QStringLiteral("FORMATO")).asString().trimmed();
        if (formato.compare(QLatin1String("TEXTO"), Qt::CaseInsensitive) != 0)
            exportaTabela();
        else
            exportaTexto();
    });
    platform::dialogs::messageDlg(tr("Exportação de arquivo Concluída!"), platform::DialogKind::Information, platform::Ok);
    return true;
}

// Writes one block of lines per record type, in their order: the layout's statement is run again
// for each, so the lines of two types are not interleaved. Once the file is in place the update
// statement runs.
void ExportaColetor::exportaTexto()
{
    Database &db = Data_Base();
    const QString sql = Q_Exporta->fieldByName(QStringLiteral("SQL")).asString();
    const QString nomeArquivo = caminho(Q_Exporta->fieldByName(QStringLiteral("EXTENSAO")).asString().trimmed());
    // written beside its name and put in place once complete, never through what another user
    // left under that name
    platform::NewFile novo(nomeArquivo);
    if (!novo.open())
        throw coletor::ErroColetor(tr("Não foi possível criar o arquivo %1: %2").arg(nomeArquivo, novo.errorString()));
    QFile &arquivo = novo.device();
    // an export that stops keeps the lines written before, as the ERP does
    const auto mesmoAssim = qScopeGuard([&novo] { novo.commit(); });
    auto grava = [&](const QByteArray &bytes) {
        if (arquivo.write(bytes) != bytes.size())
            throw coletor::ErroColetor(tr("Não foi possível gravar o arquivo %1: %2").arg(nomeArquivo, arquivo.errorString()));
    };

    Q_Exporta_Registro->close();
    Q_Exporta_Registro->param(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(Q_Exporta->fieldByName(QStringLiteral("ID_LAYOUT_EXP")).asFloat());
    Q_Exporta_Registro->open();
    // the statement's rows counted and its column types read on the server, not fetched
    PgResultPtr contagem = db.exec(ContaLinhas.arg(sql), ParamBinding());
    const int linhas = QByteArray(PQgetvalue(contagem.get(), 0, 0)).toInt();
    int feito = 0;
    if (m_progresso) {
        m_progresso->setRange(0, linhas + Q_Exporta_Registro->recordCount());
        m_progresso->setValue(0);
        m_progresso->show();
    }
    auto avanca = [&] {
        // Each record type goes through the rows again, so the count can pass the maximum and is
        // capped: 2500 rows and two full record types give a range of 2502 but 5002 steps.
        // Updating at every thousandth step keeps the bar cheap.
        if (m_progresso && (feito % 1000 == 0 || feito == m_progresso->maximum()))
            m_progresso->setValue(qMin(feito, m_progresso->maximum()));
    };

    for (Q_Exporta_Registro->first(); !Q_Exporta_Registro->eof(); Q_Exporta_Registro->next()) {
        PgResultPtr colunas = db.exec(SoColunas.arg(sql), ParamBinding());
        const Colunas tipos{colunas.get()};

        Q_Exporta_Campos_Txt->close();
        Q_Exporta_Campos_Txt->param(QStringLiteral("ID_LAYOUT_EXP_REGISTRO"))
            .setAsFloat(Q_Exporta_Registro->fieldByName(QStringLiteral("ID_LAYOUT_EXP_REGISTRO")).asFloat());
        Q_Exporta_Campos_Txt->open();
        QList<Campo> campos;
        for (Q_Exporta_Campos_Txt->first(); !Q_Exporta_Campos_Txt->eof(); Q_Exporta_Campos_Txt->next()) {
            auto f = [this](const char *n) -> platform::Field & { return Q_Exporta_Campos_Txt->fieldByName(QLatin1String(n)); };
            // CONTEUDO keeps its blanks, because in a constant they are part of the text; TIPO is
            // trimmed because it is compared with V.
            campos << Campo{f("NOME").asString(), f("TIPO").asString().trimmed(), f("CONTEUDO").asString(),
                            int(f("TAMANHO").asInteger()), f("FORMATO").asString(), int(f("ORDEM").asInteger())};
        }
        const bool umaVez = Q_Exporta_Registro->fieldByName(QStringLiteral("REGISTRO")).asString().trimmed() == QLatin1String("N");
        const bool quebra = Q_Exporta_Registro->fieldByName(QStringLiteral("QUEBRA_LINHA")).asInteger() == 1;
        QString consulta = MontaConsultaLinhas(campos, sql, [&](const QString &n) { return tipos.tipo(n); });
        // A statement without rows gives no line here either, since the record is formatted from
        // its first row.
        if (umaVez)
            consulta = SoAPrimeira.arg(consulta);

        PgResultPtr formatado;
        try {
            formatado = db.exec(consulta, ParamBinding());
        } catch (const DbError &e) {
            db.rollback();   // before anything else runs on the connection
            arquivo.close();
            platform::dialogs::messageDlg(tr("Erro ao formatar campo do arquivo!\n"
                                             "Verifique Lay-Out de Exportação de dados e tente novamente! \n\n%1")
                                              .arg(e.message()),
                                          platform::DialogKind::Error, platform::Ok);
            // The user has already seen the reason, so the original error is replaced by a silent
            // stop.
            throw platform::SilentAbort();
        }
        QByteArray bloco;
        const int n = PQntuples(formatado.get());
        for (int i = 0; i < n; ++i) {
            // Windows-1252 uses one byte per character, so a field of 20 characters takes 20 bytes
            // even with accents.
            bloco += platform::cp1252::encode(Linha(formatado.get(), i));
            if (quebra)
                bloco += "\r\n";
            ++feito;
            avanca();
            // Lines go out in blocks of about 1 MiB (1 << 20 bytes), so the encoded text is not
            // all held at once.
            if (bloco.size() > (1 << 20)) {
                grava(bloco);
                bloco.clear();
            }
        }
        grava(bloco);
        ++feito;
        avanca();
    }
    // Committed here and not left to the guard, so that a failure is reported and the update below
    // is not run for a file that is not in place.
    if (!novo.commit())
        throw coletor::ErroColetor(tr("Não foi possível gravar o arquivo %1: %2").arg(nomeArquivo, novo.errorString()));
    ExecutaSqlAtualizacaoExportacao();
}

// Runs the layout's own update statement, if it has one, after the text file was written. A
// database error in it is undone and shown but not thrown again, so the export still ends normally
// and the file stays.
void ExportaColetor::ExecutaSqlAtualizacaoExportacao()
{
    const QString sql = Q_Exporta->fieldByName(QStringLiteral("SQL_ATUALIZACAO")).asString();
    if (sql.trimmed().isEmpty())
        return;
    Database &db = Data_Base();
    // a failed statement would abort the export's transaction: it runs after a savepoint
    db.execute(SalvaPonto);
    try {
        platform::Query q(&db);
        q.setSql({sql});
        // SEQUENCIAL_BALANCO, in whatever case, is the one parameter that gets a value here.
        for (platform::Param &p : q.params())
            if (p.name().toUpper() == QLatin1String("SEQUENCIAL_BALANCO"))
                p.setAsFloat(m_balanco);
        q.execSql();
    } catch (const platform::SilentAbort &) {
        throw;
    } catch (...) {
        // After a failed statement PostgreSQL refuses further commands until a rollback; going
        // back to the savepoint undoes this statement alone and keeps the transaction usable.
        db.execute(VoltaAoPonto);
        platform::dialogs::messageDlg(
            tr("Ocorreu um erro inesperado na execução das instruções SQL\n"
               "Verifique as instruções em SQL da tabela \"Lay-out exportação dados\" e tente novamente"),
            platform::DialogKind::Error, platform::Ok);
        return;
    }
    db.execute(LiberaPonto);
}

// Reads the rows first, then works out the columns, writes the table and has it converted. A
// column that is missing or of an unsupported type stops the export before a file is touched.
void ExportaColetor::exportaTabela()
{
    Database &db = Data_Base();
    PgResultPtr dados = db.exec(Q_Exporta->fieldByName(QStringLiteral("SQL")).asString(), ParamBinding());
    const PGresult *r = dados.get();
    const int linhas = PQntuples(r);
    if (m_progresso) {
        m_progresso->setRange(0, linhas);
        m_progresso->setValue(0);
        m_progresso->show();
    }

    Q_Exporta_Campos->close();
    Q_Exporta_Campos->param(QStringLiteral("ID_LAYOUT_EXP")).setAsFloat(Q_Exporta->fieldByName(QStringLiteral("ID_LAYOUT_EXP")).asFloat());
    Q_Exporta_Campos->open();
    const Colunas colunas{r};
    QList<platform::DbfTable::Field> campos;
    // campos, origem and tipos run in parallel: index k is the table's field, its column in the
    // result and that column's type.
    std::vector<int> origem;
    std::vector<FieldType> tipos;
    for (Q_Exporta_Campos->first(); !Q_Exporta_Campos->eof(); Q_Exporta_Campos->next()) {
        const QString nome = Q_Exporta_Campos->fieldByName(QStringLiteral("NOME")).asString().trimmed();
        const QString conteudo = Q_Exporta_Campos->fieldByName(QStringLiteral("CONTEUDO")).asString();
        const int c = colunas.indice(conteudo);
        if (c < 0)
            throw platform::DatasetError(QStringLiteral("Field '%1' not found").arg(conteudo));
        const FieldType tipo = platform::pgtype::fromOid(PQftype(r, c));
        const std::optional<platform::DbfTable::Field> campo =
            TipoColunaExportacao(nome, tipo, int(Q_Exporta_Campos->fieldByName(QStringLiteral("TAMANHO")).asInteger()));
        if (!campo)
            throw coletor::ErroColetor(tr("A coluna %1 é de um tipo que a tabela dBASE não recebe.").arg(conteudo));
        campos << *campo;
        origem.push_back(c);
        tipos.push_back(tipo);
    }

    // the collector's record as the table's columns make it, known before anything is written
    const QString convfxp = coletor::OpcaoConvfxp(campos);
    const QString tabela = caminho(Q_Exporta->fieldByName(QStringLiteral("EXTENSAO")).asString().trimmed());
    const QString binario = caminho(QStringLiteral("BIN"));
    {
        // written beside its name and put in place when closed: a table that fails leaves nothing
        platform::DbfTable dbf = platform::DbfTable::create(tabela, campos);
        for (int i = 0; i < linhas; ++i) {
            QVariantList valores;
            for (size_t k = 0; k < origem.size(); ++k) {
                QVariant v = coletor::ValorDaColuna(r, i, origem[k], tipos[k]);
                if (tipos[k] == FieldType::Integer && v.isValid())
                    v = v.toDouble();
                valores << v;
            }
            dbf.append(valores);
            if (m_progresso && (i % 1000 == 0 || i + 1 == linhas))
                m_progresso->setValue(i + 1);
        }
        // The table must be closed, and so in place, before the script reads it by name.
        dbf.close();
    }

    // The old binary goes first, so that finding one afterwards shows that this run made it. The
    // table is removed even when the converter fails, because the script goes on to its next line.
    const QString saida = coletor::ExecutaArquivoComando(
        QDir(m_pasta).filePath(coletor::NomeArquivoComando),
        {{QStringLiteral("rm"), QStringLiteral("-f"), QStringLiteral("--"), binario},
         {coletor::Conversor(QStringLiteral("CONVFXP")), convfxp, tabela, binario},
         {QStringLiteral("rm"), QStringLiteral("-f"), QStringLiteral("--"), tabela}});
    // The script can end normally although the converter failed, so the file itself is the test;
    // saida carries what was printed.
    if (!QFileInfo::exists(binario))
        throw coletor::ErroColetor(tr("A conversão da tabela %1 não gerou o arquivo %2.\n%3").arg(tabela, binario, saida));
}

} // namespace korva
