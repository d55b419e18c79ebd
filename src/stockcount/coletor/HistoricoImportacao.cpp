/*
 * Keeps a record of the files imported into a count and lets the user take an import back from a
 * window. RegistraImportacao inserts the record and marks the transaction with its id, the items
 * are written next, and ConcluiImportacao clears the mark and stores the totals; these steps have
 * to share one transaction, because the mark lasts no longer than that. LeConteudo gives the size
 * and hash by which MesmoConteudoImportado finds an earlier import of the same bytes. The window
 * lists the records and undoes the selected one through DesfazImportacao, then loads the list
 * again.
 */
#include "stockcount/coletor/HistoricoImportacao.h"

#include "stockcount/coletor/ComandoConversor.h"
#include "stockcount/coletor/LayoutColetor.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/Params.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace korva::coletor {

using platform::Database;
using platform::FieldType;
using platform::ParamBinding;
using platform::PgResultPtr;

namespace {

// importacoes() reads these columns by position, 0 to 11, so a change of order here has to be made
// there too. desfeita_em is left without coalesce because its null is what marks an import not
// undone. The dates come as ISO text for Qt::ISODate.
const QString ColunasImportacao = QStringLiteral(
    "id_balanco_importacao, nome_arquivo, tamanho_arquivo, coalesce(nome_layout, ''), usuario, "
    "to_char(data_hora, 'YYYY-MM-DD\"T\"HH24:MI:SS'), registros_lidos, registros_aplicados, itens, "
    "to_char(desfeita_em, 'YYYY-MM-DD\"T\"HH24:MI:SS'), coalesce(desfeita_por, ''), coalesce(itens_excluidos, 0)");
// %1 is filled by QString::arg with the column list, while $1 is a server parameter. The id
// settles the order of imports with the same time.
const QString SqlImportacoes = QStringLiteral(
    "SELECT /*PRG #1562*/ %1 FROM korva_mat.balanco_importacao WHERE sequencial_balanco = $1 "
    "ORDER BY data_hora DESC, id_balanco_importacao DESC");
// An undone import does not match, so its file is not reported as already imported.
const QString SqlMesmoConteudo = QStringLiteral(
    "SELECT /*PRG #1562*/ %1 FROM korva_mat.balanco_importacao "
    "WHERE sequencial_balanco = $1 AND hash_arquivo = $2 AND tamanho_arquivo = $3 AND desfeita_em IS NULL "
    "ORDER BY data_hora DESC, id_balanco_importacao DESC LIMIT 1");
// The user, the time and the totals are not given here: the totals come with SqlConclui, the rest
// is left to the database.
const QString SqlRegistra = QStringLiteral(
    "INSERT INTO korva_mat.balanco_importacao (id_balanco_importacao, sequencial_balanco, nome_arquivo, "
    "tamanho_arquivo, hash_arquivo, id_layout_imp, nome_layout) "
    "VALUES (nextval('korva_mat.sq_balanco_importacao'), $1, $2, $3, $4, $5, $6) RETURNING id_balanco_importacao");
// the items this transaction writes are the import's (the column's default reads it)
const QString SqlDonoDosItens = QStringLiteral("SELECT set_config('korva.importacao', $1, true)");
// The items are counted from the rows that carry this import's id, not taken from the caller's
// number of applied records.
const QString SqlConclui = QStringLiteral(
    "UPDATE korva_mat.balanco_importacao SET registros_lidos = $2, registros_aplicados = $3, "
    "itens = (SELECT count(*) FROM korva_mat.item_balanco WHERE sequencial_balanco = $4 AND id_balanco_importacao = $1) "
    "WHERE id_balanco_importacao = $1");
const QString SqlSemDono = QStringLiteral("SELECT set_config('korva.importacao', '', true)");
const QString SqlDesfaz = QStringLiteral("SELECT pkg_balanco.desfazer_importacao($1)");

// PQgetvalue returns an empty string for a null, so a null number reads as 0; where the difference
// matters, PQgetisnull has to be asked.
QString texto(const PGresult *r, int linha, int coluna)
{
    return QString::fromUtf8(PQgetvalue(r, linha, coluna));
}

QList<ImportacaoRegistrada> importacoes(const PGresult *r)
{
    QList<ImportacaoRegistrada> lista;
    for (int i = 0; i < PQntuples(r); ++i) {
        ImportacaoRegistrada m;
        m.id = texto(r, i, 0).toDouble();
        m.arquivo = texto(r, i, 1);
        m.tamanho = texto(r, i, 2).toLongLong();
        m.layout = texto(r, i, 3);
        m.usuario = texto(r, i, 4);
        m.quando = QDateTime::fromString(texto(r, i, 5), Qt::ISODate);
        m.lidos = texto(r, i, 6).toLongLong();
        m.aplicados = texto(r, i, 7).toLongLong();
        m.itens = texto(r, i, 8).toLongLong();
        // For an import not undone the field keeps its default instead of a date parsed from empty
        // text.
        if (!PQgetisnull(r, i, 9))
            m.desfeitaEm = QDateTime::fromString(texto(r, i, 9), Qt::ISODate);
        m.desfeitaPor = texto(r, i, 10);
        m.itensExcluidos = texto(r, i, 11).toLongLong();
        lista << m;
    }
    return lista;
}

} // namespace

QString TextoDataHora(const QDateTime &momento)
{
    return momento.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

ConteudoDoArquivo LeConteudo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        throw ErroColetor(QCoreApplication::translate("korva::coletor::JanelaImportacoes", "Não foi possível ler o arquivo %1: %2")
                              .arg(caminho, f.errorString()));
    // The file is hashed as a stream, so a large one is not held in memory as a whole.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData returns false when it cannot read up to the end; the error state is tested as well,
    // so that a partial read does not pass for the whole content.
    if (!hash.addData(&f) || f.error() != QFileDevice::NoError)
        throw ErroColetor(QCoreApplication::translate("korva::coletor::JanelaImportacoes", "Não foi possível ler o arquivo %1: %2")
                              .arg(caminho, f.errorString()));
    return {f.size(), QString::fromLatin1(hash.result().toHex())};
}

QList<ImportacaoRegistrada> ImportacoesDaContagem(Database &db, double balanco)
{
    ParamBinding b;
    b.add(FieldType::Float, balanco);
    return importacoes(db.exec(SqlImportacoes.arg(ColunasImportacao), b).get());
}

std::optional<ImportacaoRegistrada> MesmoConteudoImportado(Database &db, double balanco, const ConteudoDoArquivo &conteudo)
{
    ParamBinding b;
    b.add(FieldType::Float, balanco);
    b.add(FieldType::String, conteudo.hash);
    // Sizes and ids travel as double, which is exact for whole numbers up to 2^53. The order of
    // the add calls has to follow $1, $2 and $3 of the statement.
    b.add(FieldType::Float, double(conteudo.tamanho));
    const QList<ImportacaoRegistrada> l = importacoes(db.exec(SqlMesmoConteudo.arg(ColunasImportacao), b).get());
    if (l.isEmpty())
        return std::nullopt;
    return l.first();
}

double RegistraImportacao(Database &db, double balanco, const QString &arquivo, const ConteudoDoArquivo &conteudo,
                          double layout, const QString &nomeLayout)
{
    // Has to run in the import's transaction and before its first item, or the items would be
    // written without the mark. A rollback takes away both the record and the mark.
    ParamBinding b;
    b.add(FieldType::Float, balanco);
    // The folder is dropped; only the name of the file is stored.
    b.add(FieldType::String, QFileInfo(arquivo).fileName());
    b.add(FieldType::Float, double(conteudo.tamanho));
    b.add(FieldType::String, conteudo.hash);
    b.add(FieldType::Float, layout);
    b.add(FieldType::String, nomeLayout.left(100));
    PgResultPtr r = db.exec(SqlRegistra, b);
    // The id is kept as the server's text for set_config, which takes text; this avoids formatting
    // a double, which could come out with an exponent.
    const QString id = texto(r.get(), 0, 0);
    ParamBinding dono;
    dono.add(FieldType::String, id);
    db.exec(SqlDonoDosItens, dono);
    return id.toDouble();
}

void ConcluiImportacao(Database &db, double importacao, double balanco, qlonglong lidos, qlonglong aplicados)
{
    // Cleared first, so that items written later in the same transaction are not taken as this
    // import's.
    db.execute(SqlSemDono);
    // The binding follows the parameter numbers, not the order in which they appear in the
    // statement: the count's key is $4, used inside the subquery.
    ParamBinding b;
    b.add(FieldType::Float, importacao);
    b.add(FieldType::Float, double(lidos));
    b.add(FieldType::Float, double(aplicados));
    b.add(FieldType::Float, balanco);
    db.exec(SqlConclui, b);
}

qlonglong DesfazImportacao(double importacao)
{
    ParamBinding b;
    b.add(FieldType::Float, importacao);
    // Declared outside the lambda to carry out the number the server function returns. An error
    // goes on to the caller as an exception.
    qlonglong itens = 0;
    ExecutaNaTransacao(nullptr, [&](Database &db) {
        PgResultPtr r = db.exec(SqlDesfaz, b);
        itens = texto(r.get(), 0, 0).toLongLong();
    });
    return itens;
}

// ---- the window ---------------------------------------------------------------------------

JanelaImportacoes::JanelaImportacoes(double balanco, const QString &numeroContagem, bool contagemAberta, QWidget *parent)
    : QDialog(parent), m_balanco(balanco), m_aberta(contagemAberta)
{
    setObjectName(QStringLiteral("F_Importacoes"));
    setWindowTitle(tr("Importações da contagem"));
    setModal(true);
    resize(1100, 360);

    Label_Contagem = new QLabel(this);
    Label_Contagem->setObjectName(QStringLiteral("Label_Contagem"));
    Label_Contagem->setText(contagemAberta ? tr("Arquivos importados na contagem %1.").arg(numeroContagem)
                                           : tr("Arquivos importados na contagem %1. A contagem está finalizada: "
                                                "nenhuma importação pode ser desfeita.")
                                                 .arg(numeroContagem));
    Label_Contagem->setWordWrap(true);

    Grade_Importacoes = new QTableWidget(this);
    Grade_Importacoes->setObjectName(QStringLiteral("Grade_Importacoes"));
    Grade_Importacoes->setColumnCount(9);
    Grade_Importacoes->setHorizontalHeaderLabels({tr("Data e hora"), tr("Arquivo"), tr("Situação"), tr("Lidos"),
                                                  tr("Aplicados"), tr("Itens"), tr("Usuário"), tr("Lay-out"),
                                                  tr("Tamanho (bytes)")});
    Grade_Importacoes->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grade_Importacoes->setSelectionMode(QAbstractItemView::SingleSelection);
    Grade_Importacoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade_Importacoes->verticalHeader()->hide();
        // Connected before B_Desfazer exists, which holds because the table is still empty: no
        // selection changes until mostra runs at the end of the constructor.
        connect(Grade_Importacoes, &QTableWidget::itemSelectionChanged, this, &JanelaImportacoes::ajustaBotoes);

    B_Desfazer = new QPushButton(tr("&Desfazer importação"), this);
    B_Desfazer->setObjectName(QStringLiteral("B_Desfazer"));
    B_Fechar = new QPushButton(tr("&Fechar"), this);
    B_Fechar->setObjectName(QStringLiteral("B_Fechar"));
    // Enter closes the window instead of starting an undo.
    B_Fechar->setDefault(true);
    connect(B_Desfazer, &QPushButton::clicked, this, &JanelaImportacoes::B_DesfazerClick);
    connect(B_Fechar, &QPushButton::clicked, this, &QDialog::accept);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(B_Desfazer);
    botoes->addWidget(B_Fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label_Contagem);
    layout->addWidget(Grade_Importacoes, 1);
    layout->addLayout(botoes);
    // Comes last because it fills the table and sets the button, so all the widgets have to exist
    // by then.
    mostra();
}

void JanelaImportacoes::mostra()
{
    // The selection is kept by row number, not by import: it has to be read before the table is
    // filled again.
    const int linhaAtual = Grade_Importacoes->currentRow();
    // Row i of the table is element i of this list, which the button and the undo rely on. The
    // list is replaced before the rows, since changing them can signal a selection change to
    // ajustaBotoes.
    m_importacoes = ImportacoesDaContagem(Data_Base(), m_balanco);
    Grade_Importacoes->setRowCount(int(m_importacoes.size()));
    const QLocale numeros(QLocale::Portuguese, QLocale::Brazil);
    for (int i = 0; i < m_importacoes.size(); ++i) {
        const ImportacaoRegistrada &m = m_importacoes[i];
        // One arg() call with several texts replaces them in a single pass, so a "%2" inside a
        // user name stays as it is.
        const QString situacao = m.desfeita() ? tr("Desfeita em %1 por %2 (%3 itens excluídos)")
                                                    .arg(TextoDataHora(m.desfeitaEm), m.desfeitaPor, QString::number(m.itensExcluidos))
                                              : tr("Importada");
        // In the order of the headers set in the constructor; the size gets Brazilian grouping,
        // 1234567 as 1.234.567.
        const QStringList celulas{TextoDataHora(m.quando),       m.arquivo,  situacao,  QString::number(m.lidos),
                                  QString::number(m.aplicados), QString::number(m.itens), m.usuario, m.layout,
                                  numeros.toString(m.tamanho)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto *item = new QTableWidgetItem(celulas[c]);
            // Columns 3 to 5 are the record and item counts and 8 is the size: numbers, aligned to
            // the right.
            if ((c >= 3 && c <= 5) || c == 8)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Grade_Importacoes->setItem(i, c, item);
        }
    }
    Grade_Importacoes->resizeColumnsToContents();
    // On the first load the current row is -1 and becomes 0; a remembered row 5 in a list of three
    // becomes 2.
    if (!m_importacoes.isEmpty())
        Grade_Importacoes->selectRow(qBound(0, linhaAtual, int(m_importacoes.size()) - 1));
    // Called directly as well, because an empty list, or a selection that did not change, gives no
    // signal.
    ajustaBotoes();
}

void JanelaImportacoes::ajustaBotoes()
{
    // currentRow is -1 without a current cell, and during a reload it may not fit the new list, so
    // both ends are tested before indexing.
    const int i = Grade_Importacoes->currentRow();
    B_Desfazer->setEnabled(m_aberta && i >= 0 && i < m_importacoes.size() && !m_importacoes[i].desfeita());
}

void JanelaImportacoes::B_DesfazerClick()
{
    const int i = Grade_Importacoes->currentRow();
    if (i < 0 || i >= m_importacoes.size())
        return;
    // A copy, not a reference: mostra replaces m_importacoes below, and the final message still
    // needs the file name.
    const ImportacaoRegistrada m = m_importacoes[i];
    // The number asked about is the total stored with the import; the message after the undo gives
    // the number the server returned.
    if (platform::dialogs::messageDlg(tr("Desfazer a importação do arquivo %1 de %2?\nOs %3 itens que ela incluiu serão "
                                         "excluídos da contagem.")
                                          .arg(m.arquivo, TextoDataHora(m.quando), QString::number(m.itens)),
                                      platform::DialogKind::Confirmation, platform::Yes | platform::No)
        != platform::Yes)
        return;
    try {
        const qlonglong excluidos = DesfazImportacao(m.id);
        // Set before the reload, so that the undo stays noted even if mostra fails.
        m_algumaDesfeita = true;
        mostra();
        platform::dialogs::messageDlg(tr("Importação do arquivo %1 desfeita: %2 itens excluídos.")
                                          .arg(m.arquivo, QString::number(excluidos)),
                                      platform::DialogKind::Information, platform::Ok);
    } catch (...) {
        platform::HandlerGuard::report(std::current_exception());
        mostra();   // as the database holds it now (another user may have taken it back)
    }
}

} // namespace korva::coletor
