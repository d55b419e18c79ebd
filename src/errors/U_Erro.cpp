/*
 * Turns an uncaught error into something the user can read. An exception is reduced to text by
 * errorText, and that text then takes one of three ways: the offer to reconnect when the
 * connection is lost, the inconsistency viewer when it carries the accounting marker, or this
 * window with the database's translation. The raw text is kept in m_mensagemTecnica on the first
 * and last way, so that it can be copied for support. The window is reused from error to error,
 * and its exec() blocks until the user closes it.
 */
#include "U_Erro.h"

#include "U_ProcessarContabilizacaoInconsistencia.h"

#include "data/U_Datamodule_Library.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlParams.h"
#include "platform/services/DialogService.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>

namespace korva {

namespace {

// The text a user understands for a raw error text.
const QStringList SqlMensagemErro = platform::sqlLines(uR"(
select pkg_erro.mensagem_erro(:1) mensagem from dual)");

// The accounting inconsistencies of the failed posting, into the table the viewer reads.
const QStringList SqlGravaInconsistencia = platform::sqlLines(uR"(
CALL pkg_inconsistencia_contabil.grava_inconsistencia())");

// The table never keeps rows after the viewer: one block, so that nothing is left half done.
const QStringList SqlZeraInconsistencia = platform::sqlLines(uR"(
DO $$BEGIN  CALL pkg_inconsistencia_contabil.zera_inconsistencia();  DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO;END$$)");

const QColor Navy(0, 0, 128);
const QColor Band(0, 51, 153);

// Blue band at the left with the product's name, white message area framed in blue.
QPixmap background(QSize size)
{
    QPixmap pix(size);
    pix.fill(Qt::white);
    QPainter p(&pix);
    p.fillRect(0, 0, 96, size.height(), Band);
    p.setPen(Qt::white);
    QFont f("Liberation Sans", 15, QFont::Bold);
    p.setFont(f);
    // The origin moves to 20 pixels above the bottom of the band and turns a quarter to the left,
    // so the name reads upwards. Without the restore below, the frame would be drawn in the turned
    // coordinates.
    p.save();
    p.translate(60, size.height() - 20);
    p.rotate(-90);
    p.drawText(0, 0, "KORVA ERP");
    p.restore();
    p.setPen(QPen(Band, 2));
    // At 479 by 208 this gives a frame of 366 by 191 starting at (104, 8), which encloses the
    // icon, the memo and the button placed by the constructor.
    p.drawRect(QRect(104, 8, size.width() - 113, size.height() - 17));
    return pix;
}

QPixmap exclamationIcon()
{
    QPixmap pix(32, 32);
    // A new pixmap has undefined contents; the transparent fill lets the window show around the
    // disc.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Band);
    p.setPen(Qt::NoPen);
    p.drawEllipse(1, 1, 30, 30);
    p.setPen(Qt::white);
    p.setFont(QFont("Liberation Sans", 18, QFont::Bold));
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "!");
    return pix;
}

} // namespace

TF_Erro::TF_Erro(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("F_Erro");
    // Fixed before rect() and size() are used below: the background is painted once, for exactly
    // this size.
    setFixedSize(479, 208);
    setModal(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    // Created first, so it lies beneath the siblings that follow; Qt stacks later children on top.
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setGeometry(rect());
    Image1->setPixmap(background(size()));

    Image2 = new QLabel(this);
    Image2->setObjectName("Image2");
    Image2->setGeometry(116, 16, 32, 32);
    Image2->setPixmap(exclamationIcon());

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setGeometry(156, 16, 308, 140);
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    QPalette memoPal = Memo1->palette();
    memoPal.setColor(QPalette::Text, Navy);
    memoPal.setColor(QPalette::Base, Qt::white);
    Memo1->setPalette(memoPal);
    // Replaces the edit's built-in menu with the window's own, opened by the signal connected
    // below.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    Copiarinformaestcnicas1 = PopupMenu1->addAction(QString());
    Copiarinformaestcnicas1->setObjectName("Copiarinformaestcnicas1");
    Fechar1 = PopupMenu1->addAction(QString());
    Fechar1->setObjectName("Fechar1");
    Fechar1->setShortcut(QKeySequence(Qt::Key_Return));
    connect(Copiarinformaestcnicas1, &QAction::triggered, this, &TF_Erro::Copiarinformaestcnicas1Click);
    connect(Fechar1, &QAction::triggered, this, &TF_Erro::SpeedButton1Click);
    connect(Memo1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(Memo1->mapToGlobal(pos)); });

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setCursor(Qt::PointingHandCursor);
    QFont bold = SpeedButton1->font();
    bold.setBold(true);
    SpeedButton1->setFont(bold);
    QPalette buttonPal = SpeedButton1->palette();
    buttonPal.setColor(QPalette::ButtonText, Navy);
    SpeedButton1->setPalette(buttonPal);
    SpeedButton1->setGeometry(390, 164, 74, 30);
    connect(SpeedButton1, &QToolButton::clicked, this, &TF_Erro::SpeedButton1Click);
    Retranslate();
}

// The window's own texts; the message it shows is the database's and stays as it came.
void TF_Erro::Retranslate()
{
    setWindowTitle(tr("Mensagem"));
    Copiarinformaestcnicas1->setText(tr("Copiar informações técnicas"));
    Fechar1->setText(tr("Fechar"));
    SpeedButton1->setText(tr("&OK"));
}

void TF_Erro::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Setting the palette in the constructor already raises a change event, before the actions and
    // the button exist; the type test keeps Retranslate away from them until then.
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
}

namespace {

// The error's text with its SQLSTATE after the severity, as the server's verbose form writes it
// ("ERROR:  23505: duplicate key value ..."), as an Oracle error carries its ORA- number: the
// database's translation knows an error by its code also where the words differ (a server that
// answers in another language, a routine's own message).
QString withSqlState(const QString &text, const QString &state)
{
    // A text that already holds the code followed by a colon, such as "23505:", is returned as it
    // is, so the code is not inserted twice.
    if (state.isEmpty() || text.contains(state + QLatin1Char(':')))
        return text;
    static const QRegularExpression severity(QStringLiteral("^[A-Z]+:  "));
    const QRegularExpressionMatch m = severity.match(text);
    // For "ERROR:  duplicate key" the match ends at 8 and the code goes in there, giving "ERROR:
    // 23505: duplicate key". A text without such a severity gets the code at its very start.
    const qsizetype at = m.hasMatch() ? m.capturedEnd() : 0;
    return text.left(at) + state + QStringLiteral(": ") + text.mid(at);
}

} // namespace

// Rethrows the exception to recover its type. The database error is tried first, because the
// general handler would keep the message but not the SQLSTATE. A null pointer throws nothing and,
// like a type not derived from std::exception, ends at the fixed text.
QString TF_Erro::errorText(std::exception_ptr E)
{
    try {
        if (E)
            std::rethrow_exception(E);
    } catch (const platform::DbError &e) {
        return withSqlState(e.text().trimmed(), e.sqlState());
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("Erro desconhecido.");
}

QString TF_Erro::userText(const QString &text)
{
    try {
        platform::Query q(&Data_Base());
        q.setSql(SqlMensagemErro);
        // Bound as a parameter, since error texts often contain quotes that would break a
        // statement built by joining strings.
        q.param("1").setAsString(text);
        q.open();
        return q.fieldByName("mensagem").asString();
    } catch (...) {
        // no translation (the connection may be gone): the raw text is better than nothing
        return text;
    }
}

void TF_Erro::Translate(QObject *Sender, std::exception_ptr E)
{
    Translate(Sender, errorText(E));
}

void TF_Erro::Translate(QObject *, const QString &text)
{
    // Tested before the other two ways because both of them run statements on this connection.
    if (Data_Base().connectionLost()) {
        ConexaoPerdida(text);
        return;
    }
    // The marker is looked for in the raw text, before any translation could reword it.
    if (text.contains(QStringLiteral("CTB_ONLINE")))
        showInconsistencies();
    else
        translateMessage(text);
}

void TF_Erro::ConexaoPerdida(const QString &text)
{
    // This window is not shown on this way, but technicalMessage() still answers with the error
    // that revealed the loss.
    m_mensagemTecnica = text;
    // the database's translations cannot be read without the connection: the module's own words
    if (platform::dialogs::messageDlg(tr("A conexão com o banco de dados foi perdida (o servidor foi reiniciado, a rede "
                                         "caiu ou a sessão foi encerrada). O que não foi gravado não foi gravado.\n\n"
                                         "Deseja conectar novamente?"),
                                      platform::DialogKind::Error, platform::Yes | platform::No)
        != platform::Yes)
        return;
    if (!Data_Base().reconnect()) {
        platform::dialogs::messageDlg(tr("O banco de dados ainda não responde. Tente novamente em instantes: a próxima "
                                         "operação oferece conectar de novo."),
                                      platform::DialogKind::Error, platform::Ok);
        return;
    }
    platform::dialogs::messageDlg(tr("Conexão restabelecida. As janelas mostram de novo o que o banco de dados tem: "
                                     "confira e repita o que não foi gravado."),
                                  platform::DialogKind::Information, platform::Ok);
}

// Keeps the raw text beside the translated one, since the copy command writes both. Everything is
// set before exec(), which returns only after the window is closed.
void TF_Erro::translateMessage(const QString &text)
{
    m_mensagemTecnica = text;
    Memo1->setPlainText(userText(text));
    // Centres on the primary screen's free area. rect().center() is (239, 103) here, so a screen
    // centre of (960, 540) puts the corner at (721, 437).
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    exec();
}

// Has the database record the inconsistencies, shows them if there are any, and clears them
// afterwards, whether the viewer was shown, found no rows or failed.
void TF_Erro::showInconsistencies()
{
    platform::Query bloco(&Data_Base());
    bloco.setSql(SqlGravaInconsistencia);
    bloco.execSql();

    auto zera = [] {
        platform::Query q(&Data_Base());
        q.setSql(SqlZeraInconsistencia);
        q.execSql();
    };
    // Declared outside the try so that the handler can delete it; it is still null if the
    // constructor itself threw, and deleting null does nothing.
    TF_ProcessarContabilizacaoInconsistencia *viewer = nullptr;
    try {
        viewer = new TF_ProcessarContabilizacaoInconsistencia(parentWidget());
        // The viewer's constructor has already opened the query; closing and opening it reads the
        // rows again.
        viewer->Q_Inconsistencia->close();
        viewer->Q_Inconsistencia->open();
        if (!viewer->Q_Inconsistencia->isEmpty())
            viewer->exec();
    } catch (...) {
        delete viewer;
        zera();   // the table never keeps rows after the handler
        throw;
    }
    // The viewer goes first, and its query with it, before the rows it was reading are deleted.
    delete viewer;
    zera();
}

void TF_Erro::SpeedButton1Click() { accept(); }

void TF_Erro::Copiarinformaestcnicas1Click()
{
    const QString texto = QStringLiteral("****** Mensagem Exibida ******\n") + Memo1->toPlainText()
        + QStringLiteral("\n\n****** Mensagem Técnica ******\n") + m_mensagemTecnica;
    QGuiApplication::clipboard()->setText(texto);
}

void TF_Erro::keyPressEvent(QKeyEvent *event)
{
    // Key_Enter is the numeric keypad's key. QDialog would pass Return to a default push button,
    // but OK is a tool button, so the key is handled here; other keys, Escape among them, keep
    // QDialog's behaviour.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SpeedButton1Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace korva
