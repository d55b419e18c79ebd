#include "stockcount/estacao/U_Balanco_Materiais_Contagem.h"

#include "stockcount/regras/EtiquetaCodigoBarras.h"
#include "stockcount/regras/VerificacaoItemBalanco.h"
#include "stockcount/estacao/AvisoLeituras.h"
#include "stockcount/estacao/FilaLeitor.h"

#include "data/U_Datamodule_Library.h"
#include "data/U_KORVA.h"
#include "platform/dataset/SqlParams.h"
#include "platform/widgets/Named.h"
#include "platform/dataset/SilentAbort.h"
#include "platform/services/DialogService.h"
#include "platform/services/HandlerGuard.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace korva {

using platform::Dataset;
using platform::Query;

namespace {

// The vehicle of the inserts: its rows are never shown, so it reads none (limit 0) and opening
// it costs nothing however many readings the count holds.
const QStringList SqlMateriaisContagem = platform::sqlLines(uR"(
select c.id_balanco_contagem_material,
       c.id_balanco,
       c.codigo_material,
       c.codigo_barras_lido,
       c.quantidade_contagem,
       c.data_contagem,
       c.usuario_contagem,
       c.estacao_trabalho,
       m.nome nome_material,
       m.UNIDADE_MEDIDA
  from korva_mat.balanco_contagem_material c,
       korva_mat.v_material m
 where m.codigo_material = c.codigo_material
   and c.id_balanco       = :sequencial_balanco
   and c.estacao_trabalho = decode(:estacao,'X', c.estacao_trabalho, :estacao)
 order by c.codigo_material
 limit 0)");

const QStringList InsertLeitura = platform::sqlLines(uR"(
insert into korva_mat.balanco_contagem_material
  (id_balanco_contagem_material, id_balanco, codigo_material, codigo_barras_lido,
   quantidade_contagem, data_contagem, usuario_contagem, estacao_trabalho)
values
  (:id_balanco_contagem_material, :id_balanco, :codigo_material, :codigo_barras_lido,
   :quantidade_contagem, :data_contagem, :usuario_contagem, :estacao_trabalho))");

// The newest reading of the count, from every workstation.
const QStringList SqlUltimaLeitura = platform::sqlLines(uR"(
select c.id_balanco_contagem_material,
       substr(c.codigo_material || ' - ' || m.nome, 1 , 200) dados_material,
       substr(to_Char(c.quantidade_contagem,'00') || ' ' || m.UNIDADE_MEDIDA, 1 , 50) lido,
       korva_mat.estoque_atual_almoxarifado(c.codigo_material, :codigo_almoxarifado, trunc(sysdate())) estoque
  from korva_mat.balanco_contagem_material c,
       korva_mat.v_material m
 where m.codigo_material = c.codigo_material
   and c.id_balanco = :sequencial_balanco
 order by c.id_balanco_contagem_material desc
 limit 1)");

// The summary of the readings per material: read when the window opens and when the filter
// changes, over every reading of the count (after a reading only that material's row is read
// again: SqlResumoMaterial). The readings are summed before the names are joined, and the
// station filter is written so that the server sees which rows it selects ("X" every station,
// else the station's index), not through decode(), which hides it and makes the server sort
// every reading of a large count. %1 a further condition on the readings, %2 the order.
const QString Resumo = QStringLiteral(uR"(
select c.codigo_material,
       m.nome nome_material,
       m.UNIDADE_MEDIDA,
       c.quantidade_contagem
  from (select c.codigo_material, sum(c.quantidade_contagem)quantidade_contagem
          from korva_mat.balanco_contagem_material c
         where c.id_balanco       = :sequencial_balanco%1
           and (:estacao = 'X' and c.estacao_trabalho is not null or c.estacao_trabalho = :estacao)
         group by c.codigo_material) c,
       korva_mat.v_material m
 where m.codigo_material = c.codigo_material%2)");
const QString SoOMaterial = QStringLiteral("\n           and c.codigo_material  = :codigo_material");
const QString PorMaterial = QStringLiteral("\n order by c.codigo_material");

const QStringList SqlResumo = platform::sqlLines(Resumo.arg(QString(), PorMaterial));
// One material's row of the summary, read again after a reading of it: the cost of a reading
// is that material's readings (on the count's indexes by station and material and by material),
// not the count's.
const QStringList SqlResumoMaterial = platform::sqlLines(Resumo.arg(SoOMaterial, QString()));

// This workstation's last reading of the count, as the question to take it back shows it.
const QString SqlUltimaDestaEstacao = QStringLiteral(uR"(
select c.id_balanco_contagem_material, c.codigo_material, m.nome, c.quantidade_contagem, m.unidade_medida,
       c.codigo_barras_lido, to_char(c.data_contagem, 'DD/MM/YYYY HH24:MI:SS')
  from korva_mat.balanco_contagem_material c
  join korva_mat.v_material m on m.codigo_material = c.codigo_material
 where c.id_balanco = $1
   and c.estacao_trabalho = $2
 order by c.id_balanco_contagem_material desc
 limit 1)");
const QString ExcluiLeitura = QStringLiteral(
    "delete from korva_mat.balanco_contagem_material where id_balanco_contagem_material = $1 and estacao_trabalho = $2");

// The reader's row is read on every key press, so the current company is read inside the same
// statement (the session's company, as EmpresaAtual reads it): one round trip a key, not two.
const QStringList SqlTipoLeitor = platform::sqlLines(uR"(
 SELECT tipo_leitor    FROM korva_pcp.parametro_balanca   WHERE estacao        = :estacao     AND codigo_empresa = PKG_KORVA.Get_Empresa() )");

const QStringList SqlTerminalSemPortaSerial = platform::sqlLines(uR"(
 SELECT terminal_sem_porta_serial    FROM korva_pcp.parametro_balanca   WHERE estacao        = :estacao     AND codigo_empresa = PKG_KORVA.Get_Empresa() )");

// Both read with the workstation's name as their one parameter, ready to send.
const platform::ParsedSql TipoLeitor = platform::parseSqlParams(SqlTipoLeitor.join(QLatin1Char('\n')));
const platform::ParsedSql TerminalSemPorta = platform::parseSqlParams(SqlTerminalSemPortaSerial.join(QLatin1Char('\n')));

// One value of this workstation's reader row; nothing when there is no row or the statement
// fails: a station without a readable configuration reads as a plain one. Run on every key
// press, so straight through the connection: no dataset to build for one value.
QVariant parametroLeitor(const platform::ParsedSql &comando)
{
    try {
        platform::ParamBinding estacao;
        estacao.add(platform::FieldType::String, NomeMaquinaCliente());
        const platform::PgResultPtr r = Data_Base().exec(comando.text, estacao);
        if (PQntuples(r.get()) == 0 || PQgetisnull(r.get(), 0, 0))
            return {};
        return QString::fromUtf8(PQgetvalue(r.get(), 0, 0));
    } catch (...) {
        return {};
    }
}

bool ehEnter(const QKeyEvent &key)
{
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

} // namespace

TF_Balanco_Materiais_Contagem::TF_Balanco_Materiais_Contagem(platform::DataSource *dsBalanco, QWidget *parent)
    : FormBase(parent), m_dsBalanco(dsBalanco)
{
    setObjectName(QStringLiteral("F_Balanco_Materiais_Contagem"));
    // fixed single border, system menu only
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);

    // ---- queries
    Q_MateriaisContagem = platform::named<Query>("Q_MateriaisContagem", &Data_Base(), this);
    Q_MateriaisContagem->setSql(SqlMateriaisContagem);
    Q_MateriaisContagem->setCachedUpdates(true);
    Upd_MateriaisContagem = platform::named<platform::UpdateSql>("Upd_MateriaisContagem", this);
    Upd_MateriaisContagem->setInsertSql(InsertLeitura);
    Q_MateriaisContagem->setUpdateObject(Upd_MateriaisContagem);
    Q_MateriaisContagem->events.beforeOpen = [this](Dataset &ds) {
        auto &q = static_cast<Query &>(ds);
        q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(chaveBalanco());
        q.param(QStringLiteral("ESTACAO"))
            .setAsString(EstacaoLeitura() == 0 ? NomeMaquinaCliente() : QStringLiteral("X"));
    };
    Q_MateriaisContagem->events.newRecord = [this](Dataset &ds) {
        ds.fieldByName(QStringLiteral("ID_BALANCO_CONTAGEM_MATERIAL"))
            .setValue(ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_BALANCO_CONTAGEM_MATERIAL")));
        ds.fieldByName(QStringLiteral("ID_BALANCO")).setValue(chaveBalanco());
    };

    Q_UltimaLeitura = platform::named<Query>("Q_UltimaLeitura", &Data_Base(), this);
    Q_UltimaLeitura->setSql(SqlUltimaLeitura);
    Q_UltimaLeitura->events.beforeOpen = [this](Dataset &ds) {
        auto &q = static_cast<Query &>(ds);
        q.param(QStringLiteral("SEQUENCIAL_BALANCO")).setAsFloat(chaveBalanco());
        q.param(QStringLiteral("CODIGO_ALMOXARIFADO"))
            .setAsFloat(m_dsBalanco->dataset()->fieldByName(QStringLiteral("CODIGO_ALMOXARIFADO")).asFloat());
    };
    DS_UltimaLeitura = platform::named<platform::DataSource>("DS_UltimaLeitura", Q_UltimaLeitura, this);

    Q_Resumo = platform::named<Query>("Q_Resumo", &Data_Base(), this);
    Q_Resumo->setSql(SqlResumo);
    Q_Resumo->events.beforeOpen = Q_MateriaisContagem->events.beforeOpen;
    // its rows are kept in step by hand after each reading (atualizaResumo), never written
    Q_Resumo->setCachedUpdates(true);
    Q_ResumoMaterial = platform::named<Query>("Q_ResumoMaterial", &Data_Base(), this);
    Q_ResumoMaterial->setSql(SqlResumoMaterial);
    Q_ResumoMaterial->events.beforeOpen = Q_MateriaisContagem->events.beforeOpen;

    // ---- count
    auto *topo = new QGridLayout;
    int linha = 0;
    for (QLabel **l : {&lblNContagem, &lblAlmoxarifado, &lblData, &lblEstacao, &lblCodBarras, &lblMaterial, &lblLido, &lblEstoque}) {
        *l = new QLabel(this);
        topo->addWidget(*l, linha++, 0);
    }
    lblInfoNContagem = platform::named<platform::DbLabel>("lblInfoNContagem", dsBalanco, QStringLiteral("NUMERO_CONTAGEM"), this);
    topo->addWidget(lblInfoNContagem, 0, 1);
    lblInfoAlmoxarifado = platform::named<platform::DbLabel>("lblInfoAlmoxarifado", dsBalanco, QStringLiteral("CODIGO_NOME_ALMOXARIFADO"), this);
    topo->addWidget(lblInfoAlmoxarifado, 1, 1);
    lblInfoData = platform::named<platform::DbLabel>("lblInfoData", dsBalanco, QStringLiteral("DATA"), this);
    topo->addWidget(lblInfoData, 2, 1);
    // whoever reads sees which station's readings these are (several may count the same count)
    lblInfoEstacao = platform::named<QLabel>("lblInfoEstacao", this);
    topo->addWidget(lblInfoEstacao, 3, 1);

    // ---- barcode box: the first control, the reader types into it
    cxTextCodBarras = platform::named<QLineEdit>("cxTextCodBarras", this);
    QFont grande = cxTextCodBarras->font();
    grande.setPointSize(14);
    cxTextCodBarras->setFont(grande);
    topo->addWidget(cxTextCodBarras, 4, 1);

    // ---- last reading of the count
    lblInfoMaterial = platform::named<platform::DbLabel>("lblInfoMaterial", DS_UltimaLeitura, QStringLiteral("DADOS_MATERIAL"), this);
    topo->addWidget(lblInfoMaterial, 5, 1);
    lblInfoLido = platform::named<platform::DbLabel>("lblInfoLido", DS_UltimaLeitura, QStringLiteral("LIDO"), this);
    topo->addWidget(lblInfoLido, 6, 1);
    lblInfoEstoque = platform::named<platform::DbLabel>("lblInfoEstoque", DS_UltimaLeitura, QStringLiteral("ESTOQUE"), this);
    topo->addWidget(lblInfoEstoque, 7, 1);
    QFont negrito = lblInfoMaterial->font();
    negrito.setBold(true);
    for (QLabel *l : {static_cast<QLabel *>(lblInfoNContagem), static_cast<QLabel *>(lblInfoAlmoxarifado),
                      static_cast<QLabel *>(lblInfoData), lblInfoEstacao, static_cast<QLabel *>(lblInfoMaterial),
                      static_cast<QLabel *>(lblInfoLido), static_cast<QLabel *>(lblInfoEstoque)})
        l->setFont(negrito);
    topo->setColumnStretch(1, 1);

    // ---- station filter
    rgEstacaoLeitura = platform::named<QGroupBox>("rgEstacaoLeitura", this);
    auto *itens = new QHBoxLayout(rgEstacaoLeitura);
    rgEstacaoLeituraItens = new QButtonGroup(rgEstacaoLeitura);
    for (int i = 0; i < 2; ++i) {
        auto *r = new QRadioButton(rgEstacaoLeitura);
        r->setObjectName(QStringLiteral("rgEstacaoLeitura%1").arg(i));
        itens->addWidget(r, 1);
        rgEstacaoLeituraItens->addButton(r, i);
    }
    rgEstacaoLeituraItens->button(0)->setChecked(true);
    connect(rgEstacaoLeituraItens, &QButtonGroup::idToggled, this, [this](int, bool marcado) {
        if (marcado)
            executa([this] { rgEstacaoLeituraPropertiesEditValueChanged(); });
    });
    // a click on the filter leaves the focus where the reader types
    connect(rgEstacaoLeituraItens, &QButtonGroup::idClicked, this, [this] { focaCodigoBarras(); });

    // ---- readings per material
    gbLeituras = platform::named<QGroupBox>("gbLeituras", this);
    auto *grade = new QVBoxLayout(gbLeituras);
    view_MateriaisContagem = platform::named<GridTableView>("view_MateriaisContagem", gbLeituras);
    view_MateriaisContagem->setDataset(Q_Resumo);
    view_MateriaisContagem->setColumns(ColunasLeituras());
    view_MateriaisContagem->setReadOnly(true);
    view_MateriaisContagem->setRowSelect(true);
    view_MateriaisContagem->setAlternatingRowColors(true);
    view_MateriaisContagem->setFocusPolicy(Qt::NoFocus);
    grade->addWidget(view_MateriaisContagem);

    B_DesfazLeitura = new platform::SpeedButton(QStringLiteral("B_DesfazLeitura"), QString(), QString(), this);
    B_DesfazLeitura->setFixedSize(130, 28);
    B_DesfazLeitura->onClick([this] { executa([this] { B_DesfazLeituraClick(); }); });
    B_Sair = new platform::SpeedButton(QStringLiteral("B_Sair"), QString(), QString(), this);
    B_Sair->setFixedSize(75, 28);
    B_Sair->onClick([this] { B_SairClick(); });
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(B_DesfazLeitura);
    rodape->addStretch(1);
    rodape->addWidget(B_Sair);

    auto *corpo = new QVBoxLayout(this);
    corpo->addLayout(topo);
    corpo->addWidget(rgEstacaoLeitura);
    corpo->addWidget(gbLeituras, 1);
    corpo->addLayout(rodape);

    m_fila = new FilaLeitor(this);
    m_aviso = new AvisoLeituras(Data_Base(), this);
    connect(m_aviso, &AvisoLeituras::leituras, this, &TF_Balanco_Materiais_Contagem::outrasLeituras);
    m_atualiza = new QTimer(this);
    m_atualiza->setSingleShot(true);
    m_atualiza->setInterval(200);   // a burst of other stations' readings is read in one go
    connect(m_atualiza, &QTimer::timeout, this, &TF_Balanco_Materiais_Contagem::aplicaOutrasLeituras);

    setTabOrder(cxTextCodBarras, rgEstacaoLeituraItens->button(0));
    setTabOrder(rgEstacaoLeituraItens->button(0), rgEstacaoLeituraItens->button(1));
    setFixedSize(620, 520);
    Retranslate();
}

QList<platform::GridColumn> TF_Balanco_Materiais_Contagem::ColunasLeituras()
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    return {
        {QStringLiteral("CODIGO_MATERIAL"), tr("Material"), 70, {}, true, direita},
        {QStringLiteral("NOME_MATERIAL"), tr("Descrição"), 330},
        {QStringLiteral("QUANTIDADE_CONTAGEM"), tr("Quantidade"), 90, {}, true, direita},
        {QStringLiteral("UNIDADE_MEDIDA"), tr("Un. Medida"), 70},
    };
}

void TF_Balanco_Materiais_Contagem::Retranslate()
{
    FormBase::Retranslate();
    setWindowTitle(tr("Balanço de Materiais - Contagem"));
    lblNContagem->setText(tr("Nº Contagem"));
    lblAlmoxarifado->setText(tr("Almoxarifado"));
    lblData->setText(tr("Data"));
    lblEstacao->setText(tr("Estação de Trabalho"));
    lblCodBarras->setText(tr("Código Barras"));
    lblMaterial->setText(tr("Material"));
    lblLido->setText(tr("Lido"));
    lblEstoque->setText(tr("Estoque"));
    rgEstacaoLeituraItens->button(0)->setText(tr("Desta Estação de Trabalho"));
    rgEstacaoLeituraItens->button(1)->setText(tr("Geral"));
    gbLeituras->setTitle(tr(" Leituras "));
    view_MateriaisContagem->setColumnTitles(ColunasLeituras());
    B_DesfazLeitura->setCaption(tr("&Desfazer leitura"));
    B_DesfazLeitura->setHint(tr("Exclui a última leitura desta estação de trabalho"));
    B_Sair->setCaption(tr("&Sair"));
    B_Sair->setHint(tr("Fechar a janela"));
}

TF_Balanco_Materiais_Contagem::~TF_Balanco_Materiais_Contagem() = default;

double TF_Balanco_Materiais_Contagem::chaveBalanco() const
{
    return m_dsBalanco->dataset()->fieldByName(QStringLiteral("SEQUENCIAL_BALANCO")).asFloat();
}

int TF_Balanco_Materiais_Contagem::EstacaoLeitura() const
{
    return rgEstacaoLeituraItens->checkedId();
}

void TF_Balanco_Materiais_Contagem::setEstacaoLeitura(int item)
{
    if (QAbstractButton *b = rgEstacaoLeituraItens->button(item))
        b->setChecked(true);
}

// ---- show -----------------------------------------------------------------------------------

void TF_Balanco_Materiais_Contagem::showEvent(QShowEvent *event)
{
    FormBase::showEvent(event);
    if (event->spontaneous())
        return;
    executa([this] { FormShow(); });
}

void TF_Balanco_Materiais_Contagem::hideEvent(QHideEvent *event)
{
    FormBase::hideEvent(event);
    if (!event->spontaneous()) {
        m_fila->setAtiva(false);
        m_atualiza->stop();
        platform::HandlerGuard::run([this] { m_aviso->setAtivo(false); });
    }
}

// Every action of the window: its errors to the application's handler, then the focus back in
// the barcode box, and the labels read while a message was up read now, in their order. Only the
// outermost action reads them: one run inside it (a key while it waits for the reader to stop)
// must not read the labels kept for after its message.
void TF_Balanco_Materiais_Contagem::executa(const std::function<void()> &acao)
{
    const bool externa = !m_lendoFila;
    m_lendoFila = true;
    const auto fim = qScopeGuard([this, externa] {
        if (externa)
            m_lendoFila = false;
    });
    platform::HandlerGuard::run(acao);
    focaCodigoBarras();
    if (!externa)
        return;   // the loop below reads what this action's messages kept
    m_aviso->Recolhe();   // notices that came in with this action's statements
    for (QStringList etiquetas = m_fila->Retira(); !etiquetas.isEmpty() && isVisible() && !cxTextCodBarras->isReadOnly();
         etiquetas = m_fila->Retira()) {
        for (const QString &etiqueta : std::as_const(etiquetas)) {
            if (!isVisible())
                break;
            // after what the box holds, as the reader's keys would have gone on in it
            const QString lido = cxTextCodBarras->text() + etiqueta;
            bool lida = false;
            executa([&] { RecebeEtiqueta(lido, lida); });
        }
    }
    // a label whose Enter has not come yet goes on in the box
    const QString parcial = m_fila->Parcial();
    if (!parcial.isEmpty() && isVisible() && !cxTextCodBarras->isReadOnly()) {
        cxTextCodBarras->end(false);
        cxTextCodBarras->insert(parcial);
    }
}

void TF_Balanco_Materiais_Contagem::FormShow()
{
    lblInfoEstacao->setText(NomeMaquinaCliente());
    reabre(Q_MateriaisContagem);
    reabre(Q_UltimaLeitura);
    reabre(Q_Resumo);
    cxTextCodBarras->setReadOnly(ObtemTipoLeitor() == QLatin1String("S"));
    // a box that accepts no typing has no labels to keep
    m_fila->setAtiva(!cxTextCodBarras->isReadOnly());
    m_aviso->setAtivo(true);
    focaCodigoBarras();
}

void TF_Balanco_Materiais_Contagem::reabre(Query *q)
{
    q->close();
    q->open();
}

void TF_Balanco_Materiais_Contagem::focaCodigoBarras()
{
    if (!cxTextCodBarras->isVisible() || !cxTextCodBarras->isEnabled())
        return;
    cxTextCodBarras->setFocus();
    // a message that closed may leave no window active (no window manager hands it back): the
    // station takes it, unless another modal window is up
    const QWidget *modal = QApplication::activeModalWidget();
    if (!QApplication::activeWindow() && (!modal || modal == this))
        activateWindow();
}

void TF_Balanco_Materiais_Contagem::rgEstacaoLeituraPropertiesEditValueChanged()
{
    m_pendentes.clear();
    m_todosPendentes = false;
    reabre(Q_MateriaisContagem);
    reabre(Q_Resumo);
}

void TF_Balanco_Materiais_Contagem::outrasLeituras(double balanco, const QList<double> &materiais, bool todos)
{
    if (balanco != chaveBalanco() || EstacaoLeitura() != 1 || !isVisible())
        return;
    m_todosPendentes = m_todosPendentes || todos;
    for (double m : materiais)
        m_pendentes.insert(m);
    m_atualiza->start();
}

void TF_Balanco_Materiais_Contagem::aplicaOutrasLeituras()
{
    if (m_pendentes.isEmpty() && !m_todosPendentes)
        return;
    // not in the middle of an action of the window (a message of it up): after it
    const QWidget *modal = QApplication::activeModalWidget();
    if (m_lendoFila || (modal && modal != this)) {
        m_atualiza->start();
        return;
    }
    executa([this] {
        const bool todos = std::exchange(m_todosPendentes, false);
        QList<double> materiais = m_pendentes.values();
        m_pendentes.clear();
        if (EstacaoLeitura() != 1)
            return;
        if (todos) {
            reabre(Q_Resumo);
            return;
        }
        std::sort(materiais.begin(), materiais.end());
        for (double m : std::as_const(materiais))
            atualizaResumo(m);
    });
}

void TF_Balanco_Materiais_Contagem::B_SairClick()
{
    close();
}

void TF_Balanco_Materiais_Contagem::B_DesfazLeituraClick()
{
    desfazUltimaLeitura();
}

void TF_Balanco_Materiais_Contagem::desfazUltimaLeitura()
{
    platform::ParamBinding chave;
    chave.add(platform::FieldType::Float, chaveBalanco());
    chave.add(platform::FieldType::String, NomeMaquinaCliente());
    const platform::PgResultPtr r = Data_Base().exec(SqlUltimaDestaEstacao, chave);
    if (PQntuples(r.get()) == 0) {
        platform::dialogs::messageDlg(tr("Esta estação de trabalho não tem leitura nesta contagem."),
                                      platform::DialogKind::Information, platform::Ok);
        return;
    }
    auto valor = [&](int c) { return QString::fromUtf8(PQgetvalue(r.get(), 0, c)); };
    const double id = valor(0).toDouble(), material = valor(1).toDouble();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QString quantidade = br.toString(valor(3).toDouble(), 'f', QLocale::FloatingPointShortest);
    if (platform::dialogs::messageDlg(tr("Excluir a última leitura desta estação de trabalho?\nMaterial: %1 - %2\n"
                                         "Quantidade: %3 %4\nEtiqueta lida: %5\nLida em: %6")
                                          .arg(valor(1), valor(2), quantidade, valor(4), valor(5), valor(6)),
                                      platform::DialogKind::Confirmation, platform::Yes | platform::No)
        != platform::Yes)
        return;
    platform::ParamBinding leitura;
    leitura.add(platform::FieldType::Float, id);
    leitura.add(platform::FieldType::String, NomeMaquinaCliente());
    const platform::PgResultPtr feito = Data_Base().exec(ExcluiLeitura, leitura);
    reabre(Q_UltimaLeitura);
    atualizaResumo(material);
    if (QByteArray(PQcmdTuples(feito.get())) == "0")
        platform::dialogs::messageDlg(tr("A leitura já não existe: foi excluída por outro usuário."),
                                      platform::DialogKind::Information, platform::Ok);
}

// ---- reader ---------------------------------------------------------------------------------

QString TF_Balanco_Materiais_Contagem::ObtemTipoLeitor() const
{
    return parametroLeitor(TipoLeitor).toString();
}

int TF_Balanco_Materiais_Contagem::TerminalSemPortaSerial() const
{
    return parametroLeitor(TerminalSemPorta).toInt();
}

bool TF_Balanco_Materiais_Contagem::FormKeyPress(QWidget *focused, QKeyEvent *key)
{
    // Escape drops what the box holds, wherever the focus is in the window, so that half a label
    // does not begin the next one; with the box empty it goes on as before
    if (key->key() == Qt::Key_Escape && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        && !cxTextCodBarras->text().isEmpty()) {
        cxTextCodBarras->clear();
        focaCodigoBarras();
        return true;
    }
    if (focused != cxTextCodBarras) {
        // what a reader types with the focus elsewhere in the window goes into the box: a label's
        // characters, and its Enter once the box holds them; a blank typed first stays the
        // control's (a radio button's Space)
        const bool texto = !key->text().isEmpty() && key->text().at(0).isPrint()
                        && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                        && !key->text().trimmed().isEmpty();
        const bool enter = ehEnter(*key) && !cxTextCodBarras->text().isEmpty();
        if (!(texto || enter) || !cxTextCodBarras->isEnabled())
            return FormBase::FormKeyPress(focused, key);
        focaCodigoBarras();
        if (texto) {
            if (!cxTextCodBarras->isReadOnly())
                cxTextCodBarras->insert(key->text());
            return true;
        }
    }
    bool engolida = false;
    executa([&] { cxTextCodBarrasKeyDown(*key, engolida); });
    return engolida;
}

void TF_Balanco_Materiais_Contagem::cxTextCodBarrasKeyDown(const QKeyEvent &key, bool &engolida)
{
    // read on every key: the configuration may change while the window is open
    const QString tipoLeitor = ObtemTipoLeitor();
    if (tipoLeitor == QLatin1String("L") && key.key() == Qt::Key_V && (key.modifiers() & Qt::ControlModifier)) {
        // this reader's labels are read, never pasted
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (const QMimeData *dados = clipboard->mimeData(); dados && dados->hasText())
            clipboard->clear();
        engolida = true;
        return;
    }
    if (ehEnter(key))
        RecebeEtiqueta(cxTextCodBarras->text(), engolida);
}

// ---- reading --------------------------------------------------------------------------------

void TF_Balanco_Materiais_Contagem::RecebeEtiqueta(const QString &lido, bool &lida)
{
    // read on every Enter, as the reader's type on every key
    if (TerminalSemPortaSerial() != 0) {
        if (cxTextCodBarras->text() != lido)
            cxTextCodBarras->setText(lido);
        return;
    }
    lida = true;
    // errors and stops included, the next label goes into the box again
    struct Foco {
        TF_Balanco_Materiais_Contagem *w;
        ~Foco() { w->focaCodigoBarras(); }
    } foco{this};
    try {
        processaLeitura(lido);
    } catch (const platform::SilentAbort &) {
        throw;   // refused, and the user told
    } catch (...) {
        // the application's handler puts up its message next
        m_fila->AguardaPausa();
        throw;
    }
}

void TF_Balanco_Materiais_Contagem::recusa(const QString &mensagem, const QString &texto)
{
    m_fila->AguardaPausa();
    platform::dialogs::messageDlg(mensagem + QLatin1Char('\n') + tr("Etiqueta lida: %1").arg(texto),
                                  platform::DialogKind::Error, platform::Ok);
    throw platform::SilentAbort();
}

void TF_Balanco_Materiais_Contagem::processaLeitura(const QString &lido)
{
    cxTextCodBarras->clear();
    const EtiquetaLida etiqueta = LeEtiqueta(lido, SeparadorDecimal());

    if (etiqueta.resultado == EtiquetaLida::Resultado::Vazia)
        return;
    const QString erro = MensagemEtiqueta(etiqueta.resultado);
    if (!erro.isEmpty())
        recusa(erro, etiqueta.texto);

    // which materials belong to a count is not settled: any material of type "M" is read
    if (!VerificacaoItemBalanco(Data_Base()).EMaterial(etiqueta.material))
        recusa(tr("Somente é permitido informar materiais! Por favor verifique!"), etiqueta.texto);
    gravaLeitura(etiqueta.material, etiqueta.quantidade, etiqueta.texto);
    reabre(Q_UltimaLeitura);
    atualizaResumo(etiqueta.material);
}

// The summary after a reading of `material`: that material's row read again and put in its
// place (the grid is ordered by material), the others as they were. On "Geral" the other
// materials' rows show the other stations' readings as of their last refresh, as the whole
// grid did before; switching the filter reads every row again.
void TF_Balanco_Materiais_Contagem::atualizaResumo(double material)
{
    Query &r = *Q_Resumo;
    if (!r.isActive()) {
        reabre(Q_Resumo);
        return;
    }
    Query &linha = *Q_ResumoMaterial;
    linha.close();
    linha.param(QStringLiteral("CODIGO_MATERIAL")).setAsFloat(material);
    linha.open();

    const int coluna = r.fieldByName(QStringLiteral("CODIGO_MATERIAL")).index();
    int de = 0, ate = r.recordCount();
    while (de < ate) {
        const int meio = (de + ate) / 2;
        if (r.valueAt(meio, coluna).toDouble() < material)
            de = meio + 1;
        else
            ate = meio;
    }
    const bool existe = de < r.recordCount() && r.valueAt(de, coluna).toDouble() == material;
    if (linha.isEmpty()) {
        if (existe) {
            r.moveTo(de);
            r.remove();
            r.commitUpdates();
        }
        return;
    }
    if (existe) {
        r.moveTo(de);
        for (int i = 0; i < linha.fieldCount(); ++i)
            r.setCachedValue(linha.field(i).name(), linha.field(i).value());
        return;
    }
    if (de < r.recordCount()) {
        r.moveTo(de);
        r.insert();
    } else {
        r.append();
    }
    for (int i = 0; i < linha.fieldCount(); ++i)
        r.fieldByName(linha.field(i).name()).setValue(linha.field(i).value());
    r.post();
    r.commitUpdates();   // a row read from the database, not a change to write
}

void TF_Balanco_Materiais_Contagem::gravaLeitura(double material, double quantidade, const QString &texto)
{
    Query &q = *Q_MateriaisContagem;
    try {
        q.append();
        q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(material);
        q.fieldByName(QStringLiteral("CODIGO_BARRAS_LIDO")).setValue(texto);
        q.fieldByName(QStringLiteral("QUANTIDADE_CONTAGEM")).setValue(quantidade);
        q.fieldByName(QStringLiteral("ESTACAO_TRABALHO")).setValue(NomeMaquinaCliente());
        q.fieldByName(QStringLiteral("USUARIO_CONTAGEM")).setValue(UsuarioBanco());
        q.fieldByName(QStringLiteral("DATA_CONTAGEM")).setValue(DataHoraServidor());
        q.post();
        // outside a transaction: the connection commits the insert at once
        q.applyUpdates();
        q.commitUpdates();
    } catch (...) {
        // a reading that was not stored must not be sent again with the next one
        if (q.isActive())
            q.cancelUpdates();
        throw;
    }
}

} // namespace korva
