#include "stockcount/coletor/ImportaColetor.h"

#include "stockcount/coletor/AndamentoColetor.h"
#include "stockcount/coletor/CamposConversor.h"
#include "stockcount/coletor/ComandoConversor.h"
#include "stockcount/coletor/FormatoCampo.h"
#include "stockcount/coletor/LayoutColetor.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlParams.h"
#include "platform/files/DbfTable.h"
#include "platform/files/Windows1252.h"
#include "platform/services/DialogService.h"
#include "platform/services/HourglassGuard.h"

#include <QBuffer>
#include <QCoreApplication>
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
const QString ApagaTabela = QStringLiteral("DROP TABLE IF EXISTS %1");
const QString ContaSelecionados = QStringLiteral("SELECT count(*) FROM (%1\n) korva_selecao");
const QString AbreSelecionados = QStringLiteral("DECLARE korva_selecionados NO SCROLL CURSOR FOR %1");
const QString LeSelecionados = QStringLiteral("FETCH %1 FROM korva_selecionados");
const QString FechaSelecionados = QStringLiteral("CLOSE korva_selecionados");
const QString RegistrosDaTabela = QStringLiteral("SELECT /*PRG #1562*/ * FROM %1");
const QString RegistrosConvertidos = QStringLiteral("SELECT * FROM %1 AS %2");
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

QString literal(const QString &texto)
{
    QString s = texto;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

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
        return CargaData.arg(valor, literal(campo.formato));
    case TipoCampo::Numero:
        // format models know no case; the V that REPLACE and INSTR look for is an upper-case one
        return (campo.formato.contains(QLatin1Char('V'), Qt::CaseInsensitive) ? CargaNumeroV : CargaNumero)
            .arg(valor, literal(campo.formato.toUpper()));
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

void AplicaRegistros(Database &db, const QString &sql, const PGresult *registros, double balanco,
                     const std::function<void(int)> &avanca, int anteriores)
{
    const int n = PQntuples(registros);
    if (n == 0)
        return;
    if (sql.trimmed().isEmpty())
        throw FalhaRegistro{anteriores, std::make_exception_ptr(platform::DatasetError(QStringLiteral("No SQL statement")))};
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
            throw FalhaRegistro{anteriores, std::make_exception_ptr(
                                                platform::DatasetError(QStringLiteral("Field '%1' not found").arg(nome)))};
        origem.push_back(c);
        tipos.push_back(platform::pgtype::fromOid(PQftype(registros, c)));
    }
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

    for (int inicio = 0; inicio < n; inicio += LoteAplicacao) {
        const int fim = qMin(n, inicio + LoteAplicacao);
        std::vector<Database::BatchStep> passos;
        passos.reserve(size_t(fim - inicio));
        for (int i = inicio; i < fim; ++i)
            passos.push_back({0, vinculo(i)});
        db.execute(SalvaPonto);
        try {
            db.execBatch({comando.text}, passos);
        } catch (const DbError &) {
            // which record: the batch undone, then its records one by one up to the one that fails
            db.execute(VoltaAoPonto);
            for (int i = inicio; i < fim; ++i) {
                try {
                    db.exec(comando.text, passos[size_t(i - inicio)].binding);
                } catch (...) {
                    throw FalhaRegistro{anteriores + i, std::current_exception()};
                }
            }
        }
        db.execute(LiberaPonto);
        if (avanca)
            avanca(anteriores + fim);
    }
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

// The converted dBASE table, where the record types' conditions select from: a column for each
// of the table's fields, "%1 %2" its name and type; a batch of records loaded at once, %1 the
// table, %2 its columns, %3 an array for each ("$%1::%2[]", its parameter and type).
const QString TabelaConvertida = QStringLiteral("pg_temp.korva_tabela_coletor");
const QString ColunaConvertida = QStringLiteral("%1 %2");
const QString ArrayConvertido = QStringLiteral("$%1::%2[]");
const QString CargaConvertida = QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM UNNEST(%3)");
const QString ConvertidaNumero = QStringLiteral("DOUBLE PRECISION");
const QString ConvertidaData = QStringLiteral("DATE");
const QString ConvertidaLogica = QStringLiteral("BOOLEAN");
const QString ConvertidaTexto = QStringLiteral("TEXT");

QString identificador(const QString &nome)
{
    QString s = nome;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

bool vazio(const platform::Field &f) { return f.isNull() || f.asString().trimmed().isEmpty(); }

} // namespace

ImportaColetor::ImportaColetor(double balanco, QString pasta, QProgressBar *progresso, QObject *parent)
    : QObject(parent), m_balanco(balanco), m_pasta(std::move(pasta)), m_progresso(progresso)
{
    auto consulta = [this](const char *nome, const QStringList &sql) { return coletor::NovaConsulta(this, nome, sql); };
    Q_Importa = consulta("Q_Importa", SqlImporta);
    Q_Importa_Registros = consulta("Q_Importa_Registros", SqlImportaRegistros);
    Q_Importa_Campos = consulta("Q_Importa_Campos", SqlImportaCampos);
}

// The current record type's statement on each record its criterion selects, read through a
// cursor a batch at a time: memory does not grow with the file.
void ImportaColetor::aplicaSelecionados(Database &db, const QString &tabela)
{
    const platform::Field &criterio = Q_Importa_Registros->fieldByName(QStringLiteral("CRITERIO_ATUALIZACAO"));
    const QString selecao = vazio(criterio) ? tabela : SelecaoComCriterio.arg(tabela, criterio.asString());
    PgResultPtr total = db.exec(ContaSelecionados.arg(selecao), ParamBinding());
    m_andamento->inicia(QByteArray(PQgetvalue(total.get(), 0, 0)).toLongLong());
    const QString sql = Q_Importa_Registros->fieldByName(QStringLiteral("SQL_ATUALIZACAO")).asString();
    db.execute(AbreSelecionados.arg(selecao));
    for (int aplicados = 0;;) {
        PgResultPtr bloco = db.exec(LeSelecionados.arg(LoteAplicacao), ParamBinding());
        const int n = PQntuples(bloco.get());
        if (n == 0)
            break;
        AplicaRegistros(db, sql, bloco.get(), m_balanco, [this](int feitos) { m_andamento->avanca(feitos); }, aplicados);
        aplicados += n;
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

bool ImportaColetor::Importa(double layout, const QString &arquivo)
{
    Q_Importa->close();
    Q_Importa->param(QStringLiteral("ID_LAYOUT_IMP")).setAsFloat(layout);
    Q_Importa->open();
    Q_Importa_Registros->close();
    Q_Importa_Registros->param(QStringLiteral("ID_LAYOUT_IMP")).setAsFloat(layout);
    Q_Importa_Registros->open();
    if (platform::dialogs::messageDlg(tr("Confirma importação de arquivo?"), platform::DialogKind::Confirmation,
                                      platform::Yes | platform::No)
        != platform::Yes)
        return false;

    try {
        coletor::ExecutaNaTransacao(m_progresso, [&](Database &db) {
            coletor::AndamentoColetor andamento(m_progresso, tr("Importando o arquivo %1...").arg(QFileInfo(arquivo).fileName()));
            m_andamento = &andamento;
            const auto fim = qScopeGuard([this] { m_andamento = nullptr; });
            db.execute(AvisosCalados);
            db.execute(NumerosComPonto);
            PgResultPtr esquema = db.exec(EsquemaDoUsuario, ParamBinding());
            m_esquema = QString::fromUtf8(PQgetvalue(esquema.get(), 0, 0));
            const QString formato = Q_Importa->fieldByName(QStringLiteral("FORMATO")).asString().trimmed();
            if (formato.compare(QLatin1String("TEXTO"), Qt::CaseInsensitive) != 0)
                importaTabela(arquivo);
            else
                importaTexto(arquivo);
        });
    } catch (const coletor::Cancelado &) {
        // the transaction was rolled back with everything the import wrote
        platform::dialogs::messageDlg(tr("Importação de arquivo cancelada: nada foi importado."),
                                      platform::DialogKind::Information, platform::Ok);
        return false;
    }
    platform::dialogs::messageDlg(tr("Importação de arquivo Concluída!"), platform::DialogKind::Information, platform::Ok);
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

void ImportaColetor::importaTexto(const QString &arquivo)
{
    // the file is read again for each record type, a block at a time: memory does not grow
    // with it; a first reading counts its lines for the progress and takes the first one
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw coletor::ErroColetor(tr("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    auto relido = [&] {
        if (!f.seek(0))
            throw coletor::ErroColetor(tr("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    };
    auto lido = [&] {
        if (f.error() != QFileDevice::NoError)
            throw coletor::ErroColetor(tr("Não foi possível ler o arquivo %1: %2").arg(arquivo, f.errorString()));
    };
    QStringList primeira;   // the first line, when there is one
    qint64 totalLinhas = 0;
    {
        LeitorDeLinhas leitor(f);
        for (QString l; leitor.proxima(l); ++totalLinhas)
            if (primeira.isEmpty())
                primeira << l;
        lido();
    }

    Database &db = Data_Base();
    for (Q_Importa_Registros->first(); !Q_Importa_Registros->eof(); Q_Importa_Registros->next()) {
        auto r = [this](const char *n) -> platform::Field & { return Q_Importa_Registros->fieldByName(QLatin1String(n)); };
        const QString nome = r("NOME").asString().trimmed();
        const std::optional<QString> carga = CriaTabelaImportacao(nome, r("ID_LAYOUT_IMP_REGISTRO").asFloat());
        if (!carga)
            continue;   // without fields there is no record to load nor to apply
        const QString tabela = tabelaDeTrabalho(nome);
        std::vector<FormatoCampo> formatos;
        for (const Campo &campo : std::as_const(m_campos)) {
            formatos.emplace_back(campo.nome, campo.tipo, campo.formato);
            if (!formatos.back().naoSuportado().isEmpty())
                throw coletor::ErroColetor(formatos.back().naoSuportado());
        }
        const int tamanhoLinha = int(r("TAMANHO_LINHA").asInteger());
        const int porLinha = RegistrosPorLinha(primeira, r("QUEBRA_LINHA").asInteger() != 0, tamanhoLinha,
                                               int(r("PRIMEIRA_POSICAO").asInteger()));
        m_andamento->inicia(totalLinhas * qMax(porLinha, 0));

        // load: every record of the file, numbered from 1
        const QString lote = SqlCargaEmLote(tabela, m_campos);
        const platform::ParsedSql umPorUm = platform::parseSqlParams(*carga);
        qlonglong numero = 0, primeiro = 1;
        QStringList numeros;
        std::vector<QStringList> textos(size_t(m_campos.size()));
        auto envia = [&] {
            if (numeros.isEmpty())
                return;
            ParamBinding b;
            b.add(FieldType::String, ArrayLiteral(numeros));
            for (const QStringList &t : textos)
                b.add(FieldType::String, ArrayLiteral(t));
            db.execute(SalvaPonto);
            try {
                db.exec(lote, b);
            } catch (const DbError &) {
                db.execute(VoltaAoPonto);
                for (int i = 0; i < numeros.size(); ++i) {
                    ParamBinding um;
                    for (const QString &param : umPorUm.names) {
                        if (param.compare(QLatin1String("XLINHA"), Qt::CaseInsensitive) == 0) {
                            um.add(FieldType::Float, double(primeiro + i));
                            continue;
                        }
                        QVariant valor;
                        for (int c = 0; c < m_campos.size(); ++c)
                            if (m_campos[c].nome.compare(param, Qt::CaseInsensitive) == 0 && !textos[size_t(c)][i].isEmpty())
                                valor = textos[size_t(c)][i];
                        um.add(FieldType::String, valor);   // an empty field is null
                    }
                    try {
                        db.exec(umPorUm.text, um);
                    } catch (...) {
                        throw coletor::ErroColetor(ErroNoRegistro(primeiro + i, std::current_exception()));
                    }
                }
            }
            db.execute(LiberaPonto);
            primeiro = numero + 1;
            numeros.clear();
            for (QStringList &t : textos)
                t.clear();
        };
        if (porLinha >= 1) {
            relido();
            LeitorDeLinhas leitor(f);
            for (QString linha; leitor.proxima(linha);) {
                for (int k = 0; k < porLinha; ++k) {
                    ++numero;
                    numeros << QString::number(numero);
                    for (int c = 0; c < m_campos.size(); ++c) {
                        const QString t = TextoDoCampo(linha, m_campos[c], k, tamanhoLinha);
                        if (t.contains(QChar(0)))   // the server takes no NUL in text; libpq would cut it there
                            throw coletor::ErroColetor(ErroNoRegistro(
                                numero, QStringLiteral("invalid byte sequence for encoding \"UTF8\": 0x00")));
                        QString motivo;
                        std::optional<QString> lido = formatos[size_t(c)].le(t, &motivo);
                        if (!lido)
                            throw coletor::ErroColetor(ErroNoRegistro(numero, motivo));
                        textos[size_t(c)] << std::move(*lido);
                    }
                    if (numeros.size() >= LoteCarga)
                        envia();
                    m_andamento->avanca(numero);
                }
            }
            lido();
        }
        envia();

        // apply: the record type's statement on each selected record
        try {
            aplicaSelecionados(db, RegistrosDaTabela.arg(tabela));
        } catch (const FalhaRegistro &falha) {
            throw coletor::ErroColetor(ErroNoRegistro(falha.aplicados, falha.erro));
        }
        db.execute(ApagaTabela.arg(tabela));
    }
}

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
    if (!propria) {
        // the record the layout's fields describe; one the converter cannot read is refused
        // before anything is converted or removed
        QList<coletor::RegistroDoLayout> registros;
        for (Q_Importa_Registros->first(); !Q_Importa_Registros->eof(); Q_Importa_Registros->next())
            registros << coletor::RegistroDoLayout{
                Q_Importa_Registros->fieldByName(QStringLiteral("NOME")).asString().trimmed(),
                camposDoRegistro(Q_Importa_Registros->fieldByName(QStringLiteral("ID_LAYOUT_IMP_REGISTRO")).asFloat())};
        const QStringList convxpf = QStringList{coletor::Conversor(QStringLiteral("CONVXPF"))}
                                  + coletor::OpcoesConvxpf(registros) + QStringList{arquivo, tabela};
        const QString saida = coletor::ExecutaArquivoComando(
            QDir(pasta).filePath(coletor::NomeArquivoComando),
            {{QStringLiteral("rm"), QStringLiteral("-f"), QStringLiteral("--"), tabela}, convxpf});
        if (!QFileInfo::exists(tabela))
            throw coletor::ErroColetor(tr("A conversão do arquivo %1 não gerou a tabela %2.\n%3").arg(arquivo, tabela, saida));
    }

    Database &db = Data_Base();
    {
        platform::DbfTable dbf = platform::DbfTable::open(tabela);
        const QList<platform::DbfTable::Field> &campos = dbf.fields();
        QStringList colunas, arrays, tipos;
        for (int i = 0; i < campos.size(); ++i) {
            QString tipo;
            switch (campos[i].type) {
            case platform::DbfTable::Type::Number: tipo = ConvertidaNumero; break;
            case platform::DbfTable::Type::Date: tipo = ConvertidaData; break;
            case platform::DbfTable::Type::Logical: tipo = ConvertidaLogica; break;
            default: tipo = ConvertidaTexto; break;
            }
            colunas << identificador(campos[i].name.toLower());
            tipos << ColunaConvertida.arg(colunas.last(), tipo);
            arrays << ArrayConvertido.arg(QString::number(i + 1), tipo);
        }
        db.execute(ApagaTabela.arg(TabelaConvertida));
        db.execute(CriaTabelaConvertida.arg(tipos.join(QStringLiteral(", "))));
        if (!campos.isEmpty()) {
            const QString insere =
                CargaConvertida.arg(TabelaConvertida, colunas.join(QStringLiteral(", ")), arrays.join(QStringLiteral(", ")));
            std::vector<QStringList> valores(size_t(campos.size()));
            auto envia = [&] {
                if (valores[0].isEmpty())
                    return;
                ParamBinding b;
                for (const QStringList &v : valores)
                    b.add(FieldType::String, ArrayLiteral(v));
                db.exec(insere, b);
                for (QStringList &v : valores)
                    v.clear();
            };
            m_andamento->inicia(dbf.recordCount());
            for (int r = 0; r < dbf.recordCount(); ++r) {
                m_andamento->avanca(r);
                if (dbf.isDeleted(r))
                    continue;
                for (int c = 0; c < campos.size(); ++c) {
                    const QVariant v = campos[c].type == platform::DbfTable::Type::Other ? QVariant() : dbf.value(r, c);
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
                    valores[size_t(c)] << texto;
                }
                if (valores[0].size() >= LoteCarga)
                    envia();
            }
            envia();
        }
    }

    const QString apelido = identificador(base.isEmpty() ? QStringLiteral("coletor") : base.toLower());
    for (Q_Importa_Registros->first(); !Q_Importa_Registros->eof(); Q_Importa_Registros->next()) {
        try {
            aplicaSelecionados(db, RegistrosConvertidos.arg(TabelaConvertida, apelido));
        } catch (const FalhaRegistro &falha) {
            std::rethrow_exception(falha.erro);   // the desktop path reports the error itself
        }
    }
    db.execute(ApagaTabela.arg(TabelaConvertida));
    if (!propria)
        QFile::remove(tabela);
}

} // namespace korva
